#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/GamePlay/Guest/CharacterCFG.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

// The fixture's numbers: the walk in takes 1 s, a line types over 2.5 s and stays 1 s.
// Long enough that a few letters show within a third of a second of typing.
constexpr const char* kFirst = "Alpha is the first line.";
constexpr const char* kLast = "Bravo is the last line.";
constexpr const char* kGuest = "Hello, I am Ann.";

enum class Event {
    Wait,            // `seconds` of game time
    TapWalkingIn,    // a tap on the character panel before the character has arrived
    TapTyping,       // a tap while a line is still being typed
    TapTyped,        // a tap while a line stands typed in full
    TapOtherText,    // a tap while a guest's words, no character line, are being typed
    TapAfterLeaving  // a tap once the character has left, while a guest's words are typed
};

struct Step {
    Event event;
    double seconds;
    // Then: the line on the subtitles ("" for none), typed in full or still typing, whether the
    // character has left the window, and how often its lines have ended.
    const char* shown;
    bool complete;
    bool leaving;
    int ended;
};

struct Row {
    const char* what;
    std::vector<Step> steps;
};

// The scene loads with the shop open, so no guest comes; the character is started directly
// with two lines and counts its end of lines.
class LineAdvance : public NightPlay {
protected:
    Subtitles& Line() { return *Entry().Refs.Subtitles.Get(); }
    std::string Shown() { return Line().Text->VisibleValue(); }

    void Start() {
        Load();
        auto line = [](const char* text) {
            return CharacterCFG::Monologue{
                .Translations = {{.language = Language::English, .translation = text}}, .Audios = {}};
        };
        Controller().StartCharacterFromExit(
            {}, {line(kFirst), line(kLast)}, [this] { ++ended; }, nullptr);
    }
    // Checks that the tap comes at the moment the row says, then taps.
    void Tap(Event event) {
        switch (event) {
            case Event::TapWalkingIn:
                ASSERT_TRUE(Flag("_isBoy"));
                ASSERT_EQ(Field("_monologueIndex"), 0) << "nothing spoken yet";
                break;
            case Event::TapTyping:
            case Event::TapOtherText:
                ASSERT_FALSE(Line().IsFinished()) << "still typing";
                break;
            case Event::TapTyped:
                ASSERT_TRUE(Line().IsFinished()) << "typed in full";
                ASSERT_FALSE(Shown().empty());
                break;
            case Event::TapAfterLeaving:
                ASSERT_FALSE(Flag("_isBoy"));
                break;
            case Event::Wait:
                break;
        }
        Controller().NextMonologue();
    }

    int ended = 0;
};

TEST_F(LineAdvance, TimeAndTapsMoveTheLinesOn) {
    const Row rows[] = {
        {"without taps each line stays its pause; the character leaves a pause after the last",
         {{Event::Wait, 1.3, kFirst, false, false, 0},
          {Event::Wait, 2.5, kFirst, true, false, 0},
          {Event::Wait, 1.0, kLast, false, false, 0},
          {Event::Wait, 2.5, kLast, true, false, 0},
          {Event::Wait, 1.0, "", true, true, 1}}},
        {"a tap while a line that is not the last types shows it whole; the next follows a pause later",
         {{Event::Wait, 1.3, kFirst, false, false, 0},
          {Event::TapTyping, 0, kFirst, true, false, 0},
          {Event::Wait, 0.8, kFirst, true, false, 0},
          {Event::Wait, 0.5, kLast, false, false, 0}}},
        {"... or at the next tap",
         {{Event::Wait, 1.3, kFirst, false, false, 0},
          {Event::TapTyping, 0, kFirst, true, false, 0},
          {Event::TapTyped, 0, "", false, false, 0},
          {Event::Wait, 0.3, kLast, false, false, 0}}},
        {"a tap while the last line types shows it whole; the character stays until the next tap",
         {{Event::Wait, 1.3, kFirst, false, false, 0},
          {Event::Wait, 2.5, kFirst, true, false, 0},
          {Event::Wait, 1.3, kLast, false, false, 0},
          {Event::TapTyping, 0, kLast, true, false, 0},
          {Event::Wait, 5, kLast, true, false, 0},
          {Event::TapTyped, 0, "", true, true, 1}}},
        {"a tap after a line is typed, before its pause ends, speaks the next at once",
         {{Event::Wait, 1.3, kFirst, false, false, 0},
          {Event::Wait, 2.5, kFirst, true, false, 0},
          {Event::TapTyped, 0, "", false, false, 0},
          {Event::Wait, 0.3, kLast, false, false, 0}}},
        {"a tap during the walk in starts the first line; the arrival does not start it again",
         {{Event::Wait, 0.5, "", true, false, 0},
          {Event::TapWalkingIn, 0, "", false, false, 0},
          {Event::Wait, 2.7, kFirst, true, false, 0},  // typed from the tap, not from the arrival
          {Event::Wait, 1.1, kLast, false, false, 0}}},
        {"a tap before the first line, while other words type, starts the lines",
         {{Event::Wait, 0.5, "", true, false, 0},
          {Event::TapOtherText, 0, "", false, false, 0},
          {Event::Wait, 0.3, kFirst, false, false, 0}}},
        {"taps after the character left do nothing",
         {{Event::Wait, 1.3, kFirst, false, false, 0},
          {Event::TapTyping, 0, kFirst, true, false, 0},
          {Event::TapTyped, 0, "", false, false, 0},
          {Event::TapTyping, 0, kLast, true, false, 0},
          {Event::TapTyped, 0, "", true, true, 1},
          {Event::TapAfterLeaving, 0, kGuest, false, true, 1},
          {Event::Wait, 0.3, kGuest, false, true, 1},
          {Event::Wait, 3, kGuest, true, true, 1},
          {Event::TapAfterLeaving, 0, kGuest, false, true, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        ended = 0;
        Start();
        for (size_t i = 0; i < row.steps.size(); ++i) {
            const Step& step = row.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            if (step.event == Event::Wait) {
                Run(step.seconds);
            } else {
                if (step.event == Event::TapOtherText || step.event == Event::TapAfterLeaving)
                    Line().SetText(kGuest);
                Tap(step.event);
            }
            if (HasFatalFailure()) return;
            const std::string shown = Shown();
            if (step.complete) {
                EXPECT_EQ(shown, step.shown);
            } else {
                // Part way through typing: what is on screen so far begins the expected line.
                EXPECT_EQ(std::string(step.shown).rfind(shown, 0), 0u) << "shown: " << shown;
                if (step.event == Event::Wait) {
                    EXPECT_FALSE(shown.empty()) << "the line is under way";
                }
            }
            EXPECT_EQ(Line().IsFinished(), step.complete);
            EXPECT_EQ(!Flag("_isBoy"), step.leaving);
            EXPECT_EQ(ended, step.ended);
        }
    }
}

}  // namespace
