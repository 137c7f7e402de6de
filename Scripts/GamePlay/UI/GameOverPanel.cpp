#include "Scripts/GamePlay/UI/GameOverPanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/Initer.h"

void GameOverPanel::TrySetCFG(const EndingCFG& ending) {
    const EndingCFG* chosen = &ending;
    if (ending.Descriptions.empty()) {
        const EntryPoint* entry = EntryPoint::Instance.Get();
        const GamePlayController* controller = entry ? entry->Refs.GamePlayController.Get() : nullptr;
        if (controller) chosen = &controller->Settings().DefaultEnding;
    }
    _descriptions = chosen->Descriptions;
    // Subscribed here, not on creation: the panel may never have been switched on yet.
    if (!_subscribed)
        if (Initer* initer = Initer::Instance.Get()) {
            initer->ChangeLanguageAction.Subscribe(this, &GameOverPanel::ChangeLanguage);
            _subscribed = true;
        }
    if (engine::Text* text = Description.Get()) text->Value = Tool::InCurrentLanguage(_descriptions);
    if (engine::Image* view = View.Get()) view->Picture = chosen->Sprite;
    GopnikVoice = chosen->AudioClip;
}

// Bound once: the panel is shown and hidden many times in a run.
void GameOverPanel::OnFirstFrame() {
    if (engine::Button* restart = RestartButton.Get())
        restart->Clicked.Subscribe(this, &GameOverPanel::ClickAction);
    if (engine::Button* resume = ContinueButton.Get())
        resume->Clicked.Subscribe(this, &GameOverPanel::ContinueGameOver);
}

void GameOverPanel::OnActivate() {
    if (engine::Button* resume = ContinueButton.Get()) resume->Interactable = true;
    // FIXME: the sound player's failure clip (WrongPlay) once the sound player exists.
    engine::AudioSource* source = AudioSource.Get();
    if (GopnikVoice && source) {
        source->SetClip(GopnikVoice);
        source->Play();
    }
    engine::Time::SetScale(0);
}

void GameOverPanel::OnDeactivate() {
    engine::Time::SetScale(1);
}

void GameOverPanel::OnDestroy() {
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillAll();
    if (_subscribed)
        if (Initer* initer = Initer::Instance.Get())
            initer->ChangeLanguageAction.Unsubscribe(this, &GameOverPanel::ChangeLanguage);
    if (engine::Button* restart = RestartButton.Get())
        restart->Clicked.Unsubscribe(this, &GameOverPanel::ClickAction);
    if (engine::Button* resume = ContinueButton.Get())
        resume->Clicked.Unsubscribe(this, &GameOverPanel::ContinueGameOver);
}

void GameOverPanel::ChangeLanguage(Language language) {
    if (_descriptions.empty()) return;
    if (engine::Text* text = Description.Get())
        text->Value = Tool::CheckedLanguageOrDefault(_descriptions, language, Language::English);
}

void GameOverPanel::ClickAction() {
    if (Initer* initer = Initer::Instance.Get())
        if (::AdController* ads = initer->AdController()) ads->ShowInterstitial();
    GetWorld().LoadScene(2);
}

void GameOverPanel::ContinueGameOver() {
    Initer* initer = Initer::Instance.Get();
    ::AdController* ads = initer ? initer->AdController() : nullptr;
    if (!ads) return;
    ads->ShowRewarded([self = engine::Ref<GameOverPanel>(this)] {
        if (GameOverPanel* panel = self.Get()) panel->OnContinue();
    });
}

void GameOverPanel::OnContinue() {
    if (const EntryPoint* entry = EntryPoint::Instance.Get())
        if (GamePlayController* controller = entry->Refs.GamePlayController.Get())
            controller->ResetGameOver();
    GetObject().SetActive(false);
}
