#pragma once
// The progress store: the one in-memory Progress tree of the run, kept as compact JSON under
// the stored-settings key "Progress". One store exists for the whole run, made by the bootstrap.

#include <memory>
#include <string>

#include "Engine/Core/Notification.h"
#include "Engine/Core/Result.h"

struct Progress;

class SaveLoad {
public:
    static constexpr const char* Key = "Progress";

    // The tree the game changes and saves. Shared, so that a holder of the old root keeps it
    // whole when ResetAllProgress puts a new one here.
    std::shared_ptr<::Progress> Progress;
    engine::OwnedNotification<SaveLoad> OnGameSaved;  // raised by SaveProgress only

    // A fresh copy of the stored tree, or default progress when nothing readable is stored.
    // An unreadable stored text is kept aside once (the next save would overwrite it). While no
    // copy of it could be written, saves do nothing: the stored text is the player's only copy.
    std::shared_ptr<::Progress> LoadProgress();
    void SaveProgress();
    void ResetAllProgress();
    void ResetSessionProgress();

    template <class V>
    void Reflect(V& v) {
        v.Field("Progress", Progress);
        v.Method("SaveProgress", &SaveLoad::SaveProgress);
        v.Method("ResetAllProgress", &SaveLoad::ResetAllProgress);
        v.Method("ResetSessionProgress", &SaveLoad::ResetSessionProgress);
    }

private:
    // The stored-settings text and the flush: every save does both, SaveProgress with its
    // notification between them.
    void Save();
    void WriteText();
    void FlushStore();
    engine::Result<std::string> KeepCopy(const std::string& text);
    // False while the stored text is unreadable and has no copy (after trying once more).
    bool MaySave();
    std::string _keptText;    // the unreadable text already kept aside this run
    std::string _unkeptText;  // an unreadable stored text whose copy could not be written
};
