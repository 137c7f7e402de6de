#pragma once
// Playing the night fixture: start a night, skip the opening character's lines, bring a chosen
// guest to the window and decide.

#include <string>
#include <vector>

#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Tests/Scripts/NightScene.h"

class NightPlay : public NightScene {
protected:
    static constexpr double kWalk = 1.05;  // the fixture's walks take 1 s

    engine::Asset<GuestCFG> Guest(const std::string& name) {
        auto asset = world->GetContent()->Load<GuestCFG>("Guests/" + name + ".json");
        EXPECT_TRUE(asset) << name;
        return asset ? *asset : engine::Asset<GuestCFG>();
    }
    bool Flag(const std::string& name) { return Field(name).get<bool>(); }
    TreatButtonMB& Treats(TreatType type) { return *Entry().Refs.TreatsPlate->ButtonOf(type); }

    // Taps through the lines of whoever is on stage and waits for the walk back.
    void DismissCharacter() {
        for (int i = 0; i < 20 && Flag("_isBoy"); ++i) {
            Controller().NextMonologue();
            Frames(1);
        }
        ASSERT_FALSE(Flag("_isBoy"));
        Run(kWalk);
    }
    // Loads the scene (the shop opens), starts the night and lets its character speak and go.
    void StartNight() {
        Load();
        Controller().NextDay();
        Run(kWalk);
        DismissCharacter();
    }
    // The guest comes to the window next, replacing the pool.
    void BringIn(const std::string& name) {
        Controller().InsertGuests(std::vector{Guest(name)});
        Run(kWalk);
        ASSERT_EQ(Controller().CurrentGuest(), Guest(name));
        ASSERT_FALSE(Flag("_isMove")) << "at the window";
    }
    void Decide(bool letIn) {
        if (letIn)
            Controller().GoToParty();
        else
            Controller().GoToExite();
        Run(kWalk);
    }
};
