#pragma once
// Marks a button that the Back key (Escape, a phone's back) presses. Back presses the marked
// button of the highest `Priority` that a tap would reach now, as that tap would: a button under
// a panel is out of reach, so the panel on top answers. Marks live in the scene files, so a
// button keeps answering wherever the author moves it.

#include "Engine/Core/Component.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Scripts/GamePlay/Hint/HintMB.h"

class BackButton : public engine::Component {
public:
    // Higher first; among equals, the first in scene order.
    int Priority = 0;
    // For a tab that both opens and closes its card: Back presses it only while the card is open.
    engine::Ref<HintMB> OnlyWhileOpen;

    // Presses the top reachable marked button of `world`; false when none answered.
    static bool PressTop(engine::World& world);

    template <class V>
    void Reflect(V& v) {
        v.Field("Priority", Priority);
        v.Field("OnlyWhileOpen", OnlyWhileOpen);
    }

private:
    bool Answers() const;
};
