#pragma once
// What the repository already holds, asked of git without a shell: the program runs with a
// fixed list of arguments, so no file or folder name is ever read as a command.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content {

// Runs `args[0]` (looked up on PATH unless it holds a '/') with exactly `args`, its input and
// error output on /dev/null. Its standard output when it exits with status 0; nothing when it
// cannot start or fails.
std::optional<std::string> RunProgram(const std::vector<std::string>& args);

// The files under `folder` that the repository's last commit holds, named relative to
// `folder`. Empty when git is missing, `folder` is not in a repository, or nothing is committed
// yet: then every record counts as new and modification times decide.
std::set<std::string> CommittedFiles(const std::filesystem::path& folder);

}  // namespace content
