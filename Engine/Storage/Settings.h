#pragma once
// Stored settings: texts by key. Changes stay in memory until Flush writes them out.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Result.h"

namespace engine {

class Settings {
public:
    virtual ~Settings() = default;

    std::optional<std::string> Get(std::string_view key) const;
    // The text under `key`, or `fallback` when there is none.
    std::string GetOr(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const;
    // Changes memory only, whatever the text; the game's own writers use TrySet.
    void Set(std::string_view key, std::string_view text);
    // Sets `text` under `key` unless the store could then not be read back whole (a file past
    // the size its reader takes, a key the backend skips when it reads). A refused text changes
    // nothing, and the error names the store, the key and the limit.
    Status TrySet(std::string_view key, std::string_view text);
    void Delete(std::string_view key);
    void DeleteAll();
    // Writes the current state out; on failure the state stays in memory and a later flush
    // may try again.
    virtual Status Flush() = 0;
    // True when every flush of this run will fail whatever is set (a file this run may not
    // read, which is never written over): the game can tell the player at once.
    virtual bool RefusesEveryFlush() const { return false; }

    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }

    // Keeps a stored text that the game could not read (so that the next save does not destroy
    // the player's only copy): the file store writes "<key>.unreadable-<time>.json" beside its
    // file; the memory store keeps it in Kept(). Returns the name it was kept under.
    virtual Result<std::string> KeepUnreadable(std::string_view key, std::string_view text);
    const std::map<std::string, std::string, std::less<>>& Kept() const { return _kept; }

protected:
    // Whether the store, with `text` under `key` instead of what is there, would still read back
    // whole; the error says why not. The memory store takes anything.
    virtual Status Admits(std::string_view key, std::string_view text) const;
    // Changed since the last successful flush.
    bool Dirty() const { return _dirty; }
    void MarkClean() { _dirty = false; }
    void Replace(std::map<std::string, std::string, std::less<>> values) {
        _values = std::move(values);
        _dirty = false;
    }

private:
    std::map<std::string, std::string, std::less<>> _values;
    std::map<std::string, std::string, std::less<>> _kept;
    bool _dirty = false;
};

}  // namespace engine
