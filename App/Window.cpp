#include "App/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "App/TapRouter.h"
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

        TapRouter taps(input);
        auto pixel = [&](int x, int y) {
            return ToOutput(window, r, static_cast<float>(x), static_cast<float>(y));
        };
        auto fingerPixel = [&](float x, float y) {
            return engine::Vec2{x * r.OutputWidth(), y * r.OutputHeight()};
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
                        if (e.button.button == SDL_BUTTON_LEFT)
                            taps.MouseDown(pixel(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID,
                                           painter.CurrentLetterbox());
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            taps.MouseUp(pixel(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID,
                                         painter.CurrentLetterbox());
                        break;
                    case SDL_FINGERDOWN:
                        taps.FingerDown(e.tfinger.fingerId, fingerPixel(e.tfinger.x, e.tfinger.y),
                                        painter.CurrentLetterbox());
                        break;
                    case SDL_FINGERUP:
                        taps.FingerUp(e.tfinger.fingerId, fingerPixel(e.tfinger.x, e.tfinger.y),
                                      painter.CurrentLetterbox());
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
