/*
 * Drives an AudioPooler through game frames and checks the playing state, clip and volume of its
 * audio sources, using silent clips of known length. The fixture builds the player and its sources
 * before the first frame and points the game's references at it, so button taps and verdicts sound
 * on the sources the checks read. The phone cases follow a toggle: PlayRandomTrek starts a track
 * and marks the phone as playing, a second call stops it, and a delayed reset clears the mark
 * after the track and a pause. The remaining cases cover the sound switch, which clip goes to
 * which source, and empty clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/Initer.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

using Clip = engine::Asset<engine::AudioClip>;
using Source = engine::AudioSource;

// Silence of an exact length: the silent backend keeps the same lengths and playing states.
Clip Silence(double seconds, const std::string& name) {
    // Rounds to whole frames before multiplying by the channel count, so a length such as 0.1 s,
    // which has no exact binary form, neither loses a frame nor ends partway through one.
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * engine::AudioClip::kRate)) *
                                 engine::AudioClip::kChannels);
    return Clip(std::make_shared<const engine::AudioClip>(std::move(samples)), name);
}

constexpr float kPhoneVolume = 0.25f;
constexpr float kStepVolume = 0.75f;
constexpr float kPhoneDelay = 0.5f;
// Differs from the volumes the checks expect (0, 0.25, 0.75 and 1), so a source the player never
// set cannot pass by chance.
constexpr float kUntouched = 0.42f;  // what every source holds before the player sets it

// The night fixture with a sound player of the test's own added before the first frame (the
// fixture's player switched off): five sources on their own object (so switching the player off
// leaves them alone), two phone tracks of 1 and 1.5 s and effects long enough to be still
// sounding when the next one cuts them off.
class Sounds : public NightPlay {
protected:
    void SetUp() override {
        NightPlay::SetUp();
        Load(/*firstFrame=*/false);
        // The fixture's own player stays silent: these tests set every field themselves.
        world->FindObject("/Audio")->SetActive(false);
        engine::Object* speakers = world->CreateObject("Speakers");
        // Takes the addresses of the fixture's own pointers, so the loop fills in the fields the
        // tests use.
        for (Source** s : {&phone, &speaker, &steps, &buttons, &fun}) {
            *s = speakers->AddComponent<Source>();
            (*s)->SetVolume(kUntouched);
        }
        // The object and component names are also spelled out in the path PhoneMarkedPlaying
        // reads; change them together.
        pooler = world->CreateObject("TestAudio")->AddComponent<AudioPooler>();
        pooler->AudioClipsPhone = {Silence(1, "track1"), Silence(1.5, "track2")};
        pooler->AudioSourcePhone = phone;
        pooler->PhoneVolume = kPhoneVolume;
        pooler->StepVolume = kStepVolume;
        pooler->AudioClipsPhoneDelay = kPhoneDelay;
        pooler->AudioSourceSpeaker = speaker;
        pooler->Step = Silence(0.5, "step");
        pooler->AudioSourceSteper = steps;
        pooler->Click = Silence(0.1, "click");
        pooler->AudioSourceButton = buttons;
        pooler->Scanner = Silence(3, "scanner");
        pooler->Bobblehead = Silence(3, "bobblehead");
        pooler->Treat = Silence(3, "treat");
        pooler->WrongClip = Silence(3, "wrong");
        pooler->TruthClip = Silence(3, "truth");
        pooler->AudioSourceFun = fun;
        // Game code that looks the player up through Refs now gets this one; the button and
        // verdict tests depend on it.
        Entry().Refs.AudioPooler = pooler;
        Frames(1);
    }
    bool PhoneMarkedPlaying() { return Get("/TestAudio:AudioPooler._isPlayingPhone").get<bool>(); }
    // Whether the phone sounds in any frame of the next `seconds`.
    bool PhoneSoundsWithin(double seconds) {
        bool sounded = false;
        // Adding 0.5 before the cast rounds to the nearest frame: at a step of 1/60 s, 3 s makes
        // 180 frames even if the division yields 179.9999.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
            Frames(1);
            // Runs on after a sound is heard, so callers can count on the whole time having
            // passed.
            sounded = sounded || phone->IsPlaying();
        }
        return sounded;
    }
    Initer& Bootstrap() { return *Initer::Instance.Get(); }
    // The source sounds `clip` now.
    void ExpectSounding(const Source& source, const Clip& clip, const char* what) {
        // The scanner, treat and verdict clips are all 3 s of silence, so the path is what tells
        // them apart.
        EXPECT_TRUE(source.IsPlaying()) << what;
        EXPECT_EQ(source.Clip().Path(), clip.Path()) << what;
    }

    // Borrowed pointers: the world's objects hold these components, so they must not be used once
    // their objects are gone.
    AudioPooler* pooler = nullptr;
    Source* phone = nullptr;
    Source* speaker = nullptr;
    Source* steps = nullptr;
    Source* buttons = nullptr;
    Source* fun = nullptr;
};

TEST_F(Sounds, VolumesFollowTheSoundSwitchAndNothingStops) {
    struct Row {
        const char* name;
        Source* source;
        float on;
    } rows[] = {
        {"phone", phone, kPhoneVolume}, {"speaker", speaker, 1}, {"steps", steps, kStepVolume},
        {"buttons", buttons, 1},        {"effects", fun, 1},
    };
    // Switched on, a source holds its row's volume; switched off, all five must be at 0.
    auto expectVolumes = [&](bool on, const char* when) {
        for (const Row& r : rows)
            EXPECT_FLOAT_EQ(r.source->Volume(), on ? r.on : 0.f) << r.name << ", " << when;
    };
    ASSERT_TRUE(Bootstrap().IsSound());
    expectVolumes(true, "set before the first frame");

    pooler->PlayRandomTrek();
    pooler->StartStep();
    Frames(1);
    ASSERT_TRUE(phone->IsPlaying());
    // No frame runs between the switch and the volume check, so the new volumes must be set within
    // the call itself.
    Bootstrap().ChangeIsSound();
    ASSERT_FALSE(Bootstrap().IsSound());
    expectVolumes(false, "switched off");
    EXPECT_TRUE(phone->IsPlaying()) << "the track plays on, unheard";
    EXPECT_TRUE(steps->IsPlaying());

    Bootstrap().ChangeIsSound();
    expectVolumes(true, "switched on again");
    EXPECT_TRUE(phone->IsPlaying());
}

TEST_F(Sounds, OneTrackThenThePhoneIsIdleRightAfterThePause) {
    pooler->PlayRandomTrek();
    ASSERT_TRUE(phone->IsPlaying());
    ASSERT_TRUE(PhoneMarkedPlaying());
    // The track is drawn at random, so the expected time comes from the one chosen: 1 + 0.5 = 1.5
    // s for track1, 1.5 + 0.5 = 2 s for track2.
    const Clip track = phone->Clip();
    ASSERT_TRUE(track == pooler->AudioClipsPhone[0] || track == pooler->AudioClipsPhone[1]) << track.Path();
    const double idleAt = track->Length() + kPhoneDelay;

    int frames = 0;
    // The frame cap ends the loop if the mark never clears.
    while (PhoneMarkedPlaying() && frames < 600) {
        Frames(1);
        ++frames;
    }
    // The mark is only looked at between frames, so it may be seen cleared up to one step off; the
    // tiny extra absorbs floating-point error.
    EXPECT_NEAR(frames * kStep, idleAt, kStep + 1e-6) << track.Path();
    EXPECT_FALSE(phone->IsPlaying()) << "the track ended before the pause did";

    EXPECT_FALSE(PhoneSoundsWithin(3)) << "no second track follows";
    EXPECT_FALSE(PhoneMarkedPlaying());
}

TEST_F(Sounds, ASecondCallStopsTheTrackAtOnceAndForGood) {
    pooler->PlayRandomTrek();
    Frames(3);
    ASSERT_TRUE(phone->IsPlaying());
    // Checked without a frame in between: the stop and the cleared mark must both come from the
    // call, not from a later update.
    pooler->PlayRandomTrek();
    EXPECT_FALSE(phone->IsPlaying());
    EXPECT_FALSE(PhoneMarkedPlaying());
    EXPECT_FALSE(PhoneSoundsWithin(3)) << "the cancelled reset never comes to start a track";

    pooler->PlayRandomTrek();
    EXPECT_TRUE(phone->IsPlaying()) << "idle again: the next call plays";
}

TEST_F(Sounds, ReactivatedWithAutoStartStopsTheTrackItLeftMarkedPlaying) {
    pooler->PlayRandomTrek();
    // Well inside the shorter track of 1 s, so the phone is still sounding when the player is
    // switched off.
    Run(0.2);
    pooler->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(phone->IsPlaying()) << "switching the player off leaves the phone alone";
    // Outlasts the longest track and pause, 2 s together, so a reset still pending would have
    // cleared the mark by now.
    Run(3);
    EXPECT_TRUE(PhoneMarkedPlaying()) << "the reset was cancelled, so the mark outlives the track";

    // Has to be set before enabling, since it is the activation that makes the call.
    pooler->IsAutoMusicStart = true;
    pooler->SetEnabled(true);
    EXPECT_FALSE(PhoneMarkedPlaying()) << "the activation's call stops instead of playing";
    EXPECT_FALSE(PhoneSoundsWithin(3));
    pooler->PlayRandomTrek();
    EXPECT_TRUE(phone->IsPlaying()) << "idle again: the next call plays";
}

TEST_F(Sounds, NoTracksLeaveThePhoneIdleAndQuiet) {
    pooler->AudioClipsPhone.clear();
    // Empties the log, so the final check sees only what the calls below write.
    log.Take();
    pooler->PlayRandomTrek();
    EXPECT_FALSE(phone->IsPlaying());
    EXPECT_FALSE(PhoneMarkedPlaying());
    Run(2);
    pooler->PlayRandomTrek();
    EXPECT_FALSE(PhoneMarkedPlaying()) << "each call tries again from idle";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(Sounds, TheResetWaitsWhileTimeIsStopped) {
    pooler->PlayRandomTrek();
    const double idleAt = phone->Clip()->Length() + kPhoneDelay;
    engine::Time::SetScale(0);
    Run(idleAt + 1);
    EXPECT_FALSE(phone->IsPlaying()) << "the track itself runs on real time";
    EXPECT_TRUE(PhoneMarkedPlaying()) << "but the phone counts as playing through the pause";

    // The scale is static and outlives this test's objects; the checks above are EXPECTs, so a
    // failed one still lets this line restore it.
    engine::Time::SetScale(1);
    // Brackets the reset within 0.1 s on either side: for track1, still marked after 1.4 s of
    // running time and idle after 1.6 s.
    Run(idleAt - 0.1);
    EXPECT_TRUE(PhoneMarkedPlaying());
    Run(0.2);
    EXPECT_FALSE(PhoneMarkedPlaying());
}

TEST_F(Sounds, AVerdictCutsOffTheTreatSound) {
    // Both guests are turned away, so the sound depends on whether the decision was right, not on
    // the decision: the mole gives TruthClip, ann gives WrongClip.
    struct Row {
        const char* guest;
        bool letIn;
        Clip AudioPooler::*sound;
    } rows[] = {
        {"mole", false, &AudioPooler::TruthClip},
        {"ann", false, &AudioPooler::WrongClip},  // a guest on the list turned away
    };
    Controller().NextDay();  // not StartNight: loading the scene again would drop the player
    Run(kWalk);
    DismissCharacter();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.guest);
        BringIn(r.guest);
        Treats(TreatType::Candy).Button->Click();
        // Shows that the treat is on the effects source first; otherwise the verdict check would
        // say nothing about cutting it off.
        ExpectSounding(*fun, pooler->Treat, "the treat");
        Decide(r.letIn);
        ExpectSounding(*fun, pooler->*r.sound, "the verdict");
    }
}

TEST_F(Sounds, ButtonsPlayTheirOwnSoundOnTheirOwnSource) {
    struct Row {
        const char* name;
        engine::Button* button;
        Source* source;
        Clip sound;
        // The source that must stay silent, which catches a tap that also plays the other kind of
        // sound.
        Source* quiet;
    } rows[] = {
        {"small passport", Entry().Refs.PasportViewButton->Button.Get(), fun, pooler->Treat, buttons},
        {"large passport", Entry().Refs.PasportView->Button.Get(), fun, pooler->Treat, buttons},
        {"let in", Entry().Refs.EntryButton.Get(), buttons, pooler->Click, fun},
        {"turn away", Entry().Refs.EndButton.Get(), buttons, pooler->Click, fun},
        {"scanner", Entry().Refs.Scanner->Button.Get(), fun, pooler->Scanner, buttons},
        {"scan", Entry().Refs.Scanner->ScanButton.Get(), fun, pooler->Scanner, buttons},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.button, nullptr);
        // Effects last 3 s, so without these stops the treat from a passport row would still sound
        // when "let in" expects the effects source to be quiet.
        fun->Stop();
        buttons->Stop();
        r.button->Click();
        ExpectSounding(*r.source, r.sound, r.name);
        EXPECT_FALSE(r.quiet->IsPlaying()) << "one sound per tap";
    }
}

TEST_F(Sounds, AnEmptyClipIsSilenceAndNoError) {
    struct Row {
        const char* name;
        Clip AudioPooler::*clip;
        // Lambdas without captures convert to plain function pointers, so the player is passed in
        // as an argument.
        void (*play)(AudioPooler&);
        Source* source;
    } rows[] = {
        {"treat", &AudioPooler::Treat, [](AudioPooler& p) { p.TreatPlay(); }, fun},
        {"wrong", &AudioPooler::WrongClip, [](AudioPooler& p) { p.WrongPlay(); }, fun},
    };
    log.Take();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts a real effect on the shared source first, so the silence checked below has to
        // come from the empty clip's call.
        pooler->TruthPlay();
        ASSERT_TRUE(r.source->IsPlaying());
        pooler->*r.clip = {};
        r.play(*pooler);
        EXPECT_FALSE(r.source->IsPlaying()) << "the earlier effect is cut off by silence";
    }
    // The voice is put on the source directly, which leaves Speak with the empty clip as the only
    // player call here that can stop it.
    speaker->SetClip(Silence(2, "voice"));
    speaker->Play();
    pooler->Speak({});
    EXPECT_FALSE(speaker->IsPlaying());
    // Gives errors raised in a later update time to reach the log.
    Frames(2);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
