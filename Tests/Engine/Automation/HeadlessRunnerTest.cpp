#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../Storage/TempFolder.h"
#include "Engine/Automation/HeadlessRunner.h"
#include "Probe.h"

namespace {

struct Outcome {
    int status;
    std::string output;
};

Outcome RunHeadless(const std::string& script, const std::filesystem::path& dataDir,
                    std::optional<uint64_t> seed = {}) {
    probe::Register();
    engine::HeadlessOptions o;
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    o.dataDir = dataDir.string();
    o.seed = seed;
    std::istringstream in(script);
    std::ostringstream out;
    int status = engine::RunHeadless(o, in, out);
    return {status, out.str()};
}

TEST(HeadlessRunner, StoredSettingsOutliveTheRun) {
    testing_support::TempFolder data;
    EXPECT_EQ(RunHeadless("prefs volume\nprefs-set volume 0.5 # half\n", data.Path()).output, "null\nok\n");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "settings.json"));
    EXPECT_EQ(RunHeadless("prefs volume\n", data.Path()).output, "\"0.5\"\n");
}

TEST(HeadlessRunner, StartsLikeTheWindowAndReadsTheScript) {
    testing_support::TempFolder data;
    std::filesystem::path script = data.Path() / "script.txt";
    std::ofstream(script) << "scene\nget Time.frame\nget /Menu/Panel:Probe.Frames\nquit\nscene\n";
    engine::HeadlessOptions o;
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    o.dataDir = (data.Path() / "data").string();
    o.script = script.string();
    std::istringstream ignored("bogus\n");
    std::ostringstream out;
    probe::Register();
    EXPECT_EQ(engine::RunHeadless(o, ignored, out), 0);
    EXPECT_EQ(out.str(), "0\n1\n1\nok\n");
}

TEST(HeadlessRunner, TheSeedOptionSeedsTheGame) {
    testing_support::TempFolder data;
    auto a = RunHeadless("get Probe.Roll\n", data.Path(), 5);
    auto b = RunHeadless("seed 5\nget Probe.Roll\n", data.Path());
    auto c = RunHeadless("get Probe.Roll\n", data.Path(), 6);
    EXPECT_EQ("ok\n" + a.output, b.output);
    EXPECT_NE(a.output, c.output);
}

TEST(HeadlessRunner, StartFailuresAreLineZero) {
    testing_support::TempFolder data;
    engine::HeadlessOptions o;
    o.contentDir = (data.Path() / "no-content").string();
    o.dataDir = data.Path().string();
    std::istringstream in("scene\n");
    std::ostringstream out;
    EXPECT_EQ(engine::RunHeadless(o, in, out), 1);
    EXPECT_TRUE(out.str().starts_with("error: 0: Scenes/0.json")) << out.str();
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    o.script = (data.Path() / "missing.txt").string();
    out.str({});
    EXPECT_EQ(engine::RunHeadless(o, in, out), 1);
    EXPECT_EQ(out.str(), "error: 0: cannot read the script " + o.script + "\n");
}

}  // namespace
