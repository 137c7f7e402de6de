/*
 * Shifts the earlier logs down by one number, opens a fresh log, and then pushes each line out to
 * the system as soon as it is written.
 */
#include "Engine/Storage/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "Engine/Storage/DataFolder.h"

namespace engine {

Result<std::unique_ptr<LogFile>> LogFile::Open(const std::filesystem::path& folder) {
    if (Status s = MakePrivateFolder(folder); !s) return s.error();
    const std::filesystem::path base = folder / "guestlist.log";
    auto numbered = [&](int i) { return std::filesystem::path(base.string() + "." + std::to_string(i)); };
    std::error_code ec;
    std::filesystem::remove(numbered(kKept - 1), ec);
    // Goes from the highest number down so no rename lands on a log still to be moved. With kKept
    // at 5, .4 is removed, then .3 becomes .4, .2 becomes .3 and .1 becomes .2.
    for (int i = kKept - 2; i >= 1; --i)
        if (std::filesystem::exists(numbered(i), ec))
            std::filesystem::rename(numbered(i), numbered(i + 1), ec);
    if (std::filesystem::exists(base, ec)) std::filesystem::rename(base, numbered(1), ec);
    int fd = ::open(base.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return MakeError(base.string() + ": cannot be written: " + std::strerror(errno));
    std::FILE* file = ::fdopen(fd, "w");
    // Until `fdopen` succeeds the descriptor is still ours to close; afterwards `fclose` in the
    // destructor does it.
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
