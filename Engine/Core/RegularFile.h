#pragma once
// Reading a whole file that a player or a modder may have replaced with anything: only a
// regular file is read, never more than a limit, and opening never waits (a FIFO, a device or a
// link to one is refused at once instead of blocking the start or reading without end).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "Engine/Core/Result.h"

namespace engine {

enum class FileReadFailure {
    None,
    Missing,       // nothing at the path
    NotPermitted,  // there, but this user may not read it: not a broken file
    NotRegular,    // a folder, a FIFO, a device
    TooLarge,      // more than the limit
    ReadFailed,    // an input/output error while reading
};

// The bytes of `file`, or an error "<why>" (the caller names the file). `failure`, when given,
// says which kind of failure it was.
Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t limit,
                                    FileReadFailure* failure = nullptr);

enum class Links { Follow, Refuse };

// Opens `file` for writing, creating it with `mode` when missing, and gives its descriptor
// (blocking, close-on-exec). Only a regular file is opened and opening never waits: a FIFO, a
// device or a folder is refused at once, and with Links::Refuse so is a link at `file` itself,
// whose target is never created or touched. Errors are "<why>"; the file is not truncated.
Result<int> OpenRegularFileForWriting(const std::filesystem::path& file, Links links, unsigned mode);

// Writes `bytes` as the whole of `file`, creating it when missing. Only a regular file is written
// and opening never waits: a FIFO, a device or a link to one is refused. Every failed write is an
// error "<why>" (a full disk, a file that takes no writes), and a file left short is removed.
Status WriteRegularFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
