#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../Storage/TempFolder.h"
#include "App/Platform.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Automation/HeadlessRunner.h"
#include "Tests/Support/Probe.h"

namespace {

struct Outcome {
    int status;
    std::string output;
};

// The game's headless platform (silent sound, the data folder's settings, the ad stand-in).
engine::HeadlessSetup PlatformIn(const std::filesystem::path& dataDir) {
    // Captures the path by value, so the returned setup stays usable after the argument, often a
    // temporary like `data.Path() / "data"`, is gone.
    return [dataDir](engine::World& world) {
        // The loaders belong to one world's content, so they can only be added here, once the
        // runner has made that world.
        probe::RegisterLoaders(*world.GetContent());
        app::Options o;
        o.headless = true;
        o.dataDir = dataDir.string();
        return std::make_shared<app::Platform>(o, world);
    };
}

Outcome RunHeadless(const std::string& script, const std::filesystem::path& dataDir,
                    std::optional<uint64_t> seed = {}) {
    probe::Register(probe::Report::Log);
    engine::HeadlessOptions o;
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    // An empty seed leaves the option unset, which is how a script can choose its own with the
    // `seed` command.
    o.seed = seed;
    std::istringstream in(script);
    std::ostringstream out;
    int status = engine::RunHeadless(o, PlatformIn(dataDir), in, out);
    return {status, out.str()};
}

TEST(HeadlessRunner, StoredSettingsOutliveTheRun) {
    testing_support::TempFolder data;
    // A missing key answers `null`. The later read gives "0.5" alone, which shows that the
    // trailing `# half` was dropped and not stored with the value.
    EXPECT_EQ(RunHeadless("prefs volume\nprefs-set volume 0.5 # half\n", data.Path()).output, "null\nok\n");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "settings.json"));
    EXPECT_EQ(RunHeadless("prefs volume\n", data.Path()).output, "\"0.5\"\n");
}

// Seventy values of 65,000 characters once all came back `ok`, and the next start moved the
// 4.5 MB file aside with the progress in it. The console now says which one did not fit.
TEST(HeadlessRunner, PrefsSetRefusesWhatTheSettingsFileCouldNotReadBack) {
    testing_support::TempFolder data;
    // Stored before the large values, so the read in the second run shows that earlier progress
    // survives a refusal.
    std::string script = "prefs-set Progress kept\n";
    // 70 values of 65,000 characters make 4,550,000, enough to pass the limit before the loop's
    // last value.
    for (int i = 0; i < 70; ++i)
        script += "prefs-set big" + std::to_string(i) + " " + std::string(65000, 'v') + "\n";
    Outcome run = RunHeadless(script, data.Path());
    EXPECT_EQ(run.status, 1);
    const size_t error = run.output.find("error: ");
    ASSERT_NE(error, std::string::npos) << run.output.substr(0, 200);
    EXPECT_NE(run.output.find(" not stored: the settings would take ", error), std::string::npos)
        << run.output.substr(error);
    // Each accepted command prints `ok` and a newline, three characters, so the offset of the
    // first error divided by three counts the commands taken. An error at offset 192, for example,
    // would mean 64 of them.
    EXPECT_GT(error / 3, 60u) << "the values that fit are taken";
    EXPECT_EQ(RunHeadless("prefs Progress\n", data.Path()).output, "\"kept\"\n");
    // Checked after the second run, because it is a start that would move an unreadable settings
    // file aside.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

TEST(HeadlessRunner, AdsSetTheStandInsOutcome) {
    testing_support::TempFolder data;
    // The outcome outlives the run that set it, so it can be read afterwards. Ending on `auto`
    // also keeps `Fail` from leaking into later tests in this process.
    EXPECT_EQ(RunHeadless("ads fail\n", data.Path()).output, "ok\n");
    EXPECT_EQ(engine::AdStandIn::Outcome(), engine::AdOutcome::Fail);
    EXPECT_EQ(RunHeadless("ads auto\n", data.Path()).output, "ok\n");
    EXPECT_EQ(engine::AdStandIn::Outcome(), engine::AdOutcome::Auto);
}

TEST(HeadlessRunner, StartsLikeTheWindowAndReadsTheScript) {
    testing_support::TempFolder data;
    std::filesystem::path script = data.Path() / "script.txt";
    // Five commands give four answers: `quit` answers `ok` and ends the run, so the second `scene`
    // prints nothing. Both counters read 1 because one frame has played before the first command.
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // run.
    std::ofstream(script) << "scene\nget Time.frame\nget /Menu/Panel:Probe.Frames\nquit\nscene\n";
    engine::HeadlessOptions o;
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    o.script = script.string();
    // Would show up as an extra line if the runner read its input stream as well as the script
    // file.
    std::istringstream ignored("bogus\n");
    std::ostringstream out;
    probe::Register(probe::Report::Log);
    EXPECT_EQ(engine::RunHeadless(o, PlatformIn(data.Path() / "data"), ignored, out), 0);
    EXPECT_EQ(out.str(), "0\n1\n1\nok\n");
}

// With a frame count the run plays that many frames and ends without waiting for input; a
// script still runs, after them.
TEST(HeadlessRunner, AFrameCountRunsThatManyFramesThenEnds) {
    struct Case {
        const char* name;
        int64_t frames;
        const char* script;  // nullptr: none
        const char* output;
    };
    // A count of 0 is not the same as no count: it still prints the `ran` line, and `Time.frame`
    // then reads 0, where a run without a count reads 1.
    const Case cases[] = {
        {"frames_only", 300, nullptr, "ran 300 frames; scene 0 is loaded\n"},
        {"then_the_script", 5, "get Time.frame\nget /Menu/Panel:Probe.Frames\n",
         "ran 5 frames; scene 0 is loaded\n5\n5\n"},
        {"none", 0, "get Time.frame\n", "ran 0 frames; scene 0 is loaded\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder data;
        engine::HeadlessOptions o;
        o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
        o.frames = c.frames;
        if (c.script) {
            o.script = (data.Path() / "script.txt").string();
            std::ofstream(o.script) << c.script;
        }
        // Standard input is never read: a frame count alone must not wait on it.
        std::istringstream ignored("get Time.frame\n");
        std::ostringstream out;
        probe::Register(probe::Report::Log);
        EXPECT_EQ(engine::RunHeadless(o, PlatformIn(data.Path() / "data"), ignored, out), 0);
        EXPECT_EQ(out.str(), c.output);
    }
}

TEST(HeadlessRunner, TheSeedOptionSeedsTheGame) {
    testing_support::TempFolder data;
    auto a = RunHeadless("get Probe.Roll\n", data.Path(), 5);
    auto b = RunHeadless("seed 5\nget Probe.Roll\n", data.Path());
    auto c = RunHeadless("get Probe.Roll\n", data.Path(), 6);
    // The `seed` command prints its own `ok` first, so that line is put before the other output to
    // make the two comparable.
    EXPECT_EQ("ok\n" + a.output, b.output);
    EXPECT_NE(a.output, c.output);
}

// Each way a button can be out of reach answers `blocked`; the reach back answers `ok`.
TEST(HeadlessRunner, TapsGoThroughTheInputSystem) {
    testing_support::TempFolder data;
    auto r = RunHeadless(
        "load 3\n"
        "tap /Canvas/Open\ntap /Canvas/Hidden\ntap /Canvas/Off\ntap /Canvas/Stiff\ntap /Canvas/Locked/Inner\n"
        "tap /Canvas/Under\ntap /Canvas/Cover\ntap /Canvas/Open:Button\ntapxy 540 1560\ntapxy 10 10\n"
        "get /Clicks:Probe.Count\n"
        "set /Canvas/Cover.active false\ntap /Canvas/Under\n"
        "tap /Canvas/Open:Rect\ntap /Clicks\n",
        data.Path());
    // Four taps answer `ok` before the count is read, yet it is 3: `tapxy` answers `ok` even for a
    // tap that adds no click.
    EXPECT_EQ(r.output,
              "ok\n"
              "ok\nblocked\nblocked\nblocked\nblocked\n"
              "blocked\nblocked\nok\nok\nok\n"
              "3\n"
              "ok\nok\n"
              "error: 15: /Canvas/Open:Rect: Rect is not a Button\n");
    // Needs a run of its own, since an error ends the script. Without `load` it stays in scene 0,
    // where `/Menu` exists.
    r = RunHeadless("tap /Menu\n", data.Path());
    EXPECT_EQ(r.output, "error: 1: /Menu: /Menu has no Rect to tap\n");
    // Fields that reference the button, its object and another component of it all reach Open.
    r = RunHeadless(
        "load 3\ntap /Clicks:Probe.Press\ntap /Clicks:Probe.Target\ntap /Clicks:Probe.Other\n"
        "set /Canvas/Open.active false\ntap /Clicks:Probe.Press\nget /Clicks:Probe.Count\n",
        data.Path());
    // The five `ok` lines are the load, three taps and the `set`. The blocked tap adds nothing, so
    // the count stays 3.
    EXPECT_EQ(r.output, "ok\nok\nok\nok\nok\nblocked\n3\n");
}

TEST(HeadlessRunner, ScreenshotsArePngsOfTheCanvas) {
    testing_support::TempFolder data;
    std::filesystem::path png = data.Path() / "shot.png";
    auto r = RunHeadless("load 3\nscreenshot " + png.string() + "\nscreenshot " +
                             (data.Path() / "no/such/folder.png").string() + "\n",
                         data.Path());
    EXPECT_TRUE(r.output.starts_with("ok\nok\nerror: 3: ")) << r.output;
    std::string bytes = testing_support::ReadFileText(png);
    // The checks below read up to byte 23: an 8-byte signature, then a 4-byte length, the 4-byte
    // chunk type, and 4 bytes each for width and height.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // PNG stores integers with the high byte first. The cast to `uint8_t` matters where `char` is
    // signed: 1920 is 00 00 07 80, and 80 would otherwise be sign-extended and spoil the sum.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 1920u);
}

// Every way writing the picture can fail is an error, never "ok", and never a wait.
TEST(HeadlessRunner, ScreenshotsThatCannotBeWrittenAreErrors) {
    testing_support::TempFolder data;
    const std::filesystem::path fifo = data.Path() / "pipe.png";
    // Nothing reads this pipe, so a plain blocking open for writing would hang the test instead of
    // failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path readFifo = data.Path() / "read-pipe.png";
    ASSERT_EQ(mkfifo(readFifo.c_str(), 0600), 0);
    // A reader that never reads: opening for writing would not wait, but the game must still refuse.
    int reader = open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);
    // `O_NONBLOCK` lets the read end open with no writer present. It must stay open until the loop
    // is done, or this case would turn into the one without a reader.
    ASSERT_GE(reader, 0);
    std::filesystem::create_directory(data.Path() / "folder.png");
    // The cases fail at different stages: the plain pipe and the folder at opening, `/dev/full`
    // and the pipe with a reader at the file type check, and `/proc/self/mem`, which counts as a
    // regular file, at the write itself.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/full", "/dev/full: is not a regular file"},
        {"/proc/self/mem", "/proc/self/mem: cannot be written"},
        {fifo.string(), fifo.string() + ": cannot be opened for writing"},
        {readFifo.string(), readFifo.string() + ": is not a regular file"},
        {(data.Path() / "folder.png").string(), "folder.png: cannot be opened for writing"},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        auto r = RunHeadless("load 3\nscreenshot " + path + "\n", data.Path());
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.output.starts_with("ok\nerror: 2: ")) << r.output;
        EXPECT_NE(r.output.find(error), std::string::npos) << r.output;
    }
    close(reader);

    // A disk that fills part way: the write stops short, the game says so and leaves no stub.
    const std::filesystem::path shortPng = data.Path() / "short.png";
    struct sigaction ignore {
    }, previous{};
    // By default `SIGXFSZ` kills the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error the game can report.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowers only the soft limit, since an unprivileged process could not raise a lowered hard
    // limit again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto r = RunHeadless("load 3\nscreenshot " + shortPng.string() + "\n", data.Path());
    // The limit covers the whole process, so it is lifted before the checks print anything. It
    // goes before the signal handler is restored, so no write can meet the limit with the fatal
    // default back in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.output.starts_with("ok\nerror: 2: " + shortPng.string() + ": cannot be written: "))
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(shortPng)) << "a short picture would pass for a whole one";
}

TEST(HeadlessRunner, CommandsThatCannotBeReadAreAnError) {
    testing_support::TempFolder data;
    probe::Register(probe::Report::Log);
    engine::HeadlessOptions o;
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    o.script = data.Path().string();
    std::istringstream unused("scene\n");
    std::ostringstream out;
    EXPECT_EQ(engine::RunHeadless(o, PlatformIn(data.Path() / "data"), unused, out), 1);
    EXPECT_EQ(out.str(), "error: 0: cannot read the script " + o.script + ": it is a folder\n");

    // Standard input may be a folder too: its reads fail.
    o.script.clear();
    std::ifstream folder(data.Path());
    ASSERT_TRUE(folder.is_open());
    // Empties the text of the previous run, which would otherwise still be at the front when the
    // start of the output is checked.
    out.str({});
    EXPECT_EQ(engine::RunHeadless(o, PlatformIn(data.Path() / "data"), folder, out), 1);
    EXPECT_TRUE(out.str().starts_with("error: 1: the commands cannot be read: ")) << out.str();
}

TEST(HeadlessRunner, StartFailuresAreLineZero) {
    testing_support::TempFolder data;
    engine::HeadlessOptions o;
    o.contentDir = (data.Path() / "no-content").string();
    std::istringstream in("scene\n");
    std::ostringstream out;
    EXPECT_EQ(engine::RunHeadless(o, PlatformIn(data.Path()), in, out), 1);
    EXPECT_TRUE(out.str().starts_with("error: 0: Scenes/0.json")) << out.str();
    o.contentDir = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console";
    o.script = (data.Path() / "missing.txt").string();
    out.str({});
    EXPECT_EQ(engine::RunHeadless(o, PlatformIn(data.Path()), in, out), 1);
    EXPECT_EQ(out.str(), "error: 0: cannot read the script " + o.script + "\n");
}

}  // namespace
