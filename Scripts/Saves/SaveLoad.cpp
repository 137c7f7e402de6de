/*
 * Loads progress from its stored JSON and writes it back through gated steps: MaySave guards an
 * unreadable text, WriteText hands the JSON to the settings, and FlushStore sends it to storage. A
 * step that fails ends the save through Failed, which logs, marks the failure and raises
 * OnSaveFailed. LoadProgress returns its tree without assigning the Progress member, so the caller
 * has to put it there.
 */
#include "Scripts/Saves/SaveLoad.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/Progress.h"

std::shared_ptr<Progress> SaveLoad::LoadProgress() {
    engine::Settings& settings = engine::StoredSettings::Get();
    std::string text = settings.GetOr(Key);
    if (!text.empty()) {
        auto parsed = DataExtentions::ToDeserialized<::Progress>(text);
        if (parsed) return std::make_shared<::Progress>(std::move(*parsed));
        // Unreadable progress: play on with defaults, but never let the next save destroy the
        // player's only copy.
        if (text != _keptText && text != _unkeptText) {
            auto kept = KeepCopy(text);
            engine::Log("progress: the stored text cannot be read (" + parsed.error().message + "); " +
                        (kept ? "kept as " + *kept : "could not keep a copy: " + kept.error().message) +
                        "; starting from default progress");
        }
    }
    return std::make_shared<::Progress>();
}

engine::Result<std::string> SaveLoad::KeepCopy(const std::string& text) {
    auto kept = engine::StoredSettings::Get().KeepUnreadable(Key, text);
    // Counted as kept only once it is written: until then the stored text is the only copy.
    if (kept) {
        _keptText = text;
        _unkeptText.clear();
    } else {
        // Remembering the text keeps a repeated load from trying the copy again; MaySave makes the
        // next attempt.
        _unkeptText = text;
    }
    return kept;
}

bool SaveLoad::MaySave() {
    // Saving is blocked only while the store still holds that same text; once it differs, there is
    // nothing left to protect.
    if (_unkeptText.empty() || engine::StoredSettings::Get().GetOr(Key) != _unkeptText) return true;
    // The disk may have room again: one more try before the text would be lost.
    auto kept = KeepCopy(_unkeptText);
    if (kept) {
        engine::Log("progress: the unreadable stored text is now kept as " + *kept);
        return true;
    }
    return Failed("the stored text cannot be read and no copy of it could be kept (" + kept.error().message +
                  ")");
}

bool SaveLoad::SavesFailing() const {
    return _lastSaveFailed || engine::StoredSettings::Get().RefusesEveryFlush();
}

void SaveLoad::SaveProgress() {
    if (!MaySave() || !WriteText()) return;
    // Listeners run before the flush, so this does not prove the save landed: a failing flush
    // raises OnSaveFailed afterwards.
    OnGameSaved.Raise();
    if (!FlushStore()) return;
    engine::Log(DataExtentions::ToJson(*Progress));
}

bool SaveLoad::Save() {
    return MaySave() && WriteText() && FlushStore();
}

bool SaveLoad::WriteText() {
    if (!Progress) Progress = std::make_shared<::Progress>();
    if (engine::Status s = engine::StoredSettings::Get().TrySet(Key, DataExtentions::ToJson(*Progress)); !s)
        return Failed(s.message());
    return true;
}

bool SaveLoad::FlushStore() {
    if (engine::Status s = engine::StoredSettings::Get().Flush(); !s) return Failed(s.message());
    // Cleared only after a flush, since a text that was merely set has not reached storage.
    _lastSaveFailed = false;
    return true;
}

bool SaveLoad::Failed(const std::string& why) {
    engine::Log("progress: not saved: " + why + "; play goes on and the next save tries again");
    _lastSaveFailed = true;
    OnSaveFailed.Raise();
    return false;
}

void SaveLoad::ResetAllProgress() {
    Progress = std::make_shared<::Progress>();
    Save();
}

void SaveLoad::ResetSessionProgress() {
    if (!Progress) Progress = std::make_shared<::Progress>();
    // The root stays the same, so its holders see the new session, and Shop and Tutor keep their
    // values.
    Progress->Session = ::Session();
    Save();
}
