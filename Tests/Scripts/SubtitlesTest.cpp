/*
 * Checks when a subtitle line types out, when it counts as finished and which of its call-backs
 * still run. Each test loads a fresh scene, calls SetText, Set or Refresh on the subtitles and
 * then steps frames up to a chosen second. Recorder's call-backs append a name and a time to a
 * shared list, which is compared with the times worked out from the typing time and the pause.
 * Time is counted in frames stepped through Until, so that is the way to advance it here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Tween/RichText.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Tests/Scripts/NightScene.h"

namespace {

// The fixture's numbers: lines type over 2.5 s, monologues pause MonologueDelay = 1 s.
constexpr double kType = 2.5;
constexpr double kPause = 1;
constexpr const char* kLine = "Hello, I am <b>Ann</b>.";

// The scene is loaded with the shop open, so nothing else speaks; the subtitles are driven
// directly and their call-backs record when they ran.
class SubtitlesTest : public NightScene {
protected:
    void SetUp() override {
        NightScene::SetUp();
        // Restarts the clock with the scene; the orderings test calls SetUp again for each case
        // and gives its times from that load.
        _frames = 0;
        Load();
    }
    // Looked up on each call, so it stays right after the scene is loaded anew.
    Subtitles& Line() { return *Entry().Refs.Subtitles.Get(); }
    std::string Shown() { return Line().Text->VisibleValue(); }
    float Backdrop() { return Line().BG->Tint.a; }
    double Now() { return static_cast<double>(_frames) * kStep; }
    // Takes an absolute time since the load, not a duration; a time already reached runs no
    // frames. The small margin keeps rounding in Now() from adding a frame.
    void Until(double seconds) {
        while (Now() < seconds - 1e-9) {
            Frames(1);
            // Counted after the frame has run, so a call-back inside it records the time at which
            // the frame began.
            ++_frames;
        }
    }
    // The time is read when the call-back runs. Only the pointer to the name is kept, so the name
    // must outlive it, as a string literal does.
    engine::Callback Recorder(const char* name) {
        return [this, name] { calls.push_back({name, Now()}); };
    }

    struct Call {
        std::string name;
        double at;
    };
    std::vector<Call> calls;

private:
    long _frames = 0;
};

TEST_F(SubtitlesTest, TypedLineIsUnfinishedUntilItsLastLetter) {
    // Leftover text, so that the empty result below shows SetText hid it.
    Line().Text->Value = "old line";
    Line().SetText(kLine);
    EXPECT_FALSE(Line().IsFinished());
    EXPECT_EQ(Shown(), "");
    EXPECT_FLOAT_EQ(Backdrop(), 0) << "no empty box before the first letter";

    size_t letters = 0;
    while (Now() < kType - 2 * kStep) {
        Until(Now() + 0.25);
        const size_t now = engine::RichTextLetterCount(Shown());
        EXPECT_GE(now, letters) << "at " << Now();
        letters = now;
        // Searching backwards from position 0 can match only there, which makes this a test for a
        // prefix. An empty text would pass too, hence the check on the letter count after the
        // loop.
        EXPECT_EQ(std::string(kLine).rfind(Shown(), 0), 0u) << "a start of the line: " << Shown();
        EXPECT_FALSE(Line().IsFinished()) << "at " << Now();
        EXPECT_FLOAT_EQ(Backdrop(), 0.35f) << "letters show, on their backdrop, at " << Now();
    }
    EXPECT_GT(letters, 0u);
    Until(kType + kStep);
    EXPECT_EQ(Shown(), kLine);
    EXPECT_TRUE(Line().IsFinished());
}

TEST_F(SubtitlesTest, SetShowsTheWholeLineAtOnceDuringTyping) {
    Line().SetText(kLine, Recorder("monologue"));
    Until(1);
    Line().Set("All at once.", Recorder("next"));
    EXPECT_EQ(Shown(), "All at once.");
    EXPECT_TRUE(Line().IsFinished());
    EXPECT_FLOAT_EQ(Backdrop(), 0.35f) << "Set leaves the backdrop alone";
    // Well past 3.5 s, when the interrupted line's call-back would have been due (2.5 s of typing
    // and 1 s of pause).
    Until(6);
    EXPECT_EQ(Shown(), "All at once.") << "the interrupted typing wrote nothing more";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "next");
    EXPECT_NEAR(calls[0].at, 1 + kPause, 2 * kStep);
}

TEST_F(SubtitlesTest, RefreshEmptiesAndClearsTheBackdrop) {
    Line().SetText(kLine, Recorder("monologue"));
    Until(kType + kPause / 2);  // in the pause after the line
    EXPECT_TRUE(Line().IsFinished());
    Line().Refresh();
    EXPECT_EQ(Shown(), "");
    EXPECT_FLOAT_EQ(Backdrop(), 0);
    EXPECT_TRUE(Line().IsFinished());
    Until(6);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(Backdrop(), 0);
}

TEST_F(SubtitlesTest, PendingCallOfSetEndsWithItsObject) {
    Line().Set("Bye.", Recorder("set"));
    Until(0.5);
    Line().GetObject().SetActive(false);
    Until(3);
    EXPECT_TRUE(calls.empty());
}

// With no label there is no typing time, so only the pause delays the call-back: a line set at 4 s
// calls back at about 5 s. Shown() reads through the label and cannot be used here.
TEST_F(SubtitlesTest, WithoutALabelTheSpeakerIsStillCalledBack) {
    Line().Text = nullptr;
    Line().SetText(kLine, Recorder("monologue"));
    EXPECT_TRUE(Line().IsFinished()) << "nothing left to type";
    Line().SetText(kLine);
    EXPECT_TRUE(Line().IsFinished());
    Until(4);
    EXPECT_TRUE(calls.empty()) << "the plain line dropped the monologue's call-back";
    Line().SetText(kLine, Recorder("monologue"));
    Until(4 + kPause + kStep);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].at, 4 + kPause, 2 * kStep);
}

// Orderings of lines: what each step does at its time, and which call-backs run when.
enum class Op { SetText, SetTextWith, Set, SetWithout, Refresh };

// Times are seconds since the load and must not decrease within a case, as Until cannot go back.
struct Step {
    double at;
    Op op;
    const char* text;
    const char* action;  // the recorded name of the call-back, for the forms that take one
};

// Listed in the order the calls run, since they are compared by index.
struct Expected {
    const char* name;
    double at;
};

struct OrderingCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Expected> calls;
    const char* shown;
};

TEST_F(SubtitlesTest, OrderingsOfLinesKeepOrDropTheirCallBacks) {
    // A Set's call-back outlives a later typed line, while a typed line's is dropped by the next
    // one. So Set at 0 s and a monologue line at 0.3 s give two calls: "a" at 1 s and "b" at 0.3 +
    // 2.5 + 1 = 3.8 s.
    const OrderingCase cases[] = {
        {"a monologue line calls back after typing and the pause",
         {{0, Op::SetTextWith, "One", "a"}},
         {{"a", kType + kPause}},
         "One"},
        {"a new typed line drops the previous line's call-back",
         {{0, Op::SetTextWith, "One", "a"}, {1, Op::SetTextWith, "Two", "b"}},
         {{"b", 1 + kType + kPause}},
         "Two"},
        {"a plain typed line also drops it",
         {{0, Op::SetTextWith, "One", "a"}, {kType + 0.5, Op::SetText, "Two", nullptr}},
         {},
         "Two"},
        {"Set without an action keeps an earlier Set's call-back",
         {{0, Op::Set, "One", "a"}, {0.5, Op::SetWithout, "Two", nullptr}},
         {{"a", kPause}},
         "Two"},
        {"typing soon after a Set keeps the Set's call-back",
         {{0, Op::Set, "One", "a"}, {0.3, Op::SetText, "Two", nullptr}},
         {{"a", kPause}},
         "Two"},
        {"a monologue line after a Set keeps both call-backs",
         {{0, Op::Set, "One", "a"}, {0.3, Op::SetTextWith, "Two", "b"}},
         {{"a", kPause}, {"b", 0.3 + kType + kPause}},
         "Two"},
        {"Set with a new action replaces the earlier Set's",
         {{0, Op::Set, "One", "a"}, {0.5, Op::Set, "Two", "b"}},
         {{"b", 0.5 + kPause}},
         "Two"},
        {"Refresh cancels a Set's call-back",
         {{0, Op::Set, "One", "a"}, {0.5, Op::Refresh, nullptr, nullptr}},
         {},
         ""},
        {"Refresh during typing",
         {{0, Op::SetTextWith, "One", "a"}, {1, Op::Refresh, nullptr, nullptr}},
         {},
         ""},
    };
    for (const OrderingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The list belongs to the fixture object, which survives the restart, so the previous
        // case's calls have to be removed by hand.
        calls.clear();
        for (const Step& s : c.steps) {
            Until(s.at);
            switch (s.op) {
                case Op::SetText:
                    Line().SetText(s.text);
                    break;
                case Op::SetTextWith:
                    Line().SetText(s.text, Recorder(s.action));
                    break;
                case Op::Set:
                    Line().Set(s.text, Recorder(s.action));
                    break;
                case Op::SetWithout:
                    Line().Set(s.text, nullptr);
                    break;
                case Op::Refresh:
                    Line().Refresh();
                    break;
            }
        }
        // Later than anything the cases start: the last typing ends at 5.5 s and the last expected
        // call is at 4.5 s, so a call-back wrongly kept would have run by now.
        Until(8);
        // Stops the whole test on a mismatch, which keeps the indexing below within both lists.
        ASSERT_EQ(calls.size(), c.calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].name, c.calls[i].name);
            EXPECT_NEAR(calls[i].at, c.calls[i].at, 2 * kStep) << calls[i].name;
        }
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(Line().IsFinished());
    }
}

}  // namespace
