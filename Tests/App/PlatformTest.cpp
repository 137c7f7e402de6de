/*
 * Builds an app::Platform over a fresh World and a temporary data folder and checks what it sets
 * up in the engine's shared services: audio backend, language, stored settings and the holding of
 * sound. Each test keeps the platform in an inner block, so it is gone before the shared state is
 * reset and the folder removed.
 */
#include "App/Platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "App/Options.h"
#include "Engine/Ads/Ads.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/DeferredAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

TEST(Platform, HeadlessRunIsSilentWithItsSettingsInTheDataFolder) {
    std::string pattern = (fs::temp_directory_path() / "guestlist-app-XXXXXX").string();
    // mkdtemp writes the final name into the buffer itself, so the pattern must be a mutable
    // string. The "data" folder below it does not exist yet; the run has to create it.
    fs::path folder = fs::path(mkdtemp(pattern.data())) / "data";
    app::Options o;
    o.headless = true;
    o.dataDir = folder.string();
    o.language = "Russian";
    engine::World world;
    {
        // Declared before the platform, so lines logged during its construction are captured too.
        engine::LogCapture log;
        app::Platform platform(o, world);
        EXPECT_EQ(engine::AudioOutput::Backend().Name(), "silent");
        EXPECT_EQ(platform.WindowSound(), nullptr) << "headless runs never hold a device";
        EXPECT_EQ(engine::Device::Language(), engine::SystemLanguage::Russian);
        engine::StoredSettings::Get().Set("Progress", "{}");
        ASSERT_TRUE(engine::StoredSettings::Get().Flush());
        EXPECT_TRUE(fs::exists(folder / "settings.json"));
        // gtest evaluates the streamed message only when the check fails, so Lines()[0] is not
        // read from an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        ASSERT_TRUE(world.Frame(1.0 / 60));
    }
    EXPECT_FALSE(engine::StoredSettings::Get().Has("Progress")) << "the run's store ends with the platform";
    engine::Device::Configure({});
    fs::remove_all(folder.parent_path());
}

// A window's sound waits for the window to open its device, and while a full-screen
// advertisement covers the game it is held, as the game's time is.
TEST(Platform, AWindowsSoundIsHeldWhileAnAdvertisementCoversTheGame) {
    std::string pattern = (fs::temp_directory_path() / "guestlist-app-XXXXXX").string();
    fs::path folder = fs::path(mkdtemp(pattern.data())) / "data";
    app::Options o;
    o.dataDir = folder.string();
    engine::World world;
    {
        app::Platform platform(o, world);
        engine::DeferredAudioBackend* sound = platform.WindowSound();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(&engine::AudioOutput::Backend(), sound);
        EXPECT_FALSE(sound->DeviceOpen()) << "the window opens it, after its first picture";
        auto ads = engine::AdManagerBuilder().Build();
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(world.Frame(1.0 / 60));
        EXPECT_FALSE(sound->Held());
        ASSERT_TRUE(ads->Show(engine::AdKind::Interstitial));
        // The hold is looked at after one more frame, not straight after Show.
        ASSERT_TRUE(world.Frame(1.0 / 60));
        EXPECT_TRUE(engine::AdStandIn::Covering());
        EXPECT_TRUE(sound->Held());
        // The stand-in ends it after a second of its own time.
        for (int i = 0; i < 90 && engine::AdStandIn::Covering(); ++i)
            ASSERT_TRUE(world.Frame(1.0 / 60));
        // The loop allows 90 frames, 1.5 s, and also ends when that runs out; this tells the two
        // endings apart.
        ASSERT_FALSE(engine::AdStandIn::Covering());
        EXPECT_FALSE(sound->Held());
    }
    engine::Device::Configure({});
    engine::AdStandIn::Reset();
    fs::remove_all(folder.parent_path());
}

}  // namespace
