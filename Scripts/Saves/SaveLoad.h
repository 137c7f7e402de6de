#pragma once
// The progress store: the one in-memory Progress tree of the run, kept as compact JSON under
// the stored-settings key "Progress". One store exists for the whole run, made by the bootstrap.
//
// A save the platform refuses (a full disk, a read-only folder, the browser's quota, a settings
// file this run may not read, a text too large to read back) is not a save: it is logged once as
// not saved, never as done, OnSaveFailed tells the screen, the tree stays in memory and the next
// save tries again.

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
    engine::OwnedNotification<SaveLoad> OnGameSaved;   // raised by SaveProgress only
    engine::OwnedNotification<SaveLoad> OnSaveFailed;  // raised by every save that did not land

    // True while progress is not reaching storage: the last save failed, or the store will
    // refuse every save of this run.
    bool SavesFailing() const;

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
    // Each is false when the save goes no further, after saying so (Failed).
    bool Save();
    bool WriteText();
    bool FlushStore();
    bool Failed(const std::string& why);
    engine::Result<std::string> KeepCopy(const std::string& text);
    // False while the stored text is unreadable and has no copy (after trying once more).
    bool MaySave();
    std::string _keptText;    // the unreadable text already kept aside this run
    std::string _unkeptText;  // an unreadable stored text whose copy could not be written
    bool _lastSaveFailed = false;
};
