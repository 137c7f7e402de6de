/*
 * Translates SDL events into the game's terms: points become output pixels for TapRouter, keys
 * become AppState signals, and focus changes suspend the game. RouteTap and RaiseAppKey return
 * whether they recognised the input, so a caller can pass on the rest.
 */
#include "App/SdlEvents.h"

#include "Engine/Ads/AdStandIn.h"
#include "Engine/Core/AppState.h"
#include "Engine/Render/SdlRenderer.h"

namespace app {

engine::Vec2 ToOutput(SDL_Window* window, const engine::SdlRenderer& renderer, float x, float y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window without a size would mean dividing by zero.
    if (w <= 0 || h <= 0) return {x, y};
    // In a window 800 wide with an output of 1600, x = 100 becomes 200.
    return {x * renderer.OutputWidth() / w, y * renderer.OutputHeight() / h};
}

bool RouteTap(const SDL_Event& e, SDL_Window* window, const engine::SdlRenderer& renderer,
              const engine::Letterbox& box, TapRouter& taps) {
    auto toOutput = [&](float x, float y) { return ToOutput(window, renderer, x, y); };
    // SDL gives finger positions as fractions of the window from 0 to 1, so the window's size is
    // not needed.
    auto finger = [&](float x, float y) {
        return engine::Vec2{x * renderer.OutputWidth(), y * renderer.OutputHeight()};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                taps.MouseDown(toOutput(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID, box);
            // Other buttons make no tap but still count as handled.
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                taps.MouseUp(toOutput(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID, box);
            return true;
        case SDL_FINGERDOWN:
            taps.FingerDown(e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y), box);
            return true;
        case SDL_FINGERUP:
            taps.FingerUp(e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y), box);
            return true;
        default:
            return false;
    }
}

bool RaiseAppKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            engine::AppState::KeyPressed().Raise(engine::AppKey::Back);
            return true;
        case SDLK_LEFT:
            engine::AppState::KeyPressed().Raise(engine::AppKey::Left);
            return true;
        case SDLK_RIGHT:
            engine::AppState::KeyPressed().Raise(engine::AppKey::Right);
            return true;
        default:
            return false;
    }
}

void Presence::Leave() {
    _taps.Cancel();
    engine::AppState::Suspended().Raise();
}

void Presence::FocusLost() {
    // Only a lost focus sets this; a bare Leave does not, so the next FocusGained stays quiet.
    _away = true;
    Leave();
}

void Presence::FocusGained() {
    if (!_away) return;
    // Cleared first, so one loss is answered by one return.
    _away = false;
    engine::AdStandIn::AppReturned();
}

}  // namespace app
