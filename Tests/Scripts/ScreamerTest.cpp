/*
 * Follows the Screamer through its cycle: a random wait at rest, an approach to the centre, then
 * the scream, with a press that pays and sends the figure back. State is read from outside, from
 * the figure's AnchorOffset.y (-325 at rest, 0 at the centre) and the scream object's active flag,
 * while frames are stepped and counted as seconds. The fixture builds and wires the objects
 * switched off; a test sets any delays it needs, then calls SwitchOn. The last test runs the
 * shipped scene instead, to bound what a fast player can earn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/Events/Screamer.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Tests/Scripts/NightScene.h"

namespace {

constexpr float kTension = 325;
constexpr double kFrame = 1.0 / 60.0;

// The night fixture's shop with a screamer on top of the canvas, built the way scene 2 lays
// it out: a frame inside a turned holder (so world and local turns differ), the figure a
// pressable child of the frame resting at -325, and the scream off. The numbers stay the
// construction defaults unless a test sets them.
class ScreamerTest : public NightScene {
protected:
    void SetUp() override {
        NightScene::SetUp();
        Load();
        SetMoney(10);
        engine::Object* canvas = world->FindObject("/Canvas");
        root = engine::CreateObject("Screamer", canvas);
        // Off before any component is added, so the screamer does not start until SwitchOn, when
        // its fields are wired and the test has set its delays.
        root->SetActive(false);
        auto* whole = root->AddComponent<engine::Rect>();
        whole->AnchorMin = {0, 0};
        whole->AnchorMax = {1, 1};
        whole->Size = {0, 0};
        screamer = root->AddComponent<Screamer>();
        engine::Object* holder = engine::CreateObject("Holder", root);
        holder->AddComponent<engine::Rect>()->Rotation = {0, 0, 90};
        engine::Object* frameObject = engine::CreateObject("Frame", holder);
        frame = frameObject->AddComponent<engine::Rect>();
        frame->Size = {650, 650};
        frame->Rotation = {30, -20, 0};
        engine::Object* figureObject = engine::CreateObject("Figure", frameObject);
        figure = figureObject->AddComponent<engine::Rect>();
        figure->Size = {200, 280};
        figure->AnchorOffset = {0, -kTension};
        figureObject->AddComponent<engine::Image>();
        button = figureObject->AddComponent<engine::Button>();
        scream = engine::CreateObject("Scream", root);
        scream->SetActive(false);
        // The references are found by path, so the objects have to exist by now; renaming one
        // above breaks its wire.
        Wire("_rect", "@/Canvas/Screamer/Holder/Frame:Rect");
        Wire("_character", "@/Canvas/Screamer/Holder/Frame/Figure:Button");
        Wire("_rectCharacter", "@/Canvas/Screamer/Holder/Frame/Figure:Rect");
        Wire("_screamObj", "@/Canvas/Screamer/Scream");
    }
    void TearDown() override {
        // The scale is global, and a pause test that stops half way would leave it at 0 for the
        // next test.
        engine::Time::SetScale(1);
        NightScene::TearDown();
    }

    void Wire(const std::string& field, const engine::Json& value) {
        Set("/Canvas/Screamer:Screamer." + field, value);
    }
    void SwitchOn() {
        root->SetActive(true);
        Frames(1);
    }
    float Y() const { return figure->AnchorOffset.y; }
    bool Resting() const { return std::abs(Y() + kTension) < 1e-3f; }
    bool Screaming() const { return scream->ActiveSelf(); }
    engine::AudioSource& Effects() { return *Entry().Refs.AudioPooler->AudioSourceFun.Get(); }
    bool HeardTruth() {
        auto truth = world->GetContent()->Load<engine::AudioClip>("Audio/truth.wav");
        return truth && Effects().IsPlaying() && Effects().Clip() == *truth;
    }
    void Press() { ASSERT_EQ(Tap(*button), button) << "the figure takes the tap"; }
    // Frames until the figure leaves its resting place; the seconds that took, or -1.
    double UntilApproach(double limit) {
        for (double t = 0; t <= limit; t += kFrame) {
            if (!Resting()) return t;
            Frames(1);
        }
        return -1;
    }
    double UntilScream(double limit) {
        for (double t = 0; t <= limit; t += kFrame) {
            if (Screaming()) return t;
            Frames(1);
        }
        return -1;
    }

    engine::Object* root = nullptr;
    engine::Object* scream = nullptr;
    Screamer* screamer = nullptr;
    engine::Rect* frame = nullptr;
    engine::Rect* figure = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ScreamerTest, WaitsAndApproachesWithinTheirBoundsAndTurnsTheFrameByWholeDegrees) {
    double shortestWait = 100, longestWait = 0, shortestApproach = 100, longestApproach = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        world->Rng().Seed(seed);
        figure->AnchorOffset.y = -kTension;
        frame->Rotation = {30, -20, 0};
        SwitchOn();
        const double wait = UntilApproach(11);
        ASSERT_GE(wait, 0) << "no approach within 11 s";
        // The first frame after the delay is when the figure is first seen moving.
        EXPECT_GE(wait, 2 - 2 * kFrame);
        EXPECT_LE(wait, 10 + 2 * kFrame);
        const engine::Vec3 turned = frame->WorldRotation();
        EXPECT_FLOAT_EQ(turned.z, std::round(turned.z));
        EXPECT_GE(turned.z, 0);
        EXPECT_LE(turned.z, 359);
        // The new turn may change z alone: x stays at 30, and the -20 set about y reads as 340 in
        // world terms.
        EXPECT_FLOAT_EQ(turned.x, 30);
        EXPECT_FLOAT_EQ(turned.y, 340);
        // UntilApproach returns after the first moving frame has run, so that frame is added back.
        // A result of -1 stays below zero even so, and the next check still fails.
        const double approach = UntilScream(6) + kFrame;
        ASSERT_GT(approach, 0) << "the figure never reached the centre";
        EXPECT_GE(approach, 2 - 2 * kFrame);
        EXPECT_LE(approach, 5 + 2 * kFrame);
        EXPECT_FLOAT_EQ(Y(), 0);
        shortestWait = std::min(shortestWait, wait), longestWait = std::max(longestWait, wait);
        shortestApproach = std::min(shortestApproach, approach);
        longestApproach = std::max(longestApproach, approach);
        root->SetActive(false);
        // Screaming() reads this object's own flag, so one left on would end the next seed's
        // UntilScream at once.
        scream->SetActive(false);
    }
    // Drawn afresh each time, not one fixed value.
    EXPECT_GT(longestWait - shortestWait, 3);
    EXPECT_GT(longestApproach - shortestApproach, 1);
}

TEST_F(ScreamerTest, APressPaysPushesBackAndStartsAFreshWaitInEveryState) {
    enum class State { Waiting, Approaching, Screaming };
    struct Row {
        const char* name;
        State state;
    };
    const Row rows[] = {
        {"waiting for an approach", State::Waiting},
        {"half way to the centre", State::Approaching},
        {"at the centre, screaming", State::Screaming},
    };
    // One wait and one approach length, so the old and new waits are told apart by the clock.
    Wire("_minDelay", 3);
    Wire("_maxDelay", 3);
    Wire("_minDurationToCenter", 2);
    Wire("_maxDurationToCenter", 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        root->SetActive(false);
        scream->SetActive(false);
        figure->AnchorOffset = {12, -kTension};
        SwitchOn();
        // With a wait of 3 s and an approach of 2 s, 2 s is still in the wait, 4 s is one second
        // into the approach and 5.5 s is past the arrival at 5 s.
        if (row.state == State::Waiting) Run(2);
        if (row.state == State::Approaching) Run(4);
        if (row.state == State::Screaming) Run(5.5);
        ASSERT_EQ(Resting(), row.state == State::Waiting) << "y " << Y();
        ASSERT_EQ(Screaming(), row.state == State::Screaming);
        const int before = Money();
        // Silences whatever an earlier row started, so the clip heard after the press comes from
        // this press.
        Effects().Stop();

        Press();
        EXPECT_EQ(Money(), before + 2);
        EXPECT_TRUE(HeardTruth());
        EXPECT_FLOAT_EQ(figure->AnchorOffset.x, 12);
        EXPECT_FLOAT_EQ(Y(), -kTension);
        EXPECT_EQ(Screaming(), row.state == State::Screaming) << "a press leaves the scream as it was";
        // Neither the old wait nor the stopped approach moves the figure before the new wait ends.
        Run(2.9);
        EXPECT_TRUE(Resting()) << "moved before the fresh wait ran out, y " << Y();
        // The two checks fall 2.9 s and 3.1 s after the press, on either side of the 3 s wait. In
        // the waiting row the old wait would have ended after only 1 s.
        Run(0.2);
        EXPECT_FALSE(Resting()) << "no approach after the fresh wait";
    }
}

TEST_F(ScreamerTest, PauseHoldsTheWaitAndTheApproach) {
    Wire("_minDelay", 2);
    Wire("_maxDelay", 2);
    SwitchOn();
    engine::Time::SetScale(0);
    Run(20);
    EXPECT_TRUE(Resting()) << "the wait ran out during the pause";
    engine::Time::SetScale(1);
    // Uses up the 2 s wait and half a second of an approach that lasts at least 2 s by default, so
    // the figure is under way but not there.
    Run(2.5);
    ASSERT_FALSE(Resting());
    const float midway = Y();
    engine::Time::SetScale(0);
    Run(10);
    EXPECT_FLOAT_EQ(Y(), midway);
    EXPECT_FALSE(Screaming());
}

TEST_F(ScreamerTest, SwitchingOffFreezesTheFigureAndSwitchingOnStartsANewApproachFromThere) {
    Wire("_minDelay", 2);
    Wire("_maxDelay", 2);
    Wire("_minDurationToCenter", 4);
    Wire("_maxDurationToCenter", 4);
    SwitchOn();
    Run(3.5);
    const float frozen = Y();
    ASSERT_GT(frozen, -kTension);
    ASSERT_LT(frozen, 0);
    root->SetActive(false);
    Run(10);
    EXPECT_FLOAT_EQ(Y(), frozen);
    EXPECT_FALSE(Screaming());

    SwitchOn();
    Run(1.9);
    EXPECT_FLOAT_EQ(Y(), frozen) << "a new approach started before its wait";
    Run(0.3);
    // The figure froze 1.5 s into a 4 s approach, at an even pace near -203. Another 0.2 s brings
    // it to about -193 from there, but only to about -309 from the back, which would fail here.
    EXPECT_GT(Y(), frozen);
    EXPECT_LT(Y(), frozen / 2) << "the approach restarted from the back instead of from where it stopped";
    Run(4);
    EXPECT_TRUE(Screaming());
}

// The screamer is never switched on here, so ErrorEvent has to work on an inactive one; called
// with the scream already off, it changes nothing.
TEST_F(ScreamerTest, ErrorEventSwitchesTheScreamOffAndNothingElse) {
    screamer->ErrorEvent();
    EXPECT_FALSE(Screaming());
    scream->SetActive(true);
    const int before = Money();
    screamer->ErrorEvent();
    EXPECT_FALSE(Screaming());
    EXPECT_EQ(Money(), before);
    EXPECT_TRUE(Resting());
}

// The shipped game's screamer, let loose for a whole night's length (longer than night 4's
// event holds it) and pressed the moment it sets off, every time: it may pay a fast player
// about what one guest does, not more.
class ShippedScreamerNight : public game_world::ShippedGame {
protected:
    // Goes the player's way in: the first scene, the menu, NewGame, scene 2. The frames between
    // are needed, because what is looked up next exists only after the scene has changed.
    void SetUp() override {
        Start();
        ASSERT_TRUE(world->LoadSceneNow(0));
        Frames(1);
        world->FindObject("/Canvas/Play/NewGame")->GetComponent<engine::Button>()->Click();
        Frames(1);
        ASSERT_EQ(world->SceneIndex(), 2);
        Frames(1);
    }
};

// The figure is clicked in the first frame that finds it off its rest, so the presses come as
// often as the waits allow. Their total over SessionTime must not exceed one guest's Reward, under
// each of six seeds.
TEST_F(ShippedScreamerNight, PressedAtEveryReturnItPaysAtMostOneGuestANight) {
    const GamePlayController::Setting& settings =
        world->FindObject("/Controller")->GetComponent<GamePlayController>()->Settings();
    engine::Object* screamer = world->FindObject("/Canvas/Screamer");
    engine::Object* figureObject = world->FindObject("/Canvas/Screamer/Frame/Figure");
    engine::Rect* figure = figureObject->GetComponent<engine::Rect>();
    engine::Button* button = figureObject->GetComponent<engine::Button>();
    WalletMB* wallet = world->FindObject("/Canvas/Hud/Wallet")->GetComponent<WalletMB>();
    const engine::Vec2 rest = figure->AnchorOffset;
    for (uint64_t seed : {1u, 7u, 11u, 23u, 42u, 99u}) {
        SCOPED_TRACE(seed);
        world->Rng().Seed(seed);
        // The round before may have ended in the middle of an approach; the loop compares y with
        // rest, so it has to start from there.
        figure->AnchorOffset = rest;
        screamer->SetActive(true);
        int presses = 0, paid = 0;
        for (double t = 0; t < settings.SessionTime; t += kFrame) {
            if (figure->AnchorOffset.y != rest.y) {
                const int before = wallet->Value();
                button->Click();
                paid += wallet->Value() - before;
                ++presses;
            }
            Frames(1);
        }
        screamer->SetActive(false);
        // Without a press nothing is paid, and the bound below would hold without having tested
        // anything.
        EXPECT_GT(presses, 0) << "the figure never came";
        EXPECT_LE(paid, settings.Reward) << presses << " presses";
    }
}

}  // namespace
