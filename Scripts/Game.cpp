#include "Scripts/Game.h"

namespace game {
// Game components register here as they are written.
void RegisterGameComponents() {}
}  // namespace game
