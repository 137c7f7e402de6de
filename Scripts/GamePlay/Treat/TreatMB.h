#pragma once
// One treat on the plate; served, it flies to the guest and is gone.

#include "Engine/Core/Component.h"
#include "Engine/Tween/Curve.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/UI/Rect.h"

class TreatMB : public engine::Component {
public:
    engine::Ref<engine::Rect> Rect;
    float Duration = 1.0f;
    int Price = 2;
    engine::Curve MoveCurve;

    void Eat();

    template <class V>
    void Reflect(V& v) {
        v.Field("Rect", Rect);
        v.Field("Duration", Duration);
        v.Field("Price", Price);
        v.Field("MoveCurve", MoveCurve);
        v.Method("Eat", &TreatMB::Eat);
    }

protected:
    void OnDestroy() override;

private:
    engine::TweenHandle _flight;
};
