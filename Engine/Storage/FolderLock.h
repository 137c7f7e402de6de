#pragma once
// One game per data folder. Two games writing one settings file lose each other's saves (the
// last flush wins), so the first start holds an advisory lock (flock) on "guestlist.lock" in the
// folder for as long as the FolderLock lives. The system drops the lock when the process ends,
// however it ends: a crash never leaves the folder locked. The lock file is opened without
// following a link and only as a regular file, and opening it never waits.

#include <filesystem>
#include <memory>

#include "Engine/Core/Result.h"

namespace engine {

enum class FolderLockFailure {
    None,
    Busy,         // another process holds the lock: a game is running with this folder
    Unavailable,  // no lock can be had here (a read-only folder without the file, a link or a
                  // FIFO where the file goes, a file system without locks)
};

class FolderLock {
public:
    static constexpr const char* kFileName = "guestlist.lock";

    // Creates the folder (mode 0700) if needed and takes the lock. The error says why not;
    // `failure` says which kind it was.
    static Result<std::unique_ptr<FolderLock>> Take(const std::filesystem::path& folder,
                                                    FolderLockFailure* failure = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace engine
