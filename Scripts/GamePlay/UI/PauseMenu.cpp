#include "Scripts/GamePlay/UI/PauseMenu.h"

#include "Engine/Core/World.h"

// Not coordinated with the other panels that stop time: whichever closes lets time run again.
void PauseMenu::OnActivate() {
    engine::Time::SetScale(0);
}

void PauseMenu::OnDeactivate() {
    engine::Time::SetScale(1);
}
