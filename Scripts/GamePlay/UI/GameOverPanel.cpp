#include "Scripts/GamePlay/UI/GameOverPanel.h"

// FIXME: scaffolding; the result panels are being written.
void GameOverPanel::TrySetCFG(const EndingCFG&) {}
