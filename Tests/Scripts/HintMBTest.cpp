/*
 * Plays a hint card's slide between a closed and an open marker in a bare engine world and checks
 * where the card is along the way. The fixture wires the markers, card and tab into a HintMB, the
 * tests tap the tab through the input system and step the world frame by frame, and the card's
 * rect is read back. With a linear curve and a duration of one second, the seconds run since a tap
 * equal the share of the way covered. Each test begins with the card closed, so its first tap
 * opens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/Hint/HintMB.h"
#include "Scripts/Initer.h"
#include "Tests/Scripts/Frame.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kDuration = 1;

// A card resting on its closed marker at the bottom, a larger open marker higher up, and the
// tab riding on the card. The slide is linear, so progress reads straight off the position.
class HintCard : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        game::RegisterGameComponents();
        world = std::make_unique<engine::World>();
        closed = Marker("Closed", {540, 100}, {600, 120});
        open = Marker("Open", {540, 900}, {900, 1200});
        card = Marker("Card", {540, 100}, {600, 120});
        engine::Object* tab = engine::CreateObject("Tab", &card->GetObject());
        tab->AddComponent<engine::Rect>()->Size = {200, 80};
        tab->GetComponent<engine::Rect>()->SetWorldPosition({540, 100, 0});
        tab->AddComponent<engine::Image>();  // what the tap lands on
        auto* button = tab->AddComponent<engine::Button>();

        // The references, duration and curve are all set before the first frame runs, so the hint
        // never ticks half wired.
        hint = engine::CreateObject("Hint")->AddComponent<HintMB>();
        hint->OpenRect = open;
        hint->CloseRect = closed;
        hint->Rect = card;
        hint->Button = button;
        hint->Duration = kDuration;
        hint->MoveCurve = engine::Curve::Linear();
        input = std::make_unique<engine::Input>(*world);
        Frames(1);
    }
    void TearDown() override {
        // The time scale is set by a static call and outlives the world; left at 0, it would
        // freeze the next test's slides.
        engine::Time::SetScale(1);
        // The input was built on the world, so it goes first.
        input.reset();
        world.reset();
    }

    engine::Rect* Marker(const char* name, Vec2 at, Vec2 size) {
        auto* rect = engine::CreateObject(name)->AddComponent<engine::Rect>();
        rect->Size = size;
        rect->SetWorldPosition({at.x, at.y, 0});
        return rect;
    }
    // Through the input system, at wherever the tab is now.
    void TapTab() {
        const Vec2 at = hint->Button->GetComponent<engine::Rect>()->WorldCenter();
        ASSERT_EQ(input->Tap(at), hint->Button.Get()) << "the tab takes the tap at " << at.x << "," << at.y;
    }
    // A failed ASSERT in a helper leaves only the helper: the frames stop here, but the test that
    // called it goes on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(world->Frame(kStep));
    }
    // Rounds to the nearest whole frame, so a quotient just under a whole number loses none: at 60
    // frames a second, 0.25 s gives 15.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }
    // How far the card is from the closed place towards the open one, 0..1, by height.
    float Progress() const {
        // Heights run from 100 to 900, so a card at 300 reads (300 - 100) / 800 = 0.25. The result
        // is not clamped, and the two markers must differ in height.
        const float from = closed->WorldPosition().y;
        return (card->WorldPosition().y - from) / (open->WorldPosition().y - from);
    }
    void ExpectAt(const engine::Rect& place, const char* what) {
        EXPECT_NEAR(card->WorldPosition().x, place.WorldPosition().x, 0.01f) << what;
        EXPECT_NEAR(card->WorldPosition().y, place.WorldPosition().y, 0.01f) << what;
        EXPECT_NEAR(card->Size.x, place.Size.x, 0.01f) << what;
        EXPECT_NEAR(card->Size.y, place.Size.y, 0.01f) << what;
    }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    engine::Rect* closed = nullptr;
    engine::Rect* open = nullptr;
    engine::Rect* card = nullptr;
    HintMB* hint = nullptr;
};

// Two frames of slack: the slide takes its start in the tap's frame and counts from the next.
constexpr float kFrameSlack = 2.0f / 60.0f;

TEST_F(HintCard, FirstTapOpensAlongTheAuthoredCurve) {
    TapTab();
    Run(0.25);
    EXPECT_NEAR(Progress(), 0.25f, kFrameSlack) << "linear, not the default easing (which is ahead)";
    const float widthAtQuarter = card->Size.x;
    EXPECT_GT(widthAtQuarter, closed->Size.x);
    EXPECT_LT(widthAtQuarter, open->Size.x) << "grows with the move";
    Run(kDuration);
    ExpectAt(*open, "open after the slide");
}

TEST_F(HintCard, SecondTapDuringTheOpeningSlideTurnsBackFromWhereTheCardIs) {
    TapTab();
    Run(0.5);
    const float midway = Progress();
    const float midWidth = card->Size.x;
    ASSERT_GT(midway, 0.3f);
    ASSERT_LT(midway, 0.7f);

    TapTab();
    // A slide back from the middle covers under 0.01 of the way per frame, so two frames stay well
    // within the 0.05 allowed, while a jump to the open place would read 1.
    Frames(2);
    EXPECT_LE(Progress(), midway) << "heading back, not on to the open place";
    EXPECT_GT(Progress(), midway - 0.05f) << "from the middle, not from the open place";
    EXPECT_LE(card->Size.x, midWidth);
    EXPECT_GT(card->Size.x, midWidth - 30);

    Run(kDuration);
    ExpectAt(*closed, "closed again");
    Run(0.5);
    ExpectAt(*closed, "the killed opening slide never finishes later");

    TapTab();
    Run(kDuration + 0.1);
    ExpectAt(*open, "the next tap opens again");
}

TEST_F(HintCard, TheSlideStandsStillWhileTimeIsStopped) {
    TapTab();
    Run(0.25);
    const Vec3 at = card->WorldPosition();
    const Vec2 size = card->Size;

    engine::Time::SetScale(0);
    // Twice the slide's whole length, so a slide that ignored the scale would have finished by
    // now.
    Run(2);
    EXPECT_EQ(card->WorldPosition().y, at.y);
    EXPECT_EQ(card->Size.x, size.x);

    engine::Time::SetScale(1);
    Run(0.25);
    // A quarter before the stop and a quarter after it make about 0.5.
    EXPECT_GT(Progress(), 0.4f) << "goes on where it stood";
    EXPECT_LT(Progress(), 0.6f);
    Run(kDuration);
    ExpectAt(*open, "open");
}

TEST_F(HintCard, ThePlaceIsReadWhenTheSlideStarts) {
    const Vec3 firstOpen = open->WorldPosition();
    const Vec2 firstSize = open->Size;
    TapTab();
    // The slide must already be under way when the marker moves, or it would rightly aim at the
    // new place.
    Frames(2);
    open->SetWorldPosition({300, 1500, 0});
    open->Size = {400, 400};
    Run(kDuration);
    EXPECT_NEAR(card->WorldPosition().x, firstOpen.x, 0.01f);
    EXPECT_NEAR(card->WorldPosition().y, firstOpen.y, 0.01f);
    EXPECT_NEAR(card->Size.x, firstSize.x, 0.01f);
    EXPECT_NEAR(card->Size.y, firstSize.y, 0.01f);

    TapTab();
    Run(kDuration + 0.1);
    ExpectAt(*closed, "closed");
    TapTab();
    Run(kDuration + 0.1);
    ExpectAt(*open, "the next opening goes to where the marker is now");
}

}  // namespace
