/*
 * Shows the last night's money and takes the player on from there. SetInfo passes its labels to
 * WriteNightSum, which skips the unset ones. Both buttons ask for an interstitial and have the
 * controller restart the run; one then hides the panel, the other loads the main menu.
 */
#include "Scripts/GamePlay/UI/WinPanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/Ads/AdController.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/UI/NightSum.h"
#include "Scripts/Scene.h"

namespace {

void ShowInterstitial() {
    if (::AdController* ads = scene::Ads()) ads->ShowInterstitial();
}

void RestartRun() {
    if (GamePlayController* controller = scene::Controller()) controller->Restart();
}

}  // namespace

void WinPanel::SetInfo(const Statistics& statistics) {
    // Listed in the order NightSumLabels declares them: four share one type, so a swapped pair
    // would still compile and show the wrong sums.
    WriteNightSum(
        {NightTakings.Get(), EventMoney.Get(), EventLine.Get(), BulliesTook.Get(), EarnedMoney.Get()},
        statistics);
}

void WinPanel::OnFirstFrame() {
    if (engine::Button* again = Button.Get()) Listen(again->Clicked, &WinPanel::ClickAction);
    if (engine::Button* menu = MenuButton.Get()) Listen(menu->Clicked, &WinPanel::MainMenuAction);
}

void WinPanel::OnActivate() {
    if (engine::Button* again = Button.Get()) again->Interactable = true;
    if (AudioPooler* audio = scene::Audio()) audio->TruthPlay();
}

void WinPanel::ClickAction() {
    ShowInterstitial();
    RestartRun();
    // Stays off until the next OnActivate turns it on again.
    if (engine::Button* again = Button.Get()) again->Interactable = false;
    GetObject().SetActive(false);
}

void WinPanel::MainMenuAction() {
    ShowInterstitial();
    // The scene goes at the end of the frame; none of its animations' call-backs runs meanwhile.
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillScene();
    RestartRun();
    GetWorld().LoadScene(game::kMainMenuScene);
}
