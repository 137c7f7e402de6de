/*
 * Plays generated clips through audio sources against a silent backend, and checks the source's
 * own clock together with the voices it holds on that backend. The fixture installs the backend as
 * the audio output, MakeSource puts a source with a clip on a new object, and Run or
 * FramesUntilStopped moves the world on in steps of 1/60 s. The expected frame counts follow from
 * the clip length, so a change of step or length changes them too.
 */
#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/SilentAudioBackend.h"
#include "Engine/Core/Core.h"

namespace {

// At this step 0.5 s is 30 frames and 0.1 s is 6, which the counts below rely on.
constexpr double kStep = 1.0 / 60.0;

// The factor 2 gives two samples for each tick of kRate. The samples are a constant 100, since the
// tests look at timing and voice state and not at sound. The path is what the `clip` property
// prints in the last test.
engine::Asset<engine::AudioClip> ClipOf(double seconds) {
    auto clip = std::make_shared<engine::AudioClip>(
        std::vector<int16_t>(static_cast<size_t>(seconds * engine::AudioClip::kRate) * 2, 100));
    return {clip, "Audio/test.wav"};
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { engine::AudioOutput::Use(&silent); }
    // Runs before the members are destroyed, so the output stops pointing at `silent` first; then
    // the world goes, and the backend last.
    ~AudioSourceTest() override { engine::AudioOutput::Use(nullptr); }

    engine::AudioSource* MakeSource(double seconds, const char* name = "Speaker") {
        auto* s = world.CreateObject(name)->AddComponent<engine::AudioSource>();
        s->SetClip(ClipOf(seconds));
        return s;
    }
    // Frames until the source stops by itself (capped).
    int FramesUntilStopped(engine::AudioSource* s, int cap = 1000) {
        // Counts from 1, so the result includes the frame in which the source stopped. The -1 for
        // a source that never stops matches no expected count.
        for (int n = 1; n <= cap; ++n) {
            // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns
            // void.
            EXPECT_TRUE(world.Frame(kStep));
            if (!s->IsPlaying()) return n;
        }
        return -1;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(world.Frame(kStep));
    }

    engine::SilentAudioBackend silent;
    engine::World world;
};

TEST_F(AudioSourceTest, StopsByItselfAfterItsLengthOnUnscaledTime) {
    struct Row {
        const char* what;
        double seconds;
        float timeScale;
        int frames;
    };
    // At 60 frames a second 0.51 s is 30.6 frames, so the source is still playing after frame 30
    // and stops in frame 31.
    const Row rows[] = {
        {"half a second", 0.5, 1, 30},
        {"the time scale does not slow it", 0.5, 0.25f, 30},
        {"nor does a frozen game stop it", 0.5, 0, 30},
        {"a length between frames ends on the frame after", 0.51, 1, 31},
    };
    for (const Row& r : rows) {
        world.Time().scale = r.timeScale;
        // The rows share one world, so the check for no voices also needs the sources of earlier
        // rows to have ended.
        auto* s = MakeSource(r.seconds);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(FramesUntilStopped(s), r.frames) << r.what;
        EXPECT_EQ(s->PlaybackTime(), 0) << r.what;
        EXPECT_TRUE(silent.Voices().empty()) << r.what << ": the voice must end with the clock";
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    auto* s = MakeSource(0.5);
    s->Play();
    Run(10);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    ASSERT_EQ(silent.Voices().size(), 1u);
    EXPECT_TRUE(silent.Voices().begin()->second.paused);
    double held = s->PlaybackTime();
    EXPECT_NEAR(held, 10 * kStep, 1e-6);
    // 100 frames are far more than the 20 left in the clip, so a clock that ran on during the
    // pause would have ended it.
    Run(100);
    EXPECT_EQ(s->PlaybackTime(), held);
    s->UnPause();
    EXPECT_FALSE(silent.Voices().begin()->second.paused);
    EXPECT_EQ(FramesUntilStopped(s), 20);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
    auto* s = MakeSource(0.5);
    s->Play();
    Run(20);
    s->Play();
    EXPECT_EQ(s->PlaybackTime(), 0);
    EXPECT_EQ(silent.Voices().size(), 1u) << "a restart replaces the voice";
    EXPECT_EQ(FramesUntilStopped(s), 30);
    s->Play();
    Run(5);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(s->PlaybackTime(), 0);
    s->UnPause();
    EXPECT_FALSE(s->IsPlaying()) << "a stopped source does not un-pause";
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
    auto* s = MakeSource(0.5);
    s->SetLoop(true);
    s->Play();
    Run(45);
    EXPECT_TRUE(s->IsPlaying());
    // 45 frames are 0.75 s, which is one full pass of 0.5 s and 0.25 s of the next. The 15 frames
    // expected further down are the rest of that pass.
    EXPECT_NEAR(s->PlaybackTime(), 0.25, 1e-5);
    ASSERT_EQ(silent.Voices().size(), 1u);
    EXPECT_TRUE(silent.Voices().begin()->second.loop);
    // Switched off mid-pass: it ends at the end of that pass.
    s->SetLoop(false);
    EXPECT_EQ(FramesUntilStopped(s), 15);
}

TEST_F(AudioSourceTest, LoopSwitchedOnWhilePlayingOnceGetsALoopingVoice) {
    auto* s = MakeSource(0.5);
    s->Play();
    s->SetLoop(true);
    // One frame past the 30 of a single pass, so the source must have gone on into a second one.
    Run(31);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(silent.Voices().size(), 1u);
    EXPECT_TRUE(silent.Voices().begin()->second.loop);
}

TEST_F(AudioSourceTest, VolumeZeroIsSilenceNotAStop) {
    auto* s = MakeSource(0.5);
    s->Play();
    Run(3);
    s->SetVolume(0);
    Run(3);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(silent.Voices().size(), 1u);
    EXPECT_EQ(silent.Voices().begin()->second.volume, 0);
    s->SetVolume(7);
    EXPECT_EQ(s->Volume(), 1) << "volume is clamped to 0..1";
    // Six frames have been played, so 24 of the 30 are left: the silent stretch counted as playing
    // time.
    EXPECT_EQ(FramesUntilStopped(s), 24);
}

TEST_F(AudioSourceTest, ManySourcesPlayAtOnce) {
    std::vector<engine::AudioSource*> sources;
    // Lengths run from 0.1 s to 0.49 s. After 6 frames the first has ended and the last has not;
    // after 66 frames, or 1.1 s, none is left.
    for (int i = 0; i < 40; ++i)
        sources.push_back(MakeSource(0.1 + 0.01 * i, "Fx"));
    for (auto* s : sources)
        s->Play();
    EXPECT_EQ(silent.Voices().size(), 40u);
    Run(6);
    // 0.1 s clips have ended; the longer ones still sound.
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[39]->IsPlaying());
    Run(60);
    EXPECT_TRUE(silent.Voices().empty());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
    auto* empty = world.CreateObject("Empty")->AddComponent<engine::AudioSource>();
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());

    auto* s = MakeSource(0.5);
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    s->SetEnabled(true);
    s->Play();
    Run(2);
    s->GetObject().SetActive(false);
    EXPECT_FALSE(s->IsPlaying()) << "switching the object off stops the sound";
    EXPECT_TRUE(silent.Voices().empty());
}

TEST_F(AudioSourceTest, ConsolePropertiesReachTheSource) {
    auto* s = MakeSource(0.5);
    const auto& info = engine::TypeOf<engine::AudioSource>();
    engine::ReadContext ctx;
    ASSERT_TRUE(info.FindField("playing")->Set(s, true, ctx));
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_TRUE(info.FindField("volume")->Set(s, 0.25, ctx));
    Run(1);
    // 0.25 is exact in binary, so the float can be compared without a tolerance.
    EXPECT_EQ(silent.Voices().begin()->second.volume, 0.25f) << "a volume set from outside reaches the voice";
    EXPECT_EQ(info.FindField("clip")->Get(s).dump(), "\"asset:Audio/test.wav\"");
    EXPECT_EQ(info.FindField("playing")->Get(s).dump(), "true");
    ASSERT_TRUE(info.FindField("playing")->Set(s, false, ctx));
    EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
