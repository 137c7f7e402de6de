#pragma once
// The debug log of a windowed run kept in the data folder: `guestlist.log`, with the logs of
// the four runs before it as `guestlist.log.1` (the last) to `guestlist.log.4`; older ones go.
// Each line is written and flushed as it comes, so a crash keeps everything before it. The log
// is only ever a regular file of its own: a link at its name is moved aside with the old logs,
// never written through, and what cannot be moved (a FIFO, a link) makes Open fail at once.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "Engine/Core/Result.h"

namespace engine {

class LogFile {
public:
    static constexpr int kKept = 5;  // this run's log and the four before it

    // Moves the older logs one place down and starts a fresh file in `folder`.
    static Result<std::unique_ptr<LogFile>> Open(const std::filesystem::path& folder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(std::string_view line);
    const std::filesystem::path& Path() const { return _path; }

private:
    LogFile(std::FILE* file, std::filesystem::path path) : _file(file), _path(std::move(path)) {}
    std::FILE* _file;
    std::filesystem::path _path;
};

}  // namespace engine
