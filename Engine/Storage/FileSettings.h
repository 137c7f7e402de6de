#pragma once
// Settings kept in one file of the data folder.
//
// A flush writes the whole state to a temporary file beside the real one, syncs it, renames it
// over the real file and syncs the folder, so a crash at any moment leaves the old state or
// the new one, whole. Temporary files left by a crashed run are removed when the store opens.
// A file that is truncated or not ours is moved aside as "<name>.unreadable-YYYYMMDD-HHMMSS"
// (UTC, from the injected clock), with one log line, and the store starts empty. So is anything
// that is not a regular file (a FIFO, a device) or is larger than kMaxFileBytes. A file this run
// may not read is left where it is: the store starts empty and never writes over it.
//
// What the reader would move aside is never written: TrySet refuses a text that would take the
// file past kMaxFileBytes, and a flush of such a state (through plain Set) fails and leaves the
// file as it was.

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Storage/Settings.h"

namespace engine {

class FileSettings final : public Settings {
public:
    // Seconds since the epoch, for the name of a file moved aside.
    using Clock = std::function<std::time_t()>;

    static constexpr const char* kFileName = "settings.json";
    // The game writes a few kilobytes; a larger file is not one of ours and is moved aside.
    static constexpr size_t kMaxFileBytes = 4 << 20;

    // Creates the folder (mode 0700) if needed and reads the file. Fails only when the folder
    // cannot be made; the caller then falls back to MemorySettings.
    static Result<std::unique_ptr<FileSettings>> Open(const std::filesystem::path& folder, Clock clock = {});

    // Does nothing when nothing changed since the last flush and the file exists. Fails, and
    // writes nothing, for the whole run when the file was there but could not be read.
    Status Flush() override;
    bool RefusesEveryFlush() const override { return _unreadable; }
    // Written whole (temporary file, sync, rename) with mode 0600 beside the settings file.
    Result<std::string> KeepUnreadable(std::string_view key, std::string_view text) override;

    const std::filesystem::path& FilePath() const { return _file; }
    // The file a broken one was moved to when this store opened; empty if none.
    const std::filesystem::path& MovedAside() const { return _movedAside; }

protected:
    Status Admits(std::string_view key, std::string_view text) const override;

private:
    FileSettings(std::filesystem::path folder, Clock clock);
    void Load();
    void MoveAside(const std::string& why);
    void RemoveStaleTemporaries();
    std::string Serialize() const;

    std::filesystem::path _folder;
    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    Clock _clock;
    bool _fileExists = false;
    bool _unreadable = false;  // present but not readable by this run (permissions, I/O)
};

}  // namespace engine
