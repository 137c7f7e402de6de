#include "App/Platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "App/Options.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

TEST(Platform, HeadlessRunIsSilentWithItsSettingsInTheDataFolder) {
    std::string pattern = (fs::temp_directory_path() / "guestlist-app-XXXXXX").string();
    fs::path folder = fs::path(mkdtemp(pattern.data())) / "data";
    app::Options o;
    o.headless = true;
    o.dataDir = folder.string();
    o.language = "Russian";
    engine::World world;
    {
        engine::LogCapture log;
        app::Platform platform(o, world);
        EXPECT_EQ(engine::AudioOutput::Backend().Name(), "silent");
        EXPECT_EQ(engine::Device::Language(), engine::SystemLanguage::Russian);
        engine::StoredSettings::Get().Set("Progress", "{}");
        ASSERT_TRUE(engine::StoredSettings::Get().Flush());
        EXPECT_TRUE(fs::exists(folder / "settings.json"));
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        ASSERT_TRUE(world.Frame(1.0 / 60));
    }
    EXPECT_FALSE(engine::StoredSettings::Get().Has("Progress")) << "the run's store ends with the platform";
    engine::Device::Configure({});
    fs::remove_all(folder.parent_path());
}

}  // namespace
