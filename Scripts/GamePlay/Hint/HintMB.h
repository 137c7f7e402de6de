#pragma once
// The hint card: slides and resizes between its closed and open places on each tap of its tab.
// At the relaxed pace its clock stands while it is open, so the night stands with it: once the
// card is in place it holds game time as a pause does, and from the tap that opens it its shade
// takes the taps meant for the desk, so no verdict is given under a stopped clock.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/TimeHold.h"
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
    // Between the card and the game, shown only while the card holds the night.
    engine::Ref<engine::Object> Shade;

    void Open();
    void Close();
    bool IsOpen() const { return _isOpen; }
    bool HoldsNight() const { return _hold.IsTaken(); }

    template <class V>
    void Reflect(V& v) {
        v.Field("OpenRect", OpenRect);
        v.Field("CloseRect", CloseRect);
        v.Field("Rect", Rect);
        v.Field("Button", Button);
        v.Field("Duration", Duration);
        v.Field("MoveCurve", MoveCurve);
        v.Field("Shade", Shade);
        v.Field("_isOpen", _isOpen);
        v.Method("Open", &HintMB::Open);
        v.Method("Close", &HintMB::Close);
        v.Method("HoldsNight", &HintMB::HoldsNight);
    }

protected:
    void OnFirstFrame() override;
    void OnDeactivate() override;

private:
    void Toggle();
    void SlideTo(const engine::Rect* place);
    void ShowShade(bool shown);

    engine::TimeHold _hold;

    engine::TweenHandle _sequence;
    // Nothing moves the card to match this at the start: if it is true while the card sits at
    // CloseRect, the first tap shows no movement.
    bool _isOpen = false;
};
