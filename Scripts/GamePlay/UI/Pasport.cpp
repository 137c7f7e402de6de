#include "Scripts/GamePlay/UI/Pasport.h"

// FIXME: scaffolding; the passport views are being written.
void Pasport::SetCFG(const GuestCFG*, const std::vector<TreatType>&) {}
void Pasport::Fade() {}
void Pasport::Show() {}
