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

// A window's run whose log cannot be opened plays on without one and says so once; a run that
// shows no window keeps its log on standard error and makes no log file at all.
TEST(Platform, TheLogFileIsTheWindowsAndARefusedOneIsSaidOnce) {
    struct Case {
        const char* what;
        app::DebugLog log;
        bool linked;  // the log's name is a dangling link that cannot be moved aside
        size_t said;  // lines saying the run goes without a log file
        bool file;    // a log file in the data folder
    };
    const Case cases[] = {
        {"a window's run", app::DebugLog::File, false, 0, true},
        {"a window's run whose log is a link", app::DebugLog::File, true, 1, false},
        {"a run without a window", app::DebugLog::StandardError, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string pattern = (fs::temp_directory_path() / "guestlist-app-XXXXXX").string();
        const fs::path root = mkdtemp(pattern.data());
        const fs::path folder = root / "data";
        fs::create_directories(folder);
        if (c.linked) {
            for (int i = 1; i < engine::LogFile::kKept; ++i)
                fs::create_directories(folder / ("guestlist.log." + std::to_string(i)) / "kept");
            fs::create_symlink(root / "elsewhere", folder / "guestlist.log");
        }
        app::Options o;
        o.dataDir = folder.string();
        engine::World world;
        {
            engine::LogCapture log;
            app::Platform platform(o, world, c.log);
            size_t said = 0;
            for (const auto& line : log.Lines())
                if (line.find("running without a log file") != std::string::npos) ++said;
            EXPECT_EQ(said, c.said);
        }
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(folder / "guestlist.log")), c.file);
        EXPECT_FALSE(fs::exists(root / "elsewhere")) << "the link was followed";
        engine::Device::Configure({});
        fs::remove_all(root);
    }
}

}  // namespace
