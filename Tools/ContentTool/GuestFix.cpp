/*
 * Gives guest records new IDs on disk in three passes: collect and sort the .json names, read
 * every record through engine::FolderContent, then write only those PlanGuestIdFixes picked.
 * Nothing is written until the last record has been read and accepted, so one bad record stops the
 * run with the folder unchanged. `ids` and `records` grow in step, because the plan's indexes are
 * used on both. Each write goes through ReplaceFile; when one fails, the earlier ones stay and are
 * named in the report's lines.
 */
#include "Tools/ContentTool/GuestFix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "Engine/Core/Content.h"
#include "Engine/Core/Json.h"
#include "Tools/ContentTool/GitFiles.h"
#include "Tools/ContentTool/GuestIds.h"

namespace content {

namespace fs = std::filesystem;

namespace {

engine::Error Failed(const std::string& what, int error, const char* after = "; the file is as it was") {
    return engine::MakeError(what + ": " + std::strerror(error) + after);
}

}  // namespace

engine::Status ReplaceFile(const fs::path& file, std::string_view text) {
    struct stat st {};
    mode_t mode = 0644;
    // stat follows links, so a link to a regular file passes. A missing file is no error: it is
    // created with 0644.
    if (stat(file.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return engine::MakeError("is not a regular file");
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Failed("cannot be examined", errno);
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // A dot name without the .json ending: nothing that lists the folder takes it for a record.
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp writes the name it chose into `temp`, which the later unlink and rename rely on.
    // Being in the same folder keeps the rename within one file system.
    int fd = mkstemp(temp.data());
    if (fd < 0) return Failed("cannot be written (no temporary file beside it)", errno);
    // Takes errno as an argument because close and unlink may overwrite it before the message is
    // built.
    auto abandon = [&](int error) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return Failed("cannot be written", error);
    };
    // mkstemp creates the file for its owner alone; fchmod sets the exact mode, which the umask
    // does not reduce.
    if (fchmod(fd, mode) != 0) return abandon(errno);
    // write may take only part: of 10000 bytes it may accept 4096, and the next round starts at
    // byte 4096.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon(errno);
        if (n == 0) return abandon(ENOSPC);
        done += static_cast<size_t>(n);
    }
    // A full disk may only show when the data leaves the cache: before the rename, not after.
    if (fsync(fd) != 0) return abandon(errno);
    const int closed = close(fd);
    // Keeps `abandon` from closing the same descriptor a second time.
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (rename(temp.c_str(), file.c_str()) != 0) return abandon(errno);
    // The rename itself lasts only once the folder is synced.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failed("was replaced, but its folder cannot be synced", errno, "");
    const int synced = fsync(dir);
    const int error = errno;
    close(dir);
    if (synced != 0) return Failed("was replaced, but its folder cannot be synced", error, "");
    return {};
}

FixReport FixGuestIds(const fs::path& contentDir) {
    FixReport report;
    const fs::path folder = contentDir / "Guests";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().filename().string());
    if (ec) {
        report.error = "guestlist-content: " + folder.string() + ": " + ec.message();
        return report;
    }
    // Directory order is unspecified, and the plan numbers records in the order given. IDs 4, 4
    // and 0 in anna, bob and zoe, all untracked and equally old, become 4, 1 and 2.
    std::sort(names.begin(), names.end());

    // The game's own reading: the same path rules, links leading out refused, size capped.
    engine::FolderContent content(contentDir);
    const std::string rootPrefix = content.Root().string() + "/";
    auto local = [&](std::string message) {
        for (size_t at; (at = message.find(rootPrefix)) != std::string::npos;)
            message.erase(at, rootPrefix.size());
        return message;
    };
    struct Record {
        fs::path real;  // links inside the folder are followed, so the link itself stays
        engine::Json json;
    };
    std::vector<Record> records;
    std::vector<GuestId> ids;
    // Holds bare names relative to Guests, so it is asked for `leaf`, not for `file`.
    const std::set<std::string> committed = CommittedFiles(folder);
    for (const auto& leaf : names) {
        const std::string file = "Guests/" + leaf;
        auto refuse = [&](const std::string& field, const std::string& what) {
            report.error = "content error: " + file + ": /: " + field + ": " + what;
            return report;
        };
        auto real = content.Resolve(file);
        if (!real) return refuse("(file)", local(real.error().message));
        auto bytes = content.ReadFile(file);
        if (!bytes) return refuse("(file)", local(bytes.error().message));
        auto parsed = engine::ParseJson(*bytes);
        if (!parsed) return refuse("(file)", parsed.error().message);
        if (!parsed->is_object()) return refuse("(file)", "not a JSON object");
        auto id = ReadGuestId(*parsed);
        if (!id) return refuse("ID", id.error().message);
        auto modified = fs::last_write_time(*real, ec);
        ids.push_back({file, *id, committed.count(leaf) > 0, ec ? 0 : modified.time_since_epoch().count()});
        records.push_back({std::move(*real), std::move(*parsed)});
    }

    const auto fixes = PlanGuestIdFixes(ids);
    for (const auto& [i, newId] : fixes) {
        engine::Json& j = records[i].json;
        j["ID"] = newId;
        // The whole record is serialized again with two-space indentation, not just its ID
        // patched.
        if (engine::Status s = ReplaceFile(records[i].real, j.dump(2) + "\n"); !s) {
            report.error = "guestlist-content: " + ids[i].file + ": " + s.message();
            return report;
        }
        report.lines.push_back(ids[i].file + ": ID " + std::to_string(newId));
    }
    report.lines.push_back(std::to_string(ids.size()) + " guest records, " + std::to_string(fixes.size()) +
                           " given a new ID");
    return report;
}

}  // namespace content
