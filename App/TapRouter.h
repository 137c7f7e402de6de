#pragma once
// Turns the window's pointer events into presses and releases of the UI's input system: one
// pointer at a time (the mouse or the first finger down), output pixels mapped to the canvas
// through the letterbox. Mouse events that the platform made up from a touch are ignored, so
// one physical touch is one tap. A release over a letterbox bar cancels the press.

#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Render/Letterbox.h"

namespace engine {
class Input;
}

namespace app {

class TapRouter {
public:
    explicit TapRouter(engine::Input& input) : _input(input) {}

    void MouseDown(engine::Vec2 pixel, bool fromTouch, const engine::Letterbox& box);
    void MouseUp(engine::Vec2 pixel, bool fromTouch, const engine::Letterbox& box);
    void FingerDown(int64_t finger, engine::Vec2 pixel, const engine::Letterbox& box);
    void FingerUp(int64_t finger, engine::Vec2 pixel, const engine::Letterbox& box);

private:
    enum class Pointer { None, Mouse, Finger };
    void Down(engine::Vec2 pixel, const engine::Letterbox& box);
    void Up(engine::Vec2 pixel, const engine::Letterbox& box);

    engine::Input& _input;
    Pointer _pointer = Pointer::None;
    int64_t _finger = 0;
};

}  // namespace app
