#pragma once
// The UI's input system of a world (FrameStage::Input). The window maps mouse and touch to
// Press and Release in canvas units (through the letterbox; the bars take nothing); the
// automation console calls them directly. Each call is handled at once.
//
// Hit-testing: the top-most (last drawn) graphic under the point that takes touches wins: its
// object active, the component on, catchesTouches on, and no Group above it with
// catchesTouches off. The nearest Button at or above that graphic's object gets the press. A
// press and a release on the same live button is a click; a press on one button and a release
// on another (or on nothing) clicks neither. Hit tests meet the rectangles where the last
// layout step left them (Layout.h), which is where the last frame drew them.
//
// While a cover hold is taken (TimeHold.h: an advertisement is up) nothing of the game is hit:
// no press, release, key or keyboard focus reaches a button under it.

#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"

namespace engine {

class Button;
class Graphic;

class Input final : public FrameSystem {
public:
    // Adds itself to `world` and takes itself out again when it ends.
    explicit Input(World& world);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The input system of the current world, or nullptr.
    static Input* Current();

    void Press(Vec2 canvas);
    // Returns the button whose click ran, or nullptr.
    Button* Release(Vec2 canvas);
    Button* Tap(Vec2 canvas);
    // Taps the centre of `button` only when a finger there would reach that very button (live,
    // not covered); true when it clicked. Keys and the window's leaving use it.
    bool TapIfReachable(Button* button);
    // The finger left through the letterbox or the window lost it: nothing clicks.
    void Cancel();

    struct Hit {
        Graphic* graphic = nullptr;
        Button* button = nullptr;  // the nearest button above the graphic, live or not
    };
    static Hit HitTest(World& world, Vec2 canvas);

    void Step(World&) override {}

private:
    World& _world;
    Ref<Button> _pressed;
    static std::vector<Input*> s_all;
};

}  // namespace engine
