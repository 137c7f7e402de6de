/*
 * Exercises the candy and cake buttons of the treats plate in a loaded night scene. Stock lives in
 * three places that the tests keep apart: the button's own value, the record in the in-memory
 * Progress and the stored save. Of these, serving lowers the button's value alone, a reward also
 * updates the in-memory record, and a purchase writes the stock of both kinds to storage. The
 * first fixture sets button states by hand with Init and Refresh; the second plays a night with
 * guests, decisions and relaunches.
 */
#include <optional>
#include <vector>

#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/Input.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/Pasport.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Tests/Scripts/NightPlay.h"
#include "Tests/Scripts/NightScene.h"
#include "Tests/Scripts/RewardedAds.h"

namespace {

// Base for the tests that drive a button directly. Call Load before the accessors, which go
// through the entry point of the loaded scene.
class Treats : public NightScene {
protected:
    TreatButtonMB& Candy() { return *Entry().Refs.TreatsPlate->ButtonOf(TreatType::Candy); }
    TreatButtonMB& Cake() { return *Entry().Refs.TreatsPlate->ButtonOf(TreatType::Cake); }

    // The pictures on the plate: live TreatMBs under the button's ViewRect.
    static std::vector<TreatMB*> Pictures(const TreatButtonMB& button) {
        return button.ViewRect->GetObject().GetComponentsInChildren<TreatMB>(true);
    }
    static bool OfferShown(const TreatButtonMB& button) {
        return button.AdvertisementButton->GetObject().ActiveSelf();
    }
    // A missing record is reported with ADD_FAILURE, since a fatal assertion can't be used in a
    // function that returns a value; the test goes on with -100, which matches no stock expected
    // here.
    static int StockOf(const Progress& progress, const std::string& type) {
        for (const Treat& t : progress.Session.Treats)
            if (t.Type == type) return t.Value;
        ADD_FAILURE() << "no record " << type;
        return -100;
    }
};

TEST_F(Treats, InitMakesOnePicturePerTreatAndReplacesTheOldOnes) {
    struct Case {
        const char* what;
        // Stock of the first Init and of the second. The first one leaves pictures, an offer or a
        // disabled grid behind for the second to clean up: with 3 and then 1, one serve leaves two
        // pictures, and exactly one must remain.
        int before, value;
        size_t pictures;
    } cases[] = {
        {"an empty plate", 3, 0, 0},
        {"a full plate", 0, 3, 3},
        {"fewer than before: the old pictures go", 3, 1, 1},
        {"more than before", 1, 4, 4},
        {"a negative stock draws nothing", 2, -2, 0},
    };
    Load();
    Cake().Init(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreatButtonMB& candy = Candy();
        candy.Init(c.before);
        candy.InitAdvertisementButton();  // shows the offer for an empty stock; Init must hide it
        candy.TryEat();                   // and the serve turns the grid off; Init turns it on
        candy.Init(c.value);
        EXPECT_EQ(candy.Value(), c.value);
        EXPECT_EQ(Pictures(candy).size(), c.pictures);
        for (TreatMB* picture : Pictures(candy)) {
            EXPECT_TRUE(picture->GetObject().ActiveInTree()) << "a copy of the hidden template is shown";
            EXPECT_EQ(picture->Rect.Get(), picture->GetComponent<engine::Rect>()) << "the copy moves itself";
        }
        EXPECT_TRUE(candy.ViewGroup->Enabled());
        EXPECT_FALSE(OfferShown(candy));
        EXPECT_FALSE(candy.Pref->GetObject().ActiveSelf()) << "the template stays hidden";
        // Pictures already skips destroyed ones, but they may stay children of the ViewRect until
        // the frame ends, so ChildCount is read only after a frame.
        Frames(1);
        EXPECT_EQ(candy.ViewRect->GetObject().ChildCount(), c.pictures)
            << "destroyed pictures are gone after the frame";
    }
    EXPECT_EQ(Pictures(Cake()).size(), 2u) << "the other kind is untouched";
}

// A stock of zero or below shows the offer; the row with -1 checks that the rule is not a plain
// equality with zero.
TEST_F(Treats, OfferAtTheStartOfANightFollowsTheStock) {
    struct Case {
        int stock;
        bool shown;
    } cases[] = {{0, true}, {-1, true}, {1, false}, {3, false}};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        Cake().Init(c.stock);
        Cake().InitAdvertisementButton();
        EXPECT_EQ(OfferShown(Cake()), c.shown);
    }
}

// A huge stored stock is counted, not drawn: the plate holds a bounded number of pictures and
// stays full while the stock lasts.
TEST_F(Treats, AStockPastThePlateDrawsAFullPlateThatRefills) {
    Load();
    TreatButtonMB& candy = Candy();
    // 500 is kept as it is, while the largest int is cut to 999; both draw the same 24 pictures.
    const struct { int stock, value; } cases[] = {{500, 500}, {2147483647, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        candy.Init(c.stock);
        Frames(1);
        EXPECT_EQ(candy.Value(), c.value);
        EXPECT_EQ(Pictures(candy).size(), 24u);
    }
    candy.TryEat();
    EXPECT_EQ(candy.Value(), 998);
    EXPECT_EQ(Pictures(candy).size(), 24u) << "the plate refills from the stock";
}

// Follows one picture through the serve: it is detached from the plate, reparented to the
// background without a jump on screen, flown and then destroyed.
TEST_F(Treats, ServingTheLastTreatEmptiesThePlateShowsTheOfferAndLocksTheButton) {
    Load();
    TreatButtonMB& candy = Candy();
    candy.Init(1);
    candy.Refresh();
    Frames(1);  // the grid places the picture
    TreatMB* picture = Pictures(candy).at(0);
    // The Ref turns false once its object is destroyed, so it can be asked after the flight; the
    // raw picture pointer may be used only while the Ref holds.
    engine::Ref<engine::Object> flying(&picture->GetObject());
    const engine::Vec3 start = picture->Rect->WorldPosition();

    ASSERT_EQ(Tap(*candy.Button), candy.Button.Get()) << "the serve button is bound on creation";

    EXPECT_EQ(candy.Value(), 0);
    EXPECT_TRUE(Pictures(candy).empty());
    EXPECT_TRUE(OfferShown(candy));
    EXPECT_FALSE(candy.Button->Interactable);
    EXPECT_FALSE(candy.ViewGroup->Enabled());
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->Parent(), &Entry().Refs.BG->GetObject()) << "the picture leaves the plate";
    const engine::Vec3 moved = picture->Rect->WorldPosition();
    EXPECT_NEAR(moved.x, start.x, 1e-3) << "keeping its place on screen";
    EXPECT_NEAR(moved.y, start.y, 1e-3);

    Run(picture->Duration + 2 * kStep);
    EXPECT_FALSE(flying) << "destroyed at the end of its flight";

    candy.TryEat();  // an empty stock serves nothing
    EXPECT_EQ(candy.Value(), 0);
    EXPECT_TRUE(OfferShown(candy));
}

TEST_F(Treats, ServeTakesTheLastPictureFlyingToTheGuestAndTheRestStayPut) {
    Load();
    // Puts a guest at the window without playing a night, so the serve has a target to fly to.
    SetField("_refs.CurrentGuest", "@/Canvas/Window/Character:GuestMB");
    const engine::Vec3 guest = Controller().CurrentGuestView()->GetComponent<engine::Rect>()->WorldPosition();
    TreatButtonMB& cake = Cake();
    cake.Init(3);
    cake.InitAdvertisementButton();
    cake.Refresh();
    Frames(1);  // the grid places the pictures
    std::vector<TreatMB*> before = Pictures(cake);
    const engine::Vec3 firstPlace = before[0]->Rect->WorldPosition();
    // Of the pictures 0, 1 and 2 the serve must take index 2, which leaves the order of the other
    // two unchanged.
    engine::Ref<engine::Object> last(&before[2]->GetObject());

    cake.TryEat();
    EXPECT_EQ(cake.Value(), 2);
    EXPECT_FALSE(OfferShown(cake)) << "stock left";
    std::vector<TreatMB*> after = Pictures(cake);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);

    Run(0.5);
    const engine::Vec3 firstNow = before[0]->Rect->WorldPosition();
    EXPECT_NEAR(firstNow.x, firstPlace.x, 1e-3) << "the grid is off: the rest keep their cells";
    ASSERT_TRUE(last);
    // The two runs add up to one step short of a second and the next one ends a step past it,
    // which pins the flight to about one second.
    Run(0.5 - kStep);
    ASSERT_TRUE(last) << "still flying just before the end";
    const engine::Vec3 arrived = last->GetComponent<engine::Rect>()->WorldPosition();
    EXPECT_NEAR(arrived.x, guest.x, 1.0);
    EXPECT_NEAR(arrived.y, guest.y, 1.0);
    Run(2 * kStep);
    EXPECT_FALSE(last);
}

// A serve locks its own button until Refresh: candy goes 3 to 2, the second tap is refused, and
// after Refresh it goes to 1.
TEST_F(Treats, OneTreatOfEachKindPerGuest) {
    Load();
    Candy().Init(3);
    Cake().Init(3);
    Candy().Refresh();
    Cake().Refresh();
    Tap(*Candy().Button);
    EXPECT_EQ(Tap(*Candy().Button), nullptr) << "the second tap finds the button locked";
    EXPECT_EQ(Candy().Value(), 2);
    Tap(*Cake().Button);
    EXPECT_EQ(Cake().Value(), 2) << "the other kind still serves";

    Candy().Refresh();  // the next guest
    Tap(*Candy().Button);
    EXPECT_EQ(Candy().Value(), 1);
    EXPECT_EQ(Pictures(Candy()).size(), 1u);
}

TEST_F(Treats, ServingLeavesTheSavedStockAlone) {
    Load();
    const int saved = StockOf(*Entry().Progress, "Candy");
    Candy().Init(saved);
    Candy().Refresh();
    Candy().TryEat();
    EXPECT_EQ(StockOf(*Entry().Progress, "Candy"), saved) << "the stock is saved when the night completes";
    EXPECT_EQ(Stored(), std::nullopt) << "nothing was written";
}

struct BuyCase {
    const char* name;
    TreatType type;
    int money;
    bool bought;
};

class TreatPurchase : public Treats, public testing::WithParamInterface<BuyCase> {};

// The stock goes 2 to 1 by the serve, then back to 2 if the purchase succeeds or stays at 1 if it
// is refused, so value, pictures, grid and money each tell the two outcomes apart.
TEST_P(TreatPurchase, NeedsThePriceAndSavesAtOnce) {
    const BuyCase& c = GetParam();
    Load();
    TreatButtonMB& button = *Entry().Refs.TreatsPlate->ButtonOf(c.type);
    TreatButtonMB& other =
        *Entry().Refs.TreatsPlate->ButtonOf(c.type == TreatType::Candy ? TreatType::Cake : TreatType::Candy);
    const int price = button.Pref->Price;
    button.Init(2);
    other.Init(5);
    button.TryEat();  // the grid goes off; a purchase brings it back
    SetMoney(c.money);

    ASSERT_EQ(Tap(*button.BuyButton), button.BuyButton.Get()) << "the buy button is bound on creation";

    EXPECT_EQ(button.Value(), c.bought ? 2 : 1);
    EXPECT_EQ(Pictures(button).size(), static_cast<size_t>(button.Value()));
    EXPECT_EQ(button.ViewGroup->Enabled(), c.bought);
    EXPECT_EQ(Money(), c.bought ? c.money - price : c.money);
    auto stored = Stored();
    if (!c.bought) {
        EXPECT_EQ(stored, std::nullopt) << "a refused purchase saves nothing";
        return;
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Session.Gold, c.money - price);
    EXPECT_EQ(StockOf(*stored, TreatTypeName(c.type)), 2);
    EXPECT_EQ(StockOf(*stored, TreatTypeName(other.Type)), 5) << "every kind's stock goes with it";
}

// The rows sit on the edge of each price: candy costs 2, so 2 buys and 1 does not; cake costs 4,
// so 4 buys and 3 does not. With 50, the cake must leave 46.
INSTANTIATE_TEST_SUITE_P(Treats, TreatPurchase,
                         testing::Values(BuyCase{"CandyForExactlyItsPrice", TreatType::Candy, 2, true},
                                         BuyCase{"CandyOneShort", TreatType::Candy, 1, false},
                                         BuyCase{"CakeForExactlyItsPrice", TreatType::Cake, 4, true},
                                         BuyCase{"CakeOneShort", TreatType::Cake, 3, false},
                                         BuyCase{"CakeWithMoneyToSpare", TreatType::Cake, 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Treats, ARewardAfterAPurchaseHidesTheOfferAndIsKeptInMemoryOnly) {
    Load();
    TreatButtonMB& candy = Candy();
    candy.Init(0);
    candy.InitAdvertisementButton();
    ASSERT_TRUE(OfferShown(candy));
    SetMoney(10);

    candy.BuyTreat();
    EXPECT_EQ(candy.Value(), 1);
    EXPECT_TRUE(OfferShown(candy)) << "a purchase leaves the offer as it was";
    auto afterPurchase = Stored();
    ASSERT_TRUE(afterPurchase);
    EXPECT_EQ(StockOf(*afterPurchase, "Candy"), 1);

    // Calls the reward handler directly, without an advertisement. Button and in-memory record go
    // from 1 to 2 while storage keeps the 1 written by the purchase.
    candy.OnBuyRewarded();
    EXPECT_EQ(candy.Value(), 2);
    EXPECT_EQ(Pictures(candy).size(), 2u);
    EXPECT_FALSE(OfferShown(candy));
    EXPECT_EQ(StockOf(*Entry().Progress, "Candy"), 2) << "the in-memory record follows";
    EXPECT_EQ(StockOf(*Stored(), "Candy"), 1) << "storage does not, until the next save";
    EXPECT_EQ(Money(), 8) << "the reward costs nothing";
}

TEST_F(Treats, ARecordNamingNoButtonKeepsItsStock) {
    Load();
    // The record is added before the purchase, because the purchase is what writes the buttons'
    // stocks into the records; one without a matching button must come through with its 7.
    Entry().Progress->Session.Treats.push_back({});
    Entry().Progress->Session.Treats.back().Type = "Pie";
    Entry().Progress->Session.Treats.back().Value = 7;
    Candy().Init(1);
    SetMoney(10);
    Candy().BuyTreat();
    EXPECT_EQ(StockOf(*Entry().Progress, "Pie"), 7);
    EXPECT_EQ(StockOf(*Entry().Progress, "Candy"), 2);
}

struct AdCase {
    const char* name;
    engine::AdOutcome outcome;
    bool paid;
};

class TreatAdvertisement : public Treats, public testing::WithParamInterface<AdCase> {};

TEST_P(TreatAdvertisement, PaysOneTreatOnlyWhenWatchedToTheEnd) {
    const AdCase& c = GetParam();
    Load();
    RewardedAds ads(*world, c.outcome);
    Cake().Init(0);
    Cake().InitAdvertisementButton();
    ASSERT_EQ(Tap(*Cake().AdvertisementButton), Cake().AdvertisementButton.Get()) << "bound on creation";
    EXPECT_TRUE(log.Contains("Реклама за награду"));
    EXPECT_EQ(Cake().Value(), 0) << "nothing before the advertisement ends";
    Run(1.5);
    EXPECT_EQ(Cake().Value(), c.paid ? 1 : 0);
    EXPECT_EQ(Pictures(Cake()).size(), c.paid ? 1u : 0u);
    EXPECT_EQ(OfferShown(Cake()), !c.paid);
    // 3 is the cake stock of the loaded progress. Init(0) changes the button alone, so an unpaid
    // advertisement leaves the record at 3, and a reward overwrites it with the button's new value
    // of 1.
    EXPECT_EQ(StockOf(*Entry().Progress, "Cake"), c.paid ? 1 : 3) << "the in-memory record follows a reward";
    EXPECT_EQ(Stored(), std::nullopt) << "a reward saves nothing";
}

INSTANTIATE_TEST_SUITE_P(Treats, TreatAdvertisement,
                         testing::Values(AdCase{"WatchedToTheEnd", engine::AdOutcome::Complete, true},
                                         AdCase{"ClosedEarly", engine::AdOutcome::Close, false},
                                         AdCase{"FailedToShow", engine::AdOutcome::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Treats, ARewardForAButtonThatIsGoneIsDropped) {
    Load();
    RewardedAds ads(*world, engine::AdOutcome::Complete);
    Cake().Init(0);
    Cake().AdvertisementBuyTreat();
    // The button goes while its advertisement is still running, so the outcome arrives with nobody
    // to take it. From here only the record may be asked.
    world->Destroy(&Cake());
    Run(1.5);
    EXPECT_EQ(StockOf(*Entry().Progress, "Cake"), 3) << "nobody took the reward";
}

TEST_F(Treats, WithoutAnAdControllerTheOfferDoesNothing) {
    Load();
    world->Destroy(Initer::Instance->AdController());
    Frames(1);
    Cake().Init(0);
    Cake().InitAdvertisementButton();
    Cake().AdvertisementBuyTreat();
    Run(1.5);
    EXPECT_EQ(Cake().Value(), 0);
    EXPECT_TRUE(OfferShown(Cake()));
}

TEST_F(Treats, ARefillDuringAFlightLeavesTheFlyingPictureToFinish) {
    Load();
    Candy().Init(2);
    // The last picture is the one a serve takes, so the Ref is made before TryEat detaches it.
    engine::Ref<engine::Object> flying(&Pictures(Candy()).back()->GetObject());
    Candy().TryEat();
    Run(0.3);
    // Init replaces the pictures under the plate; the flying one hangs elsewhere by now and is
    // neither destroyed nor counted, so the plate shows 3 both during and after the flight.
    Candy().Init(3);
    Frames(1);
    ASSERT_TRUE(flying) << "it already left the plate";
    EXPECT_EQ(Pictures(Candy()).size(), 3u);
    Run(1);
    EXPECT_FALSE(flying);
    EXPECT_EQ(Pictures(Candy()).size(), 3u);
}

// Base for the tests that need guests, decisions and relaunches; Pictures returns a count here,
// not the pictures.
class TreatsInANight : public NightPlay {
protected:
    static int Pictures(const TreatButtonMB& button) {
        return static_cast<int>(button.ViewRect->GetObject().GetComponentsInChildren<TreatMB>(true).size());
    }
    // The application closes and starts again on what was stored.
};

TEST_F(TreatsInANight, ServingRecordsTheTreatForTheGuestAtTheWindow) {
    StartNight();
    BringIn("ann");
    TreatButtonMB& candy = Treats(TreatType::Candy);
    const int before = candy.Value();
    ASSERT_GT(before, 0);
    TreatMB* picture = candy.ViewRect->GetObject().GetComponentsInChildren<TreatMB>().back();
    engine::Ref<engine::Object> flying(&picture->GetObject());
    candy.TryEat();
    EXPECT_EQ(Field("_currentTreats"), engine::Json::parse(R"(["Candy"])"));
    EXPECT_EQ(candy.Value(), before - 1);
    EXPECT_EQ(Controller().Statistics().EatenTreats, 1);

    const engine::Vec3 guest = Controller().CurrentGuestView()->GetComponent<engine::Rect>()->WorldPosition();
    // Stops one step before the end, the last moment at which the picture surely exists and is
    // close to the guest.
    Run(picture->Duration - kStep);
    ASSERT_TRUE(flying);
    EXPECT_NEAR(picture->Rect->WorldPosition().x, guest.x, 1.0) << "it flies to the guest's figure";
    EXPECT_NEAR(picture->Rect->WorldPosition().y, guest.y, 1.0);
}

TEST_F(TreatsInANight, ServingMarksThePassportUntilTheNextGuest) {
    StartNight();
    // Set before the guest comes in, because the requests are assigned on arrival.
    Set("/Controller:GamePlayController._settings.ChanceTreat", 100);  // every guest asks for both
    BringIn("ann");
    ASSERT_EQ(Field("_treatTypesToAssign").size(), 2u);
    Pasport::Ref& refs = Entry().Refs.PasportView->Refs;
    EXPECT_FALSE(refs.CandyServed->ActiveSelf());
    Treats(TreatType::Candy).TryEat();
    EXPECT_TRUE(refs.CandyServed->ActiveSelf()) << "the open passport shows the candy as served";
    EXPECT_FALSE(refs.CakeServed->ActiveSelf()) << "the cake is still owed";
    Treats(TreatType::Cake).TryEat();
    EXPECT_TRUE(refs.CakeServed->ActiveSelf());
    Decide(true);
    EXPECT_FALSE(refs.CandyServed->ActiveSelf()) << "the next guest's passport starts unmarked";
    EXPECT_FALSE(refs.CakeServed->ActiveSelf());
}

TEST_F(TreatsInANight, EveryNewGuestGetsTheServeButtonsBack) {
    StartNight();
    BringIn("ann");
    Treats(TreatType::Cake).TryEat();
    ASSERT_FALSE(Treats(TreatType::Cake).Button->Interactable);
    Decide(true);  // the pool's next guest walks up
    // Makes sure a guest and not a talking character stands at the window, as the checks below are
    // about guests.
    ASSERT_FALSE(Flag("_isBoy"));
    EXPECT_TRUE(Treats(TreatType::Cake).Button->Interactable);
    EXPECT_EQ(Field("_currentTreats"), engine::Json::array()) << "nothing served to the new guest yet";
}

// First round: candy goes 3 to 2 and a relaunch brings back 3. Second round: the same serve is
// followed by a cake purchase, which stores candy 2 and cake 4; the later reward lifts cake to 5
// in memory only, so the relaunch shows 4.
TEST_F(TreatsInANight, StockLeftWithTheNightComesBackUnlessAPurchaseSavedIt) {
    StartNight();
    TreatButtonMB& candy = Treats(TreatType::Candy);
    ASSERT_EQ(candy.Value(), 3);
    candy.TryEat();
    Relaunch();
    EXPECT_EQ(Treats(TreatType::Candy).Value(), 3) << "served stock is only saved when the night completes";
    EXPECT_EQ(Pictures(Treats(TreatType::Candy)), 3);

    // Read after the relaunch, so it is the stored sum that the purchase must be charged to; the
    // 100 put into the wallet below must not reach storage.
    const int stored = Money();
    Controller().NextDay();
    Treats(TreatType::Candy).TryEat();
    Entry().Refs.Wallet->SetTextToValue(100);  // as if the night had earned it
    Treats(TreatType::Cake).BuyTreat();
    Treats(TreatType::Cake).OnBuyRewarded();  // in memory only
    Relaunch();
    EXPECT_EQ(Treats(TreatType::Candy).Value(), 2) << "the purchase saved the served stock with it";
    EXPECT_EQ(Treats(TreatType::Cake).Value(), 4) << "the purchase is kept, the reward is lost";
    EXPECT_EQ(Money(), stored - Treats(TreatType::Cake).Pref->Price)
        << "the stored money paid: the night's earnings are stored with the night, not with a purchase";
}

}  // namespace
