#pragma once
// What the application around the game reports: the player left it (the window was minimised
// or lost focus; the console's `suspend`). The game decides what that means for its rules.

#include "Engine/Core/Notification.h"

namespace engine::AppState {

Action& Suspended();

}  // namespace engine::AppState
