#include "Scripts/GamePlay/Treat/TreatButtonMB.h"

// FIXME: scaffolding; the treats are being written.
void TreatButtonMB::OnCreate() {}
void TreatButtonMB::Init(int value) {
    _value = value;
}
void TreatButtonMB::InitAdvertisementButton() {}
void TreatButtonMB::Refresh() {}
void TreatButtonMB::TryEat() {}
