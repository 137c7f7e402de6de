#include "Scripts/ItemsManager.h"

// FIXME: scaffolding; the shop is being written.
void ItemsManager::ShowBuy() {}
void ItemsManager::HideBuy() {}
void ItemsManager::NextDay() {}
