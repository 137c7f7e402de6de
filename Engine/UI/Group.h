#pragma once
// Group opacity: alpha multiplies the alpha of everything below (groups inside groups
// multiply); catchesTouches off lets taps pass through the whole subtree; interactable off
// makes every button below it refuse clicks (and look disabled). A switched-off Group has no
// effect.

#include "Engine/Core/Component.h"

namespace engine {

class Group : public Component {
public:
    float Alpha = 1;
    bool CatchesTouches = true;
    bool Interactable = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("alpha", Alpha);
        v.Field("catchesTouches", CatchesTouches);
        v.Field("interactable", Interactable);
    }
};

}  // namespace engine
