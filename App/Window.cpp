#include "App/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "App/TapRouter.h"
#include "Engine/AdView/AdView.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Log.h"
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

// The frame's picture: the game's UI, the test advertisement and banners over it, then present.
class FramePainter final : public engine::FrameSystem {
public:
    FramePainter(engine::Renderer& renderer, engine::UiPainter& ui, engine::AdPainter& ads,
                 const engine::AdOverlay& overlay)
        : _renderer(renderer), _ui(ui), _ads(ads), _overlay(overlay) {}
    void Step(engine::World& world) override {
        _ui.Paint(world);
        _ads.Paint(_overlay.Ad(), _overlay.Banners());
        _renderer.Present();
    }

private:
    engine::Renderer& _renderer;
    engine::UiPainter& _ui;
    engine::AdPainter& _ads;
    const engine::AdOverlay& _overlay;
};

// The advertisement's faces come from the game's content; without them it is drawn unlabelled.
engine::FontFaces AdFonts(engine::World& world) {
    engine::FontFaces faces;
    engine::Content* content = world.GetContent();
    if (!content) return faces;
    if (auto regular = content->Load<engine::Font>("Fonts/DejaVuSans.ttf"))
        faces.regular = regular->Shared();
    else
        engine::Log("ads: " + regular.error().message + "; the test advertisement is drawn without text");
    if (auto bold = content->Load<engine::Font>("Fonts/DejaVuSans-Bold.ttf")) faces.bold = bold->Shared();
    return faces;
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
        engine::AdOverlay adOverlay;
        engine::AdPainter adPainter(r, engine::DefaultTextRasterizer(), AdFonts(world));
        FramePainter framePainter(r, painter, adPainter, adOverlay);
        world.AddSystem(engine::FrameStage::Render, &framePainter);
        engine::AdStandIn::SetPresenter(&adOverlay);

        TapRouter taps(input);
        taps.SetAdOverlay(&adOverlay);
        bool focusLost = false;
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
                    case SDL_WINDOWEVENT:
                        // Coming back to the game after leaving it, not the first focus.
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost = true;
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && focusLost) {
                            focusLost = false;
                            engine::AdStandIn::AppReturned();
                        }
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
        engine::AdStandIn::SetPresenter(nullptr);
        world.RemoveSystem(&framePainter);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace app
