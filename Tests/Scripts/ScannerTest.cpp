/*
 * Drives the scanner in a loaded night scene and reads back its signals, charge count, button and
 * scan effect. A charged scan comes from TryScan or a tap on Button, spends one charge and locks
 * the button until Refresh or SetValue; a rewarded scan goes through OnScan, spends nothing and
 * ignores the lock. Both pick the signal from the controller's state, which most tests write
 * directly and ScannerInANight reaches by playing. Load or StartNight has to run before S() is
 * used.
 */
#include <optional>
#include <string>

#include "Engine/UI/Input.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Tests/Scripts/NightPlay.h"
#include "Tests/Scripts/NightScene.h"
#include "Tests/Scripts/RewardedAds.h"

namespace {

class Scanner : public NightScene {
protected:
    ScannerMB& S() { return *Entry().Refs.Scanner; }
    std::string Count() { return S().ValueText->Value; }
    bool TrueLit() { return S().TrueSignal->ActiveSelf(); }
    bool FalseLit() { return S().FalseSignal->ActiveSelf(); }
    engine::ClipPlayer& Effect() { return *S().ScanAnimator; }
    // Puts the controller in a night (or out of one) with `guest` at the window ("" for none).
    void AtTheWindow(bool playing, const std::string& guest) {
        // Both fields are written directly, so no night has to be played: "ann" becomes
        // "asset:Guests/ann.json", and an empty name writes an empty Json, which clears the guest.
        SetField("_isPlay", playing);
        SetField("_currentCFG",
                 guest.empty() ? engine::Json() : engine::Json("asset:Guests/" + guest + ".json"));
    }
};

// Each case starts from a used scanner, and setting the value must undo the scan by itself. A
// negative count is kept but shown as zero: -2 stays -2 in Value() and reads "0".
TEST_F(Scanner, RefreshDarkensTheSignalsFreesTheButtonAndWritesTheCount) {
    struct Case {
        int value;
        const char* shown;
    } cases[] = {{3, "3"}, {1, "1"}, {0, "0"}, {-2, "0"}, {12, "12"}};
    Load();
    EXPECT_EQ(S().PriceText->Value, "20") << "the price is written before the first frame";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        S().SetValue(5);
        S().TryScan();  // lights a signal and locks the button
        S().SetValue(c.value);
        EXPECT_EQ(S().Value(), c.value);
        EXPECT_EQ(Count(), c.shown);
        EXPECT_FALSE(TrueLit());
        EXPECT_FALSE(FalseLit());
        EXPECT_TRUE(S().Button->Interactable);
    }
}

TEST_F(Scanner, TheLastChargeScansOnceAndLeavesTheCountAtZero) {
    Load();
    AtTheWindow(true, "ann");
    S().SetValue(1);
    ASSERT_EQ(Tap(*S().Button), S().Button.Get()) << "the scan button is bound before the first frame";
    EXPECT_EQ(S().Value(), 0);
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(TrueLit());
    EXPECT_FALSE(S().Button->Interactable);
    EXPECT_TRUE(Effect().GetObject().ActiveSelf()) << "the effect is shown";
    ASSERT_NE(Effect().Current(), nullptr);
    EXPECT_EQ(Effect().Current()->name, "Scan");

    S().TrueSignal->SetActive(false);
    EXPECT_EQ(Tap(*S().Button), nullptr) << "a locked button takes no tap";
    S().TryScan();  // and with no charges the scan itself refuses
    EXPECT_FALSE(TrueLit());
    EXPECT_EQ(S().Value(), 0);
}

// Three charges go to 2 on the first tap, stay at 2 on the second because the button is locked,
// and reach 1 only after Refresh frees it.
TEST_F(Scanner, EachGuestCanBeScannedWithAChargeOnlyOnce) {
    Load();
    AtTheWindow(true, "mole");
    S().SetValue(3);
    Tap(*S().Button);
    EXPECT_EQ(Tap(*S().Button), nullptr);
    EXPECT_EQ(S().Value(), 2);
    EXPECT_EQ(Count(), "2");
    S().Refresh();  // the next guest
    Tap(*S().Button);
    EXPECT_EQ(S().Value(), 1);
}

// The true signal needs a night being played and a true guest together; with either missing the
// false one lights, even for "ann" between nights.
TEST_F(Scanner, OnlyATrueGuestInANightLightsTheTrueSignal) {
    struct Case {
        const char* what;
        bool playing;
        const char* guest;
        bool rewarded;
        bool isTrue;
    } cases[] = {
        {"a true guest", true, "ann", false, true},
        {"another true guest", true, "ben", false, true},
        {"a false guest", true, "mole", false, false},
        {"a true guest between nights", false, "ann", false, false},
        {"nobody at the window yet", true, "", false, false},
        {"rewarded: a true guest", true, "ben", true, true},
        {"rewarded: a false guest", true, "mole", true, false},
        {"rewarded: between nights, whatever the guest", false, "ben", true, false},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtTheWindow(c.playing, c.guest);
        // Setting the value also darkens the signals and frees the button, so no row sees what the
        // one before it left.
        S().SetValue(2);
        if (c.rewarded)
            S().OnScan();
        else
            S().TryScan();
        EXPECT_EQ(TrueLit(), c.isTrue);
        EXPECT_EQ(FalseLit(), !c.isTrue);
        EXPECT_EQ(S().Value(), c.rewarded ? 2 : 1) << "only a charged scan spends";
    }
}

TEST_F(Scanner, ARewardedScanAfterAChargedOnePlaysAgainAndSpendsNothing) {
    Load();
    AtTheWindow(true, "mole");
    S().SetValue(2);
    S().TryScan();
    // Lets the effect get past 0.2 s, so that a restart at 0 can be told from an effect that
    // simply went on.
    Run(0.3);
    ASSERT_GT(Effect().Time(), 0.2f);
    S().FalseSignal->SetActive(false);

    S().OnScan();
    EXPECT_TRUE(FalseLit()) << "lit again";
    EXPECT_EQ(Effect().Time(), 0.0f) << "the effect starts over";
    EXPECT_TRUE(Effect().IsPlaying());
    EXPECT_EQ(S().Value(), 1);
    EXPECT_FALSE(S().Button->Interactable) << "the charged scan still holds the button";
    S().OnScan();
    EXPECT_EQ(S().Value(), 1) << "as often as the player watches";
}

struct AdCase {
    const char* name;
    engine::AdOutcome outcome;
    bool paid;
};

class ScannerAdvertisement : public Scanner, public testing::WithParamInterface<AdCase> {};

TEST_P(ScannerAdvertisement, ScansOnlyWhenWatchedToTheEnd) {
    const AdCase& c = GetParam();
    Load();
    // Has to follow Load, since it takes the ad controller from Initer::Instance, and to precede
    // the tap, since it runs 40 frames to get an advertisement loaded. Its destructor takes the ad
    // system out of the world before the fixture tears down.
    RewardedAds ads(*world, c.outcome);
    AtTheWindow(true, "ann");
    S().SetValue(0);
    ASSERT_EQ(Tap(*S().ScanButton), S().ScanButton.Get()) << "bound before the first frame";
    EXPECT_TRUE(log.Contains("реклама за вознаграждение"));
    EXPECT_FALSE(TrueLit()) << "nothing before the advertisement ends";
    Run(1.5);
    EXPECT_EQ(TrueLit(), c.paid);
    EXPECT_FALSE(FalseLit());
    EXPECT_EQ(Effect().GetObject().ActiveSelf(), c.paid);
    EXPECT_EQ(S().Value(), 0);
    EXPECT_TRUE(S().Button->Interactable);
}

INSTANTIATE_TEST_SUITE_P(Scanner, ScannerAdvertisement,
                         testing::Values(AdCase{"WatchedToTheEnd", engine::AdOutcome::Complete, true},
                                         AdCase{"ClosedEarly", engine::AdOutcome::Close, false},
                                         AdCase{"FailedToShow", engine::AdOutcome::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BuyCase {
    const char* name;
    int charges;
    int money;
    bool bought;
    const char* shown;
};

class ScannerPurchase : public Scanner, public testing::WithParamInterface<BuyCase> {};

// A tap on BuyButton trades Price for one charge and saves both numbers in the same step. With the
// price at 20, having 20 and 2 charges ends at 0 and 3, while having 19 changes nothing and leaves
// no stored progress.
TEST_P(ScannerPurchase, NeedsThePriceAndSavesAtOnce) {
    const BuyCase& c = GetParam();
    Load();
    S().SetValue(c.charges);
    SetMoney(c.money);
    ASSERT_EQ(Tap(*S().BuyButton), S().BuyButton.Get()) << "bound before the first frame";
    EXPECT_EQ(S().Value(), c.bought ? c.charges + 1 : c.charges);
    EXPECT_EQ(Count(), c.shown);
    EXPECT_EQ(Money(), c.bought ? c.money - S().Price : c.money);
    auto stored = Stored();
    if (!c.bought) {
        EXPECT_EQ(stored, std::nullopt) << "a refused purchase saves nothing";
        return;
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Session.ScannerValue, c.charges + 1);
    EXPECT_EQ(stored->Session.Gold, c.money - S().Price);
}

INSTANTIATE_TEST_SUITE_P(Scanner, ScannerPurchase,
                         testing::Values(BuyCase{"FromEmpty", 0, 100, true, "1"},
                                         BuyCase{"ExactlyThePrice", 2, 20, true, "3"},
                                         BuyCase{"OneShort", 2, 19, false, "2"},
                                         BuyCase{"OneShortWithNoCharges", 0, 19, false, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScannerInANight : public NightPlay {
protected:
    ScannerMB& S() { return *Entry().Refs.Scanner; }
};

// Two charges serve two guests, the false signal for mole and then the true one for ann. The test
// never calls Refresh: the next guest's arrival is what darkens the signals and frees the button.
TEST_F(ScannerInANight, TellsEachGuestAtTheWindowAndIsFreedForTheNext) {
    StartNight();
    S().SetValue(2);
    BringIn("mole");
    S().TryScan();
    EXPECT_TRUE(S().FalseSignal->ActiveSelf());
    EXPECT_FALSE(S().TrueSignal->ActiveSelf());
    Controller().InsertGuests(Guest("ann"), 1);
    Decide(false);  // a false guest turned away: no scolding, ann comes next
    Run(kWalk);
    ASSERT_EQ(Controller().CurrentGuest(), Guest("ann"));
    EXPECT_FALSE(S().FalseSignal->ActiveSelf()) << "the new guest darkens the signals";
    ASSERT_TRUE(S().Button->Interactable);
    S().TryScan();
    EXPECT_TRUE(S().TrueSignal->ActiveSelf());
    EXPECT_FALSE(S().FalseSignal->ActiveSelf());
    EXPECT_EQ(S().Value(), 0);
}

// Follows the count from its saved value: one scan takes it down by one, and Relaunch without
// finishing the night brings it back. In the second part a scan and a purchase cancel out, and the
// purchase saves that result, so Relaunch finds the same count.
TEST_F(ScannerInANight, SpentChargesComeBackWithTheNightABoughtOneStays) {
    StartNight();
    const int saved = S().Value();
    ASSERT_GT(saved, 0);
    BringIn("ben");
    S().TryScan();
    Relaunch();
    EXPECT_EQ(S().Value(), saved) << "charges are saved when the night completes";

    const int stored = Money();
    Controller().NextDay();
    Run(kWalk);
    DismissCharacter();
    BringIn("ben");
    S().TryScan();
    // Sets the wallet to exactly one price without storing it, so the purchase leaves 0 there
    // while the stored money falls by the price from its own, separate amount.
    Entry().Refs.Wallet->SetTextToValue(S().Price);  // as if the night had earned it
    S().BuyValue();
    EXPECT_EQ(Money(), 0);
    Relaunch();
    EXPECT_EQ(S().Value(), saved) << "one spent, one bought and saved at once";
    EXPECT_EQ(Money(), stored - S().Price) << "paid from the stored money, the night's is not stored yet";
}

}  // namespace
