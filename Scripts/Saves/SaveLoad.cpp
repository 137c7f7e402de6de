#include "Scripts/Saves/SaveLoad.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/Saves/DataExtentions.h"

std::shared_ptr<Progress> SaveLoad::LoadProgress() {
    engine::Settings& settings = engine::StoredSettings::Get();
    std::string text = settings.GetOr(Key);
    if (!text.empty()) {
        auto parsed = DataExtentions::ToDeserialized<::Progress>(text);
        if (parsed) return std::make_shared<::Progress>(std::move(*parsed));
        // Unreadable progress: play on with defaults, but never let the next save destroy the
        // player's only copy.
        if (text != _keptText) {
            auto kept = settings.KeepUnreadable(Key, text);
            engine::Log("progress: the stored text cannot be read (" + parsed.error().message + "); " +
                        (kept ? "kept as " + *kept : "could not keep a copy: " + kept.error().message) +
                        "; starting from default progress");
            _keptText = text;
        }
    }
    return std::make_shared<::Progress>();
}

void SaveLoad::SaveProgress() {
    WriteText();
    OnGameSaved.Raise();
    FlushStore();
    engine::Log(DataExtentions::ToJson(*Progress));
}

void SaveLoad::Save() {
    WriteText();
    FlushStore();
}

void SaveLoad::WriteText() {
    if (!Progress) Progress = std::make_shared<::Progress>();
    engine::StoredSettings::Get().Set(Key, DataExtentions::ToJson(*Progress));
}

void SaveLoad::FlushStore() {
    if (engine::Status s = engine::StoredSettings::Get().Flush(); !s) engine::Log("progress: " + s.message());
}

void SaveLoad::ResetAllProgress() {
    Progress = std::make_shared<::Progress>();
    Save();
}

void SaveLoad::ResetSessionProgress() {
    if (!Progress) Progress = std::make_shared<::Progress>();
    Progress->Session = ::Session();
    Save();
}
