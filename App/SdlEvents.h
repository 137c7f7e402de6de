#pragma once
// What the desktop window and the browser page do alike with SDL's events: mouse buttons and
// fingers become taps, Escape (or a phone's back) and the arrows become the game's keys, and the
// player leaving the game suspends it.

#include <SDL.h>

#include "App/TapRouter.h"
#include "Engine/Render/Letterbox.h"

namespace engine {
class SdlRenderer;
}

namespace app {

// A point in the window's coordinates in the renderer's output pixels, which are more on a
// high-density screen.
engine::Vec2 ToOutput(SDL_Window* window, const engine::SdlRenderer& renderer, float x, float y);

// A mouse button or finger event for `taps`, in the renderer's output pixels. False for any
// other event.
bool RouteTap(const SDL_Event& e, SDL_Window* window, const engine::SdlRenderer& renderer,
              const engine::Letterbox& box, TapRouter& taps);

// Escape, back and the arrows raise the game's keys. False for any other key.
bool RaiseAppKey(SDL_Keycode key);

// The player leaving and coming back. Leaving cancels a press under way and suspends the game;
// coming back after losing the focus (not the first focus) tells the ad stand-in.
class Presence {
public:
    explicit Presence(TapRouter& taps) : _taps(taps) {}
    // Gone without losing the focus first (minimised): no return is awaited.
    void Leave();
    void FocusLost();
    void FocusGained();

private:
    TapRouter& _taps;
    bool _away = false;
};

}  // namespace app
