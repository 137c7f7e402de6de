/*
 * Plays short stretches of a night and checks what the three audio sources (speaker, steps and
 * effects) are doing at the end of each. A row of the main table holds a scenario as a lambda
 * together with the expected state of each source and, where it matters, the clip it carries. The
 * loop rebuilds the world before a row, runs the lambda and then compares, so rows don't depend on
 * their order. The last test brings in the same guest repeatedly to see that both default lines
 * turn up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/Guest/CharacterCFG.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

// What a source is doing, as a player would hear it.
enum class Heard { Nothing, Playing, Paused };

// `ClipOf` can name just the clips listed here. One that is missing from the list comes back as
// "another clip", so a new fixture sound that a test expects has to be added.
const char* const kClips[] = {"ann", "line", "default-a", "default-b", "step", "wrong", "truth", "click"};

class NightSounds : public NightPlay {
protected:
    AudioPooler& Audio() { return *Entry().Refs.AudioPooler.Get(); }
    engine::AudioSource& Speaker() { return *Audio().AudioSourceSpeaker.Get(); }
    engine::AudioSource& Steps() { return *Audio().AudioSourceSteper.Get(); }
    engine::AudioSource& Effects() { return *Audio().AudioSourceFun.Get(); }

    // Playing is asked first, and paused is told apart from silent after that. The difference
    // matters to the rows: a paused voice has been started and held, while `Nothing` means there
    // is no sound to resume.
    static Heard StateOf(const engine::AudioSource& source) {
        if (source.IsPlaying()) return Heard::Playing;
        return source.IsPaused() ? Heard::Paused : Heard::Nothing;
    }
    // The fixture's file name of the source's clip, "" for none.
    std::string ClipOf(const engine::AudioSource& source) {
        if (!source.Clip()) return "";
        for (const char* name : kClips) {
            auto clip = world->GetContent()->Load<engine::AudioClip>(std::string("Audio/") + name + ".wav");
            // The clip is recognised by loading each candidate from the same content and comparing
            // the assets, as the source is not asked for a file name.
            if (clip && *clip == source.Clip()) return name;
        }
        return "another clip";
    }
    void TapPause() {
        // The tap goes through the input system, so it fails here if the button doesn't take it,
        // for example because something covers it.
        ASSERT_NE(Tap(*Entry().Refs.PauseButton.Get()), nullptr);
        Frames(1);
    }
    // The guest at the window, then a character with one silent line walks in from the entrance.
    void SilentCharacterAfter(const std::string& guest) {
        StartNight();
        BringIn(guest);
        // One line with a text but an empty `Audios` list, so this character has nothing to play.
        const std::vector<CharacterCFG::Monologue> lines{
            {.Translations = {{.language = Language::English, .translation = "Hush."}}, .Audios = {}}};
        // Returns while the walk is just beginning; the caller runs `kWalk` to bring the character
        // to the window.
        Controller().StartCharacterFromExit({}, lines, nullptr, nullptr);
    }
};

// The lambdas stop at chosen moments. `Run(0.5)` is 30 frames and ends halfway through a walk of 1
// s, while `Run(kWalk)` is 63 frames and ends just after the arrival.
TEST_F(NightSounds, WalksStepsAndVoicesFollowTheNight) {
    struct Row {
        const char* what;
        std::function<void()> play;
        Heard speaker;
        std::set<std::string> speakerClips;  // any of these; empty: not checked
        Heard steps;
        Heard effects;
        std::string effectsClip;  // "": not checked
    };
    const Row rows[] = {
        {"a guest on the way to the window: steps, and the voice before it paused",
         [this] {
             StartNight();
             Controller().InsertGuests(std::vector{Guest("ann")});
             Run(0.5);
         },
         Heard::Paused,
         {},
         Heard::Playing,
         Heard::Nothing,
         ""},
        {"a guest at the window speaks its own clip; the steps stop",
         [this] {
             StartNight();
             BringIn("ann");
         },
         Heard::Playing,
         {"ann"},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"a guest without a clip speaks one of the default lines",
         [this] {
             StartNight();
             BringIn("ben");
         },
         Heard::Playing,
         {"default-a", "default-b"},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"a guest leaving: the steps play again, the voice is paused",
         [this] {
             StartNight();
             BringIn("ann");
             // `Decide` would also run the walk to its end, so the verdict is called directly to
             // catch the guest on the way out.
             Controller().GoToParty();
             Run(0.5);
         },
         Heard::Paused,
         {"ann"},
         Heard::Playing,
         Heard::Nothing,
         ""},
        {"the night's character walking in: steps only",
         [this] {
             Load();
             Controller().NextDay();
             Run(0.5);
         },
         Heard::Nothing,
         {},
         Heard::Playing,
         Heard::Nothing,
         ""},
        {"the night's character at the window speaks its line's clip",
         [this] {
             Load();
             Controller().NextDay();
             Run(kWalk);
         },
         Heard::Playing,
         {"line"},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"a character line without a clip leaves the paused guest's voice as it was",
         [this] {
             SilentCharacterAfter("ann");
             Run(kWalk);
         },
         Heard::Paused,
         {"ann"},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"a character walking back: steps",
         [this] {
             Load();
             Controller().NextDay();
             Run(kWalk);
             Controller().NextMonologue();  // the line in full
             Controller().NextMonologue();  // and dismissed
             Run(0.5);
         },
         Heard::Playing,
         {"line"},
         Heard::Playing,
         Heard::Nothing,
         ""},
        {"a guest sent back by a character comes to the window again, speaks and stops its steps",
         [this] {
             SilentCharacterAfter("ann");
             Run(kWalk);
             DismissCharacter();
             // `DismissCharacter` has already waited for the character's walk back; this second
             // wait covers the guest's return to the window.
             Run(kWalk);
         },
         Heard::Playing,
         {"ann"},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"the pause menu pauses a guest's voice",
         [this] {
             StartNight();
             BringIn("ann");
             TapPause();
         },
         Heard::Paused,
         {"ann"},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"the pause menu pauses the steps",
         [this] {
             StartNight();
             Controller().InsertGuests(std::vector{Guest("ann")});
             Run(0.5);
             TapPause();
         },
         Heard::Paused,
         {},
         Heard::Paused,
         Heard::Nothing,
         ""},
        {"a night completed while its character speaks: voice paused, the success clip",
         [this] {
             Load();
             Controller().NextDay();
             Run(kWalk);
             // Ends the night at once, without waiting for the session time, so the character is
             // still speaking.
             Controller().TimeIsOver();
             Frames(1);
         },
         Heard::Paused,
         {"line"},
         Heard::Paused,
         Heard::Playing,
         "truth"},
        {"a night completed while its character walks: steps paused",
         [this] {
             Load();
             Controller().NextDay();
             Run(0.5);
             Controller().TimeIsOver();
             Frames(1);
         },
         Heard::Nothing,
         {},
         Heard::Paused,
         Heard::Playing,
         "truth"},
        {"a false guest let in: the game-over panel plays the failure clip",
         [this] {
             StartNight();
             BringIn("mole");
             Decide(true);
         },
         Heard::Paused,
         {"default-a", "default-b"},
         Heard::Paused,
         Heard::Playing,
         "wrong"},
        {"the last night completed: the win panel plays the success clip",
         [this] {
             Load();
             // Nights count from zero here, so 2 is the last of the fixture's three.
             SetField("_currentNight", 2);
             SetMoney(100);  // enough for the bullies
             Controller().TimeIsOver();
             Frames(1);
         },
         Heard::Nothing,
         {},
         Heard::Nothing,
         Heard::Playing,
         "truth"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // gtest has already called `SetUp` once for the test, so that world is taken down before a
        // new one is made. The last row's world is left for gtest's own `TearDown`.
        TearDown();
        SetUp();
        // The settings belong to the fixture object and outlive the world, so rebuilding the world
        // alone would carry saved progress into the next row. It must be stored before the lambda
        // calls `Load`.
        Store(Progress{});  // each row from a fresh run, whatever the row before it saved
        row.play();
        // An ASSERT inside a helper or lambda leaves just that function, so the test has to ask
        // whether one failed before it goes on.
        if (HasFatalFailure()) return;
        EXPECT_EQ(StateOf(Speaker()), row.speaker);
        if (!row.speakerClips.empty()) {
            EXPECT_TRUE(row.speakerClips.contains(ClipOf(Speaker()))) << "speaker: " << ClipOf(Speaker());
        }
        EXPECT_EQ(StateOf(Steps()), row.steps);
        // The steps source is expected to carry its clip in every row, even in those where no
        // steps are heard.
        EXPECT_EQ(ClipOf(Steps()), "step");
        EXPECT_EQ(StateOf(Effects()), row.effects);
        if (!row.effectsClip.empty()) {
            EXPECT_EQ(ClipOf(Effects()), row.effectsClip);
        }
    }
}

// Ben has no clip of his own, so each visit draws a default line, and twelve visits give both a
// good chance to come up. Comparing whole sets fails on a missing line as well as on an unexpected
// clip.
TEST_F(NightSounds, GuestsWithoutAClipDrawEveryDefaultLine) {
    StartNight();
    std::set<std::string> heard;
    for (int visit = 0; visit < 12; ++visit) {
        BringIn("ben");
        // A paused source keeps its clip, so the clip counts as heard only if the source is
        // playing.
        ASSERT_TRUE(Speaker().IsPlaying());
        heard.insert(ClipOf(Speaker()));
    }
    EXPECT_EQ(heard, (std::set<std::string>{"default-a", "default-b"}));
}

}  // namespace
