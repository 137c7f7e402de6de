#include "Scripts/GamePlay/UI/WinPanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Initer.h"

namespace {

void ShowInterstitial() {
    if (Initer* initer = Initer::Instance.Get())
        if (::AdController* ads = initer->AdController()) ads->ShowInterstitial();
}

void RestartRun() {
    if (const EntryPoint* entry = EntryPoint::Instance.Get())
        if (GamePlayController* controller = entry->Refs.GamePlayController.Get()) controller->Restart();
}

}  // namespace

void WinPanel::OnFirstFrame() {
    if (engine::Button* again = Button.Get()) again->Clicked.Subscribe(this, &WinPanel::ClickAction);
    if (engine::Button* menu = MenuButton.Get()) menu->Clicked.Subscribe(this, &WinPanel::MainMenuAction);
}

void WinPanel::OnDestroy() {
    if (engine::Button* again = Button.Get()) again->Clicked.Unsubscribe(this, &WinPanel::ClickAction);
    if (engine::Button* menu = MenuButton.Get()) menu->Clicked.Unsubscribe(this, &WinPanel::MainMenuAction);
}

void WinPanel::OnActivate() {
    if (engine::Button* again = Button.Get()) again->Interactable = true;
    // FIXME: the sound player's success clip (TruthPlay) once the sound player exists.
}

void WinPanel::ClickAction() {
    ShowInterstitial();
    RestartRun();
    if (engine::Button* again = Button.Get()) again->Interactable = false;
    GetObject().SetActive(false);
}

void WinPanel::MainMenuAction() {
    ShowInterstitial();
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillAll();
    RestartRun();
    GetWorld().LoadScene(1);
}
