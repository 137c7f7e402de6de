#pragma once
// The game as its tests start it: every component type known, the device headless in a given
// language, and content that reads pictures, fonts, clips and the game's own records.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"

namespace game_world {

inline void RegisterEverything(const char* language = "en") {
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    game::RegisterGameComponents();
    engine::Device::Configure({.headless = true, .languageOption = language});
}

// `content` with every loader the game scene needs.
template <class C>
std::unique_ptr<C> WithLoaders(std::unique_ptr<C> content) {
    engine::RegisterUiLoaders(*content);
    engine::RegisterAudioLoader(*content);
    game::RegisterGameLoaders(*content);
    return content;
}

inline std::unique_ptr<engine::FolderContent> Folder(const std::string& root) {
    return WithLoaders(std::make_unique<engine::FolderContent>(root));
}

// The shipped game started headless over settings held in memory, its log captured.
class ShippedGame : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Start(const char* language = "en") {
        RegisterEverything(language);
        engine::StoredSettings::Use(&settings);
        world = std::make_unique<engine::World>(Folder(GUESTLIST_SOURCE_DIR "/Content"));
    }
    void TearDown() override {
        world.reset();
        engine::StoredSettings::Use(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(world->Frame(kFrame));
    }
    // Loads a scene of the started game and lets it run its first two frames.
    void LoadScene(int scene) {
        auto loaded = world->LoadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error().message;
        Frames(2);
    }

    engine::MemorySettings settings;
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
};

}  // namespace game_world
