#pragma once
// The night fixture (Tests/Fixtures/Night): a small game scene with the bootstrap inside it,
// three guests (Ann true, Mole false, Ben true) and known numbers: Reward 5, Forfeit 3,
// BullyMoney 10, SessionTime 60, DaysSession 3, ChanceTreat 0, MonologueDelay 1, walks of 1 s.
// The event runner (/Events) has no events until a test gives it some; the pick-the-right
// episode (/Canvas/Events/Pick, switched off) wants boys, pays 4 and brings in Ben.
// Stored progress can be put in place before Load(); fields are reached by console paths.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UI.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

class NightScene : public testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        game_world::RegisterEverything();
        engine::StoredSettings::Use(&settings);
        auto content = game_world::Folder(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Night");
        world = std::make_unique<engine::World>(std::move(content));
        world->Rng().Seed(7);
    }
    void TearDown() override {
        input.reset();
        world.reset();
        engine::StoredSettings::Use(nullptr);
    }

    void Store(const Progress& progress) { settings.Set("Progress", DataExtentions::ToJson(progress)); }
    // Builds the scene; the first frame (before which the controller sets the night up) runs
    // only with `firstFrame`.
    void Load(bool firstFrame = true) {
        auto loaded = world->LoadSceneNow(2);
        ASSERT_TRUE(loaded) << loaded.error().message;
        if (!input) input = std::make_unique<engine::Input>(*world);
        if (firstFrame) Frames(1);
    }
    // The game closed and started again on the same storage, the scene loaded anew.
    void Relaunch() {
        input.reset();
        world.reset();
        SetUp();
        Load();
    }
    // A tap at the button's centre through the input system; the button that took it, if any.
    engine::Button* Tap(engine::Button& button) {
        return input->Tap(button.GetComponent<engine::Rect>()->WorldCenter());
    }
    // The stored text, as the store holds it now ("" when nothing was stored).
    std::string StoredText() { return settings.GetOr("Progress"); }
    // The progress as last flushed to storage, if it was.
    std::optional<Progress> Stored() {
        auto it = settings.Flushed().find("Progress");
        if (it == settings.Flushed().end()) return std::nullopt;
        auto p = DataExtentions::ToDeserialized<Progress>(it->second);
        EXPECT_TRUE(p) << it->second;
        return p ? std::optional<Progress>(*p) : std::nullopt;
    }
    void SetMoney(int money) { Entry().Refs.Wallet->SetTextToValue(money); }
    int Money() { return Entry().Refs.Wallet->Value(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(world->Frame(kStep));
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

    engine::Json Get(const std::string& path) { return PathValue(*world, path); }
    void Set(const std::string& path, const engine::Json& value) { SetPathValue(*world, path, value); }
    // A controller field by name, e.g. Field("_isPlay").
    engine::Json Field(const std::string& name) { return Get("/Controller:GamePlayController." + name); }
    void SetField(const std::string& name, const engine::Json& value) {
        Set("/Controller:GamePlayController." + name, value);
    }

    EntryPoint& Entry() { return *EntryPoint::Instance.Get(); }
    GamePlayController& Controller() { return *Entry().Refs.GamePlayController.Get(); }

    engine::MemorySettings settings;
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
};
