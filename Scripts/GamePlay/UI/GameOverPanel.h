#pragma once
// The end of a night lost: the ending's picture, text and voice, a restart and, once a night,
// an offer to continue for a rewarded advertisement.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Scripts/GamePlay/Guest/EndingCFG.h"

class GameOverPanel : public engine::Component {
public:
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Button> RestartButton;

    // An ending without texts shows the night settings' default ending.
    void TrySetCFG(const EndingCFG& ending);

    template <class V>
    void Reflect(V& v) {
        v.Field("ContinueButton", ContinueButton);
        v.Field("RestartButton", RestartButton);
    }
};
