#include "App/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "Engine/Core/World.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UiPainter.h"

namespace app {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kLongestFrame = 0.1;

// Window coordinates to renderer output pixels (they differ on high-density displays).
engine::Vec2 ToOutput(SDL_Window* window, const engine::SdlRenderer& renderer, float x, float y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * renderer.OutputWidth() / w, y * renderer.OutputHeight() / h};
}

}  // namespace

std::optional<int> RunWindow(engine::World& world, engine::Input& input, std::optional<int64_t> frames) {
    // A touch must never also arrive as a mouse click, nor a click as a touch: one tap each.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::nullopt;
    // Without a display SDL falls back to drivers that show nothing; that is a headless run.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        return std::nullopt;
    }
    SDL_Window* window = SDL_CreateWindow("Guestlist", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_Quit();
        return std::nullopt;
    }
    int status = 0;
    if (auto renderer = engine::SdlRenderer::ForWindow(window); !renderer) {
        std::fprintf(stderr, "guestlist: %s\n", renderer.error().message.c_str());
        status = 1;
    } else {
        engine::SdlRenderer& r = **renderer;
        engine::UiPainter painter(r, engine::DefaultTextRasterizer());
        world.AddSystem(engine::FrameStage::Render, &painter);

        // Only one finger (or the mouse button) drives taps at a time.
        bool mouseDown = false;
        bool fingerDown = false;
        SDL_FingerID finger = 0;
        auto press = [&](engine::Vec2 output) {
            if (auto canvas = painter.CurrentLetterbox().ToCanvas(output))
                input.Press(*canvas);
            else
                input.Cancel();
        };
        auto release = [&](engine::Vec2 output) {
            if (auto canvas = painter.CurrentLetterbox().ToCanvas(output))
                input.Release(*canvas);
            else
                input.Cancel();
        };

        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        for (int64_t frame = 0; running && (!frames || frame < *frames); ++frame) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                            fingerDown)
                            break;
                        mouseDown = true;
                        press(ToOutput(window, r, static_cast<float>(e.button.x),
                                       static_cast<float>(e.button.y)));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                            !mouseDown)
                            break;
                        mouseDown = false;
                        release(ToOutput(window, r, static_cast<float>(e.button.x),
                                         static_cast<float>(e.button.y)));
                        break;
                    case SDL_FINGERDOWN:
                        if (fingerDown || mouseDown) break;
                        fingerDown = true;
                        finger = e.tfinger.fingerId;
                        press({e.tfinger.x * r.OutputWidth(), e.tfinger.y * r.OutputHeight()});
                        break;
                    case SDL_FINGERUP:
                        if (!fingerDown || finger != e.tfinger.fingerId) break;
                        fingerDown = false;
                        release({e.tfinger.x * r.OutputWidth(), e.tfinger.y * r.OutputHeight()});
                        break;
                    default:
                        break;
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            double dt =
                std::min(kLongestFrame, static_cast<double>(now - last) / SDL_GetPerformanceFrequency());
            last = now;
            if (engine::Status s = world.Frame(dt); !s) {
                std::fprintf(stderr, "content error: %s\n", s.message().c_str());
                status = 1;
                break;
            }
        }
        world.RemoveSystem(&painter);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace app
