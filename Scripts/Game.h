#pragma once
// The game's entry into the engine: makes every game component known to scene files.

namespace game {
void RegisterGameComponents();
}
