#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/UI/Rect.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

class Timer : public NightPlay {
protected:
    // A night under way with the guest standing at the window and nobody walking, so that only
    // the timer decides whether the night ends.
    void AtTheWindow() {
        StartNight();
        Run(kWalk);
        ASSERT_TRUE(Flag("_isPlay"));
        SetField("_isGuestInterferes", false);
    }
    TimerMB& Clock() { return *Entry().Refs.Timer.Get(); }
    std::string Label() { return Clock().Text->Value; }
    void Remaining(double seconds) { Set("/Canvas/Timer:TimerMB._timeRemaining", seconds); }
};

struct LabelCase {
    double seconds;
    const char* shown;
};

TEST_F(Timer, LabelRoundsUpToWholeSecondsAndShowsMinutesWithinTheHour) {
    Load();
    const LabelCase cases[] = {
        {60, "01:00"},   {59.01, "01:00"},  {0.4, "00:01"},  {0, "00:00"},
        {90.2, "01:31"}, {-0.01, "00:00"},  {599, "09:59"},  {3599.2, "00:00"},
        {3600, "00:00"}, {3661.5, "01:02"}, {7259, "00:59"},
    };
    for (const LabelCase& c : cases) {
        SetField("_settings.SessionTime", c.seconds);
        Clock().Refresh();
        EXPECT_FLOAT_EQ(Clock().TimeRemaining(), static_cast<float>(c.seconds));
        EXPECT_EQ(Label(), c.shown) << c.seconds << " s";
    }
}

TEST_F(Timer, CountsDownOnScaledTimeAndKeepsTheLabelUp) {
    AtTheWindow();
    Remaining(10);
    Run(1.5);
    EXPECT_NEAR(Clock().TimeRemaining(), 8.5, 1e-3);
    EXPECT_EQ(Label(), "00:09");

    engine::Time::SetScale(0);
    Run(2);
    EXPECT_NEAR(Clock().TimeRemaining(), 8.5, 1e-3) << "frozen while the time scale is 0";
    engine::Time::SetScale(1);
}

TEST_F(Timer, RefreshRestartsTheNightButKeepsThePause) {
    AtTheWindow();
    Remaining(3);
    Clock().SetPause();
    Clock().Refresh();
    EXPECT_FLOAT_EQ(Clock().TimeRemaining(), 60);
    EXPECT_EQ(Label(), "01:00");
    Run(1);
    EXPECT_FLOAT_EQ(Clock().TimeRemaining(), 60) << "still paused";
    Clock().SetPlay();
    Run(1);
    EXPECT_NEAR(Clock().TimeRemaining(), 59, 1e-3);
}

// Whether the night has ended after some frames with the time run out, by what holds it.
struct HoldCase {
    const char* name;
    bool paused;
    float timeScale;
    bool ends;
};

TEST_F(Timer, RunOutTimeEndsTheNightUnlessPaused) {
    const HoldCase cases[] = {
        {"running", false, 1, true},
        {"paused", true, 1, false},
        {"time scale 0", false, 0, true},
        {"paused at time scale 0", true, 0, false},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // Each row plays the first night of a fresh run: none inherits the night a row before
        // it completed and stored.
        settings = engine::MemorySettings();
        SetUp();
        AtTheWindow();
        Remaining(0);
        if (c.paused) Clock().SetPause();
        engine::Time::SetScale(c.timeScale);
        Frames(5);
        EXPECT_EQ(Flag("_isPlay"), !c.ends);
        // Held, the clock stays at 0, counting nothing; ended, the night goes to the shop, whose
        // clock shows the whole of the night to come.
        EXPECT_FLOAT_EQ(Clock().TimeRemaining(), c.ends ? 60 : 0);
        engine::Time::SetScale(1);
    }
}

TEST_F(Timer, NightOfNoLengthEndsOnItsFirstFrameWithoutCounting) {
    AtTheWindow();
    SetField("_settings.SessionTime", 0);
    Clock().Refresh();
    Frames(1);
    EXPECT_FALSE(Flag("_isPlay"));
    EXPECT_FLOAT_EQ(Clock().TimeRemaining(), 0);
}

TEST_F(Timer, AsksAgainEveryFrameWhileTheControllerDeclines) {
    // However many frames the controller has declined, the very next frame asks again: the
    // night ends on the first frame after the guest is no longer being served.
    for (int declined : {1, 2, 3, 30}) {
        SCOPED_TRACE(std::to_string(declined) + " frames declined");
        TearDown();
        SetUp();
        AtTheWindow();
        SetField("_isGuestInterferes", true);  // a guest is being served: the night goes on
        Remaining(0.05);
        Frames(3);  // the time runs out
        ASSERT_LE(Clock().TimeRemaining(), 0);
        Frames(declined);
        EXPECT_TRUE(Flag("_isPlay"));
        EXPECT_GT(Clock().TimeRemaining(), -kStep) << "stops counting at the first frame at or below 0";
        SetField("_isGuestInterferes", false);
        Frames(1);
        EXPECT_FALSE(Flag("_isPlay")) << "the next ask ends it";
    }
}

TEST_F(Timer, StandsStillWhileTheNightIsNotPlayed) {
    AtTheWindow();
    SetField("_isPlay", false);
    Remaining(10);
    Run(1);
    EXPECT_FLOAT_EQ(Clock().TimeRemaining(), 10);
}

// The last seconds of a night, frame by frame: when the clock ticked, and how the label looked.
TEST_F(Timer, TheLastTenSecondsGrowBeatAndTickOncePerSecondBesidesTheColour) {
    AtTheWindow();
    engine::AudioSource* clock = world->CreateObject("Clock")->AddComponent<engine::AudioSource>();
    AudioPooler& audio = *Entry().Refs.AudioPooler.Get();
    audio.AudioSourceClock = clock;
    // A tick of exactly three frames, so each one is seen to start and stop.
    audio.Tick = engine::Asset<engine::AudioClip>(
        std::make_shared<const engine::AudioClip>(
            std::vector<int16_t>(engine::AudioClip::kRate / 20 * engine::AudioClip::kChannels)),
        "tick");
    engine::Text& label = *Clock().Text.Get();
    engine::Rect& box = *label.GetComponent<engine::Rect>();
    const engine::Color authored = label.Tint;
    const engine::Vec3 size = box.Scale;

    Remaining(12.5);
    std::vector<std::string> tickedAt;
    bool wasPlaying = false;
    float smallestWarning = 1e9f, largestWarning = 0;
    while (Clock().TimeRemaining() > 0) {
        Frames(1);
        const bool playing = clock->IsPlaying();
        if (playing && !wasPlaying) tickedAt.push_back(Label());
        wasPlaying = playing;
        const bool warned = label.Tint == Clock().WarningColor;
        if (Label() == "00:11" || Label() == "00:12" || Label() == "00:13") {
            EXPECT_FALSE(warned) << Label();
            EXPECT_EQ(box.Scale, size) << Label();
        } else if (Label() != "00:00") {
            EXPECT_TRUE(warned) << Label();
            smallestWarning = std::min(smallestWarning, box.Scale.y / size.y);
            largestWarning = std::max(largestWarning, box.Scale.y / size.y);
        }
    }
    const std::vector<std::string> everySecond = {"00:10", "00:09", "00:08", "00:07", "00:06",
                                                  "00:05", "00:04", "00:03", "00:02", "00:01"};
    EXPECT_EQ(tickedAt, everySecond);
    EXPECT_GE(smallestWarning, Clock().WarningScale - 1e-3f) << "the size, not the colour alone, warns";
    EXPECT_GT(largestWarning, smallestWarning + 0.05f) << "each second beats";

    // The next night starts with the label as authored and no tick for its first second.
    Clock().Refresh();
    EXPECT_EQ(label.Tint, authored);
    EXPECT_EQ(box.Scale, size);
    SetField("_settings.SessionTime", 7.5);
    Clock().Refresh();
    Frames(5);
    EXPECT_FALSE(clock->IsPlaying()) << "a night that starts inside the warning ticked at once";
}

}  // namespace
