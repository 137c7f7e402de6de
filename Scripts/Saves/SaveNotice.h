#pragma once
// A short line over the game while progress is not reaching storage (SaveLoad.h): shown for
// `Duration` seconds of real time when a save fails, and when it is created while saves are
// failing (a settings file this run may not read). It takes no taps, so play goes on under it.
// It lives in the bootstrap scene for the whole run and comes to the front of whatever scene is
// loaded while it is shown.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

class SaveNotice : public engine::Component {
public:
    // The line and its backing, switched on and off here only.
    engine::Ref<engine::Object> View;
    float Duration = 4;

    bool Shown() const;
    // Shows the line for `Duration` from now, over everything else.
    void Show();
    void Hide();

    template <class V>
    void Reflect(V& v) {
        v.Field("View", View);
        v.Field("Duration", Duration);
        v.Field("_left", _left);
        v.Method("Shown", &SaveNotice::Shown);
        v.Method("Show", &SaveNotice::Show);
        v.Method("Hide", &SaveNotice::Hide);
    }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void BringToFront();

    float _left = 0;  // seconds of real time still to show
};
