#include "Engine/Ads/AdFrameSystem.h"

#include "Engine/Ads/AdStandIn.h"

namespace engine {

void AdFrameSystem::Step(World& world) {
    TimeState& t = world.Time();
    AdStandIn::Step(t.unscaledDelta);
    // The advertisement had its time; behind it the rest of the frame sees none pass, scaled
    // or not, so timers, animations and voices all wait for it to close.
    if (!AdStandIn::Covering()) return;
    t.time -= t.delta;
    t.unscaledTime -= t.unscaledDelta;
    t.delta = 0;
    t.unscaledDelta = 0;
}

}  // namespace engine
