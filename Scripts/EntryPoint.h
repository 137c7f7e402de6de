#pragma once
// The game scene's entry: the one place through which every component of scene 2 reaches the
// others (Refs, filled in by the scene's author) and the bootstrap's store and progress.

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Picture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Scripts/Localization/Language.h"

// A Ref only names its target's type until someone reads through it, so the record below needs
// none of their headers: whoever reads through a reference includes that component's header, and
// whoever reflects the record (the registration, a test that adds an EntryPoint) includes them all.
class AudioPooler;
class CompleteDayPanel;
class GameOverPanel;
class GamePlayController;
class Headshaker;
class ItemsManager;
class PassportButtonMB;
class PassportMB;
class PauseMenu;
struct Progress;
class SaveLoad;
class ScannerMB;
class Subtitles;
class SwingingItem;
class TimerMB;
class TreatsPlateMB;
class WalletMB;
class WinPanel;

class EntryPoint : public engine::Component {
public:
    // Other components read Instance from their own creation hooks.
    static constexpr int ExecutionOrder = -100;

    // The scene's references.
    struct Ref {
        engine::Ref<engine::Image> Background;
        engine::Ref<engine::Button> EntryButton;
        engine::Ref<engine::Button> EndButton;
        engine::Ref<engine::Button> PauseButton;
        engine::Ref<engine::Button> ExitPauseButton;
        std::vector<engine::Ref<engine::Button>> SoundButtons;
        // The leading :: is needed wherever a member carries the name of its type: inside the
        // struct the plain name means the member.
        engine::Ref<::GamePlayController> GamePlayController;
        engine::Ref<::AudioPooler> AudioPooler;
        engine::Ref<PassportMB> PasportView;
        engine::Ref<PassportButtonMB> PasportViewButton;
        engine::Ref<WalletMB> Wallet;
        engine::Ref<ScannerMB> Scanner;
        engine::Ref<TimerMB> Timer;
        engine::Ref<TreatsPlateMB> TreatsPlate;
        engine::Ref<engine::Canvas> UICanvas;
        // Two panels share this type, so the field name alone tells them apart; swapping them
        // would still compile.
        engine::Ref<::GameOverPanel> GameOverPanel;
        engine::Ref<::GameOverPanel> GameOverPanelGopnik;
        engine::Ref<::CompleteDayPanel> CompleteDayPanel;
        engine::Ref<::WinPanel> WinPanel;
        engine::Ref<::Subtitles> Subtitles;
        engine::Ref<::PauseMenu> PauseMenu;
        // The shop slots read their buy and not-enough-money texts from here, and fall back to an
        // empty list of translations without it.
        engine::Ref<::ItemsManager> ItemsManager;
        engine::Ref<::Headshaker> Headshaker;
        engine::Ref<engine::Rect> BG;
        // Icon a shop slot puts on its buy button when the variant's price is not above 0;
        // GoldSprite is the one for a price in money.
        engine::Asset<engine::Picture> AdSprite;
        engine::Asset<engine::Picture> GoldSprite;
        engine::Ref<engine::Object> AddMoneyButton;
        engine::Ref<::SwingingItem> SwingingItem;

        // A reference added to the struct needs its own line here as well, or visitors will not
        // see it. The strings are separate from the member names, so renaming a member does not
        // rename its key.
        template <class V>
        void Reflect(V& v) {
            v.Field("Background", Background);
            v.Field("EntryButton", EntryButton);
            v.Field("EndButton", EndButton);
            v.Field("PauseButton", PauseButton);
            v.Field("ExitPauseButton", ExitPauseButton);
            v.Field("SoundButtons", SoundButtons);
            v.Field("GamePlayController", GamePlayController);
            v.Field("AudioPooler", AudioPooler);
            v.Field("PasportView", PasportView);
            v.Field("PasportViewButton", PasportViewButton);
            v.Field("Wallet", Wallet);
            v.Field("Scanner", Scanner);
            v.Field("Timer", Timer);
            v.Field("TreatsPlate", TreatsPlate);
            v.Field("UICanvas", UICanvas);
            v.Field("GameOverPanel", GameOverPanel);
            v.Field("GameOverPanelGopnik", GameOverPanelGopnik);
            v.Field("CompleteDayPanel", CompleteDayPanel);
            v.Field("WinPanel", WinPanel);
            v.Field("Subtitles", Subtitles);
            v.Field("PauseMenu", PauseMenu);
            v.Field("ItemsManager", ItemsManager);
            v.Field("Headshaker", Headshaker);
            v.Field("BG", BG);
            v.Field("AdSprite", AdSprite);
            v.Field("GoldSprite", GoldSprite);
            v.Field("AddMoneyButton", AddMoneyButton);
            v.Field("SwingingItem", SwingingItem);
        }
    };

    // The live entry of the game scene; a destroyed one counts as absent.
    static engine::Ref<EntryPoint> Instance;

    Ref Refs;
    // Shared with the bootstrap and empty until Init has found one. It is left out of Reflect.
    std::shared_ptr<::SaveLoad> SaveLoad;
    // The same object as SaveLoad->Progress at the time of the last SetProgress, so changes made
    // through either pointer are seen by both.
    std::shared_ptr<::Progress> Progress;

    // Run by OnCreate once Instance is set. A second call would subscribe to the language change
    // again.
    void Init();
    void SetProgress();
    // Back to the main menu: every animation stops where it is; nothing is saved.
    void GoMenu();

    template <class V>
    void Reflect(V& v) {
        v.Field("Refs", Refs);
        v.Field("Progress", Progress);
        v.Method("SetProgress", &EntryPoint::SetProgress);
        v.Method("GoMenu", &EntryPoint::GoMenu);
    }

protected:
    void OnCreate() override;

private:
    void ChangeLanguage(Language language);
};

namespace scene {

// The game scene's reference record, null outside the game scene.
EntryPoint::Ref* Refs();

// One reference of the record: scene::Get(&EntryPoint::Ref::Timer).
template <class T>
T* Get(engine::Ref<T> EntryPoint::Ref::*field) {
    EntryPoint::Ref* refs = Refs();
    return refs ? (refs->*field).Get() : nullptr;
}

}  // namespace scene
