#include "Engine/UI/Group.h"

#include "Engine/Core/World.h"

namespace engine {

namespace {
// Frames are whole fractions of a second: a delay of 0.4 s is over on its 24th frame at 60 Hz,
// not one frame later through rounding.
constexpr double kArmSlack = 1e-6;
}  // namespace

void Group::OnActivate() {
    _activatedAt = Time::UnscaledNow();
}

bool Group::IsArmed() const {
    if (!IsActiveAndEnabled() || ArmDelay <= 0) return true;
    return Time::UnscaledNow() - _activatedAt + kArmSlack >= ArmDelay;
}

}  // namespace engine
