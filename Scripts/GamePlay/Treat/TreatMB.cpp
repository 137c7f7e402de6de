#include "Scripts/GamePlay/Treat/TreatMB.h"

// FIXME: scaffolding; the treats are being written.
void TreatMB::Eat() {}
void TreatMB::OnDestroy() {}
