#include "Scripts/GamePlay/UI/CompleteDayPanel.h"

// FIXME: scaffolding; the result panels are being written.
void CompleteDayPanel::SetInfo(const Statistics&) {}
