/*
 * Keeps texts by key in one in-memory map, with a dirty flag raised by changes that really alter
 * it, so that a derived store's Flush can tell whether there is anything to write. Unreadable
 * texts go to a separate map and leave that flag alone.
 */
#include "Engine/Storage/Settings.h"

namespace engine {

std::optional<std::string> Settings::Get(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetOr(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void Settings::Set(std::string_view key, std::string_view text) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::string(text));
    } else {
        // Setting the same text again must not mark the store dirty, or it would cause a needless
        // write.
        if (it->second == text) return;
        it->second.assign(text);
    }
    _dirty = true;
}

Status Settings::TrySet(std::string_view key, std::string_view text) {
    // The backend's override decides first, so a refusal leaves both map and flag untouched.
    if (Status s = Admits(key, text); !s) return s;
    Set(key, text);
    return {};
}

Status Settings::Admits(std::string_view, std::string_view) const {
    return {};
}

void Settings::Delete(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Settings::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

Result<std::string> Settings::KeepUnreadable(std::string_view key, std::string_view text) {
    std::string name = std::string(key) + ".unreadable.json";
    // Earlier copies are not overwritten: key "a" gives "a.unreadable.json", then
    // "a.unreadable-2.json", even for an identical text.
    for (int n = 2; _kept.count(name); ++n)
        name = std::string(key) + ".unreadable-" + std::to_string(n) + ".json";
    _kept.emplace(name, std::string(text));
    return name;
}

}  // namespace engine
