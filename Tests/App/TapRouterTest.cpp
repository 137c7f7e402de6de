/*
 * Plays scripted mouse and finger events through app::TapRouter into an engine::Input and counts
 * the clicks one button reports. Each case has its own world, input, button and router, so a press
 * or finger left down in one case cannot reach the next. The letterbox fitted to the case's window
 * goes along with each event and maps its pixels to the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/TapRouter.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"

namespace {

using engine::Vec2;

// Pointer events in window pixels of a 540 x 960 window (half the canvas, no bars) unless a
// case says otherwise. The button covers canvas (440..640, 860..1060): pixels (220..320, 430..530).
struct Event {
    // The Synth kinds are mouse events made up from a touch; they reach the router as ordinary
    // mouse calls with the flag set to true.
    enum Kind { MouseDown, MouseUp, SynthMouseDown, SynthMouseUp, FingerDown, FingerUp } kind;
    Vec2 pixel;
    // Read for finger events only; the down and up of one finger must carry the same number.
    int64_t finger = 0;
};

struct RouterCase {
    const char* what;
    std::vector<Event> events;
    int clicks;
    // Comes last and has a default, so only the wide-window rows need to give it. The height is
    // 960 throughout.
    float windowWidth = 540;
};

TEST(TapRouter, OnePhysicalTouchIsOneTap) {
    // At half scale pixel (270, 480) is canvas (540, 960), the middle of the button; (30, 30) is
    // well outside it.
    const Vec2 on{270, 480}, off{30, 30};
    // In the 1000-pixel window the bar of 230 shifts the button from pixels 220..320 to 450..550,
    // so x = 500 hits it and x = 100 falls on the left bar.
    const RouterCase cases[] = {
        {"a mouse click", {{Event::MouseDown, on}, {Event::MouseUp, on}}, 1},
        {"a touch with the mouse events made up from it",
         {{Event::FingerDown, on, 7},
          {Event::SynthMouseDown, on},
          {Event::SynthMouseUp, on},
          {Event::FingerUp, on, 7}},
         1},
        {"made-up mouse events alone do nothing",
         {{Event::SynthMouseDown, on}, {Event::SynthMouseUp, on}},
         0},
        {"a second finger while the first is down is ignored",
         {{Event::FingerDown, on, 1},
          {Event::FingerDown, on, 2},
          {Event::FingerUp, on, 2},
          {Event::FingerUp, on, 1}},
         1},
        {"the mouse while a finger is down is ignored",
         {{Event::FingerDown, off, 1},
          {Event::MouseDown, on},
          {Event::MouseUp, on},
          {Event::FingerUp, off, 1}},
         0},
        {"pressing beside and releasing on the button", {{Event::MouseDown, off}, {Event::MouseUp, on}}, 0},
        {"pressing on the button and releasing beside",
         {{Event::FingerDown, on, 3}, {Event::FingerUp, off, 3}},
         0},
        // A 1000-pixel-wide window: the canvas is 540 wide in the middle, bars of 230 on each side.
        {"wide window: a tap on the button",
         {{Event::MouseDown, {500, 480}}, {Event::MouseUp, {500, 480}}},
         1,
         1000},
        {"wide window: a release on a bar cancels",
         {{Event::MouseDown, {500, 480}}, {Event::MouseUp, {100, 480}}},
         0,
         1000},
        {"wide window: a press on a bar then a release on the button",
         {{Event::MouseDown, {100, 480}}, {Event::MouseUp, {500, 480}}},
         0,
         1000},
    };
    engine::RegisterUiComponents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::Input input(world);
        engine::Object* o = engine::CreateObject("Button");
        // With no position set it sits in the middle of the canvas: 540 and 960, give or take 100.
        o->AddComponent<engine::Rect>()->Size = {200, 200};
        o->AddComponent<engine::Image>();
        int clicks = 0;
        auto connection = o->AddComponent<engine::Button>()->Clicked.Connect([&] { ++clicks; });
        app::TapRouter taps(input);
        auto box = engine::Letterbox::Fit(c.windowWidth, 960);
        // No world frame runs between the events, so a click has to come out of the router's calls
        // themselves.
        for (const Event& e : c.events) {
            switch (e.kind) {
                case Event::MouseDown:
                    taps.MouseDown(e.pixel, false, box);
                    break;
                case Event::MouseUp:
                    taps.MouseUp(e.pixel, false, box);
                    break;
                case Event::SynthMouseDown:
                    taps.MouseDown(e.pixel, true, box);
                    break;
                case Event::SynthMouseUp:
                    taps.MouseUp(e.pixel, true, box);
                    break;
                case Event::FingerDown:
                    taps.FingerDown(e.finger, e.pixel, box);
                    break;
                case Event::FingerUp:
                    taps.FingerUp(e.finger, e.pixel, box);
                    break;
            }
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
