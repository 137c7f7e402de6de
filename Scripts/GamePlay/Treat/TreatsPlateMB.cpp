/*
 * Ties stored stock records to the live buttons by scanning the list in order, comparing by enum
 * for a lookup and by stored name for a record.
 */
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"

TreatButtonMB* TreatsPlateMB::ButtonOf(TreatType type) const {
    for (const auto& button : Buttons)
        if (button && button->Type == type) return button.Get();
    return nullptr;
}

void TreatsPlateMB::CopyStocksTo(std::vector<Treat>& records) const {
    for (Treat& record : records)
        for (const auto& button : Buttons)
            if (button && TreatTypeName(button->Type) == record.Type) {
                record.Value = button->Value();
                break;
            }
}
