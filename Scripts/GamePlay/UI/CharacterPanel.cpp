#include "Scripts/GamePlay/UI/CharacterPanel.h"

#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Scene.h"

// Bound once: the panel is hidden and shown for every character, and each show must not add a
// second advance per tap.
void CharacterPanel::OnFirstFrame() {
    engine::Button* button = Button.Get();
    GamePlayController* controller = scene::Controller();
    if (!button || !controller) return;
    _nextLine = button->Clicked.Connect(controller, &GamePlayController::NextMonologue);
}
