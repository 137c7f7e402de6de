#pragma once
// Where saved progress and settings live: the --data-dir folder when given, else
// $XDG_DATA_HOME/guestlist (an absolute XDG_DATA_HOME only, as the XDG rules say), else
// ~/.local/share/guestlist.

#include <filesystem>
#include <functional>
#include <string_view>

#include "Engine/Core/Result.h"

namespace engine {

// Reads an environment variable; null when unset. Tests pass their own.
using EnvironmentReader = std::function<const char*(const char* name)>;

Result<std::filesystem::path> DataFolder(std::string_view option, const EnvironmentReader& env = {});

// Creates `folder` and any missing parents with mode 0700. An existing folder is left as it is.
Status MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace engine
