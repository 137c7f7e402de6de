#include "App/TapRouter.h"

#include "Engine/UI/Input.h"

namespace app {

void TapRouter::Down(engine::Vec2 pixel, const engine::Letterbox& box) {
    if (auto canvas = box.ToCanvas(pixel))
        _input.Press(*canvas);
    else
        _input.Cancel();
}

void TapRouter::Up(engine::Vec2 pixel, const engine::Letterbox& box) {
    _pointer = Pointer::None;
    if (auto canvas = box.ToCanvas(pixel))
        _input.Release(*canvas);
    else
        _input.Cancel();
}

void TapRouter::MouseDown(engine::Vec2 pixel, bool fromTouch, const engine::Letterbox& box) {
    if (fromTouch || _pointer != Pointer::None) return;
    _pointer = Pointer::Mouse;
    Down(pixel, box);
}

void TapRouter::MouseUp(engine::Vec2 pixel, bool fromTouch, const engine::Letterbox& box) {
    if (fromTouch || _pointer != Pointer::Mouse) return;
    Up(pixel, box);
}

void TapRouter::FingerDown(int64_t finger, engine::Vec2 pixel, const engine::Letterbox& box) {
    if (_pointer != Pointer::None) return;
    _pointer = Pointer::Finger;
    _finger = finger;
    Down(pixel, box);
}

void TapRouter::FingerUp(int64_t finger, engine::Vec2 pixel, const engine::Letterbox& box) {
    if (_pointer != Pointer::Finger || finger != _finger) return;
    Up(pixel, box);
}

}  // namespace app
