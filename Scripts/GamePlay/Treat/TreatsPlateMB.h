#pragma once
// The plate on the desk: one treat button per kind.

#include <vector>

#include "Engine/Core/Component.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"

class TreatsPlateMB : public engine::Component {
public:
    std::vector<engine::Ref<TreatButtonMB>> Buttons;

    // The first button of `type`, or none.
    TreatButtonMB* ButtonOf(TreatType type) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("Buttons", Buttons);
    }
};
