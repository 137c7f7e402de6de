/*
 * Checks UI tweens by stepping a world at a fixed rate and reading what they leave on the
 * components. Each test builds its own one-element scene, starts tweens on its parts and runs
 * frames, mostly looking once midway and again after the duration has passed.
 */
#include "Engine/UI/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/World.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr double kStep = 1.0 / 60.0;

// The world must stay the first member: members initialise in declaration order, and the object
// and its components are made from it.
struct TweenScene {
    engine::World world;
    engine::Object* object = world.CreateObject("A");
    engine::Rect* rect = object->AddComponent<engine::Rect>();
    engine::Group* group = object->AddComponent<engine::Group>();
    engine::Text* text = object->AddComponent<engine::Text>();
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed steps, so Run(0.5) makes 30 frames, not
        // 31, and Run(kStep) exactly one.
        for (double t = 0; t < seconds - 1e-9; t += kStep)
            ASSERT_TRUE(world.Frame(kStep));
    }
};

bool Near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

TEST(UiTweens, MovesWalksAndResizesEndExactly) {
    TweenScene s;
    engine::MoveTo(*s.rect, {100, 200, 0}, 1);
    s.Run(0.5);
    Vec3 half = s.rect->WorldPosition();
    // Out-quad has covered 0.75 of the way at half time: 540 - 0.75 * 440 = 210.
    EXPECT_LT(half.x, 320) << "out-quad: from 540 past the middle of the way (320) at half time";
    s.Run(1);
    EXPECT_TRUE(Near(s.rect->WorldPosition(), {100, 200, 0}));

    Vec3 start = s.rect->WorldPosition();
    engine::JumpTo(*s.rect, {300, 200, 0}, 50, 2, 1);
    float highest = start.y;
    for (int i = 0; i < 70; ++i) {
        s.Run(kStep);
        highest = std::max(highest, s.rect->WorldPosition().y);
    }
    // Both ends lie at height 200, so any rise comes from the hops.
    EXPECT_GT(highest, 230) << "the hops rise above the straight way";
    EXPECT_TRUE(Near(s.rect->WorldPosition(), {300, 200, 0}));

    engine::SizeTo(*s.rect, {40, 60}, 0.5f);
    // A non-zero x shows up a vertical tween that also writes the other axis.
    s.rect->AnchorOffset.x = 12;
    engine::AnchorYTo(*s.rect, -325, 0.5f);
    s.Run(1);
    EXPECT_EQ(s.rect->Size, (Vec2{40, 60}));
    EXPECT_EQ(s.rect->AnchorOffset, (Vec2{12, -325})) << "only the vertical axis moved";
    engine::AnchorXTo(*s.rect, 0, 0.5f);
    s.Run(1);
    EXPECT_EQ(s.rect->AnchorOffset, (Vec2{0, -325}));
}

TEST(UiTweens, RotatesTheShortWayAndShakesBackToTheStart) {
    TweenScene s;
    s.rect->Rotation = {0, 0, 350};
    engine::RotateTo(*s.rect, {0, 0, 10}, 1);
    for (int i = 0; i < 70; ++i) {
        s.Run(kStep);
        // Brings the angle into 0 to 360, so 370 and 10 read alike; the short way spans just the
        // 20 degrees through zero.
        float z = std::fmod(s.rect->Rotation.z + 360, 360.f);
        ASSERT_TRUE(z >= 349.9f || z <= 10.1f) << "went the long way: " << z;
    }
    EXPECT_NEAR(std::fmod(s.rect->Rotation.z + 360, 360.f), 10, 1e-3);

    s.rect->Rotation = {0, 0, 5};
    engine::ShakeSettings shake;
    shake.duration = 0.5f;
    shake.strength = {0, 0, 30};
    engine::ShakeRotation(*s.rect, shake);
    s.Run(0.25);
    EXPECT_NE(s.rect->Rotation.z, 5) << "it shakes";
    s.Run(0.5);
    EXPECT_EQ(s.rect->Rotation, (Vec3{0, 0, 5}));
}

TEST(UiTweens, FadesTypesAndCounts) {
    TweenScene s;
    engine::FadeTo(*s.group, 0, 0.5f);
    s.Run(1);
    EXPECT_EQ(s.group->Alpha, 0);

    engine::TypeText(*s.text, "<b>Hi</b> you", 1);
    s.Run(0.3);
    const std::string partial = s.text->Value;
    // A cut inside the opening tag, such as "<b", fails here; empty passes, as no letter may be
    // due yet.
    EXPECT_TRUE(partial.empty() || partial.starts_with("<b>"))
        << "a tag shows whole or not at all: " << partial;
    s.Run(1);
    EXPECT_EQ(s.text->Value, "<b>Hi</b> you");

    s.text->Value = "100";
    engine::CountTo(*s.text, 7, 1);
    int last = 100;
    for (int i = 0; i < 70; ++i) {
        s.Run(kStep);
        int shown = std::stoi(s.text->Value);
        // Equal neighbours pass, since a frame may leave the whole number unchanged.
        EXPECT_LE(shown, last) << "counting down never goes back up";
        last = shown;
    }
    EXPECT_EQ(s.text->Value, "7");
}

TEST(UiTweens, StopWhenTheirElementGoes) {
    TweenScene s;
    engine::MoveTo(*s.rect, {0, 0, 0}, 1);
    engine::FadeTo(*s.group, 0, 1);
    s.Run(0.2);
    EXPECT_EQ(engine::TweenSystem::Of(s.world).RunningCount(), 2u);
    s.world.Destroy(s.object);
    // Frames run before the count is read again; the scene's object and component pointers must
    // not be used from here on.
    s.Run(0.2);
    EXPECT_EQ(engine::TweenSystem::Of(s.world).RunningCount(), 0u);
}

}  // namespace
