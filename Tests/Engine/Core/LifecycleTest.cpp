/*
 * Builds small worlds, changes them and checks what follows for hooks, handles, the object tree,
 * copies, time and random numbers. Probes write each hook they receive into one shared event log;
 * the table cases run a world to its end and compare the whole log with an expected line. That log
 * outlives each world, so tests that read it clear it first. The remaining tests query the objects
 * directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Tests/Support/Probe.h"

using engine::Object;
using engine::World;
using probe::Probe;

namespace {

// Adds a spy; a disabled one is added to a switched-off holder first so that it never activates.
Probe* AddProbe(Object* o, const std::string& tag, bool enabled = true) {
    // Set before the component is added, because on an active object its create and activate hooks
    // run inside AddComponent and already log the label.
    probe::NextLabel() = tag;
    Probe* s;
    if (enabled || !o->ActiveInTree()) {
        s = o->AddComponent<Probe>();
        s->SetEnabled(enabled);
    } else {
        // The object is active in its tree here, so its own switch is on and turning it back on
        // restores it. Other components already on it would log a deactivate and an activate, so
        // give this a fresh object. An object that was already off takes the branch above and
        // stays off.
        o->SetActive(false);
        s = o->AddComponent<Probe>();
        s->SetEnabled(false);
        o->SetActive(true);
    }
    // Back to the default, so a probe added without this helper logs as "?".
    probe::NextLabel() = "?";
    return s;
}

struct LifecycleCase {
    const char* name;
    // Pushes "|" into the log to mark a point between phases, so that expected shows on which side
    // of a step each hook fell.
    std::function<void(World&)> run;
    const char* expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class Lifecycle : public testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksRunInOrder) {
    probe::Events().clear();
    {
        // Ends before the log is read, so the hooks run by the world's own destruction are part of
        // each expected line.
        World world;
        GetParam().run(world);
    }
    EXPECT_EQ(probe::Joined(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"AddToActiveObjectCreatesAndActivates", [](World& w) { AddProbe(w.CreateObject("A"), "a"); },
     "a.create a.activate a.deactivate a.destroy"},
    {"DisabledComponentIsCreatedButNotActivated",
     [](World& w) {
         // Creation does not wait for the enabled switch, activation does: the frame adds nothing
         // to the log and a.activate follows the mark.
         auto* s = AddProbe(w.CreateObject("A"), "a", false);
         probe::Events().push_back("|");
         (void)w.Frame(0.1);
         s->SetEnabled(true);
     },
     "a.create | a.activate a.deactivate a.destroy"},
    {"AddToInactiveObjectWaitsForActivation",
     [](World& w) {
         // On an inactive object even the create hook is held back, so nothing stands before the
         // mark.
         auto* o = w.CreateObject("A");
         o->SetActive(false);
         AddProbe(o, "a");
         probe::Events().push_back("|");
         o->SetActive(true);
     },
     "| a.create a.activate a.deactivate a.destroy"},
    {"NeverActiveComponentGetsNoDestroyHook",
     [](World& w) {
         // Destroy hooks pair with create hooks: this probe was never created in that sense, and
         // the log stays empty.
         auto* o = w.CreateObject("A");
         o->SetActive(false);
         AddProbe(o, "a");
         w.Destroy(o);
         (void)w.Frame(0.1);
     },
     ""},
    {"SwitchingOffAndOnDoesNotCreateTwice",
     [](World& w) {
         auto* o = w.CreateObject("A");
         AddProbe(o, "a");
         o->SetActive(false);
         o->SetActive(true);
         probe::Events().push_back("|");
     },
     "a.create a.activate a.deactivate a.activate | a.deactivate a.destroy"},
    {"ParentSwitchReachesChildren",
     [](World& w) {
         // Switching c off while its parent is off logs nothing, as it is already inactive. At the
         // end c gets its destroy hook without another deactivate, since it was not active again.
         auto* p = w.CreateObject("P");
         auto* c = w.CreateObject("C", p);
         AddProbe(p, "p");
         AddProbe(c, "c");
         probe::Events().push_back("|");
         p->SetActive(false);
         probe::Events().push_back("|");
         c->SetActive(false);
         p->SetActive(true);  // the child stays off by its own switch
     },
     "p.create p.activate c.create c.activate | p.deactivate c.deactivate | p.activate p.deactivate "
     "p.destroy "
     "c.destroy"},
    {"FirstFrameOnceBeforeFirstFrameAndOnlyWhileEnabled",
     [](World& w) {
         // The frame that passes while disabled does not use up the first-frame hook; it comes in
         // the next frame, ahead of that frame's own hook, and is not repeated in the third.
         auto* o = w.CreateObject("A");
         auto* s = AddProbe(o, "a", false);
         (void)w.Frame(0.1);
         s->SetEnabled(true);
         (void)w.Frame(0.1);
         (void)w.Frame(0.1);
         probe::Events().push_back("|");
     },
     "a.create a.activate a.first a.frame a.frame | a.deactivate a.destroy"},
    {"DestroyDuringFrameIsDeferredAndSkipsLaterHooks",
     [](World& w) {
         // b would have had its first and frame hooks after a in this same frame. Destroyed by
         // then, it gets neither; its deactivate and destroy run after a.frame but still before
         // Frame returns, ahead of the mark.
         auto* a = w.CreateObject("A");
         auto* b = w.CreateObject("B");
         auto* sa = AddProbe(a, "a");
         AddProbe(b, "b");
         sa->onFrame = [b, &w](Probe&) { w.Destroy(b); };
         (void)w.Frame(0.1);
         probe::Events().push_back("|");
     },
     "a.create a.activate b.create b.activate a.first a.frame b.deactivate b.destroy | a.deactivate "
     "a.destroy"},
    {"ComponentAddedDuringWalkJoinsNextFrame",
     [](World& w) {
         auto* a = w.CreateObject("A");
         auto* sa = AddProbe(a, "a");
         sa->onFrame = [](Probe& self) {
             // The guard adds one late probe, in the first frame. Its create and activate run at
             // once, inside the walk, while its first and frame hooks wait for the next frame. At
             // the world's end all deactivates come before the destroys.
             if (self.Frames == 1) AddProbe(&self.GetObject(), "late");
         };
         (void)w.Frame(0.1);
         probe::Events().push_back("|");
         (void)w.Frame(0.1);
         probe::Events().push_back("|");
     },
     "a.create a.activate a.first a.frame late.create late.activate | a.frame late.first late.frame | "
     "a.deactivate late.deactivate a.destroy late.destroy"},
    {"DestroyingOneComponentLeavesItsObject",
     [](World& w) {
         auto* a = w.CreateObject("A");
         auto* s1 = AddProbe(a, "one");
         AddProbe(a, "two");
         // From this call on "one" takes no part in the frame, yet its deactivate and destroy are
         // logged only after two.frame, at the end of it.
         w.Destroy(s1);
         (void)w.Frame(0.1);
         probe::Events().push_back("|");
     },
     "one.create one.activate two.create two.activate two.first two.frame one.deactivate one.destroy | "
     "two.deactivate two.destroy"},
    {"ReparentUnderInactiveParentDeactivates",
     [](World& w) {
         auto* off = w.CreateObject("Off");
         off->SetActive(false);
         auto* a = w.CreateObject("A");
         AddProbe(a, "a");
         // The probe follows the state of the whole tree above it: moving under a switched-off
         // parent deactivates it, and moving back to the root activates it again without a second
         // create.
         a->SetParent(off);
         probe::Events().push_back("|");
         a->SetParent(nullptr);
     },
     "a.create a.activate a.deactivate | a.activate a.deactivate a.destroy"},
    {"HookThatDisablesItselfDuringActivation",
     [](World& w) {
         auto* a = w.CreateObject("A");
         // Added without the helper, so it logs as "?"; it shows that other components run on as
         // usual.
         auto* s = a->AddComponent<Probe>();
         (void)s;
         auto* t = AddProbe(w.CreateObject("B"), "b", false);
         // Disables itself from inside SetEnabled(true). The deactivate follows the activate at
         // once, no first or frame hook comes, and at the end only b.destroy is left.
         t->onActivate = [](Probe& self) { self.SetEnabled(false); };
         t->SetEnabled(true);
         (void)w.Frame(0.1);
         probe::Events().push_back("|");
     },
     "?.create ?.activate b.create b.activate b.deactivate ?.first ?.frame | ?.deactivate ?.destroy "
     "b.destroy"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LifecycleCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(Handles, ReadEmptyFromDestructionOnAndAfterSlotReuse) {
    World w;
    Object* a = w.CreateObject("A");
    Probe* s = a->AddComponent<Probe>();
    engine::Ref<Object> ra(a);
    engine::Ref<Probe> rs(s);
    EXPECT_EQ(ra.Get(), a);
    w.Destroy(a);
    EXPECT_FALSE(ra) << "gone from the call on, not from the end of the frame";
    EXPECT_FALSE(rs) << "components of a destroyed object are gone too";
    EXPECT_EQ(w.FindObject("/A"), nullptr);
    (void)w.Frame(0.1);
    // New objects reuse the freed slots; the old handles must not see them.
    for (int i = 0; i < 4; ++i)
        w.CreateObject("B")->AddComponent<Probe>();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rs);
    // An empty handle and one whose object is gone both read as false; IsNull tells them apart,
    // since ra once named an object.
    EXPECT_TRUE(engine::Ref<Object>().IsNull());
    EXPECT_FALSE(ra.IsNull());
}

TEST(Handles, CastChecksTheType) {
    World w;
    Probe* s = w.CreateObject("A")->AddComponent<Probe>();
    engine::Ref<engine::Component> base(s);
    EXPECT_EQ(engine::RefCast<Probe>(base).Get(), s);
    // The component lives, but is not an EarlyProbe, so the cast gives an empty handle and not a
    // wrongly typed one.
    EXPECT_FALSE(engine::RefCast<probe::EarlyProbe>(base));
}

TEST(Tree, PathsFindAndSiblingOrder) {
    World w;
    Object* root = w.CreateObject("Root");
    Object* b = w.CreateObject("B", root);
    Object* a = w.CreateObject("A", root);
    w.CreateObject("Leaf", a);
    // A path is found with or without its leading slash; a missing name and a bare slash both give
    // null.
    EXPECT_EQ(w.FindObject("/Root/A/Leaf")->Path(), "/Root/A/Leaf");
    EXPECT_EQ(w.FindObject("Root/B"), b);
    EXPECT_EQ(w.FindObject("/Root/Missing"), nullptr);
    EXPECT_EQ(w.FindObject("/"), nullptr);
    // Moves A in front of B, which slides from index 0 to 1.
    a->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(b->SiblingIndex(), 1);
    a->SetParent(b);
    EXPECT_EQ(a->Path(), "/Root/B/A");
    EXPECT_EQ(root->ChildCount(), 1u);
}

TEST(Copy, RemapsReferencesInsideAndKeepsOutside) {
    probe::Events().clear();
    World w;
    Object* outside = w.CreateObject("Outside");
    Object* tmpl = w.CreateObject("Template");
    // Switched off before any component is added, so the template's own probes log no hooks and
    // the log checked at the end holds those of the copy alone.
    tmpl->SetActive(false);
    Object* part = w.CreateObject("Part", tmpl);
    Probe* head = tmpl->AddComponent<Probe>();
    Probe* partProbe = part->AddComponent<Probe>();
    // Labels are fields and are copied too, so the copied head logs as "copy" and the copied part
    // as "part".
    head->Label = "copy";
    head->Speed = 7;
    head->Items = {1, 2};
    // The two probes refer to each other across the tree, Target points out of it, and Nested.Link
    // sits inside a record: one reference for each way a copy has to handle them.
    head->Other = partProbe;
    head->Target = outside;
    head->Nested.Link = part;
    partProbe->Label = "part";
    partProbe->Other = head;

    Object* parent = w.CreateObject("Parent");
    Object* copy = w.Copy(*tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Path(), "/Parent/Template");
    EXPECT_FALSE(copy->ActiveSelf()) << "the copy keeps the template's switch";
    // The copy's hooks wait until here, then run for the head before its child part.
    copy->SetActive(true);
    auto* copyHead = copy->GetComponent<Probe>();
    auto* copyPart = copy->FindChild("Part")->GetComponent<Probe>();
    ASSERT_TRUE(copyHead && copyPart);
    EXPECT_NE(copyHead, head);
    EXPECT_EQ(copyHead->Speed, 7);
    EXPECT_EQ(copyHead->Items, (std::vector<int>{1, 2}));
    EXPECT_EQ(copyHead->Other.Get(), copyPart) << "inside the copied tree: the copy";
    EXPECT_EQ(copyPart->Other.Get(), copyHead);
    EXPECT_EQ(copyHead->Nested.Link.Get(), copy->FindChild("Part")) << "nested records remap too";
    EXPECT_EQ(copyHead->Target.Get(), outside) << "outside the copied tree: unchanged";
    EXPECT_EQ(probe::Joined(), "copy.create copy.activate part.create part.activate");
}

TEST(Time, ScaleAndRandomBounds) {
    World w;
    (void)w.Frame(0.5);
    EXPECT_FLOAT_EQ(engine::Time::Delta(), 0.5f);
    engine::Time::SetScale(0);
    (void)w.Frame(0.5);
    EXPECT_FLOAT_EQ(engine::Time::Delta(), 0);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDelta(), 0.5f);
    // The second frame adds 0.5 s at scale 0: scaled time stays at 0.5 while unscaled time goes on
    // to 1.0.
    EXPECT_DOUBLE_EQ(w.Time().time, 0.5);
    EXPECT_DOUBLE_EQ(w.Time().unscaledTime, 1.0);
}

TEST(Random, IntExcludesUpperFloatIncludesBoth) {
    engine::Random r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Int(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // With -2 to 3 the possible values are -2 to 2, so 2 is the highest to be seen. Over 20000
        // draws both ends should turn up.
        sawLow |= v == -2;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Int(5, 5), 5) << "an empty range gives its lower bound";
    // A reversed range counts as empty as well and gives its first bound.
    EXPECT_EQ(r.Int(5, 1), 5);
    for (int i = 0; i < 20000; ++i) {
        float f = r.Float(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(r.Float(3.0f, 3.0f), 3.0f);

    engine::Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 16; ++i) {
        uint32_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        // The operator does not short-circuit, so c draws a number each round and stays in step
        // with a and b. Equal seeds must agree in all 16 draws; different seeds need to differ
        // just once.
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
