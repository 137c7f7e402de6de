// The game in a browser page. The page's frame callback runs one frame of the world on real
// time (clamped to 0.1 s), never a loop of our own; the canvas fills the page and follows its
// size and pixel ratio (capped at the stage's own resolution), and the game letterboxes itself
// inside. As in the desktop window a frame that shows nothing new is not presented, and while
// nothing moves the frames come on a slow timer instead of every display refresh; a hidden
// page asks for no frames at all and its sound is suspended. The game scene waits for the
// page's second data package, which arrives while the menu shows. Mouse, touch and keys act as in
// the desktop window, and the page hidden or left pauses a night as the window's focus loss
// does. The page's script can run console commands (guestlist_console), which the browser
// tests use to drive and check the game; opened with "?console" the page is a headless run.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "App/CanvasSize.h"
#include "App/FramePainter.h"
#include "App/Options.h"
#include "App/Platform.h"
#include "App/RedrawFilter.h"
#include "App/SdlEvents.h"
#include "App/TapRouter.h"
#include "Engine/AdView/AdView.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Audio/DeferredAudioBackend.h"
#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Core/Core.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"

extern "C" {
void guestlist_web_runtime();
// In Web/library.js.
void guestlist_suspend_sound(int suspend);
void guestlist_wait_for_rest();
int guestlist_rest_ready();
}

namespace {

constexpr double kLongestFrame = 0.1;
// While nothing moves: game time goes on, cheaply, as in the desktop window.
constexpr int kIdleFrameMs = 1000 / 30;
constexpr const char* kContent = "/Content";

struct WebGame {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<app::Platform> platform;
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<app::RedrawFilter> filter;
    std::unique_ptr<engine::UiPainter> painter;
    engine::AdOverlay adOverlay;
    std::unique_ptr<engine::AdPainter> adPainter;
    std::unique_ptr<app::FramePainter> framePainter;
    std::unique_ptr<app::TapRouter> taps;
    std::unique_ptr<app::Presence> presence;
    // Opened with "?console": no frames but the console's, no page focus, ads end by themselves.
    bool headless = false;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<engine::Console> console;
    int64_t consoleLine = 0;
    double last = 0;
    bool failed = false;
    int64_t frames = 0;
    bool menuShown = false;
    // Frames on every display refresh (something moves) or on the idle timer.
    bool everyRefresh = true;
    // Stopped by the page's script (guestlist_pause), or the page hidden.
    bool stopped = false, hidden = false;
    // The second data package is in the file system.
    bool restLoaded = false;
    // Time spent in the world's frames (update and paint), since the last read.
    double workSum = 0, workMax = 0;
    int64_t workCount = 0;
};

WebGame* g_game = nullptr;

// The canvas's backing store for its CSS size and the pixel ratio; the stylesheet keeps the
// canvas at the page's size, so the window's size is the store's.
void FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    if (w < 1 || h < 1) return;
    app::CanvasPixels p = app::FitCanvasPixels(w, h, emscripten_get_device_pixel_ratio());
    SDL_SetWindowSize(g_game->window, p.width, p.height);
    if (g_game->filter) g_game->filter->Invalidate();
}

void RunOrStop() {
    WebGame& g = *g_game;
    if (g.stopped || g.hidden) {
        emscripten_pause_main_loop();
    } else {
        g.last = emscripten_get_now() / 1000.0;
        emscripten_resume_main_loop();
    }
}

// A hidden page pauses a night as the window's focus loss does, and then asks for no frames.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    WebGame& g = *g_game;
    if (g.headless || g.hidden == static_cast<bool>(e->hidden)) return EM_FALSE;
    g.hidden = e->hidden;
    if (g.hidden) {
        g.presence->FocusLost();
        // The pause menu is drawn before the frames stop.
        if (!g.stopped && !g.failed)
            if (engine::Status s = g.world->Frame(0); !s) {
                std::fprintf(stderr, "content error: %s\n", s.message().c_str());
                g.failed = true;
            }
    } else {
        g.presence->FocusGained();
        g.filter->Invalidate();
    }
    guestlist_suspend_sound(g.hidden);
    RunOrStop();
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    FitCanvas();
    return EM_FALSE;
}

void HandleEvent(const SDL_Event& e) {
    WebGame& g = *g_game;
    if (app::RouteTap(e, g.window, *g.renderer, g.painter->CurrentLetterbox(), *g.taps)) return;
    if (e.type == SDL_KEYDOWN) {
        if (!e.key.repeat) app::RaiseAppKey(e.key.keysym.sym);
        return;
    }
    // A headless run has no page around it to leave.
    if (e.type != SDL_WINDOWEVENT || g.headless) return;
    // The page hidden and shown again comes through OnVisibility, which also stops the frames.
    switch (e.window.event) {
        // The page's window in the background.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            g.presence->FocusLost();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            g.presence->FocusGained();
            break;
        default:
            break;
    }
}

void Frame() {
    WebGame& g = *g_game;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    double now = emscripten_get_now() / 1000.0;
    double dt = std::min(kLongestFrame, now - g.last);
    g.last = now;
    if (g.failed) return;
    double start = emscripten_get_now();
    if (engine::Status s = g.world->Frame(dt); !s) {
        std::fprintf(stderr, "content error: %s\n", s.message().c_str());
        g.failed = true;
        emscripten_cancel_main_loop();
        return;
    }
    double work = emscripten_get_now() - start;
    // Frames that present nothing need not come at every display refresh.
    if (g.filter->LastPresented() != g.everyRefresh) {
        g.everyRefresh = g.filter->LastPresented();
        if (g.everyRefresh)
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        else
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kIdleFrameMs);
    }
    g.workSum += work;
    g.workMax = std::max(g.workMax, work);
    ++g.workCount;
    ++g.frames;
    // The page's sound device opens after its first picture, as the window's does; the browser
    // holds it back until the first tap anyway.
    if (engine::DeferredAudioBackend* sound = g.platform->WindowSound(); sound && !sound->DeviceOpen()) {
        sound->OpenDevice();
        engine::Log("sound: " + sound->Name() + " opened after " + std::to_string(g.frames) + " frames");
    }
    if (!g.menuShown && g.world->SceneIndex() == game::kMainMenuScene) {
        g.menuShown = true;
        // When the page first showed the menu, for the page's load figures.
        EM_ASM({ Module.firstMenuFrame = performance.now(); });
    }
}

int Start(bool headless) {
    guestlist_web_runtime();
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    game::RegisterGameComponents();
    auto content = std::make_unique<engine::FolderContent>(kContent);
    engine::RegisterUiLoaders(*content);
    game::RegisterGameLoaders(*content);

    g_game = new WebGame();
    WebGame& g = *g_game;
    g.headless = headless;
    g.world = std::make_unique<engine::World>(std::move(content));
    g.input = std::make_unique<engine::Input>(*g.world);
    g.platform = std::make_unique<app::Platform>(app::Options{}, *g.world);

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys stay with the page (its shortcuts, the browser tests' keyboard).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "guestlist: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // The pixel ratio is taken into the window's size (FitCanvas), not left to SDL, which would
    // always use all of it.
    g.window = SDL_CreateWindow("Guestlist", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    if (!g.window) {
        std::fprintf(stderr, "guestlist: SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    auto renderer = engine::SdlRenderer::ForWindow(g.window);
    if (!renderer) {
        std::fprintf(stderr, "guestlist: %s\n", renderer.error().message.c_str());
        return 1;
    }
    g.renderer = std::move(*renderer);
    g.filter = std::make_unique<app::RedrawFilter>(*g.renderer);
    g.painter = std::make_unique<engine::UiPainter>(*g.filter, engine::DefaultTextRasterizer());
    // Phones are taller than the stage: their bars show the scene's backdrop, not black.
    g.painter->SetBackdropInBars(true);
    g.adPainter = std::make_unique<engine::AdPainter>(*g.filter, engine::DefaultTextRasterizer(),
                                                      app::AdFonts(*g.world));
    g.framePainter = std::make_unique<app::FramePainter>(*g.filter, *g.painter, *g.adPainter, g.adOverlay);
    g.world->AddSystem(engine::FrameStage::Render, g.framePainter.get());
    // Headless, nobody closes an advertisement: it ends by itself, as in a headless run.
    if (!headless) engine::AdStandIn::SetPresenter(&g.adOverlay);
    g.taps = std::make_unique<app::TapRouter>(*g.input);
    g.taps->SetAdOverlay(&g.adOverlay);
    g.presence = std::make_unique<app::Presence>(*g.taps);
    FitCanvas();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // The game scene's pictures and sounds are in the second package; a tap on New game or
    // Continue before it has arrived waits, and the page shows how much is left.
    g.restLoaded = guestlist_rest_ready() != 0;
    g.world->SetSceneGate([](int index) {
        WebGame& game = *g_game;
        if (index < game::kGameScene || game.restLoaded) return true;
        guestlist_wait_for_rest();
        return false;
    });

    if (engine::Status s = g.world->LoadSceneNow(game::kBootstrapScene); !s) {
        std::fprintf(stderr, "content error: %s\n", s.message().c_str());
        return 1;
    }
    g.last = emscripten_get_now() / 1000.0;
    return 0;
}

}  // namespace

extern "C" {

// Runs one console line (docs/console.md) and returns what it printed. The console starts with
// the first line; from then on the debug log goes to its `log` command.
EMSCRIPTEN_KEEPALIVE const char* guestlist_console(const char* line) {
    static std::string out;
    if (!g_game || !g_game->world) return "error: 0: the game has not started";
    WebGame& g = *g_game;
    if (!g.console) {
        g.host = std::make_unique<engine::HeadlessHost>(*g.world);
        g.console = std::make_unique<engine::Console>(*g.world, *g.host);
    }
    std::ostringstream s;
    g.console->Execute(line, ++g.consoleLine, s);
    out = s.str();
    return out.c_str();
}

// Stops (1) or resumes (0) the page's frames, so the browser tests' console steps are the only
// time that passes; frames run since the start.
EMSCRIPTEN_KEEPALIVE int guestlist_pause(int pause) {
    if (!g_game) return 0;
    g_game->stopped = pause != 0;
    RunOrStop();
    return static_cast<int>(g_game->frames);
}

// The page's script: the second data package is in the file system.
EMSCRIPTEN_KEEPALIVE void guestlist_rest_loaded() {
    if (!g_game) return;
    g_game->restLoaded = true;
    engine::Log("web: the game scene's data arrived");
}

// The page covers the game (1: a phone held sideways) or shows it again (0): covered, a night
// pauses as when the page is left.
EMSCRIPTEN_KEEPALIVE void guestlist_cover(int covered) {
    if (!g_game || g_game->headless) return;
    if (covered)
        g_game->presence->FocusLost();
    else
        g_game->presence->FocusGained();
}

// The page is being hidden or left: a save the browser refused (a full store) lands now if
// there is room again, before the tab may be closed.
EMSCRIPTEN_KEEPALIVE void guestlist_store_now() {
    if (!g_game) return;
    if (engine::Status s = engine::StoredSettings::Get().Flush(); !s)
        engine::Log("progress: still not saved as the page is left: " + s.message());
}

// The frames run since the start and the time spent in them since the last reset, as JSON:
// {"frames":N,"presented":N,"count":N,"meanMs":X,"maxMs":X}.
EMSCRIPTEN_KEEPALIVE const char* guestlist_frame_stats(int reset) {
    static std::string out;
    if (!g_game) return "{}";
    WebGame& g = *g_game;
    char buf[200];
    std::snprintf(
        buf, sizeof buf, "{\"frames\":%lld,\"presented\":%llu,\"count\":%lld,\"meanMs\":%.3f,\"maxMs\":%.3f}",
        static_cast<long long>(g.frames), static_cast<unsigned long long>(g.filter->Presented()),
        static_cast<long long>(g.workCount), g.workCount ? g.workSum / g.workCount : 0.0, g.workMax);
    out = buf;
    if (reset) {
        g.workSum = g.workMax = 0;
        g.workCount = 0;
    }
    return out.c_str();
}
}

int main() {
    // "?console": the page starts as a headless run does (scene 0 and its first fixed step) and
    // waits for console commands, so console scenarios see no time pass but their own.
    const bool headless = EM_ASM_INT({ return new URLSearchParams(location.search).has('console') ? 1 : 0; });
    if (int status = Start(headless); status != 0) return status;
    // The browser calls Frame once per display refresh; main returns to it here.
    emscripten_set_main_loop(Frame, 0, 0);
    if (headless) {
        emscripten_pause_main_loop();
        if (engine::Status s = g_game->world->Frame(engine::Console::kStep); !s) {
            std::fprintf(stderr, "content error: %s\n", s.message().c_str());
            return 1;
        }
        EM_ASM({ Module.consoleReady = true; });
    }
    return 0;
}
