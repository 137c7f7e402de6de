/*
 * Steps a world through fixed frames and checks when a delayed action runs, when it ends unrun and
 * when it stays waiting. Each table case starts a half-second delay, acts on it at a chosen frame,
 * then compares the run count and the pending state after sixty frames. Two further tests pin the
 * exact frame at normal and half speed, and what an action may do to other delays while it runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Tests/Support/Probe.h"

using engine::Object;
using engine::World;
using probe::Probe;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct DelayCase {
    const char* name;
    // Acts on the starter's object and component after `at` frames.
    int at;
    std::function<void(World&, Object&, Probe&, engine::DelayHandle&)> act;
    bool runs;
    // True where the delay has neither run nor ended by the last frame. A delay that ran and one
    // that was ended both leave the handle not pending.
    bool stillPending = false;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayRules : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayRules, RunOrEnd) {
    World w;
    Object* o = w.CreateObject("A");
    Probe* s = o->AddComponent<Probe>();
    int ran = 0;
    engine::DelayHandle h = engine::Delay(*s, 0.5, [&] { ++ran; });
    for (int f = 0; f < 60; ++f) {
        // Acts before that frame's step, so with 10 the delay has had ten of its roughly thirty
        // steps. The frames left up to 60 would show a late or a second run.
        if (f == GetParam().at) GetParam().act(w, *o, *s, h);
        (void)w.Frame(kStep);
    }
    EXPECT_EQ(ran, GetParam().runs ? 1 : 0);
    EXPECT_EQ(w.Delays().IsPending(h), GetParam().stillPending);
}

const DelayCase kDelayCases[] = {
    {"RunsOnce", 0, [](World&, Object&, Probe&, engine::DelayHandle&) {}, true},
    {"CancelledThroughHandle", 10,
     [](World&, Object&, Probe&, engine::DelayHandle& h) { engine::CancelDelay(h); }, false},
    {"ObjectSwitchedOffEnds", 10, [](World&, Object& o, Probe&, engine::DelayHandle&) { o.SetActive(false); },
     false},
    {"ObjectSwitchedOffAndOnStillEnds", 10,
     [](World&, Object& o, Probe&, engine::DelayHandle&) {
         // Both switches fall between two steps, so a look at the active state on the next step
         // would find nothing changed; the delay has to end at the switch itself.
         o.SetActive(false);
         o.SetActive(true);
     },
     false},
    {"ParentSwitchedOffEnds", 10,
     [](World& w, Object& o, Probe&, engine::DelayHandle&) {
         // The object's own switch stays on; it goes inactive through its parent alone.
         Object* p = w.CreateObject("P");
         o.SetParent(p);
         p->SetActive(false);
     },
     false},
    {"OnlyComponentDisabledStillRuns", 10,
     [](World&, Object&, Probe& s, engine::DelayHandle&) { s.SetEnabled(false); }, true},
    {"ObjectDestroyedEnds", 10, [](World& w, Object& o, Probe&, engine::DelayHandle&) { w.Destroy(&o); },
     false},
    {"StarterDestroyedEnds", 10, [](World& w, Object&, Probe& s, engine::DelayHandle&) { w.Destroy(&s); },
     false},
    {"TimeScaleZeroFreezes", 10,
     [](World&, Object&, Probe&, engine::DelayHandle&) { engine::Time::SetScale(0); }, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DelayRules, testing::ValuesIn(kDelayCases),
                         [](const testing::TestParamInfo<DelayCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Delay, RunsAfterItsSecondsOfScaledTime) {
    World w;
    Probe* s = w.CreateObject("A")->AddComponent<Probe>();
    int ranAtFrame = -1;
    int frame = 0;
    (void)engine::Delay(*s, 1.0, [&] { ranAtFrame = frame; });
    for (frame = 1; frame <= 90; ++frame)
        (void)w.Frame(kStep);
    EXPECT_EQ(ranAtFrame, 61) << "counted from the first step after it started: 60 steps of 1/60 s";

    engine::Time::SetScale(0.5f);
    ranAtFrame = -1;
    (void)engine::Delay(*s, 1.0, [&] { ranAtFrame = frame; });
    // frame is 91 here, and counting starts from that step. Each later step adds 1/120 s, so one
    // second is reached at 91 + 120 = 211, inside the loop's end at 291.
    int started = frame;
    for (; frame <= started + 200; ++frame)
        (void)w.Frame(kStep);
    EXPECT_EQ(ranAtFrame, started + 120) << "half speed takes twice the frames";
}

TEST(Delay, ActionMayStartAndCancelDelays) {
    World w;
    Probe* s = w.CreateObject("A")->AddComponent<Probe>();
    std::vector<std::string> order;
    // Declared ahead of the first action, which captures it by reference, and filled in before a
    // frame can run that action.
    engine::DelayHandle second;
    (void)engine::Delay(*s, 0, [&] {
        order.push_back("first");
        (void)engine::Delay(*s, 0, [&] { order.push_back("chained"); });
        engine::CancelDelay(second);
    });
    second = engine::Delay(*s, 0, [&] { order.push_back("second"); });
    (void)w.Frame(kStep);
    // Both delays were due in this frame, but the first cancelled the second, and the one it
    // chained waits a frame even with zero seconds.
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    (void)w.Frame(kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "chained"}));
    EXPECT_EQ(w.Delays().PendingCount(), 0u);
}

}  // namespace
