#pragma once
// The plate on the desk: one treat button per kind.

#include <vector>

#include "Engine/Core/Component.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/Saves/Progress.h"

class TreatsPlateMB : public engine::Component {
public:
    std::vector<engine::Ref<TreatButtonMB>> Buttons;

    // The first button of `type`, or none.
    TreatButtonMB* ButtonOf(TreatType type) const;
    // Calls `f` with every live button, in list order.
    template <class F>
    void ForEachButton(F&& f) const {
        for (const auto& button : Buttons)
            if (TreatButtonMB* b = button.Get()) f(*b);
    }
    // Each stored record takes the stock of the first button of its kind; a record that names
    // no button on the plate keeps the stock it had.
    void CopyStocksTo(std::vector<Treat>& records) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("Buttons", Buttons);
    }
};
