#pragma once
// The swinging decoration: sways from side to side without end, and gives a shake when pressed
// before it swings on. Its picture is chosen by the swinging slot of the shop, a separate
// component.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Rect.h"

class SwingingItem : public engine::Component {
public:
    engine::Ref<engine::Rect> Rect;
    engine::Ref<engine::Button> ButtonView;
    // Holds the target of the swing under way: its sign flips as each swing starts.
    float MaxOffsetZ = 25;
    float Duration = 2;
    float shakeDuration = 1;
    float shakeStrength = 25;
    int vibrato = 25;
    float random = 90;

    // Sends the decoration toward the side opposite the last target, over a full Duration.
    void StartSwing();
    void Click();

    template <class V>
    void Reflect(V& v) {
        v.Field("Rect", Rect);
        v.Field("ButtonView", ButtonView);
        v.Field("MaxOffsetZ", MaxOffsetZ);
        v.Field("Duration", Duration);
        v.Field("shakeDuration", shakeDuration);
        v.Field("shakeStrength", shakeStrength);
        v.Field("vibrato", vibrato);
        v.Field("random", random);
        v.Method("StartSwing", &SwingingItem::StartSwing);
        v.Method("Click", &SwingingItem::Click);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;
};
