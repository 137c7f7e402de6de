#pragma once
// Steps the ad stand-in once a frame, in the input stage, on unscaled time. While a full-screen
// or rewarded advertisement is up it holds the cover of the game (TimeHold.h), so the rest of
// that frame sees no time pass:
//     static engine::AdFrameSystem ads;  world.AddSystem(engine::FrameStage::Input, &ads);

#include "Engine/Core/TimeHold.h"
#include "Engine/Core/World.h"

namespace engine {

class AdFrameSystem final : public FrameSystem {
public:
    void Step(World& world) override;

private:
    TimeHold _cover{TimeHoldKind::Cover};
};

}  // namespace engine
