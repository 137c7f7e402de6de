/*
 * Tests the tutorial twice: as a bare component among plain buttons and hints, and inside the
 * shipped game. A tutorial walks its list of iterations: after a delay it shows the step's hints
 * and leaves only that step's buttons enabled, and a press on one of them, or a timer if the step
 * has one, moves it on. The first part feeds it scripted waits and taps and compares the step
 * index and the switches. The second part steps it through the real scene and follows what is
 * stored, when the clock runs and what guests ask for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UI.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/Tutorial.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

namespace {

// ---- the steps on their own: buttons, hints and waits, no game around them ----

struct StepSpec {
    std::vector<int> buttons;  // indices into the fixture's buttons; the first is the main one
    // Without a hint the step gets no TutorObjects, yet a hint object is still created for it, so
    // the hints string keeps one character per step.
    bool hint = true;
    // Zero gives a step that waits for a press. A positive time ends the step by itself, counted
    // from its start, and keeps running after an early press: with 3 and a press at 0.6 s the
    // following step ends near 3 s, between the checks at 2.95 s and 3.05 s.
    float delayNotButton = 0;
    // Pause between the press and the next step. With the tutorial's own 0.5 s the next hints come
    // 0.7 s after a press, hence the waits of 0.75 s in the cases.
    float delay = 0.2f;
};

// One moment of a run: wait (on paused time when `paused`), then tap a button (or not), then
// the state expected. Strings hold one character per button or step: '1' on, '0' off.
struct Moment {
    // Counted from the moment before, not from the start: waits of 0.45 and 0.1 check at 0.45 s
    // and 0.55 s, on either side of the 0.5 s delay.
    double wait = 0;
    int tap = -1;
    bool paused = false;
    int index = 0;
    const char* enabled = nullptr;  // each button's component switch
    const char* hints = nullptr;    // each step's hint object
};

struct Case {
    const char* name;
    int buttons;
    std::vector<StepSpec> steps;
    std::vector<Moment> moments;
    const char* ownClicks = nullptr;  // at the end: each button's own action ran ('1') or not
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Builds the buttons, hints and iterations of the case by hand. The raw pointers refer to objects
// of the world and are of no use once it is reset.
class TutorialSteps : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        game::RegisterGameComponents();
        world = std::make_unique<engine::World>();
        const Case& c = GetParam();
        for (int i = 0; i < c.buttons; ++i) {
            engine::Object* object = engine::CreateObject("Button" + std::to_string(i));
            auto* rect = object->AddComponent<engine::Rect>();
            rect->Size = {100, 100};
            rect->SetWorldPosition({100.0f + 200.0f * static_cast<float>(i), 300, 0});
            object->AddComponent<engine::Image>();
            auto* button = object->AddComponent<engine::Button>();
            buttons.push_back(button);
            clicks.push_back(0);
            // Counts the button's own action. The handler writes to this fixture, so its
            // connection is kept in own and released in TearDown.
            own.push_back(button->Clicked.Connect([this, i] { ++clicks[static_cast<size_t>(i)]; }));
        }
        tutor = engine::CreateObject("Tutorial")->AddComponent<Tutorial>();
        for (size_t s = 0; s < c.steps.size(); ++s) {
            Tutorial::TutorialIteration step;
            for (int b : c.steps[s].buttons)
                step.Buttons.emplace_back(buttons[static_cast<size_t>(b)]);
            engine::Object* hint = engine::CreateObject("Hint" + std::to_string(s));
            // Hidden at first, so a '1' in the hints string can only come from the tutorial.
            hint->SetActive(false);
            hints.push_back(hint);
            if (c.steps[s].hint) step.TutorObjects.emplace_back(hint);
            step.DelayNotButton = c.steps[s].delayNotButton;
            step.Delay = c.steps[s].delay;
            tutor->Iterations.push_back(step);
        }
        input = std::make_unique<engine::Input>(*world);
        Frames(1);
        tutor->Init();
    }
    void TearDown() override {
        // The time scale is static and outlives the world, so a pause must not leak into the next
        // test. Connections and input go before the world they refer to.
        engine::Time::SetScale(1);
        own.clear();
        input.reset();
        world.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(world->Frame(kStep));
    }
    // Rounds to the nearest number of frames; plain truncation could lose one when the division
    // lands just below a whole number.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

    std::string Enabled() const {
        std::string s;
        for (const engine::Button* b : buttons)
            s += b->Enabled() ? '1' : '0';
        return s;
    }
    std::string Hints() const {
        std::string s;
        for (const engine::Object* h : hints)
            s += h->ActiveSelf() ? '1' : '0';
        return s;
    }
    std::string OwnClicks() const {
        std::string s;
        for (int n : clicks)
            s += n > 0 ? '1' : '0';
        return s;
    }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    std::vector<engine::Button*> buttons;
    std::vector<engine::Object*> hints;
    std::vector<int> clicks;
    std::vector<engine::Connection> own;
    Tutorial* tutor = nullptr;
};

TEST_P(TutorialSteps, Run) {
    const Case& c = GetParam();
    double at = 0;
    for (const Moment& m : c.moments) {
        engine::Time::SetScale(m.paused ? 0 : 1);
        Run(m.wait);
        engine::Time::SetScale(1);
        at += m.wait;
        if (m.tap >= 0)
            input->Tap(buttons[static_cast<size_t>(m.tap)]->GetComponent<engine::Rect>()->WorldCenter());
        const std::string when = "at " + std::to_string(at) + " s" +
                                 (m.tap >= 0 ? ", after tapping button " + std::to_string(m.tap) : "");
        EXPECT_EQ(tutor->Index(), m.index) << when;
        if (m.enabled) {
            EXPECT_EQ(Enabled(), m.enabled) << when;
        }
        if (m.hints) {
            EXPECT_EQ(Hints(), m.hints) << when;
        }
    }
    if (c.ownClicks) {
        EXPECT_EQ(OwnClicks(), c.ownClicks);
    }
    // Runs may stop halfway, so the component must be off exactly when the index has passed the
    // last step.
    const bool finished = tutor->Index() == static_cast<int>(c.steps.size());
    EXPECT_EQ(tutor->Enabled(), !finished) << "a finished tutorial switches itself off, and only then";
}

// Hints and buttons come 0.5 s (the tutorial's Delay) after a step starts; steps pause 0.2 s.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialSteps,
    testing::Values(
        Case{"StepsInOrderEachArmedAfterTheDelay",
             3,
             {{{0}}, {{1}}, {{2}}},
             {{.wait = 0.45, .index = 0, .enabled = "111", .hints = "000"},
              {.wait = 0.1, .index = 0, .enabled = "100", .hints = "100"},
              {.tap = 1, .index = 0, .enabled = "100"},  // another step's main button is off
              {.tap = 0, .index = 1, .enabled = "100", .hints = "000"},
              {.wait = 0.75, .index = 1, .enabled = "010", .hints = "010"},
              {.tap = 1, .index = 2},
              {.wait = 0.75, .tap = 2, .index = 3, .enabled = "111", .hints = "000"}}},
        Case{"AnyButtonOfTheStepEndsItAndStillDoesItsOwnAction",
             3,
             {{{0, 2}}, {{1}}},
             {{.wait = 0.6, .tap = 1, .index = 0, .enabled = "101"},  // the second button is not touched
              {.tap = 2, .index = 1, .hints = "00"},
              {.tap = 0, .index = 1}},  // no longer this step's: still its own action, no step
             "101"},
        Case{"OneStepFinishesAtTheFirstPress",
             1,
             {{{0}}},
             {{.wait = 0.6, .tap = 0, .index = 1, .enabled = "1", .hints = "0"}}},
        Case{"AStepWithoutHintsStillGetsTheEnablingPass",
             2,
             {{{0}, false}, {{1}}},
             {{.wait = 0.6, .index = 0, .enabled = "10", .hints = "00"}}},
        Case{"AButtonMainInTwoStepsStaysOnForBoth",
             2,
             {{{0}}, {{0}}, {{1}}},
             {{.wait = 0.6, .tap = 0, .index = 1},
              {.wait = 0.75, .index = 1, .enabled = "10", .hints = "010"},
              {.tap = 0, .index = 2},
              {.wait = 0.75, .index = 2, .enabled = "01"}}},
        Case{"ATimedStepEndsByItselfCountedFromItsStart",
             2,
             {{{0}, true, 2.0f}, {{1}}},
             {{.wait = 1.95, .index = 0, .hints = "10"}, {.wait = 0.1, .index = 1, .hints = "00"}}},
        Case{"ATimedStepEndsBeforeItsHintsAppear",
             2,
             {{{0}, true, 0.3f}, {{1}}},
             {{.wait = 0.35, .index = 1, .hints = "00"}}},
        // The timer of a timed step pressed early is not cancelled: it ends the next step too.
        Case{"ATimedStepPressedEarlyEndsTheNextStepWhenItsTimeRunsOut",
             3,
             {{{0}, true, 3.0f}, {{1}}, {{2}}},
             {{.wait = 0.6, .tap = 0, .index = 1},
              {.wait = 0.75, .index = 1, .enabled = "010", .hints = "010"},
              {.wait = 1.6, .index = 1},
              {.wait = 0.1, .index = 2, .hints = "000"}}},
        Case{"PausedTimeFreezesEveryWait",
             2,
             {{{0}, true, 1.0f}, {{1}}},
             {{.wait = 5, .paused = true, .index = 0, .enabled = "11", .hints = "00"},
              {.wait = 0.6, .index = 0, .enabled = "10", .hints = "10"},
              {.wait = 0.45, .index = 1}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---- the tutorial in the shipped game, from a first launch ----

class ShippedTutorial : public game_world::ShippedGame {
protected:
    void SetUp() override {
        Start();
        // Scene 0 gets two frames before scene 2, the one that holds the tutorial, is loaded. A
        // failed assertion in SetUp keeps the test body from running, so the tests may use tutor
        // without a null check.
        ASSERT_TRUE(world->LoadSceneNow(0));
        Frames(2);
        auto loaded = world->LoadSceneNow(2);
        ASSERT_TRUE(loaded) << loaded.error().message;
        Frames(1);
        engine::Object* object = world->FindObject("/Canvas/Tutorial");
        ASSERT_NE(object, nullptr);
        tutor = object->GetComponent<Tutorial>();
        ASSERT_NE(tutor, nullptr);
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }
    EntryPoint& Entry() { return *EntryPoint::Instance.Get(); }
    GamePlayController& Controller() { return *Entry().Refs.GamePlayController.Get(); }
    engine::Json Field(const std::string& name) {
        return PathValue(*world, "/Controller:GamePlayController." + name);
    }
    void SetField(const std::string& name, const engine::Json& value) {
        SetPathValue(*world, "/Controller:GamePlayController." + name, value);
    }
    // Taps through a character's lines until it walks back.
    void DismissLines() {
        // At most 20 lines, so a character that never leaves fails the assertion below instead of
        // hanging the test.
        for (int i = 0; i < 20 && Field("_isBoy") == true; ++i) {
            Controller().NextMonologue();
            Frames(1);
        }
        ASSERT_EQ(Field("_isBoy"), false);
    }
    bool StoredPassed() {
        // Looks at flushed data only, so a flag set merely in memory does not count; a missing or
        // unreadable save gives false.
        auto it = settings.Flushed().find("Progress");
        if (it == settings.Flushed().end()) return false;
        auto p = DataExtentions::ToDeserialized<Progress>(it->second);
        return p && p->Tutor.IsPassed;
    }

    Tutorial* tutor = nullptr;
};

TEST_F(ShippedTutorial, PassedIsStoredOnceWhenTheLastStepEndsAndTheNightThenRuns) {
    // The flag is false while the tutorial runs and becomes true once it is over.
    EXPECT_EQ(Field("_isTutorial"), false);
    EXPECT_EQ(Field("_isBoy"), true) << "the tutor walks in instead of the shop";
    ASSERT_GE(tutor->Iterations.size(), 2u);
    TimerMB* timer = Entry().Refs.Timer.Get();
    const float time = timer->TimeRemaining();
    DismissLines();
    EXPECT_EQ(Field("_currentCFG"), "asset:Guests/tutor-kolya.json");
    // Taken after the opening lines, so the later difference of one counts only writes made from
    // the first step on.
    const size_t flushes = settings.FlushCount();
    for (size_t i = 0; i < tutor->Iterations.size(); ++i) {
        EXPECT_EQ(tutor->Index(), static_cast<int>(i));
        EXPECT_FALSE(StoredPassed()) << "stored before step " << i << " ended";
        // Waits past the moment the step's hints and buttons are set, then ends the step by
        // calling the method instead of tapping, and sits out its pause so the next one can begin.
        Run(tutor->Delay + 0.1);
        tutor->NextIteration();
        Run(tutor->Iterations[i].Delay);
    }
    EXPECT_EQ(tutor->Index(), static_cast<int>(tutor->Iterations.size()));
    EXPECT_TRUE(StoredPassed());
    EXPECT_EQ(settings.FlushCount(), flushes + 1) << "stored once, at the end";
    EXPECT_TRUE(Entry().Progress->Tutor.IsPassed);
    EXPECT_FLOAT_EQ(timer->TimeRemaining(), time) << "the clock waits through the tutorial";
    EXPECT_EQ(Field("_isTutorial"), false) << "until the closing character has spoken";
    // Time for the closing character to walk in; the flag turns only after its lines are
    // dismissed, and from then on the clock runs.
    Run(3);
    DismissLines();
    EXPECT_EQ(Field("_isTutorial"), true);
    EXPECT_EQ(Field("_poolCFG"), engine::Json::array());
    Run(1);
    EXPECT_LT(timer->TimeRemaining(), time);
    EXPECT_EQ(settings.FlushCount(), flushes + 1);
}

// During the tutorial nobody draws a treat request; its first guest always asks for a candy.
TEST_F(ShippedTutorial, OnlyTheFirstTutorialGuestAsksForATreat) {
    struct Row {
        const char* name;
        size_t guest;  // in the tutorial's list
        bool passed;
        // 0 shows that the candy does not come from the draw; 100 shows that the second guest is
        // denied a request the draw would have given.
        float chance;
        engine::Json treats;
    };
    const Row rows[] = {
        {"first guest, tutorial running", 0, false, 0, engine::Json::parse(R"(["Candy"])")},
        {"first guest, requests drawn every time", 0, false, 100, engine::Json::parse(R"(["Candy"])")},
        {"second guest, requests drawn every time", 1, false, 100, engine::Json::array()},
        {"first guest after the tutorial", 0, true, 0, engine::Json::array()},
    };
    ASSERT_GE(tutor->CFGs.size(), 2u);
    for (const Row& row : rows) {
        SetField("_isTutorial", row.passed);
        SetField("_settings.ChanceTreat", row.chance);
        // Emptied for each row so that a candy from the row before cannot pass for a new request.
        SetField("_treatTypesToAssign", engine::Json::array());
        Controller().SetInfo(tutor->CFGs[row.guest]);
        EXPECT_EQ(Field("_treatTypesToAssign"), row.treats) << row.name;
    }
}

}  // namespace
