#include "Scripts/GamePlay/UI/PassportMB.h"

// FIXME: scaffolding; the passport views are being written.
void PassportMB::OnCreate() {}
void PassportMB::Open() {}
void PassportMB::Close() {}
