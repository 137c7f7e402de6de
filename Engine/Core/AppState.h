#pragma once
// What the application around the game reports: the player left it (the window was minimised
// or lost focus; the console's `suspend`) and the keys that stand for taps (the console's
// `key`). The game decides what each means for its rules.

#include "Engine/Core/Notification.h"

namespace engine {

// Escape (or a phone's back button), and the arrow keys for the two sides of a choice.
enum class AppKey { Back, Left, Right };

namespace AppState {

Action& Suspended();
Notification<AppKey>& KeyPressed();

}  // namespace AppState
}  // namespace engine
