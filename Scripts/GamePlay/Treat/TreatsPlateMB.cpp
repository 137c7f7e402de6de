#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"

TreatButtonMB* TreatsPlateMB::ButtonOf(TreatType type) const {
    for (const auto& button : Buttons)
        if (button && button->Type == type) return button.Get();
    return nullptr;
}
