#pragma once
// The game's entry into the engine: makes every game component known to scene files and the
// game's data assets readable from content, and the scenes by the index their files carry.

namespace engine {
class Content;
}

namespace game {

// Content/Scenes/<index>.json. The run starts in the bootstrap, which lives on across loads and
// goes on to the menu; the menu and the night's restarts load the game scene anew.
constexpr int kBootstrapScene = 0;
constexpr int kMainMenuScene = 1;
constexpr int kGameScene = 2;

void RegisterGameComponents();
void RegisterGameLoaders(engine::Content& content);
}  // namespace game
