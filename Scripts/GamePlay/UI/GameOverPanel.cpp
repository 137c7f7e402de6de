/*
 * Fills in and runs the lost-night screen. TrySetCFG puts up the ending's text and picture and
 * stores its voice, so it has to run before the panel is activated, because OnActivate plays that
 * voice. The panel holds time from activation until it is deactivated. Restart reloads the game
 * scene, while continuing goes through a rewarded advertisement that ends in OnContinue.
 */
#include "Scripts/GamePlay/UI/GameOverPanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

void GameOverPanel::TrySetCFG(const EndingCFG& ending) {
    const EndingCFG* chosen = &ending;
    // The swap is for the whole ending: the default's picture and voice replace the guest's own as
    // well. Without a controller the empty ending is used as it is.
    if (ending.Descriptions.empty()) {
        if (const GamePlayController* controller = scene::Controller())
            chosen = &controller->Settings().DefaultEnding;
    }
    // A copy, so that ChangeLanguage can retranslate later without reaching back to the ending it
    // came from.
    _descriptions = chosen->Descriptions;
    // Connected here, not on creation: the panel may never have been switched on yet.
    if (!_languageChange)
        if (Initer* initer = scene::Bootstrap())
            _languageChange = initer->ChangeLanguageAction.Connect(this, &GameOverPanel::ChangeLanguage);
    if (engine::Text* text = Description.Get()) text->Value = Tool::InCurrentLanguage(_descriptions);
    if (engine::Image* view = View.Get()) view->Picture = chosen->Sprite;
    GopnikVoice = chosen->AudioClip;
}

// Bound once: the panel is shown and hidden many times in a run.
void GameOverPanel::OnFirstFrame() {
    if (engine::Button* restart = RestartButton.Get()) Listen(restart->Clicked, &GameOverPanel::ClickAction);
    if (engine::Button* resume = ContinueButton.Get())
        Listen(resume->Clicked, &GameOverPanel::ContinueGameOver);
}

void GameOverPanel::OnActivate() {
    if (engine::Button* resume = ContinueButton.Get()) resume->Interactable = true;
    if (AudioPooler* audio = scene::Audio()) audio->WrongPlay();
    engine::AudioSource* source = AudioSource.Get();
    if (GopnikVoice && source) {
        source->SetClip(GopnikVoice);
        source->Play();
    }
    _pause.Take();
}

void GameOverPanel::OnDeactivate() {
    _pause.Release();
}

// Only the panel's own animations: the rest of the scene stops its own when it goes.
void GameOverPanel::OnDestroy() {
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillTree(GetObject());
}

void GameOverPanel::ChangeLanguage(Language language) {
    if (_descriptions.empty()) return;
    if (engine::Text* text = Description.Get())
        text->Value = Tool::CheckedLanguageOrDefault(_descriptions, language, Language::English);
}

void GameOverPanel::ClickAction() {
    if (::AdController* ads = scene::Ads()) ads->ShowInterstitial();
    GetWorld().LoadScene(game::kGameScene);
}

void GameOverPanel::ContinueGameOver() {
    scene::ShowRewarded<GameOverPanel>(*this, &GameOverPanel::OnContinue);
}

// The controller resumes the night first; hiding the panel then runs OnDeactivate, which gives up
// the hold on time.
void GameOverPanel::OnContinue() {
    if (GamePlayController* controller = scene::Controller()) controller->ResetGameOver();
    GetObject().SetActive(false);
}
