#include "Scripts/GamePlay/UI/CharacterPanel.h"

#include "Scripts/EntryPoint.h"

void CharacterPanel::OnFirstFrame() {
    engine::Button* button = Button.Get();
    EntryPoint* entry = EntryPoint::Instance.Get();
    if (!button || !entry) return;
    button->Clicked.Subscribe(entry->Refs.GamePlayController.Get(), &GamePlayController::NextMonologue);
}
