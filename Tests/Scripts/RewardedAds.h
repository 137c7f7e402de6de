#pragma once
// The night fixture's ad controller over the headless stand-in: constructed, with a rewarded
// advertisement loaded, and the outcome that the next one will have.

#include "Engine/Ads/Ads.h"
#include "Scripts/Initer.h"
#include "Tests/Scripts/NightScene.h"

struct RewardedAds {
    engine::World& world;
    engine::AdFrameSystem system;

    explicit RewardedAds(engine::World& w, engine::AdOutcome outcome) : world(w) {
        engine::AdStandIn::Reset();
        world.AddSystem(engine::FrameStage::Input, &system);
        AdController* controller = Initer::Instance->AdController();
        EXPECT_NE(controller, nullptr) << "the fixture's bootstrap knows its ad controller";
        if (!controller) return;
        controller->Construct();
        for (int i = 0; i < 40; ++i)
            EXPECT_TRUE(world.Frame(1.0 / 60.0));
        EXPECT_TRUE(controller->manager->IsLoaded(engine::AdKind::Rewarded));
        engine::AdStandIn::SetOutcome(outcome);
    }
    ~RewardedAds() {
        world.RemoveSystem(&system);
        engine::AdStandIn::Reset();
    }
};
