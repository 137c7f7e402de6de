#include "Scripts/GamePlay/UI/CharacterPanel.h"

#include "Scripts/EntryPoint.h"

// Bound once: the panel is hidden and shown for every character, and each show must not add a
// second advance per tap.
void CharacterPanel::OnFirstFrame() {
    engine::Button* button = Button.Get();
    EntryPoint* entry = EntryPoint::Instance.Get();
    if (!button || !entry || !entry->Refs.GamePlayController) return;
    _controller = entry->Refs.GamePlayController;
    button->Clicked.Subscribe(_controller.Get(), &GamePlayController::NextMonologue);
}

void CharacterPanel::OnDestroy() {
    if (engine::Button* button = Button.Get())
        if (GamePlayController* controller = _controller.Get())
            button->Clicked.Unsubscribe(controller, &GamePlayController::NextMonologue);
}
