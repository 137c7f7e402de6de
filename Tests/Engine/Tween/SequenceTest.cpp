/*
 * Drives sequences of animations frame by frame on probes whose setters log their writes, then
 * compares the log with the expected order and values. The log is shared by all tests and cleared
 * by each new Stage, so a Stage must exist before anything is recorded. The first frame only
 * starts an animation and its delta does not count, which is why many tests begin with a frame of
 * 0. Where no ease is set, values follow out-quad, which stands at 0.75 half-way. Items join a
 * sequence only before its first step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tests/Engine/Tween/Probe.h"

namespace {

using engine::Ease;
using engine::TweenHandle;
using probe::Log;
using probe::Probe;
using probe::Stage;
using Calls = std::vector<std::string>;

TEST(Sequence, ItemsAtEqualTimesRunInTheOrderAdded) {
    struct Case {
        const char* what;
        std::vector<double> frames;
    };
    // One step far past the end and forty small ones must give the same order, so it may not
    // depend on how time is cut up.
    for (const Case& c : {Case{"one big step", {0, 5}}, Case{"small steps", std::vector<double>(40, 0.05)}}) {
        Stage s;
        TweenHandle seq = s.tweens.Sequence(*s.probe);
        // Everything meets at 0.5: A and B end there, C waits half a second from 0, D goes to the
        // end of the sequence and E is placed at 0.5. Only the order of adding separates them, so
        // moving these statements changes the expected letters.
        s.tweens.Append(seq,
                        s.tweens.To(*s.probe, Probe::LevelAccess(), 1, .5f).OnComplete(Stage::Note("A")));
        s.tweens.Insert(seq, 0,
                        s.tweens.Count(*s.probe, Probe::NumberAccess(), 3, .5f).OnComplete(Stage::Note("B")));
        s.tweens.Insert(seq, 0, s.tweens.Call(*s.probe, .5f, Stage::Note("C")));
        s.tweens.AppendCallback(seq, Stage::Note("D"));
        s.tweens.InsertCallback(seq, .5f, Stage::Note("E"));
        seq.OnComplete(Stage::Note("sequence"));
        EXPECT_FLOAT_EQ(s.tweens.Duration(seq), .5f);
        for (double d : c.frames)
            ASSERT_TRUE(s.world.Frame(d).Ok());
        EXPECT_EQ(Log().calls, (Calls{"A", "B", "C", "D", "E", "sequence"})) << c.what;
        EXPECT_EQ(s.probe->level, 1) << c.what;
        EXPECT_EQ(s.probe->number, 3) << c.what;
        EXPECT_EQ(s.tweens.RunningCount(), 0u) << c.what;
    }
}

TEST(Sequence, AppendedItemsStartWhereThePreviousEndAndTakeTheirStartValueThen) {
    Stage s;
    TweenHandle seq = s.tweens.Sequence(*s.probe);
    s.tweens.Append(seq, s.tweens.To(*s.probe, Probe::LevelAccess(), 10, .5f).SetEase(Ease::Linear));
    s.tweens.AppendInterval(seq, .25f);
    s.tweens.Append(seq, s.tweens.To(*s.probe, Probe::LevelAccess(), 20, .5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.tweens.Duration(seq), 1.25f);
    s.Frames({0, .25, .25, .25});
    // The first ends on 10 at 0.5; the interval writes nothing; the second starts at 0.75 from 10.
    EXPECT_EQ(Log().levels, (std::vector<float>{0, 5, 10, 10}));
    // Had the second item read its start value when it was built, it would run from 0 to 20 and
    // stand at 10 here, not 15.
    s.Frames({.25});
    EXPECT_FLOAT_EQ(s.probe->level, 15);  // the second started from 10, where the first ended
    s.Frames({.25});
    EXPECT_EQ(s.probe->level, 20);
    EXPECT_FALSE(seq.IsRunning());
}

TEST(Sequence, CallbacksInsertedAtATimeRunWhenTheSequenceGetsThere) {
    Stage s;
    int frame = 0;
    // Takes frame from one callback and -frame from the other, so a single list shows when each
    // ran, in which order and that neither ran twice.
    std::vector<int> when;
    TweenHandle seq = s.tweens.Sequence(*s.probe);
    s.tweens.InsertCallback(seq, .3f, [&] { when.push_back(frame); });
    s.tweens.AppendInterval(seq, 1);
    s.tweens.InsertCallback(seq, .3f, [&] { when.push_back(-frame); });
    for (frame = 1; frame <= 6; ++frame)
        ASSERT_TRUE(s.world.Frame(.25).Ok());
    // Frame 1 starts it; sequence time after frame n is (n - 1) / 4, past 0.3 at frame 3.
    EXPECT_EQ(when, (std::vector<int>{3, -3}));
}

TEST(Sequence, ADelayedItemStartsLater) {
    Stage s;
    TweenHandle seq = s.tweens.Sequence(*s.probe);
    // Insert time and delay add up: 0.25 + 0.25 puts the start at 0.5, and half a second of
    // running ends at 1.
    s.tweens.Insert(seq, .25f, s.tweens.To(*s.probe, Probe::LevelAccess(), 8, .5f).SetDelay(.25f));
    EXPECT_FLOAT_EQ(s.tweens.Duration(seq), 1);
    // Reaches 0.49, just short of the start, so not even a start value may be written. The later
    // frames reach 0.75, half-way, for 8 x 0.75 = 6, and then the end.
    s.Frames({0, .25, .24});
    EXPECT_TRUE(Log().levels.empty());
    s.Frames({.26, .25});
    EXPECT_EQ(Log().levels, (std::vector<float>{6, 8}));
}

struct Stop {
    const char* what;
    std::function<void(Stage&, TweenHandle&, Probe& other)> stop;
    bool otherItemEnds;  // the item on the other probe still completes
};

TEST(Sequence, StoppingASequenceOrItsPartsNeverCompletesThem) {
    const Stop cases[] = {
        {"the sequence through its handle", [](Stage&, TweenHandle& seq, Probe&) { seq.Kill(); }, false},
        {"the sequence's target", [](Stage& s, TweenHandle&, Probe&) { s.tweens.KillTarget(*s.probe); },
         false},
        {"all", [](Stage& s, TweenHandle&, Probe&) { s.tweens.KillAll(); }, false},
        {"the sequence's target destroyed", [](Stage&, TweenHandle&, Probe&) {}, false},
        {"an item's target: the rest goes on",
         [](Stage& s, TweenHandle&, Probe& other) { s.tweens.KillTarget(other); }, true},
    };
    for (const Stop& c : cases) {
        Stage s;
        // Three probes keep the parts apart: the sequence belongs to owner, one item to other and
        // one to s.probe, so a case can stop one target while the rest is watched.
        Probe* other = s.world.CreateObject("Other")->AddComponent<Probe>();
        Probe* owner = s.world.CreateObject("Owner")->AddComponent<Probe>();
        TweenHandle seq = s.tweens.Sequence(*owner);
        s.tweens.Append(seq,
                        s.tweens.To(*other, Probe::LevelAccess(), 8, 1).OnComplete(Stage::Note("other")));
        s.tweens.Insert(
            seq, 0, s.tweens.Count(*s.probe, Probe::NumberAccess(), 4, 1).OnComplete(Stage::Note("mine")));
        seq.OnComplete(Stage::Note("sequence"));
        // Stops half-way through the one-second items, when both have written values but neither
        // has completed.
        s.Frames({0, .5});
        // owner is not passed to stop, so the two cases that need it are found by their text. A
        // row renamed in the table needs the same change here, or its action is silently skipped.
        if (std::string(c.what) == "the sequence's target destroyed") engine::Destroy(owner);
        if (std::string(c.what) == "the sequence's target") s.tweens.KillTarget(*owner);
        c.stop(s, seq, *other);
        // Two more seconds go well past the end, so anything still alive would finish and show up
        // in the log.
        s.Frames(4, .5);
        if (c.otherItemEnds) {
            // The item on other was killed and logs nothing, yet the one on s.probe runs to 4 and
            // the sequence completes without the missing part.
            EXPECT_EQ(Log().calls, (Calls{"mine", "sequence"})) << c.what;
            EXPECT_EQ(s.probe->number, 4) << c.what;
        } else {
            EXPECT_TRUE(Log().calls.empty()) << c.what;
            EXPECT_EQ(s.probe->number, 3) << c.what;  // 4 x out-quad(0.5), where it was stopped
        }
        EXPECT_FLOAT_EQ(other->level, 6) << c.what;  // 8 x out-quad(0.5), never touched again
        EXPECT_EQ(s.tweens.RunningCount(), 0u) << c.what;
    }
}

TEST(Sequence, OnlyFreshAnimationsJoinAFreshSequence) {
    Stage s;
    TweenHandle running = s.tweens.To(*s.probe, Probe::LevelAccess(), 8, 1).SetEase(Ease::Linear);
    TweenHandle seq = s.tweens.Sequence(*s.probe);
    // Steps both running and seq, which is what keeps them from being joined afterwards.
    s.Frames({0});
    TweenHandle late = s.tweens.Count(*s.probe, Probe::NumberAccess(), 4, 1).SetEase(Ease::Linear);
    s.tweens.Append(seq, running);  // already stepped: stays on its own
    s.tweens.Append(seq, late);     // the sequence already stepped: stays on its own
    s.tweens.Append(seq, seq);
    // None of the three appends took effect, the one of the sequence to itself included, so its
    // length is still 0.
    EXPECT_EQ(s.tweens.Duration(seq), 0);
    // late uses the frame of 0 as its start; half a second later it is half-way to 4, as running
    // is half-way to 8.
    s.Frames({0, .5});
    EXPECT_FLOAT_EQ(s.probe->level, 4);
    EXPECT_EQ(s.probe->number, 2);
}

TEST(Sequence, SequencesNest) {
    Stage s;
    TweenHandle outer = s.tweens.Sequence(*s.probe);
    TweenHandle inner = s.tweens.Sequence(*s.probe);
    s.tweens.Append(inner,
                    s.tweens.To(*s.probe, Probe::LevelAccess(), 8, .5f).OnComplete(Stage::Note("level")));
    inner.OnComplete(Stage::Note("inner"));
    s.tweens.AppendCallback(outer, Stage::Note("first"));
    s.tweens.Append(outer, inner);
    s.tweens.Append(inner, outer);  // no loops
    s.tweens.AppendCallback(outer, Stage::Note("last"));
    outer.OnComplete(Stage::Note("outer"));
    // Callbacks take no time and the refused loop adds none, so the length is that of the one
    // animation.
    EXPECT_FLOAT_EQ(s.tweens.Duration(outer), .5f);
    s.Frames(4, .25);
    // first and inner both start at 0, and first was added earlier; last sits at 0.5, where inner
    // ends, and was added after it. An item completes before the sequence that holds it, so level
    // comes before inner, and outer closes the list.
    EXPECT_EQ(Log().calls, (Calls{"first", "level", "inner", "last", "outer"}));
    EXPECT_EQ(s.probe->level, 8);
}

TEST(Sequence, AnEmptySequenceCompletesOnItsFirstStep) {
    Stage s;
    TweenHandle seq = s.tweens.Sequence(*s.probe).OnComplete(Stage::Note("empty"));
    EXPECT_TRUE(seq.IsRunning());
    // A single frame is enough, without an opening one of 0, since there is no item to wait for.
    s.Frames({1 / 60.});
    EXPECT_EQ(Log().calls, (Calls{"empty"}));
    EXPECT_FALSE(seq.IsRunning());
}

}  // namespace
