#pragma once
// Settings kept in the browser's local storage, for the web build: each key of the store is a
// local-storage item named with the game's own prefix ("guestlist/Progress") holding the same
// text as on the desktop. The site may hold other pages' items: their values are never read,
// only the names are walked to find ours. Items a build without the prefix stored under its
// plain names (`oldNames`, and their kept copies) are moved under the prefix once, whole.
// A flush writes the changed items and removes the deleted ones. A browser that refuses storage
// (quota, private windows) fails the flush with a message, and the state stays in memory for
// the next flush. Texts go between the page and the game with their lengths, so a NUL or any
// other character arrives whole. The reader skips an empty key and the items of texts kept
// aside, so TrySet refuses such keys.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Storage/Settings.h"

namespace engine {

class WebSettings final : public Settings {
public:
    static constexpr const char* kPrefix = "guestlist/";

    static std::unique_ptr<WebSettings> Open(const std::vector<std::string>& oldNames = {});

    Status Flush() override;
    // Kept as the item "<key>.unreadable-<n>.json" beside the others, copied inside the page so
    // that it is the stored text to the last character. A text already kept so is not kept again
    // (a run that read it and ended before saving over it). With no room for a second copy the
    // stored item is moved aside instead: the next save writes the new progress in its place.
    Result<std::string> KeepUnreadable(std::string_view key, std::string_view text) override;

protected:
    Status Admits(std::string_view key, std::string_view text) const override;

private:
    WebSettings() = default;
    // What the last read or flush left in local storage, to know which items to write or remove.
    std::map<std::string, std::string, std::less<>> _stored;
};

}  // namespace engine
