/*
 * Reads and writes whole files through POSIX descriptors, refusing anything that is not a regular
 * file. Both directions open without waiting and then examine the descriptor rather than the path,
 * so the check applies to the very file that was opened. Reading fills a growing buffer up to the
 * caller's limit. Writing obtains a checked descriptor first, and only then truncates, writes,
 * syncs and closes.
 */
#include "Engine/Core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

Error Fail(FileReadFailure kind, FileReadFailure* failure, std::string message) {
    if (failure) *failure = kind;
    return MakeError(std::move(message));
}

}  // namespace

Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t limit,
                                    FileReadFailure* failure) {
    if (failure) *failure = FileReadFailure::None;
    // O_NONBLOCK: opening the reading end of a FIFO would otherwise wait for a writer forever.
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT || e == ENOTDIR) return Fail(FileReadFailure::Missing, failure, "no such file");
        if (e == EACCES || e == EPERM)
            return Fail(FileReadFailure::NotPermitted, failure,
                        std::string("may not be read (") + std::strerror(e) + ")");
        if (e == EISDIR) return Fail(FileReadFailure::NotRegular, failure, "is a folder, not a file");
        return Fail(FileReadFailure::ReadFailed, failure,
                    std::string("cannot be opened: ") + std::strerror(e));
    }
    // Closes the descriptor on each later return, and also if growing the string throws.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return Fail(FileReadFailure::ReadFailed, failure,
                    std::string("cannot be examined: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Fail(FileReadFailure::NotRegular, failure, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return Fail(FileReadFailure::NotRegular, failure, "is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > limit)
        return Fail(FileReadFailure::TooLarge, failure, tooLarge);
    std::string text;
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // The size may change while reading (or be 0 for generated files): read to the end, but
    // never past the limit.
    for (;;) {
        // A full buffer does not prove the end of the file, so it grows until read returns 0. The
        // cap of limit + 1 leaves room for one byte that proves the file too large. With limit
        // 10000 and a reported size of 3000, the buffer goes 3000, 6000, 10001; a reported size of
        // 0 starts at 4096.
        if (done == text.size()) {
            if (text.size() > limit) return Fail(FileReadFailure::TooLarge, failure, tooLarge);
            text.resize(std::min(limit + 1, std::max<size_t>(text.size() * 2, 4096)));
        }
        ssize_t n = read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(FileReadFailure::ReadFailed, failure,
                        std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > limit) return Fail(FileReadFailure::TooLarge, failure, tooLarge);
    // Drops the zero-filled tail that was never read into.
    text.resize(done);
    return text;
}

Result<int> OpenRegularFileForWriting(const std::filesystem::path& file, Links links, unsigned mode) {
    // O_NONBLOCK: a FIFO with no reader fails at once instead of waiting for one.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    int fd = open(file.c_str(), flags, static_cast<mode_t>(mode));
    if (fd < 0) {
        // ELOOP can also come from a loop of links while following, so this message is kept for
        // Refuse.
        if (errno == ELOOP && links == Links::Refuse) return MakeError("is a link, which is not followed");
        return MakeError(std::string("cannot be opened for writing: ") + std::strerror(errno));
    }
    struct stat st {};
    // A FIFO that already has a reader opens successfully, so the type still has to be checked
    // here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return MakeError("is not a regular file");
    }
    // Writes to a regular file block as they always do; only the opening had to be guarded.
    if (int now = fcntl(fd, F_GETFL); now < 0 || fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
        int e = errno;
        close(fd);
        return MakeError(std::string("cannot be opened for writing: ") + std::strerror(e));
    }
    // The caller now owns the descriptor and must close it.
    return fd;
}

Status WriteRegularFile(const std::filesystem::path& file, std::string_view bytes) {
    auto opened = OpenRegularFileForWriting(file, Links::Follow, 0644);
    if (!opened) return opened.error();
    const int fd = *opened;
    // The error number is passed by value because close and unlink may overwrite errno.
    auto fail = [&](int e) {
        close(fd);
        unlink(file.c_str());  // a short file would pass for a whole one
        return MakeError(std::string("cannot be written: ") + std::strerror(e));
    };
    // Without this, writing 100 bytes over an old file of 300 would leave 200 old bytes at the
    // end.
    if (ftruncate(fd, 0) != 0) return fail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may accept only part: if 6 of 10 bytes go out, the next round offers the
        // remaining 4.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        // Zero progress sets no errno and would repeat forever, so it is reported as a full disk.
        if (n == 0) return fail(ENOSPC);
        done += static_cast<size_t>(n);
    }
    // A full disk may only show when the data leaves the cache.
    if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
    // Does not go through fail, which would close the same descriptor number a second time.
    if (close(fd) != 0) {
        int e = errno;
        unlink(file.c_str());
        return MakeError(std::string("cannot be written: ") + std::strerror(e));
    }
    return {};
}

}  // namespace engine
