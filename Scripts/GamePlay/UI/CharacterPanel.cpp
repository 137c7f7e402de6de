#include "Scripts/GamePlay/UI/CharacterPanel.h"

#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Scene.h"

// Bound once: the panel is hidden and shown for every character, and each show must not add a
// second advance per tap.
void CharacterPanel::OnFirstFrame() {
    engine::Button* button = Button.Get();
    GamePlayController* controller = scene::Controller();
    if (!button || !controller) return;
    _controller = controller;
    button->Clicked.Subscribe(controller, &GamePlayController::NextMonologue);
}

void CharacterPanel::OnDestroy() {
    if (engine::Button* button = Button.Get())
        if (GamePlayController* controller = _controller.Get())
            button->Clicked.Unsubscribe(controller, &GamePlayController::NextMonologue);
}
