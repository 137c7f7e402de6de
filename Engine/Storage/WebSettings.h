#pragma once
// Settings kept in the browser's local storage, for the web build: each key of the store is a
// local-storage item of the same name holding the same text as on the desktop (the progress
// record's JSON under "Progress"). A flush writes the changed items and removes the deleted
// ones; the page's storage is the game's own, so every item found at the start is a setting.
// A browser that refuses storage (private windows may) fails the flush with a message, and
// the state stays in memory. The page's reader skips an empty key and the items of texts kept
// aside, so TrySet refuses such keys.

#include <memory>
#include <set>
#include <string>

#include "Engine/Storage/Settings.h"

namespace engine {

class WebSettings final : public Settings {
public:
    // Reads every item of the page's local storage.
    static std::unique_ptr<WebSettings> Open();

    Status Flush() override;
    // Kept as the item "<key>.unreadable-<n>.json" beside the others.
    Result<std::string> KeepUnreadable(std::string_view key, std::string_view text) override;

protected:
    Status Admits(std::string_view key, std::string_view text) const override;

private:
    WebSettings() = default;
    // What the last read or flush left in local storage, to know which items to remove.
    std::map<std::string, std::string, std::less<>> _stored;
};

}  // namespace engine
