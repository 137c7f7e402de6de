/*
 * Checks that the wallet keeps two numbers: the amount, which changes at once, and the label,
 * which counts towards it over several frames. Each test builds a small world with a label and a
 * wallet, changes the amount and steps the frames by hand.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Tests/Scripts/Frame.h"

namespace {

struct Desk {
    engine::World world;
    engine::Text* label = world.CreateObject("Label")->AddComponent<engine::Text>();
    WalletMB* wallet = world.CreateObject("Wallet")->AddComponent<WalletMB>();
    Desk() { wallet->Text = label; }
    void Run(double seconds) {
        // The small tolerance keeps rounding in the summed steps from adding one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += kStep)
            ASSERT_TRUE(world.Frame(kStep));
    }
    // Throws when the label holds no number, so it is called only while the label shows one.
    int Shown() const { return std::stoi(label->Value); }
};

TEST(Wallet, CountsToEveryChangeWhileValueIsAtOnceTheNewAmount) {
    Desk d;
    d.wallet->SetTextToValue(10);
    EXPECT_EQ(d.label->Value, "10");
    d.wallet->Add(90);
    EXPECT_EQ(d.wallet->Value(), 100) << "the amount changes at once";
    EXPECT_EQ(d.label->Value, "10") << "the label counts";
    int last = 10;
    for (int i = 0; i < 40; ++i) {
        d.Run(kStep);
        EXPECT_GE(d.Shown(), last);
        last = d.Shown();
    }
    EXPECT_EQ(d.label->Value, "100");

    d.wallet->Take(150);  // more than it holds: no refusal
    EXPECT_EQ(d.wallet->Value(), -50);
    d.Run(1);
    EXPECT_EQ(d.label->Value, "-50");
}

TEST(Wallet, SecondChangeStopsTheFirstAndCountsOnFromTheScreen) {
    Desk d;
    d.wallet->SetTextToValue(0);
    d.wallet->ChangeTextToValue(100);
    d.Run(0.2);
    const int midway = d.Shown();
    // The rest proves something only if the first count is truly under way.
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    d.wallet->ChangeTextToValue(20);
    EXPECT_EQ(d.wallet->Value(), 20);
    EXPECT_EQ(engine::TweenSystem::Of(d.world).RunningCount(*d.wallet), 1u) << "the first count stopped";
    d.Run(kStep);
    // The held amount was already 100, so a count starting from it would show more than midway.
    EXPECT_LE(d.Shown(), midway) << "counts down from the number on screen";
    d.Run(1);
    EXPECT_EQ(d.label->Value, "20");
}

TEST(Wallet, SetTextDuringACountIsOverwrittenByTheRunningCount) {
    Desk d;
    d.wallet->SetTextToValue(0);
    d.wallet->ChangeTextToValue(100);
    d.Run(0.1);
    d.wallet->SetTextToValue(5);
    EXPECT_EQ(d.label->Value, "5");
    EXPECT_EQ(d.wallet->Value(), 5);
    d.Run(1);
    EXPECT_EQ(d.label->Value, "100") << "the running count still ends on its own target";
}

TEST(Wallet, LabelWithoutANumberCountsFromTheHeldAmount) {
    Desk d;
    d.wallet->SetTextToValue(40);
    d.label->Value = "—";
    d.wallet->ChangeTextToValue(50);
    d.Run(kStep * 2);
    // A count that fell back to zero would still be below 40 after two frames.
    EXPECT_GE(d.Shown(), 40);
    d.Run(1);
    EXPECT_EQ(d.label->Value, "50");

    d.wallet->Text = nullptr;  // no label at all: the amount still changes
    d.wallet->Add(5);
    d.Run(1);
    EXPECT_EQ(d.wallet->Value(), 55);
}

}  // namespace
