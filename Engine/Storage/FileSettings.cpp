/*
 * Loads text settings from one JSON file in a private folder into memory and writes them back
 * whole on Flush. Opening prepares the folder, clears leftover temporaries and reads the file, in
 * that order. A file that reads but does not hold valid settings is renamed aside and play starts
 * empty, while one that cannot be read at all blocks saving for the whole run. Load and Flush
 * share that outcome through `_fileExists` and `_unreadable`. Each write goes to a temporary that
 * is then renamed over the target.
 */
#include "Engine/Storage/FileSettings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RegularFile.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/JsonWriterInternal.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The first key names the format, so a stray JSON file is not mistaken for ours.
constexpr const char* kFormatKey = "guestlist-settings";
constexpr int kFormatVersion = 1;

// WriteWhole appends its process id to this prefix, and RemoveStaleTemporaries parses the id back
// out, so the two must agree on the form.
std::string TemporaryPrefix() {
    return std::string(FileSettings::kFileName) + ".tmp.";
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked, so the loop goes on from `done`: if 4 of 10 bytes went
// out, the next call offers the last 6. A call interrupted by a signal is repeated.
Status WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return MakeError(Errno("write"));
        }
        done += static_cast<size_t>(n);
    }
    return {};
}

// UTC, so names don't depend on the time zone: 0 gives "19700101-000000".
std::string TimeStamp(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

FileSettings::FileSettings(fs::path folder, Clock clock)
    : _folder(std::move(folder)), _file(_folder / kFileName), _clock(std::move(clock)) {
    if (!_clock) _clock = [] { return std::time(nullptr); };
}

// Fails only when the folder cannot be made. Trouble with the settings file itself is logged by
// Load and still yields a usable store.
Result<std::unique_ptr<FileSettings>> FileSettings::Open(const fs::path& folder, Clock clock) {
    if (Status s = MakePrivateFolder(folder); !s) return s.error();
    std::unique_ptr<FileSettings> store(new FileSettings(folder, std::move(clock)));
    store->RemoveStaleTemporaries();
    store->Load();
    return store;
}

void FileSettings::RemoveStaleTemporaries() {
    std::error_code ec;
    const std::string prefix = TemporaryPrefix();
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // Another running copy of the game may be in the middle of its own flush.
        long pid = 0;
        auto [end, err] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), pid);
        // The whole suffix must be a positive number: "12x" counts as nobody's and is removed.
        // Zero and negative ids must not reach kill(), which would take them as process groups.
        bool owned = err == std::errc() && end == name.data() + name.size() && pid > 0;
        // Signal 0 delivers nothing and only tests whether the process exists. Any failure but
        // ESRCH, such as EPERM for another user's process, means it is alive. A file with our own
        // id was left by an earlier process that had the same number.
        if (owned && pid != getpid() && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        fs::remove(entry.path(), ec);
    }
}

void FileSettings::Load() {
    FileReadFailure failure = FileReadFailure::None;
    auto text = ReadRegularFile(_file, kMaxFileBytes, &failure);
    if (!text) {
        switch (failure) {
            case FileReadFailure::Missing:
                return;
            case FileReadFailure::NotRegular:
            case FileReadFailure::TooLarge:
                return MoveAside(text.error().message);
            default:
                // Nothing says the file is broken, only that this run cannot read it: leave it
                // alone and never save over it.
                _fileExists = true;
                // Makes Flush refuse for the rest of the run.
                _unreadable = true;
                Log("settings: " + _file.string() + " " + text.error().message +
                    "; playing with default settings and not saving over it");
                return;
        }
    }
    _fileExists = true;
    auto parsed = ParseJson(*text);
    if (!parsed) return MoveAside(text->empty() ? "is empty" : parsed.error().message);
    const Json& j = *parsed;
    // Emptiness is ruled out before begin() is dereferenced. A different version number is moved
    // aside too, not converted.
    if (!j.is_object() || j.empty() || j.begin().key() != kFormatKey || j.begin().value() != kFormatVersion)
        return MoveAside("not a settings file of this game");
    auto values = j.find("values");
    if (values == j.end() || !values->is_object()) return MoveAside("has no values");
    // Collected apart from the live values, so one entry that is not a text rejects the file
    // without leaving half of it loaded.
    std::map<std::string, std::string, std::less<>> loaded;
    for (auto it = values->begin(); it != values->end(); ++it) {
        if (!it.value().is_string()) return MoveAside("the value of \"" + it.key() + "\" is not a text");
        loaded.emplace(it.key(), it.value().get<std::string>());
    }
    Replace(std::move(loaded));
}

void FileSettings::MoveAside(const std::string& why) {
    std::string base = _file.string() + ".unreadable-" + TimeStamp(_clock());
    fs::path target = base;
    // rename() would overwrite an existing target, so a free name is sought first: a second file
    // within the same second ends in "-2", the next in "-3".
    for (int n = 2; fs::exists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(_file, target, ec);
    if (ec) {
        Log("settings: " + _file.string() + " " + why + "; could not move it aside (" + ec.message() +
            "); starting with empty settings");
        _fileExists = true;  // still there: the next flush replaces it
        return;
    }
    _movedAside = target;
    // With no file in place, the next Flush writes one even if no setting has changed.
    _fileExists = false;
    Log("settings: " + _file.string() + " " + why + "; moved to " + target.string() +
        "; starting with empty settings");
}

namespace {

std::string Header() {
    return std::string("{\"") + kFormatKey + "\":" + std::to_string(kFormatVersion) + ",\"values\":{";
}
constexpr std::string_view kFooter = "}}";

// What one entry adds to the file, its separator included.
size_t EntryBytes(std::string_view key, std::string_view text, std::string& scratch) {
    // Measures the escaped form, as escapes can make a text longer than its raw size. Key "ab"
    // with text "c" takes 4 + 1 + 3 + 1 = 9 bytes.
    scratch.clear();
    detail::AppendJsonString(scratch, key);
    size_t n = scratch.size();
    scratch.clear();
    detail::AppendJsonString(scratch, text);
    return n + 1 + scratch.size() + 1;  // ':' and ','
}

std::string Shortened(std::string_view key) {
    constexpr size_t kShown = 80;
    return key.size() > kShown ? std::string(key.substr(0, kShown)) + "..." : std::string(key);
}

}  // namespace

std::string FileSettings::Serialize() const {
    // Only an estimate to save reallocations; heavy escaping just makes the string grow.
    size_t size = 64;
    for (const auto& [key, text] : Values())
        size += key.size() + text.size() + 8;
    std::string out;
    out.reserve(size);
    out += Header();
    bool first = true;
    for (const auto& [key, text] : Values()) {
        if (!first) out += ',';
        first = false;
        detail::AppendJsonString(out, key);
        out += ':';
        detail::AppendJsonString(out, text);
    }
    out += kFooter;
    return out;
}

Status FileSettings::Admits(std::string_view key, std::string_view text) const {
    // The file as Serialize would write it: one separator fewer than entries.
    std::string scratch;
    // For a single entry "a" with text "b": 34 for the header, 2 for the footer, 8 for the entry,
    // less the comma it doesn't need, gives 43.
    size_t bytes = Header().size() + kFooter.size() + EntryBytes(key, text, scratch) - 1;
    // An entry already stored under `key` is skipped, since the new text would take its place.
    for (const auto& [k, v] : Values())
        if (k != key) bytes += EntryBytes(k, v, scratch);
    if (bytes <= kMaxFileBytes) return {};
    return MakeError(_file.string() + ": \"" + Shortened(key) + "\" not stored: the settings would take " +
                     std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                     " the game reads back");
}

namespace {
// Replaces `file` with `text` so that a crash at any moment leaves the old file or the new one.
Status WriteWhole(const fs::path& folder, const fs::path& file, const std::string& text) {
    // In the same folder as the target, because rename() cannot cross file systems.
    const fs::path temp = folder / (TemporaryPrefix() + std::to_string(getpid()));
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return MakeError(Errno(temp.string()));
    auto fail = [&](const std::string& what) {
        // The message is built before close() and unlink(), which may change errno.
        Error e = MakeError(Errno(temp.string() + ": " + what));
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return e;
    };
    // The mode given to open() applies only to a file it creates; a leftover temporary would keep
    // its old one.
    if (fchmod(fd, 0600) != 0) return fail("chmod");
    if (Status s = WriteAll(fd, text); !s) return fail("write");
    // The contents must reach the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    if (fsync(fd) != 0) return fail("sync");
    int closed = close(fd);
    // Keeps `fail` from closing the descriptor a second time.
    fd = -1;
    if (closed != 0) return fail("close");
    if (rename(temp.c_str(), file.c_str()) != 0) return fail("rename");
    // The rename is only durable once the folder itself is synced.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the new file is already in place; an error only means the rename may not
    // survive a crash.
    if (dir < 0) return MakeError(Errno(folder.string()));
    int synced = fsync(dir);
    int e = errno;
    close(dir);
    if (synced != 0) {
        errno = e;
        return MakeError(Errno(folder.string() + ": sync"));
    }
    return {};
}
}  // namespace

Status FileSettings::Flush() {
    if (_unreadable)
        return MakeError(_file.string() + ": could not be read when the game started; not saving over it");
    // Unchanged settings still get written when there is no file yet.
    if (!Dirty() && _fileExists) return {};
    const std::string text = Serialize();
    // The next start would move such a file aside, and every setting in it with it.
    if (text.size() > kMaxFileBytes)
        return MakeError(_file.string() + ": not written: " + std::to_string(text.size()) +
                         " bytes, more than the " + std::to_string(kMaxFileBytes) + " the game reads back");
    if (Status s = WriteWhole(_folder, _file, text); !s) return s;
    _fileExists = true;
    // Reached only after a successful write, so a failed Flush leaves the changes marked for the
    // next one.
    MarkClean();
    return {};
}

// Stores `text` in a separate file beside the settings and returns its name without the folder,
// such as "slot.unreadable-19700101-000000.json" for key "slot". The settings in memory are
// untouched.
Result<std::string> FileSettings::KeepUnreadable(std::string_view key, std::string_view text) {
    const std::string base = std::string(key) + ".unreadable-" + TimeStamp(_clock());
    std::string name = base + ".json";
    for (int n = 2; fs::exists(_folder / name); ++n)
        name = base + "-" + std::to_string(n) + ".json";
    if (Status s = WriteWhole(_folder, _folder / name, std::string(text)); !s) return s.error();
    return name;
}

}  // namespace engine
