#include "Engine/Storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Engine/Storage/DataFolder.h"

namespace engine {

namespace {

Error Fail(FolderLockFailure kind, FolderLockFailure* failure, std::string message) {
    if (failure) *failure = kind;
    return MakeError(std::move(message));
}

}  // namespace

Result<std::unique_ptr<FolderLock>> FolderLock::Take(const std::filesystem::path& folder,
                                                     FolderLockFailure* failure) {
    if (failure) *failure = FolderLockFailure::None;
    if (Status s = MakePrivateFolder(folder); !s)
        return Fail(FolderLockFailure::Unavailable, failure, s.message());
    const std::filesystem::path file = folder / kFileName;
    // O_NOFOLLOW: a link here would have the game create or lock a file somewhere else.
    // O_NONBLOCK: a FIFO here would otherwise hold the start until something writes to it.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    // A folder the game may not write to still locks through a file left by an earlier run.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        const int e = errno;
        const std::string why = e == ELOOP ? "is a link, which the game does not follow" : std::strerror(e);
        return Fail(FolderLockFailure::Unavailable, failure, file.string() + ": " + why);
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail(FolderLockFailure::Unavailable, failure, file.string() + ": is not a regular file");
    }
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int e = errno;
        close(fd);
        if (e == EWOULDBLOCK)
            return Fail(FolderLockFailure::Busy, failure,
                        "the game is already running with the data folder " + folder.string());
        return Fail(FolderLockFailure::Unavailable, failure,
                    file.string() + ": cannot be locked: " + std::strerror(e));
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    close(_fd);
}

}  // namespace engine
