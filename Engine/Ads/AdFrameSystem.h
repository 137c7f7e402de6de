#pragma once
// Steps the ad stand-in once a frame, in the input stage, on unscaled time (the cover of the
// game that an advertisement holds is the manager's, AdManager.h):
//     static engine::AdFrameSystem ads;  world.AddSystem(engine::FrameStage::Input, &ads);

#include "Engine/Core/World.h"

namespace engine {

class AdFrameSystem final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
