/*
 * Runs animations on a probe component in a small world and checks what they write, when they
 * complete and how they stop. A test starts animations through the stage's tween system, advances
 * the world by chosen frame lengths, then compares the probe's values or the shared log of setter
 * writes and call-back notes. The first frame after a start outside a step only arms the animation
 * and writes its start value, which is why many frame lists begin with 0. Loops build a new Stage
 * for each case and expect the log to hold that case's entries alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Tests/Engine/Tween/Probe.h"

namespace {

using engine::Ease;
using engine::TweenHandle;
using probe::Log;
using probe::Probe;
using probe::Stage;

// ---- timing of one animation ----

struct Timing {
    const char* what;
    float duration;
    float delay;
    // Frame lengths in seconds. The length of the first one does not count towards the delay or
    // the duration, so six quarters give an animation five quarters of running time.
    std::vector<double> frames;
    // With the default easing the value is 8 * (1 - (1 - t)^2): a quarter of the way gives 8 *
    // 0.4375 = 3.5, half gives 6 and three quarters give 7.5. Frames after completion add no
    // entry, so this list may be shorter than frames.
    std::vector<float> writes;  // 0 -> 8
};

TEST(TweenTiming, WritesAndCompletesAtTheRightSteps) {
    const Timing cases[] = {
        {"out-quad by default, start value at the first step",
         1,
         0,
         {.25, .25, .25, .25, .25, .25},
         {0, 3.5f, 6, 7.5f, 8}},
        {"zero duration completes on its first step with the end value", 0, 0, {1 / 60., 1 / 60.}, {8}},
        {"a step past the end lands exactly on it, once", 1, 0, {.1, 100, .1}, {0, 8}},
        {"a delay writes nothing until it has passed", .5f, .5f, {.25, .25, .25, .25, .25, .25}, {0, 6, 8}},
        {"a step over the delay starts with what is left", 1, .5f, {.1, .75, .5, .5}, {3.5f, 7.5f, 8}},
    };
    for (const Timing& c : cases) {
        Stage s;
        int completed = 0;
        // The call-back captures a local by reference, which holds because the frames run within
        // the same loop pass.
        s.tweens.To(*s.probe, Probe::LevelAccess(), 8, c.duration).SetDelay(c.delay).OnComplete([&] {
            ++completed;
        });
        for (double d : c.frames)
            ASSERT_TRUE(s.world.Frame(d).Ok());
        EXPECT_EQ(completed, 1) << c.what;
        // Comparing the complete list also catches extra writes, such as a second write of the end
        // value or one made during the delay.
        EXPECT_EQ(Log().levels, c.writes) << c.what;
    }
}

TEST(TweenTiming, SixtiethsAddUpToTheDuration) {
    Stage s;
    bool done = false;
    s.tweens.To(*s.probe, Probe::LevelAccess(), 1, 0.1f).OnComplete([&] { done = true; });
    s.Frames(1 + 5, 1 / 60.);  // arming frame, then five sixtieths: not yet
    EXPECT_FALSE(done);
    // The sixth sixtieth must complete it. 0.1f lies slightly above 0.1, so a strict comparison
    // against the sum of six double sixtieths would finish a step late.
    s.Frames(1, 1 / 60.);
    EXPECT_TRUE(done);
    EXPECT_EQ(s.probe->level, 1);
}

TEST(TweenTiming, TimeScaleZeroFreezesEverything) {
    Stage s;
    int completed = 0;
    s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 1).OnComplete([&] { ++completed; });
    s.tweens.Call(*s.probe, 0.5f, [&] { ++completed; });
    // One arming frame and one quarter: the level stands at 3.5 and the half-second call has not
    // come due.
    s.Frames({.25, .25});
    const float held = s.probe->level;
    engine::Time::SetScale(0);
    s.Frames(200, 0.1);
    EXPECT_EQ(s.probe->level, held);
    EXPECT_EQ(completed, 0);
    // The scale is set through a static function and not through the stage, so it has to be put
    // back here. Four quarters then bring the running time to 1.25 seconds, past both ends.
    engine::Time::SetScale(1);
    s.Frames(4, 0.25);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(s.probe->level, 8);
}

TEST(TweenTiming, StartedFromACallbackCountsFromTheNextStep) {
    Stage s;
    s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 0.5f).OnComplete([&] {
        // Started during a step, this animation needs no arming frame of its own: the next quarter
        // takes it half way from 8 to 16, which is 12. Its start is the 8 that the first animation
        // has just written.
        s.tweens.To(*s.probe, Probe::LevelAccess(), 16, 0.5f).SetEase(Ease::Linear);
    });
    s.Frames({0, .25, .25});  // the first completes
    EXPECT_EQ(s.probe->level, 8);
    s.Frames({.25});
    EXPECT_FLOAT_EQ(s.probe->level, 12);
}

TEST(TweenTiming, LaterAnimationsOfOneValueWriteLast) {
    Stage s;
    s.tweens.To(*s.probe, Probe::LevelAccess(), 10, 1).SetEase(Ease::Linear);
    // At half time the older animation writes 5 and this one 50, so the value left on the probe
    // tells which wrote last. From pins the start at 0 whatever the other has written.
    s.tweens.To(*s.probe, Probe::LevelAccess(), 100, 1).SetEase(Ease::Linear).From(0.f);
    s.Frames({0, .5});
    EXPECT_FLOAT_EQ(s.probe->level, 50);
}

// ---- stopping ----

struct StopCase {
    const char* what;
    bool onlyThisOne;  // stops one animation: the test kills the other itself
    // Called with both animations under way. The handle is the level animation's and is passed by
    // reference, because Kill empties the handle it is called on.
    std::function<void(Stage&, TweenHandle&)> stop;
};

TEST(TweenStopping, StopsWithoutCompletingAndNeverTouchesTheTargetAgain) {
    const StopCase cases[] = {
        {"through its handle", true, [](Stage&, TweenHandle& h) { h.Kill(); }},
        {"through the system", true, [](Stage& s, TweenHandle& h) { s.tweens.Kill(h); }},
        {"by target", false, [](Stage& s, TweenHandle&) { EXPECT_EQ(s.tweens.KillTarget(*s.probe), 2u); }},
        {"all", false, [](Stage& s, TweenHandle&) { EXPECT_EQ(s.tweens.KillAll(), 2u); }},
        {"by the target's tree", false,
         [](Stage& s, TweenHandle&) { EXPECT_EQ(s.tweens.KillTree(s.probe->GetObject()), 2u); }},
        {"with the scene", false, [](Stage& s, TweenHandle&) { EXPECT_EQ(s.tweens.KillScene(), 2u); }},
        {"target component destroyed", false, [](Stage& s, TweenHandle&) { engine::Destroy(s.probe); }},
        {"target object destroyed", false,
         [](Stage& s, TweenHandle&) { engine::Destroy(&s.probe->GetObject()); }},
    };
    for (const StopCase& c : cases) {
        Stage s;
        int completed = 0;
        TweenHandle h = s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 1).OnComplete([&] { ++completed; });
        TweenHandle other =
            s.tweens.Count(*s.probe, Probe::NumberAccess(), 5, 1).OnComplete([&] { ++completed; });
        // Leaves a single animation for the cases that stop just one, so that the expectations of
        // no completion and nothing running below fit every case.
        if (c.onlyThisOne) other.Kill();
        s.Frames({0, .25});
        // The writes are counted in the log and not read from the probe, since two of the cases
        // destroy the probe or its object.
        const size_t levels = Log().levels.size();
        c.stop(s, h);
        s.Frames(10, 0.25);
        EXPECT_EQ(completed, 0) << c.what;
        EXPECT_EQ(Log().levels.size(), levels) << c.what;
        EXPECT_FALSE(h.IsRunning()) << c.what;
        EXPECT_EQ(s.tweens.RunningCount(), 0u) << c.what;
    }
}

// A panel with a label under it, its own animations on both, and a sequence of someone else's
// with a step inside the panel; besides them the stage's probe runs one of its own.
struct Panel {
    engine::Object* root;
    Probe* onRoot;
    Probe* onLabel;
    TweenHandle sequence;
    int completed = 0;

    // The call-backs capture this, so a Panel must stay where it was built while frames run.
    explicit Panel(Stage& s) {
        root = s.world.CreateObject("Panel");
        onRoot = root->AddComponent<Probe>();
        onLabel = s.world.CreateObject("Label", root)->AddComponent<Probe>();
        s.tweens.To(*onRoot, Probe::LevelAccess(), 8, 1).OnComplete([this] { ++completed; });
        s.tweens.Count(*onLabel, Probe::NumberAccess(), 5, 1).OnComplete([this] { ++completed; });
        // Attached to the label's object and not to a component, so stopping by tree has to cover
        // both kinds of target.
        s.tweens.Call(onLabel->GetObject(), 1, [this] { ++completed; });
        sequence = s.tweens.Sequence(*s.probe);
        // The step's target is the label while the sequence belongs to the stage's probe. Killing
        // the panel's tree must therefore take the step out and leave the sequence running.
        s.tweens.Insert(sequence, 0, s.tweens.Count(*onLabel, Probe::NumberAccess(), 9, 1));
        // Appended behind the one-second step, and expected to run even when that step has been
        // removed.
        s.tweens.AppendCallback(sequence, Stage::Note("sequence"));
        s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 1)
            .SetEase(Ease::Linear)
            .OnComplete(Stage::Note("probe"));
    }
};

class KillsItsTreeOnDestroy : public engine::Component {
public:
    // Must be set before the object is destroyed, because OnDestroy writes through it without a
    // check.
    size_t* killed = nullptr;

protected:
    // Runs in the middle of the destruction, when the tree must still be recognised although the
    // animated components may already be gone.
    void OnDestroy() override { *killed = engine::Tweens().KillTree(GetObject()); }
};

TEST(TweenStopping, KillTreeStopsOnlyThatTreeAliveOrGoing) {
    for (bool fromItsDestruction : {false, true}) {
        Stage s;
        Panel p(s);
        size_t killed = 0;
        s.Frames({0});
        if (fromItsDestruction) {
            // Destroyed after the animations' step, as a scene load destroys it: its animations are
            // still there, their targets already gone.
            p.root->AddComponent<KillsItsTreeOnDestroy>()->killed = &killed;
            // Watches the object without relying on the raw pointer, which dangles after the
            // destruction. It turns false once the object is gone.
            const engine::Ref<engine::Object> root(p.root);
            // Going through a delay makes the destruction happen inside a frame. At most half a
            // second has passed by then, so none of the one-second animations has completed and
            // all four can still be counted.
            engine::Delay(*s.probe, 0.1, [&] { engine::Destroy(p.root); });
            s.Frames({0.25, 0.25});  // the delay counts from the step after it was started
            ASSERT_FALSE(root) << "the delay destroyed the panel";
        } else {
            killed = s.tweens.KillTree(*p.root);
        }
        EXPECT_EQ(killed, 4u) << "its three and the step inside the other sequence; from destruction "
                              << fromItsDestruction;
        // A quarter more than the second that the surviving animations need, so they finish in
        // both variants.
        s.Frames(5, 0.25);
        EXPECT_EQ(p.completed, 0);
        std::vector<std::string> calls = Log().calls;
        // Both notes fall due at the same time; sorting leaves their order out of this check.
        std::sort(calls.begin(), calls.end());
        EXPECT_EQ(calls, (std::vector<std::string>{"probe", "sequence"}))
            << "the unrelated animation and sequence went on; from destruction " << fromItsDestruction;
        EXPECT_FLOAT_EQ(s.probe->level, 8);
    }
}

TEST(TweenStopping, KillSceneLeavesWhatIsKeptAcrossLoads) {
    Stage s;
    Panel p(s);
    engine::Object* kept = s.world.CreateObject("Kept");
    kept->KeepAcrossLoads();
    Probe* keeper = kept->AddComponent<Probe>();
    bool keptDone = false;
    s.tweens.To(*keeper, Probe::LevelAccess(), 3, 1).OnComplete([&] { keptDone = true; });
    s.Frames({0});
    // The label's step is not counted apart here because it goes with its sequence. KillTree
    // counted it as a fourth because there the sequence stayed alive.
    EXPECT_EQ(s.tweens.KillScene(), 5u)
        << "the panel's three, the sequence (its step with it) and the probe's own";
    s.Frames(5, 0.25);
    EXPECT_TRUE(keptDone);
    EXPECT_FLOAT_EQ(keeper->level, 3);
    EXPECT_EQ(p.completed, 0);
    EXPECT_TRUE(Log().calls.empty());
}

TEST(TweenStopping, StaleHandlesAreHarmless) {
    Stage s;
    TweenHandle done = s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 0);
    // Copied while the animation is still running, so it keeps naming the slot after the animation
    // has ended and something else has moved in.
    const TweenHandle stale = done;
    s.Frames({0});
    EXPECT_FALSE(done.IsRunning());
    TweenHandle copy = done;
    // The first Kill works on a finished animation, the second on a handle that the first has
    // emptied.
    copy.Kill();
    copy.Kill();
    // Each setter has to keep returning a handle that can be chained, even though nothing is left
    // to change. The call-back must be dropped and not stored for whatever uses the slot next.
    done.SetEase(Ease::InBack).SetDelay(3).From(2.f).OnComplete([] { FAIL() << "a stale handle ran"; });
    s.tweens.Kill(done);
    TweenHandle never;
    never.Kill();
    EXPECT_FALSE(never.IsRunning());

    // The slot is reused; the old handle still does not reach the new animation.
    TweenHandle fresh = s.tweens.To(*s.probe, Probe::LevelAccess(), 1, 1);
    // Kill empties its handle, so a copy is spent here and stale keeps its contents for the Append
    // below.
    TweenHandle old = stale;
    old.Kill();
    // An Append to a sequence that no longer exists must leave the new animation running on its
    // own. The final level of 1 shows that it did.
    s.tweens.Append(stale, fresh);
    EXPECT_TRUE(fresh.IsRunning());
    s.Frames({0, 1});
    EXPECT_EQ(s.probe->level, 1);
}

TEST(TweenStopping, HandlesOfAnotherWorldDoNothing) {
    Stage first;
    TweenHandle h = first.tweens.To(*first.probe, Probe::LevelAccess(), 8, 1);
    {
        // Constructing a second world makes it the current one until the block ends, and handles
        // ask the current world.
        engine::World second;
        Probe* p = second.CreateObject("P")->AddComponent<Probe>();
        // The first animation of its world, just as h is of the other, so a handle that compared
        // only positions within the system could mistake one for the other.
        TweenHandle local = engine::Tweens().To(*p, Probe::LevelAccess(), 8, 1);
        EXPECT_FALSE(h.IsRunning());  // asks the current world, which is the second
        h.Kill();
        EXPECT_TRUE(local.IsRunning());
    }
    // h was emptied by Kill; the animation itself still runs in the first world.
    EXPECT_EQ(first.tweens.RunningCount(*first.probe), 1u);
}

// ---- call-backs ----

TEST(TweenCallbacks, RunInStartOrderAfterEveryValueOfTheStep) {
    Stage s;
    float seenLevel = -1;
    s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 3);
    s.tweens.Count(*s.probe, Probe::NumberAccess(), 7, 1).OnComplete([&] {
        Log().calls.push_back("count");
        seenLevel = s.probe->level;
    });
    s.tweens.Call(*s.probe, 2, Stage::Note("call"));
    s.tweens.To(*s.probe, Probe::LevelAccess(), 9, 0.5f).OnComplete(Stage::Note("level"));
    // Ten seconds pass every end at once, so all four animations finish in the same step.
    s.Frames({0, 10});
    // Call-backs follow the order of starting, not of ending: the level animation is over after
    // half a second and still reports last.
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"count", "call", "level"}));
    // The level animation was started later, so it wrote 9 over the other's 8 before any call-back.
    EXPECT_EQ(seenLevel, 9);
}

TEST(TweenCallbacks, StoppingInsideACallbackDropsPendingCallbacks) {
    Stage s;
    s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 1).OnComplete([&] {
        Log().calls.push_back("first");
        // Both animations have ended in this step, and the second one's call-back is still waiting
        // when this runs.
        s.tweens.KillTarget(*s.probe);
    });
    s.tweens.Count(*s.probe, Probe::NumberAccess(), 3, 1).OnComplete(Stage::Note("second"));
    s.Frames({0, 1});
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(s.probe->number, 3);  // its value had been written: only the call-back is dropped
}

TEST(TweenCallbacks, ACallbackMayRestartItsOwnTarget) {
    Stage s;
    int rounds = 0;
    // The function hands itself on by name and captures itself by reference, so this variable must
    // outlive the frames below.
    std::function<void()> again = [&] {
        ++rounds;
        s.tweens.KillTarget(*s.probe);
        // The first animation ends at 1 and starts the one to 10, that starts the one to 20, and
        // the third round starts nothing. The level therefore rests at 20.
        if (rounds < 3)
            s.tweens.To(*s.probe, Probe::LevelAccess(), float(rounds * 10), 0.5f).OnComplete(again);
    };
    s.tweens.To(*s.probe, Probe::LevelAccess(), 1, 0.5f).OnComplete(again);
    s.Frames(10, 0.5);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(s.probe->level, 20);
    EXPECT_EQ(s.tweens.RunningCount(), 0u);
}

// ---- kinds ----

TEST(TweenKinds, CountingShowsWholeNumbersAndEndsExactly) {
    struct Case {
        int from, to;
    };
    // The pairs cover counting down, crossing zero, a range smaller than the number of steps, no
    // distance at all, and an end close to the largest 32-bit int.
    for (Case c :
         {Case{0, 10}, Case{10, 0}, Case{-5, 5}, Case{1000, 1003}, Case{7, 7}, Case{0, 2000000000}}) {
        Stage s;
        s.tweens.Count(*s.probe, Probe::NumberAccess(), c.to, 1).From(c.from);
        s.Frames(12, 0.1);
        const auto& n = Log().numbers;
        ASSERT_FALSE(n.empty());
        EXPECT_EQ(n.front(), c.from) << c.from << " -> " << c.to;
        EXPECT_EQ(n.back(), c.to) << c.from << " -> " << c.to;
        const bool up = c.to >= c.from;
        // Equal neighbours are allowed, since a small range may show the same number twice; only a
        // step backwards fails.
        for (size_t i = 1; i < n.size(); ++i)
            EXPECT_TRUE(up ? n[i] >= n[i - 1] : n[i] <= n[i - 1]) << c.from << " -> " << c.to << " at " << i;
    }
}

TEST(TweenKinds, CountingRoundsToTheNearestWholeNumber) {
    Stage s;
    s.probe->number = 0;
    s.tweens.Count(*s.probe, Probe::NumberAccess(), 10, 1).SetEase(Ease::Linear);
    // 26 hundredths give 2.6, shown as 3, and 76 hundredths give 7.6, shown as 8. Cutting the
    // fraction off would give 2 and 7.
    s.Frames({0, .26, .5});
    EXPECT_EQ(Log().numbers, (std::vector<int>{0, 3, 8}));
}

TEST(TweenKinds, RotationTakesTheShortestWay) {
    struct Case {
        float from, to, halfway;
    };
    // The difference is brought within half a turn before it is halved. From 350 to 10 it is 20
    // upwards, so the middle is 360 and not 180; from 720 to 10 it is 10 upwards, giving 725. An
    // exact half turn from 0 to 180 goes upwards.
    const Case cases[] = {
        {350, 10, 360},   {10, 350, 0},   {-170, 170, -180}, {0, 90, 45},
        {180, -180, 180}, {720, 10, 725}, {0, 180, 90},
    };
    for (const Case& c : cases) {
        Stage s;
        s.tweens.Rotate(*s.probe, Probe::AnglesAccess(), {0, 0, c.to}, 1)
            .From(engine::Vec3{0, 0, c.from})
            .SetEase(Ease::Linear);
        s.Frames({0, .5, .5});
        ASSERT_EQ(Log().angles.size(), 3u);
        EXPECT_NEAR(Log().angles[1].z, c.halfway, 1e-3) << c.from << " -> " << c.to;
        // The last write is the angle asked for and not the one reached by turning: 350 to 10 ends
        // on 10, not 370.
        EXPECT_EQ(Log().angles[2].z, c.to) << c.from << " -> " << c.to;
        EXPECT_EQ(Log().angles[2].x, 0);
    }
}

TEST(TweenKinds, ShakeSwingsAboutItsStartAndEndsThere) {
    struct Case {
        bool fadeOut;
        // Around the start of 30 a strength of 45 swings to 75 and -15. With fading the four
        // swings keep 1, 3/4, 1/2 and 1/4 of it, so the second reaches 30 - 33.75 = -3.75 and the
        // third 30 + 22.5 = 52.5.
        std::vector<float> z;  // at each fifth of the duration
    };
    // Four swings, evenly spaced and alternating, from rest to rest; fading shrinks each one.
    const Case cases[] = {
        {false, {30, 75, -15, 75, -15, 30}},
        {true, {30, 75, -3.75f, 52.5f, 18.75f, 30}},
    };
    for (const Case& c : cases) {
        Stage s;
        const engine::Vec3 start{10, 20, 30};
        engine::ShakeSettings shake;
        shake.duration = 1;
        shake.strength = {0, 0, 45};
        shake.vibrato = 4;
        // The exact values in the table need swings that follow one another without random
        // deviation.
        shake.randomness = 0;
        shake.fadeOut = c.fadeOut;
        s.tweens.Shake(*s.probe, Probe::AnglesAccess(), shake).From(start).SetEase(Ease::Linear);
        s.Frames({0, .2, .2, .2, .2, .2});
        const auto& a = Log().angles;
        ASSERT_EQ(a.size(), c.z.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // An axis with zero strength must keep its start exactly, hence no tolerance here,
            // unlike z.
            EXPECT_EQ(a[i].x, start.x);
            EXPECT_EQ(a[i].y, start.y);
            EXPECT_NEAR(a[i].z, c.z[i], 1e-3) << "fade " << c.fadeOut << " at " << i;
        }
        EXPECT_EQ(a.back(), start);
    }
}

TEST(TweenKinds, RandomShakesStayWithinTheirStrength) {
    for (auto mode : {engine::ShakeMode::Random, engine::ShakeMode::Harmonic}) {
        Stage s;
        engine::ShakeSettings shake;
        shake.strength = {0, 0, 45};
        shake.vibrato = 25;
        shake.mode = mode;
        s.tweens.Shake(*s.probe, Probe::AnglesAccess(), shake).SetEase(Ease::InOutBounce);
        // The duration keeps its default, which has to end within the 69 sixtieths after the
        // arming frame for the last expectation to hold.
        s.Frames(70, 1 / 60.);
        float largest = 0;
        for (auto a : Log().angles) {
            EXPECT_LE(std::abs(a.z), 45.001f);
            largest = std::max(largest, std::abs(a.z));
        }
        // The upper limit alone would also pass for a shake that never moves.
        EXPECT_GT(largest, 10.f) << int(mode);
        EXPECT_EQ(Log().angles.back(), engine::Vec3{}) << int(mode);
        EXPECT_EQ(s.tweens.RunningCount(), 0u);
    }
}

TEST(TweenKinds, JumpHopsAndLandsExactly) {
    Stage s;
    s.tweens.Jump(*s.probe, Probe::PositionAccess(), {100, 0}, 10, 2, 1).SetEase(Ease::Linear);
    s.Frames({0, .25, .25, .25, .2, .05});
    // Each hop is a parabola of height 10 over half the duration. At 0.95 the second hop is nine
    // tenths done, and 4 * 10 * 0.9 * 0.1 gives 3.6.
    const std::vector<engine::Vec2> expected{{0, 0}, {25, 10}, {50, 0}, {75, 10}, {95, 3.6f}, {100, 0}};
    const auto& p = Log().positions;
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-3) << i;
    }
    EXPECT_EQ(p.back(), (engine::Vec2{100, 0}));
}

TEST(TweenKinds, JumpInThreeDimensionsKeepsDepth) {
    Stage s;
    s.probe->place = {0, 0, 5};
    s.tweens.Jump(*s.probe, engine::FieldAccess<&Probe::place>(), {10, 0, 7}, 4, 1, 1).SetEase(Ease::Linear);
    // Half way through a single hop y is at its full height of 4, while z has gone evenly from 5
    // to 6.
    s.Frames({0, .5});
    EXPECT_NEAR(s.probe->place.y, 4, 1e-4);
    EXPECT_NEAR(s.probe->place.z, 6, 1e-4);
    s.Frames({.5});
    EXPECT_EQ(s.probe->place, (engine::Vec3{10, 0, 7}));
}

TEST(TweenKinds, TypingShowsLettersOneByOneWithTagsWhole) {
    Stage s;
    const std::string line = "<b>Hi</b> <color=#ff0000>Привет</color>!";
    int done = 0;
    s.tweens.Type(*s.probe, Probe::TextAccess(), line, 1).OnComplete([&] { ++done; });
    s.Frames(70, 1 / 60.);
    const auto& texts = Log().texts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "<b>");
    EXPECT_EQ(texts.back(), line);
    EXPECT_EQ(done, 1);
    size_t previous = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const size_t letters = engine::RichTextLetterCount(texts[i]);
        // Counting the letters of a written text and cutting the line at that count gives the same
        // text only if it ended on a letter or tag boundary.
        EXPECT_EQ(texts[i], engine::RichTextPrefix(line, letters)) << "half a tag or letter: " << texts[i];
        if (i > 0) {
            // Far more frames than letters pass, so a strict increase shows that frames without a
            // new letter do not call the setter.
            EXPECT_GT(letters, previous) << "written twice: " << texts[i];
        }
        previous = letters;
    }
    // Two letters, a space, six Cyrillic letters and the exclamation mark make ten; tags add none.
    EXPECT_EQ(previous, 10u);
}

TEST(TweenKinds, TypingTakesItsWholeDuration) {
    Stage s;
    s.tweens.Type(*s.probe, Probe::TextAccess(), "abcd", 1).SetEase(Ease::Linear);
    // Four letters in a second means one each quarter. At 0.24 and again at 0.99 the next letter
    // is not complete, so nothing is written.
    s.Frames({0, .24, .01, .5, .24});
    EXPECT_EQ(Log().texts, (std::vector<std::string>{"", "a", "abc"}));
    s.Frames({.01});
    EXPECT_EQ(s.probe->text, "abcd");
}

TEST(TweenKinds, FadeKeepsOpacityWithinZeroAndOne) {
    Stage s;
    s.probe->level = 0.5f;
    // Both the target of 2 and the overshoot of this easing would leave the range if values were
    // passed on unchecked.
    s.tweens.Fade(*s.probe, Probe::LevelAccess(), 2, 1).SetEase(Ease::OutElastic);
    s.Frames(70, 1 / 60.);
    for (float v : Log().levels) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    EXPECT_EQ(Log().levels.back(), 1);
}

TEST(TweenKinds, VectorsAndColoursLandExactly) {
    Stage s;
    s.probe->tint = {0, 0, 0, 0};
    s.tweens.To(*s.probe, engine::FieldAccess<&Probe::tint>(), engine::Color{1, 0.5f, 0.25f, 1}, 1)
        .SetEase(Ease::Linear);
    s.tweens.To(*s.probe, engine::FieldAccess<&Probe::place>(), engine::Vec3{3, 6, 9}, 1)
        .SetEase(Ease::Linear);
    s.tweens.To(*s.probe, Probe::PositionAccess(), engine::Vec2{-4, 8}, 1).SetEase(Ease::Linear);
    s.Frames({0, .5});
    EXPECT_FLOAT_EQ(s.probe->tint.g, 0.25f);
    EXPECT_FLOAT_EQ(s.probe->place.z, 4.5f);
    EXPECT_FLOAT_EQ(s.probe->position.x, -2);
    // Steps a quarter past the end, where unclamped values would overshoot.
    s.Frames({.75});
    EXPECT_EQ(s.probe->tint, (engine::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(s.probe->place, (engine::Vec3{3, 6, 9}));
    EXPECT_EQ(s.probe->position, (engine::Vec2{-4, 8}));
}

TEST(TweenKinds, AnAuthoredCurveEases) {
    Stage s;
    const engine::Curve smooth{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
    s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 1).SetCurve(smooth);
    // The two keys with flat tangents give 3t^2 - 2t^3: at a quarter that is 0.15625, and 8 times
    // it is 1.25. The default easing would show 3.5 there.
    s.Frames({0, .25, .25});
    EXPECT_EQ(Log().levels, (std::vector<float>{0, 1.25f, 4}));
    // A curve without keys falls back to the named easing.
    Stage t;
    t.tweens.To(*t.probe, Probe::LevelAccess(), 8, 1).SetEase(Ease::Linear).SetCurve(engine::Curve{});
    t.Frames({0, .25});
    EXPECT_EQ(t.probe->level, 2);
}

// ---- numbers of plain data members (written in place, without a setter) ----

const auto& Level() {
    // Writes through this access pass by the probe's setter, so the tests below read the number
    // from the probe and not from the log.
    return engine::FieldAccess<&Probe::level>();
}

// An older animation whose delay ends later still writes before the newer one and takes its
// start value where the newer one left the number in the previous step.
TEST(TweenMembers, WriteInStartOrderWithEveryOtherAnimation) {
    Stage s;
    // Its delay ends in the second frame, but the newer animation overwrites it until the fifth.
    // In the sixth it has run 1 of its 2 seconds, and the default easing gives 0.75 * 100 = 75.
    s.tweens.To(*s.probe, Level(), 100, 2).SetDelay(.25f);
    s.tweens.To(*s.probe, Level(), 8, 1);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        s.Frames({.25});
        seen.push_back(s.probe->level);
    }
    // The newer one wins while it runs; then the older one, from 0, is half way in time.
    EXPECT_EQ(seen, (std::vector<float>{0, 3.5f, 6, 7.5f, 8, 75}));
}

TEST(TweenMembers, CompleteInStartOrderAmongOtherKinds) {
    Stage s;
    Probe* other = s.world.CreateObject("Other")->AddComponent<Probe>();
    s.tweens.To(*s.probe, Level(), 1, .5f).OnComplete(Stage::Note("member"));
    s.tweens.Count(*s.probe, Probe::NumberAccess(), 5, .5f).OnComplete(Stage::Note("count"));
    s.tweens.To(*other, Level(), 1, .5f).OnComplete(Stage::Note("other member"));
    // Ends a quarter later than the other three, so it reports in the following step; those three
    // finish together and report in starting order.
    s.tweens.To(*s.probe, Probe::LevelAccess(), 1, .75f).OnComplete(Stage::Note("setter"));
    s.Frames({0, .25, .25, .25});
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"member", "count", "other member", "setter"}));
}

TEST(TweenMembers, StopAndChangeLikeAnyOther) {
    struct Case {
        const char* what;
        std::function<void(Stage&, TweenHandle&)> act;  // after two steps of a quarter
        float after;                                    // the number one quarter later
        bool completes;
        bool gone = false;  // the probe is destroyed: nothing of it is read again
    };
    // After a quarter the level is 3.5, and the untouched easing would give 6 a quarter later. A
    // killed animation stays at 3.5, while the linear easing and the curve both give 4 at half
    // time.
    const Case cases[] = {
        {"killed by its target: stays, no call-back",
         [](Stage& s, TweenHandle&) { EXPECT_EQ(s.tweens.KillTarget(*s.probe), 1u); }, 3.5f, false},
        {"killed by its handle", [](Stage&, TweenHandle& h) { h.Kill(); }, 3.5f, false},
        {"a new easing applies from the next step", [](Stage&, TweenHandle& h) { h.SetEase(Ease::Linear); },
         4, true},
        {"a curve applies from the next step",
         [](Stage&, TweenHandle& h) {
             h.SetCurve(engine::Curve{{{0, 0, 0, 0}, {1, 1, 0, 0}}});
         },
         4, true},
        {"its target destroyed: never touched again",
         [](Stage& s, TweenHandle&) { engine::Destroy(&s.probe->GetObject()); }, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        bool completed = false;
        TweenHandle h = s.tweens.To(*s.probe, Level(), 8, 1).OnComplete([&] { completed = true; });
        s.Frames({0, .25});
        ASSERT_EQ(s.probe->level, 3.5f);
        c.act(s, h);
        s.Frames({.25});
        // After the destruction s.probe dangles. The case that destroys it also expects no
        // completion, which keeps the read at the end from happening.
        if (!c.gone) {
            EXPECT_EQ(s.probe->level, c.after);
        }
        s.Frames(4, .25);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(s.tweens.RunningCount(), 0u);
        if (c.completes) {
            EXPECT_EQ(s.probe->level, 8);
        }
    }
}

}  // namespace
