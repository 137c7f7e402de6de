/*
 * Checks how holds stop the clocks of a World. Pause holds are counted, and time stands still from
 * the first one taken until the last is released; a cover instead stops both the scaled and the
 * unscaled clock and leaves the scale alone. Tests take and release holds, run frames of half a
 * second and read the global Time values, which start afresh with each World.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Engine/Core/Core.h"
#include "Engine/Core/TimeHold.h"

namespace {

using engine::TimeHold;
using engine::TimeHoldKind;
using engine::World;

TEST(TimeHold, TimeRunsAgainOnlyWhenTheLastPauseIsReleased) {
    World w;
    TimeHold menu, offer;
    menu.Take();
    offer.Take();
    menu.Take();  // taken already: still one hold
    EXPECT_EQ(w.TimeHolds(TimeHoldKind::Pause), 2);
    menu.Release();
    EXPECT_EQ(engine::Time::Scale(), 0.f) << "the other pause still holds";
    ASSERT_TRUE(w.Frame(0.5).Ok());
    EXPECT_EQ(engine::Time::Now(), 0.0);
    menu.Release();  // free already: nothing
    EXPECT_EQ(w.TimeHolds(TimeHoldKind::Pause), 1);
    offer.Release();
    EXPECT_EQ(engine::Time::Scale(), 1.f);
    ASSERT_TRUE(w.Frame(0.5).Ok());
    EXPECT_EQ(engine::Time::Now(), 0.5);
}

// A hold belongs to one object at a time. Moving passes it on and leaves the source with nothing
// to release, so the count stays at one throughout.
TEST(TimeHold, IsReleasedWhenItEndsAndMovesWithItsOwner) {
    World w;
    auto panel = std::make_unique<TimeHold>();
    panel->Take();
    TimeHold moved = std::move(*panel);
    panel.reset();  // moved from: ending it releases nothing
    EXPECT_EQ(engine::Time::Scale(), 0.f);
    EXPECT_TRUE(moved.IsTaken());
    {
        TimeHold other;
        other.Take();
        moved = std::move(other);  // the hold it had goes; the moved one is one hold
    }
    EXPECT_EQ(w.TimeHolds(TimeHoldKind::Pause), 1);
    moved.Release();
    EXPECT_EQ(engine::Time::Scale(), 1.f);
}

// A pause does not remember the scale it found: releasing the last one sets 1, not the 0.25 set
// shortly before.
TEST(TimeHold, ASetScaleIsAnOverrideUntilThePausesNextChange) {
    World w;
    TimeHold menu, offer;
    menu.Take();
    engine::Time::SetScale(1);  // the console's `set Time.scale 1` under a pause: time runs
    ASSERT_TRUE(w.Frame(0.5).Ok());
    EXPECT_EQ(engine::Time::Now(), 0.5);
    offer.Take();
    EXPECT_EQ(engine::Time::Scale(), 0.f) << "a pause taken stops time again";
    offer.Release();
    engine::Time::SetScale(0.25f);
    menu.Release();
    EXPECT_EQ(engine::Time::Scale(), 1.f) << "the last pause released sets normal speed";
}

// The World ends first here, and the hold must notice: it reads as free, and a late release does
// not reach the next World's count.
TEST(TimeHold, OutlivesItsWorldHarmlessly) {
    TimeHold hold;
    {
        World w;
        hold.Take();
        EXPECT_TRUE(hold.IsTaken());
    }
    EXPECT_FALSE(hold.IsTaken());
    hold.Release();
    World next;
    EXPECT_EQ(next.TimeHolds(TimeHoldKind::Pause), 0);
    EXPECT_EQ(engine::Time::Scale(), 1.f);
}

// Takes the cover during input while `covering` says so, as the ad stand-in's system does.
struct Curtain final : engine::FrameSystem {
    bool covering = false;
    TimeHold cover{TimeHoldKind::Cover};
    void Step(World& world) override {
        if (covering)
            cover.Take(world);
        else
            cover.Release();
    }
};

TEST(TimeHold, ACoverStopsBothClocksForFramesThatEndInputCovered) {
    World w;
    Curtain curtain;
    // The input stage comes before the frame's time is settled, so a cover taken or released there
    // already counts for the same frame.
    w.AddSystem(engine::FrameStage::Input, &curtain);
    curtain.covering = true;
    ASSERT_TRUE(w.Frame(0.5).Ok());
    EXPECT_EQ(engine::Time::Scale(), 1.f) << "a cover leaves the scale alone";
    EXPECT_EQ(engine::Time::Delta(), 0.f);
    EXPECT_EQ(engine::Time::UnscaledDelta(), 0.f);
    EXPECT_EQ(engine::Time::Now(), 0.0);
    EXPECT_EQ(engine::Time::UnscaledNow(), 0.0);
    curtain.covering = false;
    ASSERT_TRUE(w.Frame(0.5).Ok());
    EXPECT_EQ(engine::Time::Now(), 0.5) << "the frame in which it went runs as usual";
    EXPECT_EQ(engine::Time::UnscaledNow(), 0.5);
    // The World holds a plain pointer, and `curtain`, declared later, is destroyed first. Without
    // this the World would keep a dangling pointer.
    w.RemoveSystem(&curtain);
}

}  // namespace
