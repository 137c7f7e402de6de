#pragma once
// Turns the window's pointer events into presses and releases of the UI's input system: one
// pointer at a time (the mouse or the first finger down), output pixels mapped to the canvas
// through the letterbox. Mouse events that the platform made up from a touch are ignored, so
// one physical touch is one tap. A release over a letterbox bar cancels the press.
// With an ad overlay set, a tap the overlay catches (anything while an advertisement is up, a
// banner's strip) goes to it and never to the game; a game press released over the overlay is
// cancelled.

#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Render/Letterbox.h"

namespace engine {
class Input;
class AdOverlay;
}  // namespace engine

namespace app {

class TapRouter {
public:
    explicit TapRouter(engine::Input& input) : _input(input) {}

    void MouseDown(engine::Vec2 pixel, bool fromTouch, const engine::Letterbox& box);
    void MouseUp(engine::Vec2 pixel, bool fromTouch, const engine::Letterbox& box);
    void FingerDown(int64_t finger, engine::Vec2 pixel, const engine::Letterbox& box);
    void FingerUp(int64_t finger, engine::Vec2 pixel, const engine::Letterbox& box);
    // The player left the window with a finger or button down: nothing clicks on its release.
    void Cancel();
    // Null (the default): every tap goes to the game.
    void SetAdOverlay(engine::AdOverlay* overlay) { _ads = overlay; }

private:
    enum class Pointer { None, Mouse, Finger };
    void Down(engine::Vec2 pixel, const engine::Letterbox& box);
    void Up(engine::Vec2 pixel, const engine::Letterbox& box);

    engine::Input& _input;
    engine::AdOverlay* _ads = nullptr;
    bool _pressOnAds = false;
    Pointer _pointer = Pointer::None;
    int64_t _finger = 0;
};

}  // namespace app
