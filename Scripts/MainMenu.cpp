#include "Scripts/MainMenu.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Scripts/BackButton.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Scene.h"

namespace {

Progress* Loaded() {
    Initer* initer = scene::Bootstrap();
    return initer && initer->SaveLoad ? initer->SaveLoad->Progress.get() : nullptr;
}

bool TutorialPassed() {
    const Progress* progress = Loaded();
    return progress && progress->Tutor.IsPassed;
}

}  // namespace

void MainMenu::OnCreate() {
    if (engine::Button* b = СontinueButton.Get()) Listen(b->Clicked, &MainMenu::Сontinue);
    if (engine::Button* b = NewGameButton.Get()) Listen(b->Clicked, &MainMenu::NewGame);
    if (engine::Button* b = SettingButton.Get()) Listen(b->Clicked, &MainMenu::Setting);
    if (engine::Button* b = RefreshButton.Get()) Listen(b->Clicked, &MainMenu::Reset);
    Listen(engine::AppState::KeyPressed(), &MainMenu::KeyPressed);
    // Without a finished tutorial there is nothing to continue.
    if (!TutorialPassed())
        if (engine::Button* b = СontinueButton.Get()) b->GetObject().SetActive(false);
}

void MainMenu::Сontinue() {
    GetWorld().LoadScene(game::kGameScene);
}

void MainMenu::NewGame() {
    if (TutorialPassed()) {
        if (engine::Object* confirmation = Confirmation.Get()) confirmation->SetActive(true);
        return;
    }
    GetWorld().LoadScene(game::kGameScene);
}

// Escape closes the panel on top through its own marked button, as a tap would.
void MainMenu::KeyPressed(engine::AppKey key) {
    if (key == engine::AppKey::Back) BackButton::PressTop(GetWorld());
}

void MainMenu::Setting() {
    engine::Log("Нажали настройки");
}

// The flag is cleared before the run is reset, so that the run reset's own write already
// stores the final state: a stop between the two writes never leaves a fresh run marked as
// past the tutorial. The second write (with its notification and log line) stores the same text.
void MainMenu::Reset() {
    Initer* initer = scene::Bootstrap();
    if (initer && initer->SaveLoad) {
        ::SaveLoad& store = *initer->SaveLoad;
        if (!store.Progress) store.Progress = std::make_shared<::Progress>();
        store.Progress->Tutor.IsPassed = false;
        store.ResetSessionProgress();
        store.SaveProgress();
    }
    GetWorld().LoadScene(game::kGameScene);
}
