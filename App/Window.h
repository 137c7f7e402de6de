#pragma once
// The game in a window: a resizable portrait window showing the canvas letterboxed, frames on
// real time (clamped to 0.1 s), mouse and touch turned into presses and releases of the UI's
// input system.

#include <cstdint>
#include <optional>

namespace engine {
class World;
class Input;
}  // namespace engine

namespace app {

// Runs frames until the window closes, or for `frames` frames when given. Returns the exit
// status, or nothing when no window can be opened (no display): the caller runs headless.
std::optional<int> RunWindow(engine::World& world, engine::Input& input, std::optional<int64_t> frames);

}  // namespace app
