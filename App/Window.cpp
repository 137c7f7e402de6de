/*
 * Opens the game's desktop window and runs the world in it. StartVideo brings SDL up, Open builds
 * the window, the renderer and the painting chain, and each Frame handles the waiting events,
 * advances the world by the time passed and sleeps off the rest of its budget. The painters draw
 * into the RedrawFilter, which sits on the renderer; whether it presented anything sets the pace
 * of the frames and the moment the sound device may open. Impl holds the state shared by the event
 * handlers, Frame and the destructor, which unhooks the painter from the world before freeing it.
 */
#include "App/Window.h"

#include <SDL.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/DrawingChoice.h"
#include "App/FramePainter.h"
#include "App/GlProbe.h"
#include "App/RedrawFilter.h"
#include "App/SdlEvents.h"
#include "App/TapRouter.h"
#include "App/WindowPlacement.h"
#include "Engine/AdView/AdView.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Audio/DeferredAudioBackend.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Picture.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Storage/Settings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/UiPainter.h"

namespace app {
namespace {

// The longest step the world is given: after a stall of 2 s the game moves on by 0.1 s, not by the
// whole gap.
constexpr double kLongestFrame = 0.1;
constexpr double kBusyFrame = 1.0 / 60;  // while the picture changes
constexpr double kIdleFrame = 1.0 / 30;  // while it stands still: game time goes on, cheaply
constexpr double kHiddenFrame = 0.1;     // minimised: no picture at all
constexpr int kIconSize = 64;
constexpr uint64_t kSoundAtTheLatest = 60;  // frames after the first picture

// An icon that cannot be loaded or rasterized leaves the window without one; it is no reason to
// stop the start.
void SetIcon(SDL_Window* window, engine::World& world) {
    engine::Content* content = world.GetContent();
    if (!content) return;
    auto picture = content->Load<engine::Picture>("Art/icon.svg");
    if (!picture) {
        engine::Log("window: " + picture.error().message + "; the window has no icon");
        return;
    }
    auto pixels = (*picture)->Rasterize(kIconSize, kIconSize);
    if (!pixels) {
        engine::Log("window: Art/icon.svg: " + pixels.error().message);
        return;
    }
    // The surface borrows the pixel buffer instead of copying it, so `pixels` must outlive it.
    // SDL_SetWindowIcon makes its own copy, which is why the surface can be freed right after. The
    // pitch is four bytes a pixel: 256 for a row 64 wide.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels->rgba.data(), pixels->width, pixels->height,
                                                        32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// A display whose bounds cannot be read, or are empty, is left out, so the list can be shorter
// than SDL's count, or empty.
std::vector<ScreenRect> UsableDisplays() {
    std::vector<ScreenRect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// No driver at all counts as one that shows nothing.
bool ShowsNothing(const char* driver) {
    return !driver || SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

// SDL_VIDEODRIVER (one name, or several separated by commas) names `driver`: a run that asked
// for a driver that shows nothing runs its frames without a window, on purpose.
bool NamedDriver(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint || !driver) return false;
    std::string_view names = hint;
    const std::string_view wanted = driver;
    for (;;) {
        // With "x11,offscreen" and the driver "offscreen", the first pass compares "x11" and cuts
        // it off with its comma; the second finds no comma, so substr takes the whole rest, which
        // matches.
        const size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        // The lengths must agree first, or a name that merely begins like the driver would match.
        // The view is not zero-terminated, so the comparison is bounded by its size.
        if (name.size() == wanted.size() && SDL_strncasecmp(name.data(), driver, name.size()) == 0)
            return true;
        if (comma == std::string_view::npos) return false;
        names.remove_prefix(comma + 1);
    }
}

// Why SDL found no display to open, in its own words: each display the environment names is
// asked for again by its driver, which then says what failed.
std::string WhyNoDisplay() {
    std::string why;
    const std::pair<const char*, const char*> displays[] = {{"DISPLAY", "x11"},
                                                            {"WAYLAND_DISPLAY", "wayland"}};
    for (const auto& [variable, driver] : displays) {
        const char* value = SDL_getenv(variable);
        // A variable set to nothing counts as not set.
        if (!value || !*value) continue;
        // The reason is copied into a string before SDL_VideoQuit, because SDL keeps its error
        // text in a buffer that later calls may overwrite. Trying a driver replaces the one now
        // running, so video is shut down when this function is done with it.
        std::string reason = SDL_VideoInit(driver) == 0 ? "started, then showed nothing" : SDL_GetError();
        SDL_VideoQuit();
        why += (why.empty() ? "" : "; ") + std::string(variable) + "=" + value + ": " + reason;
    }
    if (why.empty()) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "no display could be opened (" + why + ")";
}

// Gathers what ChooseSurfaceDrawing decides on. An empty render driver hint counts as none named,
// and LIBGL_ALWAYS_SOFTWARE set to "0" or to nothing counts as not forced.
DisplayGl LookAtGl(SDL_Window* window) {
    DisplayGl gl;
    if (const char* d = SDL_GetCurrentVideoDriver()) gl.videoDriver = d;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    gl.rendererNamed = named && *named;
    const char* forced = getenv("LIBGL_ALWAYS_SOFTWARE");
    gl.softwareForced = forced && *forced && SDL_strcmp(forced, "0") != 0;
    gl.direct = DirectRendering(window);
    return gl;
}

// Failing to draw into the window's surface is logged and falls back to SDL's default renderer, so
// an error reaches the caller only when ForWindow fails too.
engine::Result<std::unique_ptr<engine::SdlRenderer>> MakeRenderer(SDL_Window* window, Drawing drawing) {
    if (!ChooseSurfaceDrawing(drawing, LookAtGl(window))) return engine::SdlRenderer::ForWindow(window);
    auto surface = engine::SdlRenderer::ForWindowSurface(window);
    if (surface) {
        engine::Log("window: drawing with SDL's software renderer into the window's pixels");
        return surface;
    }
    engine::Log("window: " + surface.error().message + "; drawing through SDL's default renderer");
    return engine::SdlRenderer::ForWindow(window);
}

// The live buttons a tap could reach now, in drawing order.
void ReachableButtons(engine::World& world, engine::Object& o, std::vector<engine::Button*>& out) {
    // A dead or inactive object ends the walk for its whole subtree.
    if (!o.IsAlive() || !o.ActiveInTree()) return;
    // Being live is not enough: a hit test at the button's own centre must come back with this
    // same button, so one covered there by something else is skipped.
    if (auto* b = o.GetComponent<engine::Button>(); b && b->IsLive())
        if (auto* r = o.GetComponent<engine::Rect>();
            r && engine::Input::HitTest(world, r->WorldCenter()).button == b)
            out.push_back(b);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        ReachableButtons(world, *o.Child(i), out);
}

}  // namespace

// What GameWindow keeps between frames. The window and cursors are plain SDL pointers that
// GameWindow's destructor frees, so an Impl dropped before it has a GameWindow must have its SDL
// side cleaned up by hand, as Open does.
struct GameWindow::Impl {
    engine::World& world;
    engine::Input& input;
    engine::Settings& settings;
    engine::DeferredAudioBackend* sound = nullptr;
    // Zero means no picture yet. By the time Frame looks, a presented frame has been counted, so a
    // stored value is at least 1.
    uint64_t firstPicture = 0;  // the frame after which the first picture was on screen
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<RedrawFilter> filter;
    std::unique_ptr<engine::UiPainter> painter;
    engine::AdOverlay adOverlay;
    std::unique_ptr<engine::AdPainter> adPainter;
    std::unique_ptr<FramePainter> framePainter;
    std::unique_ptr<TapRouter> taps;
    std::unique_ptr<Presence> presence;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    // Remembered so that the cursor is set when it changes, not at each movement of the mouse.
    bool handShown = false;
    WindowPlacement placement;  // the windowed place, kept while fullscreen
    bool minimised = false;
    bool running = true;
    int status = 0;
    Uint64 last = 0;
    uint64_t frames = 0;

    Impl(engine::World& w, engine::Input& i, engine::Settings& s) : world(w), input(i), settings(s) {}

    // SDL's desktop fullscreen flag contains the bit of plain fullscreen, so this test is true for
    // either kind.
    bool Fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    void RememberPlace() {
        Uint32 flags = SDL_GetWindowFlags(window);
        // The bounds of a fullscreen, minimised or maximised window are not its windowed place, so
        // the last one noted stays.
        if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
        // Stored as the frame's corner, where the window manager puts a new window: the
        // client's corner would move the window down by its title bar on every run.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
        SDL_GetWindowPosition(window, &placement.rect.x, &placement.rect.y);
        // With a title bar 30 pixels high and no left border, a client corner at (100, 130) is
        // stored as (100, 100). Where SDL cannot tell the borders both are 0 and the client's
        // corner is stored as it is.
        placement.rect.x -= left;
        placement.rect.y -= top;
        SDL_GetWindowSize(window, &placement.rect.w, &placement.rect.h);
    }
    void StorePlace() {
        // In fullscreen this changes nothing, so what is stored is the earlier windowed place
        // together with the fullscreen mark.
        RememberPlace();
        placement.fullscreen = Fullscreen();
        if (engine::Status s = settings.TrySet(kWindowSettingsKey, FormatPlacement(placement)); !s)
            return engine::Log("window: " + s.message());
        if (engine::Status s = settings.Flush(); !s) engine::Log("window: " + s.message());
    }
    void ToggleFullscreen() {
        bool full = !Fullscreen();
        // Noted before the switch, since RememberPlace refuses once the window is fullscreen.
        if (full) RememberPlace();
        if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            engine::Log(std::string("window: fullscreen: ") + SDL_GetError());
        filter->Invalidate();
    }
    // A pointer over a letterbox bar, off the buttons or on one that is not live leaves `over`
    // null, which brings back the arrow. The highlight set here is the same one that Tab moves and
    // Enter taps.
    void Hover(engine::Vec2 pixel) {
        engine::Button* over = nullptr;
        if (auto canvas = painter->CurrentLetterbox().ToCanvas(pixel))
            if (auto hit = engine::Input::HitTest(world, *canvas); hit.button && hit.button->IsLive())
                over = hit.button;
        painter->SetHighlighted(over);
        if ((over != nullptr) != handShown) {
            handShown = over != nullptr;
            SDL_SetCursor(handShown ? hand : arrow);
        }
    }
    // Tab walks the keyboard's focus over the buttons a tap could reach; Enter taps the one
    // that has it (the one under the pointer, when the pointer chose last).
    void MoveFocus(bool back) {
        // Collected anew at each press, so no pointer to a button is kept here while the scene
        // changes.
        std::vector<engine::Button*> buttons;
        for (size_t i = 0; i < world.RootCount(); ++i)
            ReachableButtons(world, *world.Root(i), buttons);
        if (buttons.empty()) return;
        auto at = std::find(buttons.begin(), buttons.end(), painter->Highlighted());
        // Going back adds n - 1 rather than subtracting 1, which would take the unsigned index
        // below zero. With four buttons, back from 0 gives (0 + 3) % 4 = 3 and forward from 3
        // gives (3 + 1) % 4 = 0. If the highlighted button is not in the list, forward starts at
        // the first and back at the last. The empty list has returned above, so n is not zero.
        size_t n = buttons.size(),
               i = at == buttons.end() ? (back ? n - 1 : 0)
                                       : (static_cast<size_t>(at - buttons.begin()) + (back ? n - 1 : 1)) % n;
        painter->SetHighlighted(buttons[i], true);
    }
    void TapFocused() { input.TapIfReachable(painter->Highlighted()); }
    void Key(const SDL_KeyboardEvent& k) {
        const SDL_Keycode key = k.keysym.sym;
        const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
        // Tested before plain Enter, or Alt+Enter would also tap the focused button. A held key is
        // swallowed here without toggling again, so the window does not flip back and forth.
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            if (!k.repeat) ToggleFullscreen();
            return;
        }
        // The repeat test comes first, so a held key does not raise the game's key again. A key
        // the game takes goes no further.
        if (k.repeat || RaiseAppKey(key)) return;
        switch (key) {
            case SDLK_TAB:
                MoveFocus((k.keysym.mod & KMOD_SHIFT) != 0);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE:
                TapFocused();
                break;
            default:
                break;
        }
    }
    void SetMinimised(bool now) {
        // Both the window events and the flag check in Frame come here, so the same state can be
        // reported twice; just a change is logged and passed on to Presence.
        if (now == minimised) return;
        minimised = now;
        engine::Log(std::string("window: ") + (now ? "minimised" : "shown again") + " after " +
                    std::to_string(filter->Presented()) + " presented frames");
        if (now) presence->Leave();
    }
    void WindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                presence->FocusLost();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                presence->FocusGained();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetMinimised(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // Showing the window again tells Presence nothing; its return comes with the focus
                // event.
                SetMinimised(false);
                filter->Invalidate();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MOVED:
                // Changes of size and position that come with fullscreen or maximising also arrive
                // here; RememberPlace ignores them by the window's flags.
                RememberPlace();
                filter->Invalidate();
                break;
            default:
                break;
        }
    }
    void Events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Presses and releases are taken out first, so the switch below sees neither mouse
            // buttons nor fingers.
            if (RouteTap(e, window, *renderer, painter->CurrentLetterbox(), *taps)) continue;
            switch (e.type) {
                case SDL_QUIT:
                    // The queue is still emptied; Frame looks at `running` afterwards and leaves
                    // before the world moves on.
                    running = false;
                    break;
                case SDL_MOUSEMOTION:
                    // Movement made up from a touch is ignored, as a finger does not hover. The
                    // event is in window coordinates, while the letterbox works in output pixels,
                    // hence ToOutput.
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        Hover(ToOutput(window, *renderer, e.motion.x, e.motion.y));
                    break;
                case SDL_KEYDOWN:
                    Key(e.key);
                    break;
                case SDL_WINDOWEVENT:
                    WindowEvent(e.window);
                    break;
                default:
                    break;
            }
        }
    }
};

// SDL stays up only when the result is Video::Window, and the caller then owes the SDL_Quit. The
// other outcomes have already shut it down.
engine::Result<Video> StartVideo() {
    // A touch must never also arrive as a mouse click, nor a click as a touch: one tap each.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window's pixels are drawn at their own size; the driver scales nothing.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Mesa's software GL spreads each small frame over every core and spends more waking its
    // threads than drawing: one thread draws this window at about half the CPU. A value the
    // player set is kept; other drivers ignore it.
    setenv("LP_NUM_THREADS", "1", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // Read before SDL_Quit, which may clear or replace the error text.
        std::string why = SDL_GetError();
        SDL_Quit();
        if (const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER); named && *named)
            why = std::string("SDL_VIDEODRIVER=") + named + ": " + why;
        return engine::MakeError(why);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!ShowsNothing(driver)) return Video::Window;
    // The driver shows nothing: either the player named it, which is a valid answer, or SDL ended
    // up there alone, which is reported as an error.
    if (NamedDriver(driver)) {
        SDL_Quit();
        return Video::ShowsNothing;
    }
    // SDL fell back to a driver that shows nothing by itself: no display would open.
    std::string why = WhyNoDisplay();
    SDL_Quit();
    return engine::MakeError(why);
}

engine::Result<std::unique_ptr<GameWindow>> GameWindow::Open(engine::World& world, engine::Input& input,
                                                             engine::Settings& settings,
                                                             engine::DeferredAudioBackend* sound,
                                                             Drawing drawing) {
    auto video = StartVideo();
    if (!video) return video.error();
    if (*video != Video::Window)
        return engine::MakeError("SDL_VIDEODRIVER names a driver that shows nothing");
    auto impl = std::make_unique<Impl>(world, input, settings);
    impl->sound = sound;
    impl->placement = PlaceWindow(settings.Get(kWindowSettingsKey), UsableDisplays());
    const ScreenRect& r = impl->placement.rect;
    impl->window = SDL_CreateWindow("Guestlist", r.x, r.y, r.w, r.h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    // There is no GameWindow yet whose destructor would quit SDL, so it is done here, after the
    // error text has been read.
    if (!impl->window) {
        std::string why = std::string("SDL cannot make the window: ") + SDL_GetError();
        SDL_Quit();
        return engine::MakeError(why);
    }
    SDL_SetWindowMinimumSize(impl->window, kMinWindowWidth, kMinWindowHeight);
    SetIcon(impl->window, world);
    // The renderer may make the window anew for its driver: only the final one is shown.
    auto renderer = MakeRenderer(impl->window, drawing);
    // Done while the window is still hidden, so that it does not first appear at its windowed
    // size.
    if (impl->placement.fullscreen) SDL_SetWindowFullscreen(impl->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(impl->window);
    // A missing renderer is not returned as an error: the caller gets a window that has already
    // stopped with status 1. Its first Frame returns false, RunWindow returns 1, and the
    // destructor still frees the window and quits SDL.
    if (!renderer) {
        std::fprintf(stderr, "guestlist: %s\n", renderer.error().message.c_str());
        impl->status = 1;
        impl->running = false;
        return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
    }
    Impl& m = *impl;
    m.renderer = std::move(*renderer);
    if (!m.renderer->KeepFrame())
        engine::Log("window: the renderer cannot keep a frame; every change redraws it all");
    // Built from the renderer outwards, as each part keeps to the one before it: the filter takes
    // the renderer, the painters take the filter, and FramePainter takes them all.
    m.filter = std::make_unique<RedrawFilter>(*m.renderer);
    m.painter = std::make_unique<engine::UiPainter>(*m.filter, engine::DefaultTextRasterizer());
    m.adPainter =
        std::make_unique<engine::AdPainter>(*m.filter, engine::DefaultTextRasterizer(), AdFonts(world));
    m.framePainter = std::make_unique<FramePainter>(*m.filter, *m.painter, *m.adPainter, m.adOverlay);
    world.AddSystem(engine::FrameStage::Render, m.framePainter.get());
    engine::AdStandIn::SetPresenter(&m.adOverlay);
    m.taps = std::make_unique<TapRouter>(input);
    m.taps->SetAdOverlay(&m.adOverlay);
    m.presence = std::make_unique<Presence>(*m.taps);
    m.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // The clock starts here, so the time spent opening the window is not part of the first step.
    m.last = SDL_GetPerformanceCounter();
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

GameWindow::~GameWindow() {
    Impl& m = *_impl;
    // Without a FramePainter, Open stopped at the renderer: nothing was registered, and there is
    // no filter to ask for its count.
    if (m.framePainter) {
        // Needs the window, whose place and flags it reads, so it comes before anything is torn
        // down.
        m.StorePlace();
        engine::Log("window: " + std::to_string(m.frames) + " frames, " +
                    std::to_string(m.filter->Presented()) + " presented");
        engine::AdStandIn::SetPresenter(nullptr);
        m.world.RemoveSystem(m.framePainter.get());
    }
    // Users go before what they use: the painters before the filter, the filter before the
    // renderer, and the renderer before its window.
    m.framePainter.reset();
    m.adPainter.reset();
    m.painter.reset();
    m.filter.reset();
    m.renderer.reset();
    if (m.hand) SDL_FreeCursor(m.hand);
    if (m.arrow) SDL_FreeCursor(m.arrow);
    SDL_DestroyWindow(m.window);
    SDL_Quit();
}

// 1 after a missing renderer or a content error, otherwise 0, also when the player closed the
// window.
int GameWindow::Status() const {
    return _impl->status;
}

// Returns false once the window is done: closed, stopped by an error, or never able to draw. With
// `wait` false it returns without sleeping, and the caller sets the pace.
bool GameWindow::Frame(bool wait) {
    Impl& m = *_impl;
    if (!m.running) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Opening the sound device can take longer than the first picture; it waits for one.
    if (m.sound && !m.sound->DeviceOpen() && m.filter->Presented() > 0) {
        // The frame count is noted once, at the first call after a picture was presented. If that
        // was frame 1, the device opens by frame 61, or sooner if the sound reports that it is
        // waiting.
        if (!m.firstPicture) m.firstPicture = m.frames;
        if (m.sound->Waiting() || m.frames - m.firstPicture >= kSoundAtTheLatest) {
            m.sound->OpenDevice();
            engine::Log("sound: " + m.sound->Name() + " opened after " + std::to_string(m.frames) +
                        " frames");
        }
    }
    m.Events();
    if (!m.running) return false;
    // The flag is checked as well as the event, so the state is right even if no minimise event
    // was handled.
    if (SDL_GetWindowFlags(m.window) & SDL_WINDOW_MINIMIZED) m.SetMinimised(true);
    m.framePainter->visible = !m.minimised;
    Uint64 now = SDL_GetPerformanceCounter();
    // Measured from the same point in the previous call, so that call's sleep is included and game
    // time keeps up with real time, up to the limit.
    double dt = std::min(kLongestFrame, static_cast<double>(now - m.last) / frequency);
    m.last = now;
    if (engine::Status s = m.world.Frame(dt); !s) {
        std::fprintf(stderr, "content error: %s\n", s.message().c_str());
        m.status = 1;
        m.running = false;
        return false;
    }
    ++m.frames;
    if (!wait) return true;
    // A frame that presented a picture and took 4 ms leaves 16.67 - 4 = 12.67 ms, cut to a wait of
    // 12 ms; one that presented nothing has 33.3 ms to fill, and a minimised window 100 ms.
    const double budget = m.minimised ? kHiddenFrame : m.filter->LastPresented() ? kBusyFrame : kIdleFrame;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    // Input wakes the loop at once; otherwise it sleeps until the next frame is due.
    if (spent < budget) SDL_WaitEventTimeout(nullptr, static_cast<int>((budget - spent) * 1000));
    return true;
}

int RunWindow(engine::World& world, engine::Input& input, engine::Settings& settings,
              std::optional<int64_t> frames, engine::DeferredAudioBackend* sound, Drawing drawing) {
    auto window = GameWindow::Open(world, input, settings, sound, drawing);
    if (!window) {
        std::fprintf(stderr, "guestlist: no window: %s\n", window.error().message.c_str());
        return 1;
    }
    // Without a count this runs until Frame returns false. The count is tested first, so 0 runs no
    // frame at all.
    for (int64_t frame = 0; (!frames || frame < *frames) && (*window)->Frame(); ++frame) {
    }
    // The status is read before `window` goes out of scope, which is when the place is stored and
    // SDL is shut down.
    return (*window)->Status();
}

}  // namespace app
