#include "Scripts/GamePlay/UI/PauseMenu.h"

// A hold, not the scale itself: another panel that stops time keeps it stopped when this closes.
void PauseMenu::OnActivate() {
    _pause.Take();
}

void PauseMenu::OnDeactivate() {
    _pause.Release();
}
