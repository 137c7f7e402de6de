#include "Engine/Core/AppState.h"

namespace engine::AppState {

Action& Suspended() {
    static Action suspended;
    return suspended;
}

}  // namespace engine::AppState
