/*
 * Holds both notifications as function-local statics, built on first use and shared program-wide.
 */
#include "Engine/Core/AppState.h"

namespace engine::AppState {

Action& Suspended() {
    static Action suspended;
    return suspended;
}

Notification<AppKey>& KeyPressed() {
    static Notification<AppKey> pressed;
    return pressed;
}

}  // namespace engine::AppState
