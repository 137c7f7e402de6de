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
// The key or the text of item `index` (texts when `text`), as a malloc'ed UTF-8 string.
EM_JS(char*, web_storage_item, (int index, int text), {
    try {
        var key = window.localStorage.key(index);
        if (key === null) return 0;
        var s = text ? window.localStorage.getItem(key) : key;
        if (s === null) return 0;
        var n = lengthBytesUTF8(s) + 1;
        var p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
    } catch (e) { return 0; }
});
// 0 when stored; otherwise the browser refused (quota, storage switched off).
EM_JS(int, web_storage_set, (const char* key, const char* text), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 0; }
    catch (e) { return 1; }
});
EM_JS(int, web_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); return 0; } catch (e) { return 1; }
});
// clang-format on

std::string Take(char* p) {
    if (!p) return {};
    std::string s(p);
    std::free(p);
    return s;
}

}  // namespace

std::unique_ptr<WebSettings> WebSettings::Open() {
    std::unique_ptr<WebSettings> store(new WebSettings());
    std::map<std::string, std::string, std::less<>> values;
    int count = web_storage_count();
    for (int i = 0; i < count; ++i) {
        std::string key = Take(web_storage_item(i, 0));
        if (key.empty() || key.find(kKeptMark) != std::string::npos) continue;
        values[key] = Take(web_storage_item(i, 1));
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
        if (web_storage_remove(it->first.c_str()) != 0)
            return MakeError("local storage: item " + it->first + ": the browser refused to remove it");
        it = _stored.erase(it);
    }
    for (const auto& [key, text] : Values()) {
        auto old = _stored.find(key);
        if (old != _stored.end() && old->second == text) continue;
        if (web_storage_set(key.c_str(), text.c_str()) != 0)
            return MakeError("local storage: item " + key + ": the browser refused to store it");
        _stored[key] = text;
    }
    MarkClean();
    return {};
}

Result<std::string> WebSettings::KeepUnreadable(std::string_view key, std::string_view text) {
    std::string name;
    for (int n = 1;; ++n) {
        name = std::string(key) + ".unreadable-" + std::to_string(n) + ".json";
        bool taken = false;
        int count = web_storage_count();
        for (int i = 0; i < count && !taken; ++i)
            taken = Take(web_storage_item(i, 0)) == name;
        if (!taken) break;
    }
    if (web_storage_set(name.c_str(), std::string(text).c_str()) != 0)
        return MakeError("local storage: item " + name + ": the browser refused to store it");
    return name;
}

}  // namespace engine
