#pragma once
// The game in a window: a resizable portrait window that fits the screen and remembers its
// place, showing the canvas letterboxed at the window's own pixel size, frames on real time
// (clamped to 0.1 s), mouse and touch turned into presses and releases of the UI's input
// system, keys for the night (Escape, Left, Right; Tab and Enter for a focused button, F11 and
// Alt+Enter for fullscreen). A frame that would look like the one on screen is not drawn, and a
// minimised window draws nothing and wakes only ten times a second.

#include <cstdint>
#include <memory>
#include <optional>

#include "App/Options.h"
#include "Engine/Core/Result.h"

namespace engine {
class World;
class Input;
class Settings;
class DeferredAudioBackend;
}  // namespace engine

namespace app {

// How a run without --headless can show the game, found by starting SDL's video.
enum class Video {
    Window,       // a display to open the window on
    ShowsNothing  // SDL_VIDEODRIVER names a driver that shows nothing (dummy, offscreen)
};

// Starts SDL's video for the window. A display that cannot be opened (a driver of no such
// name, a DISPLAY that is gone, Wayland without its runtime folder, no display at all) is an
// error with SDL's reason: SDL's own quiet fallback to a driver that shows nothing is not a
// window. Video stays started for the window only; GameWindow::Open starts it again.
engine::Result<Video> StartVideo();

class GameWindow {
public:
    // An error with SDL's reason when the window cannot be opened. Its place
    // comes from and goes back to `settings`. `sound`, when given, opens its device only after
    // the first picture that wanted sound is on screen (or a second of frames), so the window
    // never waits for it. `drawing` chooses the renderer (see App/DrawingChoice.h).
    static engine::Result<std::unique_ptr<GameWindow>> Open(engine::World& world, engine::Input& input,
                                                            engine::Settings& settings,
                                                            engine::DeferredAudioBackend* sound = nullptr,
                                                            Drawing drawing = Drawing::Auto);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One pass of the loop: the events, a world frame, the picture if it changed, and (with
    // `wait`) the sleep until the next frame is due. False once the window closed or the
    // content failed; Status() then tells which.
    bool Frame(bool wait = true);
    int Status() const;

    struct Impl;

private:
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// Runs frames until the window closes, or for `frames` frames when given. Returns the exit
// status: 1, with SDL's reason on standard error, when the window cannot be opened.
int RunWindow(engine::World& world, engine::Input& input, engine::Settings& settings,
              std::optional<int64_t> frames, engine::DeferredAudioBackend* sound = nullptr,
              Drawing drawing = Drawing::Auto);

}  // namespace app
