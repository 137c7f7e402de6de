#include "Engine/Ads/AdFrameSystem.h"

#include "Engine/Ads/AdStandIn.h"

namespace engine {

void AdFrameSystem::Step(World& world) {
    AdStandIn::Step(world.Time().unscaledDelta);
}

}  // namespace engine
