/*
 * A press picks its receiver, the ad overlay or the game's input, and _pressOnAds carries that
 * choice to the release, so both ends of a tap reach the same side. The mouse and finger entry
 * points claim _pointer on a press and drop other pointers' events until Up or Cancel frees it.
 */
#include "App/TapRouter.h"

#include "Engine/AdView/AdOverlay.h"
#include "Engine/UI/Input.h"

namespace app {

void TapRouter::Down(engine::Vec2 pixel, const engine::Letterbox& box) {
    auto canvas = box.ToCanvas(pixel);
    // Over a letterbox bar canvas is empty; testing it first keeps the dereference from running
    // without a point.
    _pressOnAds = canvas && _ads && _ads->Catches(*canvas);
    if (_pressOnAds)
        _ads->Press(*canvas);
    else if (canvas)
        _input.Press(*canvas);
    else
        _input.Cancel();
}

void TapRouter::Up(engine::Vec2 pixel, const engine::Letterbox& box) {
    _pointer = Pointer::None;
    if (!_ads) _pressOnAds = false;
    auto canvas = box.ToCanvas(pixel);
    if (_pressOnAds && _ads) {
        _pressOnAds = false;
        // The advertisement may have ended meanwhile; the overlay then closes nothing.
        if (canvas)
            _ads->Release(*canvas);
        else
            _ads->Cancel();
        return;
    }
    // An advertisement that went up while the finger was down hides the game: nothing clicks.
    if (canvas && !(_ads && _ads->Catches(*canvas)))
        _input.Release(*canvas);
    else
        _input.Cancel();
}

void TapRouter::Cancel() {
    if (_pressOnAds && _ads) _ads->Cancel();
    _pressOnAds = false;
    _pointer = Pointer::None;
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
    // The id must match: with finger 7 held, the release of finger 8 is dropped and the press of 7
    // stays open.
    if (_pointer != Pointer::Finger || finger != _finger) return;
    Up(pixel, box);
}

}  // namespace app
