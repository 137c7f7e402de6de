#pragma once
// A settings store that refuses what a full disk, a read-only folder or the browser's quota
// would: flushes fail while `full`, texts longer than `longest` are refused as a file past its
// read limit is, and `unreadableFile` stands for a settings file this run may not read.

#include <cstddef>
#include <limits>
#include <string>

#include "Engine/Storage/Settings.h"

class RefusingStore final : public engine::Settings {
public:
    bool full = true;
    bool unreadableFile = false;
    size_t longest = std::numeric_limits<size_t>::max();
    int flushes = 0;  // the ones that landed

    engine::Status Flush() override {
        if (unreadableFile)
            return engine::MakeError("settings.json: could not be read when the game started");
        if (full) return engine::MakeError("settings.json.tmp: No space left on device");
        ++flushes;
        MarkClean();
        return {};
    }
    bool RefusesEveryFlush() const override { return unreadableFile; }

protected:
    engine::Status Admits(std::string_view key, std::string_view text) const override {
        if (text.size() <= longest) return {};
        return engine::MakeError("\"" + std::string(key) + "\" not stored: too large to read back");
    }
};
