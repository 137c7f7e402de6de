#pragma once
// The game's entry into the engine: makes every game component known to scene files and the
// game's data assets readable from content.

namespace engine {
class Content;
}

namespace game {
void RegisterGameComponents();
void RegisterGameLoaders(engine::Content& content);
}  // namespace game
