#include "Engine/Storage/WebSettings.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {

namespace {

constexpr std::string_view kKeptMark = ".unreadable-";

// clang-format off
EM_JS(int, web_storage_count, (), {
    try { return window.localStorage.length; } catch (e) { return -1; }
});
// The name of item `index` when it starts with `prefix` (a malloc'ed UTF-8 string), else null:
// only names are looked at, never another page's values.
EM_JS(char*, web_storage_own_name, (int index, const char* prefix), {
    try {
        var key = window.localStorage.key(index);
        if (key === null || !key.startsWith(UTF8ToString(prefix))) return 0;
        var n = lengthBytesUTF8(key) + 1;
        var p = _malloc(n);
        stringToUTF8(key, p, n);
        return p;
    } catch (e) { return 0; }
});
// The text of item `key` as malloc'ed UTF-8 of *length bytes (a NUL inside included); null when
// there is none.
EM_JS(char*, web_storage_get, (const char* key, int* length), {
    try {
        var s = window.localStorage.getItem(UTF8ToString(key));
        if (s === null) return 0;
        var n = lengthBytesUTF8(s);
        var p = _malloc(n + 1);
        stringToUTF8(s, p, n + 1);
        HEAP32[length >> 2] = n;
        return p;
    } catch (e) { return 0; }
});
// 0 when stored; otherwise the browser refused (quota, storage switched off).
EM_JS(int, web_storage_set, (const char* key, const char* text, int length), {
    try {
        var s = new TextDecoder('utf-8').decode(HEAPU8.subarray(text, text + length));
        window.localStorage.setItem(UTF8ToString(key), s);
        return 0;
    } catch (e) { return 1; }
});
EM_JS(int, web_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); return 0; } catch (e) { return 1; }
});
// Moves item `from` and the items named `from` + `mark`... under `prefix` + their names, unless
// the new name is taken. The text is removed before it is stored again, so a store too full for
// two copies still takes it; on a refusal it goes back where it was. Returns the items moved, or
// -1 when one could not be.
EM_JS(int, web_storage_take_over, (const char* from, const char* mark, const char* prefix), {
    var ls;
    try { ls = window.localStorage; } catch (e) { return -1; }
    var name = UTF8ToString(from), kept = name + UTF8ToString(mark), own = UTF8ToString(prefix);
    var names = [];
    for (var i = 0; i < ls.length; ++i) {
        var k = ls.key(i);
        if (k === name || (k !== null && k.startsWith(kept))) names.push(k);
    }
    var moved = 0;
    for (var j = 0; j < names.length; ++j) {
        try {
            if (ls.getItem(own + names[j]) !== null) continue;
            var text = ls.getItem(names[j]);
            ls.removeItem(names[j]);
            try { ls.setItem(own + names[j], text); ++moved; }
            catch (e) { ls.setItem(names[j], text); return -1; }
        } catch (e) { return -1; }
    }
    return moved;
});
// Keeps the text of item `key` beside it as `key` + `mark` + n + ".json", the first n free or
// already holding that very text. Returns n; -n when the item had to be moved for want of room
// for a copy; 0 when the browser refused even that.
EM_JS(int, web_storage_keep, (const char* key, const char* mark), {
    var ls;
    try { ls = window.localStorage; } catch (e) { return 0; }
    var name = UTF8ToString(key), base = name + UTF8ToString(mark);
    try {
        var text = ls.getItem(name);
        if (text === null) return 0;
        var n = 1;
        for (;; ++n) {
            var there = ls.getItem(base + n + '.json');
            if (there === null) break;
            if (there === text) return n;
        }
        try { ls.setItem(base + n + '.json', text); return n; } catch (e) {}
        ls.removeItem(name);
        try { ls.setItem(base + n + '.json', text); return -n; }
        catch (e) { ls.setItem(name, text); return 0; }
    } catch (e) { return 0; }
});
// clang-format on

std::string Take(char* p, int length) {
    if (!p) return {};
    std::string s(p, static_cast<size_t>(length));
    std::free(p);
    return s;
}

std::optional<std::string> Read(const std::string& item) {
    int length = 0;
    char* p = web_storage_get(item.c_str(), &length);
    if (!p) return std::nullopt;
    return Take(p, length);
}

std::string Item(std::string_view key) {
    return WebSettings::kPrefix + std::string(key);
}

}  // namespace

std::unique_ptr<WebSettings> WebSettings::Open(const std::vector<std::string>& oldNames) {
    std::unique_ptr<WebSettings> store(new WebSettings());
    const std::string mark(kKeptMark);
    for (const std::string& old : oldNames)
        web_storage_take_over(old.c_str(), mark.c_str(), kPrefix);
    const std::string prefix = kPrefix;
    std::vector<std::string> names;
    int count = web_storage_count();
    for (int i = 0; i < count; ++i)
        if (char* p = web_storage_own_name(i, kPrefix)) {
            std::string name(p);
            std::free(p);
            names.push_back(name.substr(prefix.size()));
        }
    std::map<std::string, std::string, std::less<>> values;
    for (const std::string& key : names) {
        if (key.empty() || key.find(kKeptMark) != std::string::npos) continue;
        if (auto text = Read(Item(key))) values[key] = std::move(*text);
    }
    store->_stored = values;
    store->Replace(std::move(values));
    return store;
}

Status WebSettings::Admits(std::string_view key, std::string_view) const {
    if (key.empty() || key.find(kKeptMark) != std::string_view::npos)
        return MakeError("local storage: item \"" + std::string(key.substr(0, 80)) +
                         "\" not stored: the game does not read such an item back");
    return {};
}

Status WebSettings::Flush() {
    if (!Dirty()) return {};
    for (auto it = _stored.begin(); it != _stored.end();) {
        if (Values().count(it->first)) {
            ++it;
            continue;
        }
        if (web_storage_remove(Item(it->first).c_str()) != 0)
            return MakeError("local storage: item " + Item(it->first) + ": the browser refused to remove it");
        it = _stored.erase(it);
    }
    for (const auto& [key, text] : Values()) {
        auto old = _stored.find(key);
        if (old != _stored.end() && old->second == text) continue;
        if (web_storage_set(Item(key).c_str(), text.data(), static_cast<int>(text.size())) != 0)
            return MakeError("local storage: item " + Item(key) + ": the browser refused to store it");
        _stored[key] = text;
    }
    MarkClean();
    return {};
}

Result<std::string> WebSettings::KeepUnreadable(std::string_view key, std::string_view text) {
    const std::string item = Item(key);
    const std::string mark(kKeptMark);
    auto stored = _stored.find(key);
    // The page copies the stored item itself; a text that is not the stored one goes through here.
    if (stored == _stored.end() || stored->second != text) {
        for (int n = 1;; ++n) {
            std::string name = item + mark + std::to_string(n) + ".json";
            auto there = Read(name);
            if (there && *there == text) return name;
            if (there) continue;
            if (web_storage_set(name.c_str(), text.data(), static_cast<int>(text.size())) != 0)
                return MakeError("local storage: item " + name + ": the browser refused to store it");
            return name;
        }
    }
    int n = web_storage_keep(item.c_str(), mark.c_str());
    if (n == 0)
        return MakeError("local storage: item " + item + ": the browser refused to keep a copy of it");
    // Moved for want of room: writing the text back would fill the room again, so it counts as
    // stored, and the next save replaces it.
    return item + mark + std::to_string(n < 0 ? -n : n) + ".json";
}

}  // namespace engine
