#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/CustomItems/Headshaker.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

constexpr double kFrame = 0.125;  // exact in binary, so times add up without drift

// A room with the two moving decorations, each laid out the way the game scene has them: the
// component on the slot's object, the turned rectangle and its buttons on children.
struct Room {
    engine::World world;
    engine::Object* swingSlot = world.CreateObject("Swing");
    engine::Rect* swingRect = world.CreateObject("View", swingSlot)->AddComponent<engine::Rect>();
    engine::Button* swingButton = swingRect->GetObject().AddComponent<engine::Button>();
    SwingingItem* swing = swingSlot->AddComponent<SwingingItem>();
    engine::Object* bobbleSlot = world.CreateObject("Bobble");
    engine::Rect* head = world.CreateObject("Head", bobbleSlot)->AddComponent<engine::Rect>();
    engine::Button* headButton = head->GetObject().AddComponent<engine::Button>();
    engine::Rect* body = world.CreateObject("Body", bobbleSlot)->AddComponent<engine::Rect>();
    engine::Button* bodyButton = body->GetObject().AddComponent<engine::Button>();
    Headshaker* bobble = bobbleSlot->AddComponent<Headshaker>();

    Room() {
        swing->Rect = swingRect;
        swing->ButtonView = swingButton;
        bobble->Head = head;
        bobble->HeadButton = headButton;
        bobble->Body = body;
        bobble->BodyButton = bodyButton;
        Frame();  // first frame: the swing starts and the buttons are listened to
    }
    // An animation started outside the animation step takes its start value in the next step
    // and counts time from the one after, as one started by a tap does.
    void Arm() { Frame(); }
    void Frame() { ASSERT_TRUE(world.Frame(kFrame).Ok()); }
};

enum class Op {
    Wait,          // value: seconds
    PressSwing,    // then the frame that arms what it started
    PressHead,     // same
    PressBody,     // same
    StartSwing,    // as the night controller does; same
    TiltHead,      // value: degrees about z, set directly
    DestroySwing,  // the component only (its rectangle stays), then the frame that destroys it
    MarkHead,      // remembers the head's angle
    HeadAtMark,    // the head is at the remembered angle
    SwingIs,       // value: degrees about z
    TargetIs,      // value: MaxOffsetZ
    HeadIs,        // value: degrees about z
    SwingShakes,   // value: seconds of waiting, over which it must move about z only
    HeadShakes,    // same for the head
    SwingStill,    // value: seconds of waiting, over which it must not move at all
};
struct Step {
    Op op;
    float value = 0;
};

// Waits `seconds` and gives the largest turn away from where `rect` was, about z; fails if
// any other axis moved.
float Wobble(Room& room, engine::Rect& rect, float seconds) {
    const float start = rect.Rotation.z;
    float largest = 0;
    for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) {
        room.Frame();
        EXPECT_EQ(rect.Rotation.x, 0) << "turns about the viewer axis only";
        EXPECT_EQ(rect.Rotation.y, 0) << "turns about the viewer axis only";
        largest = std::max(largest, std::abs(rect.Rotation.z - start));
    }
    return largest;
}

void Play(Room& room, const Step& step, float& mark) {
    constexpr float kNear = 1e-3f;
    switch (step.op) {
        case Op::Wait:
            for (int i = 0; i < int(std::lround(step.value / kFrame)); ++i)
                room.Frame();
            break;
        case Op::PressSwing:
            room.swingButton->Click(), room.Arm();
            break;
        case Op::PressHead:
            room.headButton->Click(), room.Arm();
            break;
        case Op::PressBody:
            room.bodyButton->Click(), room.Arm();
            break;
        case Op::StartSwing:
            room.swing->StartSwing(), room.Arm();
            break;
        case Op::TiltHead:
            room.head->Rotation = {0, 0, step.value};
            break;
        case Op::DestroySwing:
            room.world.Destroy(room.swing), room.Frame();
            break;
        case Op::MarkHead:
            mark = room.head->Rotation.z;
            break;
        case Op::HeadAtMark:
            EXPECT_EQ(room.head->Rotation.z, mark);
            break;
        case Op::SwingIs:
            EXPECT_NEAR(room.swingRect->Rotation.z, step.value, kNear);
            break;
        case Op::TargetIs:
            EXPECT_EQ(room.swing->MaxOffsetZ, step.value);
            break;
        case Op::HeadIs:
            EXPECT_NEAR(room.head->Rotation.z, step.value, kNear);
            break;
        case Op::SwingShakes: {
            float largest = Wobble(room, *room.swingRect, step.value);
            EXPECT_GT(largest, 1) << "the swing shakes";
            EXPECT_LE(largest, 25 + kNear) << "no further than the shake's strength";
            break;
        }
        case Op::HeadShakes: {
            float largest = Wobble(room, *room.head, step.value);
            EXPECT_GT(largest, 1) << "the head shakes";
            EXPECT_LE(largest, 45 + kNear) << "no further than the shake's strength";
            break;
        }
        case Op::SwingStill: {
            const engine::Vec3 held = room.swingRect->Rotation;
            for (int i = 0; i < int(std::lround(step.value / kFrame)); ++i) {
                room.Frame();
                EXPECT_EQ(room.swingRect->Rotation, held);
            }
            EXPECT_EQ(engine::Tweens().RunningCount(*room.swingRect), 0u);
            break;
        }
    }
}

struct Case {
    const char* what;
    std::vector<Step> steps;
};

TEST(Decorations, SwingAndBobbleHeadFollowTheirRules) {
    game_world::RegisterEverything();
    // In-out-quad of a swing from 0 to -25 over 2 s: a quarter in is 1/8 of the way, half is half.
    const Case cases[] = {
        {"the first swing goes to -25 over two seconds, eased in and out",
         {{Op::TargetIs, -25},
          {Op::Wait, 0.5f},
          {Op::SwingIs, -25 * 0.125f},
          {Op::Wait, 0.5f},
          {Op::SwingIs, -12.5f},
          {Op::Wait, 1},
          {Op::SwingIs, -25}}},
        {"the amplitude alternates sign on every swing",
         {{Op::Wait, 2},
          {Op::SwingIs, -25},
          {Op::TargetIs, 25},
          {Op::Wait, 2},
          {Op::SwingIs, 25},
          {Op::TargetIs, -25},
          {Op::Wait, 2},
          {Op::SwingIs, -25},
          {Op::TargetIs, 25}}},
        {"a restart mid-swing heads at once for the other side, over a full swing",
         {{Op::Wait, 1},
          {Op::StartSwing},
          {Op::TargetIs, 25},
          {Op::Wait, 1},
          {Op::SwingIs, -12.5f + 37.5f * 0.5f},
          {Op::Wait, 1},
          {Op::SwingIs, 25}}},
        {"a press mid-swing shakes for a second, then swings toward the other side",
         {{Op::Wait, 1},
          {Op::PressSwing},
          {Op::SwingShakes, 1},
          {Op::SwingIs, -12.5f},  // a shake ends where it began
          {Op::TargetIs, 25},
          {Op::Wait, 2},
          {Op::SwingIs, 25}}},
        {"a press during a shake restarts it, and the swing goes on after",
         {{Op::Wait, 1},
          {Op::PressSwing},
          {Op::Wait, 0.5f},
          {Op::PressSwing},
          {Op::SwingShakes, 1},
          {Op::TargetIs, 25},
          {Op::Wait, 2},
          {Op::SwingIs, 25}}},
        {"destroying the decoration stops its rectangle where it is",
         {{Op::Wait, 1}, {Op::DestroySwing}, {Op::SwingStill, 3}}},
        {"destroying it during a shake stops the shake and no swing follows",
         {{Op::Wait, 1}, {Op::PressSwing}, {Op::Wait, 0.5f}, {Op::DestroySwing}, {Op::SwingStill, 3}}},
        {"the bobble-head rests upright until pressed", {{Op::Wait, 3}, {Op::HeadIs, 0}}},
        {"a press on the head shakes it, then it springs back upright",
         {{Op::TiltHead, 30},
          {Op::PressHead},
          {Op::HeadShakes, 1},
          {Op::HeadIs, 30},
          {Op::Wait, 0.5f},
          {Op::HeadIs, 0}}},
        {"the body shakes the same head",
         {{Op::TiltHead, 30}, {Op::PressBody}, {Op::HeadShakes, 1}, {Op::Wait, 0.5f}, {Op::HeadIs, 0}}},
        {"a press during the return starts a new shake from where the head is",
         {{Op::TiltHead, 30},
          {Op::PressHead},
          {Op::Wait, 1.125f},  // the shake, then a quarter of the return
          {Op::MarkHead},
          {Op::PressHead},
          {Op::HeadAtMark},
          {Op::HeadShakes, 1},
          {Op::HeadAtMark},  // the stopped return did not bring it upright
          {Op::Wait, 0.5f},
          {Op::HeadIs, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room;
        float mark = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            Play(room, c.steps[i], mark);
        }
    }
}

// The head's shake is the one its settings name: compared frame by frame with a harmonic,
// fading, in-out-bounce shake of 45 degrees about z with 25 swings, and the return with an
// out-elastic turn to upright over half a second.
TEST(Decorations, BobbleHeadShakesWithItsSettingsAndEases) {
    game_world::RegisterEverything();
    Room room;
    engine::Rect* twin = room.world.CreateObject("Twin")->AddComponent<engine::Rect>();
    room.head->Rotation = twin->Rotation = {0, 0, 10};
    room.headButton->Click();
    engine::ShakeSettings shake{.duration = 1,
                                .strength = {0, 0, 45},
                                .vibrato = 25,
                                .randomness = 90,
                                .fadeOut = true,
                                .mode = engine::ShakeMode::Harmonic};
    engine::ShakeRotation(*twin, shake).SetEase(engine::Ease::InOutBounce).OnComplete([twin] {
        engine::RotateTo(*twin, {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutElastic);
    });
    room.Arm();
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(room.world.Frame(1.0 / 8).Ok());
        EXPECT_EQ(room.head->Rotation, twin->Rotation) << "frame " << i;
        differs |= room.head->Rotation.z != 10;
    }
    EXPECT_TRUE(differs);
    // Mid-return, an out-elastic turn has overshot upright.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(room.world.Frame(1.0 / 8).Ok());
    EXPECT_EQ(room.head->Rotation, twin->Rotation);
    EXPECT_LT(room.head->Rotation.z, 0);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(room.world.Frame(1.0 / 8).Ok());
    EXPECT_EQ(room.head->Rotation, (engine::Vec3{0, 0, 0}));
}

}  // namespace
