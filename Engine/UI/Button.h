#pragma once
// A button: a press and a release on it is a click, which runs the authored listeners
// (onClick, from the scene) and then the ones added in code (Clicked). It only clicks while
// live: object active, component on, interactable, and no Group above it switched to
// non-interactable. Its graphic (the Graphic on the same object) is tinted by pressedColor
// while a finger is down on it and by disabledColor while it is not live.

#include "Engine/Core/ActionList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Notification.h"

namespace engine {

class Button : public Component {
public:
    bool Interactable = true;
    ActionList OnClick;
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    OwnedNotification<Button> Clicked;  // raised by Click only

    template <class V>
    void Reflect(V& v) {
        v.Field("interactable", Interactable);
        v.Field("onClick", OnClick);
        v.Field("pressedColor", PressedColor);
        v.Field("disabledColor", DisabledColor);
        v.Method("Click", &Button::Click);
        v.Method("IsArmed", &Button::IsArmed);
    }

    bool IsLive() const;
    // No Group above it is still within its arm delay (Group.h); only presses ask.
    bool IsArmed() const;
    bool IsPressed() const { return _pressed; }
    // Runs the listeners now, live or not (the input system checks liveness first).
    void Click();

private:
    friend class Input;
    bool _pressed = false;
};

}  // namespace engine
