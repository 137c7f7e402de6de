#pragma once
// The shipped game started headless for the console targets, as `guestlist --headless` starts
// it: the shipped content with every loader, no sound device, settings held in memory, taps
// through the input system, the ad stand-in stepped each frame.

#include <memory>

#include "Engine/Ads/AdFrameSystem.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Audio/SilentAudioBackend.h"
#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Input.h"
#include "FuzzSupport.h"

namespace fuzz {

// The headless host, except that a screenshot writes no file: an input must never name a path
// this process writes to.
class FuzzHost final : public engine::ConsoleHost {
public:
    explicit FuzzHost(engine::World& world) : _inner(world) {}
    engine::Result<engine::TapOutcome> Tap(engine::Object& target, engine::Component* button) override {
        return _inner.Tap(target, button);
    }
    engine::Status TapAt(engine::Vec2 canvas) override { return _inner.TapAt(canvas); }
    engine::Status Screenshot(const std::string&) override { return {}; }
    std::optional<std::string> Pref(const std::string& key) override { return _inner.Pref(key); }
    engine::Status SetPref(const std::string& key, const std::string& text) override {
        return _inner.SetPref(key, text);
    }
    engine::Status SetAdOutcome(engine::AdOutcome outcome) override { return _inner.SetAdOutcome(outcome); }

private:
    engine::HeadlessHost _inner;
};

struct Game {
    engine::LogCapture log;  // outlives the world: its teardown logs too
    engine::SilentAudioBackend audio;
    engine::MemorySettings settings;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    engine::AdFrameSystem ads;
    std::unique_ptr<FuzzHost> host;
    int startScene = 0;

    Game() {
        RegisterGame();
        engine::AudioOutput::Use(&audio);
        engine::StoredSettings::Use(&settings);
        auto content = std::make_unique<engine::FolderContent>(GUESTLIST_SOURCE_DIR "/Content");
        engine::RegisterUiLoaders(*content);
        engine::RegisterAudioLoader(*content);
        game::RegisterGameLoaders(*content);
        world = std::make_unique<engine::World>(std::move(content));
        world->Rng().Seed(1);
        input = std::make_unique<engine::Input>(*world);
        world->AddSystem(engine::FrameStage::Input, &ads);
        host = std::make_unique<FuzzHost>(*world);
        engine::Status loaded = world->LoadSceneNow(0);
        FUZZ_CHECK(loaded, "the shipped game starts");
        FUZZ_CHECK(world->Frame(engine::Console::kStep), "the shipped game runs its first frame");
        startScene = world->SceneIndex();
        log.Take();
    }
};

}  // namespace fuzz
