#pragma once
// The hint card: slides and resizes between its closed and open places on each tap of its tab.

#include "Engine/Core/Component.h"
#include "Engine/Tween/Curve.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Rect.h"

class HintMB : public engine::Component {
public:
    engine::Ref<engine::Rect> OpenRect;
    engine::Ref<engine::Rect> CloseRect;
    engine::Ref<engine::Rect> Rect;
    engine::Ref<engine::Button> Button;
    float Duration = 0;
    engine::Curve MoveCurve;

    void Open();
    void Close();
    bool IsOpen() const { return _isOpen; }

    template <class V>
    void Reflect(V& v) {
        v.Field("OpenRect", OpenRect);
        v.Field("CloseRect", CloseRect);
        v.Field("Rect", Rect);
        v.Field("Button", Button);
        v.Field("Duration", Duration);
        v.Field("MoveCurve", MoveCurve);
        v.Field("_isOpen", _isOpen);
        v.Method("Open", &HintMB::Open);
        v.Method("Close", &HintMB::Close);
    }

protected:
    void OnFirstFrame() override;

private:
    void Toggle();
    void SlideTo(const engine::Rect* place);

    engine::TweenHandle _sequence;
    bool _isOpen = false;
};
