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
    void Set(std::string_view key, std::string_view text);
    void Delete(std::string_view key);
    void DeleteAll();
    // Writes the current state out; on failure the state stays in memory and a later flush
    // may try again.
    virtual Status Flush() = 0;

    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }

protected:
    // Changed since the last successful flush.
    bool Dirty() const { return _dirty; }
    void MarkClean() { _dirty = false; }
    void Replace(std::map<std::string, std::string, std::less<>> values) {
        _values = std::move(values);
        _dirty = false;
    }

private:
    std::map<std::string, std::string, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace engine
