/*
 * Keeps the accessibility options in memory and as JSON text under one settings key. Load replaces
 * the options with the stored ones or the defaults, and each single-option setter goes through
 * Set, which compares, stores and then notifies.
 */
#include "Scripts/Saves/AccessOptions.h"

#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/RecordJson.h"
#include "Engine/Storage/StoredSettings.h"

namespace {
// Gives the table name of an enum value. A value missing from the table gets the first entry's
// name, so the table must not be empty.
template <class E>
std::string AccessName(E value) {
    for (const auto& e : EnumEntries(E{}))
        if (e.value == static_cast<int>(value)) return std::string(e.name);
    return std::string(EnumEntries(E{})[0].name);
}
}  // namespace

// Large gives 1.3 and Largest 1.6; everything else falls through to 1.
float AccessOptions::TextScale() const {
    switch (textSize) {
        case TextSize::Large:
            return 1.3f;
        case TextSize::Largest:
            return 1.6f;
        case TextSize::Normal:
            break;
    }
    return 1.f;
}

std::string AccessOptions::ToText() const {
    engine::Json j = engine::Json::object();
    j["textSize"] = AccessName(textSize);
    j["pace"] = AccessName(pace);
    j["lines"] = AccessName(lines);
    j["typing"] = AccessName(typing);
    j["calm"] = calm;
    return j.dump();
}

engine::Result<AccessOptions> AccessOptions::FromText(std::string_view text) {
    return engine::ReadRecordJson<AccessOptions>(text);
}

// The defaults go in first, so both early exits and a failed read leave a complete set of options.
// OnChanged is not raised here: the caller has to apply what was loaded.
void AccessStore::Load() {
    _options = {};
    std::string text = engine::StoredSettings::Get().GetOr(Key);
    if (text.empty()) return;
    auto read = AccessOptions::FromText(text);
    if (read) {
        _options = *read;
        return;
    }
    // Options are easy to choose again: no copy is kept, and the next change overwrites the text.
    engine::Log(std::string("access options: the stored text under \"") + Key + "\" cannot be read (" +
                read.error().message + "); starting on the defaults");
}

// Equal options cause no write and no notification. A failed flush is only logged, and the new
// choice still holds for this run. Listeners are told last, so they read the new options.
void AccessStore::Set(const AccessOptions& options) {
    if (options == _options) return;
    _options = options;
    engine::Settings& settings = engine::StoredSettings::Get();
    settings.Set(Key, _options.ToText());
    if (engine::Status s = settings.Flush(); !s) engine::Log("access options: " + s.message());
    OnChanged.Raise();
}

// Works on a copy, because Set needs the old _options intact to notice the difference.
void AccessStore::SetTextSize(TextSize value) {
    AccessOptions o = _options;
    o.textSize = value;
    Set(o);
}

void AccessStore::SetPace(Pace value) {
    AccessOptions o = _options;
    o.pace = value;
    Set(o);
}

void AccessStore::SetLines(LinesAdvance value) {
    AccessOptions o = _options;
    o.lines = value;
    Set(o);
}

void AccessStore::SetTyping(TypingSpeed value) {
    AccessOptions o = _options;
    o.typing = value;
    Set(o);
}

void AccessStore::SetCalm(bool value) {
    AccessOptions o = _options;
    o.calm = value;
    Set(o);
}
