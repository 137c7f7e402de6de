#pragma once
// The player's accessibility options: how big the texts are, whether the night waits for the
// people who talk, how lines move on and type out, and a calm mode. Kept under their own
// stored-settings key "access" as a small JSON object of names, apart from Progress, so that
// they survive a relaunch and a new game alike. One store exists for the whole run, made by
// the bootstrap; whoever shows or times something listens to OnChanged.

#include <array>
#include <string>
#include <string_view>

#include "Engine/Core/Notification.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Result.h"

enum class TextSize { Normal, Large, Largest };
enum class Pace { Normal, Relaxed };
enum class LinesAdvance { Auto, Tap };
enum class TypingSpeed { Normal, Fast, Instant };

// The console names them as the stored form does.
constexpr auto EnumEntries(TextSize) {
    return std::array{engine::EnumEntry{"normal", 0}, engine::EnumEntry{"large", 1},
                      engine::EnumEntry{"largest", 2}};
}
constexpr auto EnumEntries(Pace) {
    return std::array{engine::EnumEntry{"normal", 0}, engine::EnumEntry{"relaxed", 1}};
}
constexpr auto EnumEntries(LinesAdvance) {
    return std::array{engine::EnumEntry{"auto", 0}, engine::EnumEntry{"tap", 1}};
}
constexpr auto EnumEntries(TypingSpeed) {
    return std::array{engine::EnumEntry{"normal", 0}, engine::EnumEntry{"fast", 1},
                      engine::EnumEntry{"instant", 2}};
}

struct AccessOptions {
    TextSize textSize = TextSize::Normal;
    Pace pace = Pace::Normal;
    LinesAdvance lines = LinesAdvance::Auto;
    TypingSpeed typing = TypingSpeed::Normal;
    bool calm = false;

    bool operator==(const AccessOptions&) const = default;

    // The factor of the text-size option: 1, about 1.3, about 1.6.
    float TextScale() const;
    // How much longer a night lasts at this pace: 1 as authored, 1.5 relaxed.
    float NightLengthFactor() const { return pace == Pace::Relaxed ? 1.5f : 1.f; }

    // The stored form: {"textSize":"normal","pace":"normal","lines":"auto","typing":"normal","calm":false}.
    std::string ToText() const;
    // Missing fields keep their defaults; unknown ones are ignored; anything else wrong (not
    // JSON, not an object, a name that is not one of the field's) is an error naming the field.
    static engine::Result<AccessOptions> FromText(std::string_view text);

    template <class V>
    void Reflect(V& v) {
        v.Field("textSize", textSize);
        v.Field("pace", pace);
        v.Field("lines", lines);
        v.Field("typing", typing);
        v.Field("calm", calm);
    }
};

class AccessStore {
public:
    static constexpr const char* Key = "access";

    // What the stored text says, or the defaults (with one log line) when it cannot be read.
    void Load();
    const AccessOptions& Options() const { return _options; }

    // Each change is stored and flushed at once, then announced; setting the same value again
    // does neither.
    void Set(const AccessOptions& options);
    void SetTextSize(TextSize value);
    void SetPace(Pace value);
    void SetLines(LinesAdvance value);
    void SetTyping(TypingSpeed value);
    void SetCalm(bool value);

    // Raised after every change, with the store already holding the new options.
    engine::OwnedNotification<AccessStore> OnChanged;

    template <class V>
    void Reflect(V& v) {
        v.Property("options", &AccessStore::Options, &AccessStore::Set);
        v.Method("SetTextSize", &AccessStore::SetTextSize);
        v.Method("SetPace", &AccessStore::SetPace);
        v.Method("SetLines", &AccessStore::SetLines);
        v.Method("SetTyping", &AccessStore::SetTyping);
        v.Method("SetCalm", &AccessStore::SetCalm);
    }

private:
    AccessOptions _options;
};
