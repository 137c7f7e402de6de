#pragma once
// The bootstrap: made once in scene 0, alive for the whole run. It owns the progress store, the
// accessibility options, the current language and the sound switch (neither of the last two is
// saved: every launch starts with the system language and sound on), and announces their changes.

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Notification.h"
#include "Scripts/Ads/AdController.h"
#include "Scripts/Localization/Language.h"
#include "Scripts/Saves/AccessOptions.h"

class SaveLoad;

class Initer : public engine::Component {
public:
    // Created ahead of the rest of its scene: everything else may read it from its own creation.
    static constexpr int ExecutionOrder = -200;

    // The single live bootstrap, empty before scene 0 made it.
    static engine::Ref<Initer> Instance;

    // Raised only here, after the state changed; everyone else listens.
    engine::OwnedNotification<Initer, Language> ChangeLanguageAction;
    engine::OwnedNotification<Initer> ChangeSound;
    // Made on creation; shared with the game scene's entry.
    std::shared_ptr<::SaveLoad> SaveLoad;
    // The accessibility options, read on creation; kept apart from the progress.
    std::shared_ptr<AccessStore> Access;

    Language CurrentLanguage() const { return _currentLanguage; }
    bool IsSound() const { return _isSound; }
    // The size of every text in effect now, as the text-size option set it.
    float TextScaleInEffect() const;
    ::AdController* AdController() const { return _adController.Get(); }

    // Sets the language first, then tells every subscriber, even when it did not change.
    void ChangeLanguage(Language systemLanguage);
    // Flips the sound switch first, then tells every subscriber.
    void ChangeIsSound();
    // Start-up is complete: on to the main menu.
    void OnInitialized();

    template <class V>
    void Reflect(V& v) {
        v.Field("_currentLanguage", _currentLanguage);
        v.Field("SaveLoad", SaveLoad);
        v.Field("Access", Access);
        v.Field("_isSound", _isSound);
        v.Field("_adController", _adController);
        v.Method("CurrentLanguage", &Initer::CurrentLanguage);
        v.Method("IsSound", &Initer::IsSound);
        v.Property("textScale", &Initer::TextScaleInEffect);
        v.Method("ChangeLanguage", &Initer::ChangeLanguage);
        v.Method("ChangeIsSound", &Initer::ChangeIsSound);
        v.Method("OnInitialized", &Initer::OnInitialized);
    }

protected:
    void OnCreate() override;

private:
    // Puts the options that act on the engine as a whole (the size of every text) into effect.
    void ApplyAccess();

    Language _currentLanguage = Language::English;
    bool _isSound = true;
    engine::Ref<::AdController> _adController;
};
