/*
 * Declares the large passport view, which adds movement to the filling and fading it takes from
 * Pasport. Open and Close each replace the running sequence, so the panel can turn round in
 * mid-flight. Close carries on through FadeOut to SnapToSmall.
 */
#pragma once
// The large passport panel: flies out of the small one to its open place, and back.

#include "Engine/Tween/Curve.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/UI/Pasport.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"

class PassportMB : public Pasport {
public:
    engine::Ref<engine::Rect> Rect;
    engine::Ref<engine::Rect> OpenRect;
    engine::Ref<engine::Button> Button;
    // Gives both the rectangle to shrink into and the button that Open disables and Close enables
    // again.
    engine::Ref<PassportButtonMB> passportButtonMB;
    float Duration = 0;
    engine::Curve MoveCurve;

    void Open();
    void Close();

    template <class V>
    void Reflect(V& v) {
        Pasport::Reflect(v);
        v.Field("Rect", Rect);
        v.Field("OpenRect", OpenRect);
        v.Field("Button", Button);
        v.Field("passportButtonMB", passportButtonMB);
        v.Field("Duration", Duration);
        v.Field("MoveCurve", MoveCurve);
        v.Method("Open", &PassportMB::Open);
        v.Method("Close", &PassportMB::Close);
    }

protected:
    void OnCreate() override;

private:
    void FadeOut();
    void SnapToSmall();
    engine::Button* SmallButton() const;
    const engine::Rect* SmallRect() const;

    // Killed before each new sequence, so two never pull at the rectangle together.
    engine::TweenHandle _sequence;
};
