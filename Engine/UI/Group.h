#pragma once
// Group opacity: alpha multiplies the alpha of everything below (groups inside groups
// multiply); catchesTouches off lets taps pass through the whole subtree; interactable off
// makes every button below it refuse clicks (and look disabled). A switched-off Group has no
// effect. armDelay: for that many seconds of unscaled engine time after the group comes on,
// nothing below it takes a press (it looks as usual), so a panel that appears where a finger
// was already on its way is not pressed by that finger.

#include "Engine/Core/Component.h"

namespace engine {

class Group : public Component {
public:
    float Alpha = 1;
    bool CatchesTouches = true;
    bool Interactable = true;
    float ArmDelay = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("alpha", Alpha);
        v.Field("catchesTouches", CatchesTouches);
        v.Field("interactable", Interactable);
        v.Field("armDelay", ArmDelay);
    }

    // Past its arm delay since it last came on (or without one, or switched off).
    bool IsArmed() const;

protected:
    void OnActivate() override;

private:
    double _activatedAt = 0;
};

}  // namespace engine
