#include "Engine/Storage/LogFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "Engine/Core/RegularFile.h"
#include "Engine/Storage/DataFolder.h"

namespace engine {

namespace {
// Whatever holds the name, a link included: only the name moves, never what it points at.
bool Taken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}
}  // namespace

Result<std::unique_ptr<LogFile>> LogFile::Open(const std::filesystem::path& folder) {
    if (Status s = MakePrivateFolder(folder); !s) return s.error();
    const std::filesystem::path base = folder / "guestlist.log";
    auto numbered = [&](int i) { return std::filesystem::path(base.string() + "." + std::to_string(i)); };
    std::error_code ec;
    std::filesystem::remove(numbered(kKept - 1), ec);
    for (int i = kKept - 2; i >= 1; --i)
        if (Taken(numbered(i))) std::filesystem::rename(numbered(i), numbered(i + 1), ec);
    if (Taken(base)) std::filesystem::rename(base, numbered(1), ec);
    // Whatever could not be moved aside is still no place to write through: a link to a file
    // elsewhere, or a FIFO that would hold the start until something reads it.
    auto opened = OpenRegularFileForWriting(base, Links::Refuse, 0600);
    if (!opened) return MakeError(base.string() + ": " + opened.error().message);
    const int fd = *opened;
    if (ftruncate(fd, 0) != 0) {
        int e = errno;
        ::close(fd);
        return MakeError(base.string() + ": cannot be written: " + std::strerror(e));
    }
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        return MakeError(base.string() + ": cannot be written: " + std::strerror(errno));
    }
    return std::unique_ptr<LogFile>(new LogFile(file, base));
}

LogFile::~LogFile() {
    std::fclose(_file);
}

void LogFile::Write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

}  // namespace engine
