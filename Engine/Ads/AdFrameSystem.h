#pragma once
// Steps the ad stand-in once a frame, in the input stage, on unscaled time; while a full-screen
// or rewarded advertisement is up, the rest of that frame sees no time pass:
//     static engine::AdFrameSystem ads;  world.AddSystem(engine::FrameStage::Input, &ads);

#include "Engine/Core/World.h"

namespace engine {

class AdFrameSystem final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
