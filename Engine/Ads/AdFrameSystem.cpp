#include "Engine/Ads/AdFrameSystem.h"

#include "Engine/Ads/AdStandIn.h"

namespace engine {

void AdFrameSystem::Step(World& world) {
    AdStandIn::Step(world.Time().unscaledDelta);
    // The advertisement had its time; behind it the game stands still as a phone's game does in
    // the background, until the frame in which it closes.
    if (AdStandIn::Covering())
        _cover.Take(world);
    else
        _cover.Release();
}

}  // namespace engine
