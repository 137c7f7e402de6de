/*
 * Drives the shop through its own buttons and compares what it shows with what it stores. A
 * typical test edits the fixture's `stored` progress, calls Load, which writes that progress to
 * the settings and runs the frame that opens the shop, steps a slot with its arrows to the wanted
 * variant, then buys or starts the night. Results are read back as progress text, wallet value and
 * component fields. Edits to `stored` after Load do not reach the running world, so a test with
 * several scenarios replaces the world with NewWorld between loads. The fragment and content tests
 * need no world and read their files directly.
 */
#include <algorithm>
#include <functional>

#include "Engine/Core/Content.h"
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"
#include "Scripts/GamePlay/CustomItems/Item.h"
#include "Scripts/Initer.h"
#include "Scripts/ItemsID.h"
#include "Scripts/Saves/Limits.h"
#include "Tests/Scripts/ShopScene.h"

namespace {

// Keeps the order of the array, so comparisons with the result also check the order of stored
// purchases, as with {9, 1} in StaleStoredShop. An empty array gives an empty vector.
std::vector<int> Ints(const engine::Json& json) {
    std::vector<int> out;
    for (const auto& v : json)
        out.push_back(v.get<int>());
    return out;
}

}  // namespace

// The scene author pastes docs/shop-scene.json into the game scene; the fixture must hold that
// fragment unchanged, or these tests stop saying anything about it.
TEST(ShopFragment, FixtureHoldsTheDocumentedFragment) {
    engine::FolderContent repo(GUESTLIST_SOURCE_DIR);
    auto fragmentText = repo.ReadFile("docs/shop-scene.json");
    auto sceneText = repo.ReadFile("Tests/Fixtures/Shop/Scenes/2.json");
    ASSERT_TRUE(fragmentText && sceneText);
    // With exceptions switched off, text that is not JSON parses to a discarded value instead of
    // throwing. For the fragment that value is not an array, so the assertion below reports it as
    // an ordinary test failure.
    engine::Json fragment = engine::Json::parse(*fragmentText, nullptr, false);
    engine::Json scene = engine::Json::parse(*sceneText, nullptr, false);
    ASSERT_TRUE(fragment.is_array() && fragment.size() == 1) << "the fragment is one object, /Canvas/Shop";
    // Stays null if the scene has no object named Canvas; the search for Shop then finds nothing
    // either, and the final comparison fails instead of passing on nothing.
    engine::Json canvas;
    for (const auto& object : scene["objects"])
        if (object["name"] == "Canvas") canvas = object;
    engine::Json shop;
    for (const auto& child : canvas["children"])
        if (child["name"] == "Shop") shop = child;
    // Compares parsed values, so indentation may differ between the two files, but a changed
    // number, an added key or a reordered array entry is a mismatch.
    EXPECT_EQ(shop, fragment[0]);
}

TEST_F(ShopScene, FixtureLoadsWithEveryReference) {
    Load();
    // The log capture is a fixture member and so exists before the scene loads. A reference that
    // fails to resolve with no more than a log line still fails the test here.
    for (const auto& line : log.Lines())
        ADD_FAILURE() << "unexpected log line: " << line;
    ItemsManager& shop = Manager();
    for (const char* id : ItemsID::All) {
        CustomItem& slot = Slot(id);
        EXPECT_TRUE(slot.View && slot.GoldView && slot.NextButton && slot.PreviousButton && slot.BuyButton &&
                    slot.BuyText)
            << id;
        // Every slot has a default, something for money and something for an advertisement.
        EXPECT_GE(FirstVariant(slot, false), 1) << id;
        // FirstVariant answers -1 when a slot has no variant of the asked kind and never answers
        // 0, so "at least 1" means "found". Later tests browse until they reach such a variant and
        // depend on this.
        EXPECT_GE(FirstVariant(slot, true), 1) << id;
    }
    // Both banner slots must list the same variants in the same order, so that an index means the
    // same picture in either of them. Their purchases and choices are separate, see
    // StoredChoiceIsShownAfterARestart.
    EXPECT_EQ(shop.BannerItem1->Sprites, shop.BannerItem2->Sprites);
    EXPECT_TRUE(shop.HeadshakerItem->BodyImage);
    // The bobble-head is reachable by two references, one in the entry point and one in the shop.
    // They must lead to one object, or the shop would dress a different bobble-head from the one
    // used elsewhere.
    EXPECT_EQ(Entry().Refs.Headshaker.Get(), shop.HeadshakerItem.Get());
    EXPECT_TRUE(Entry().Refs.GoldSprite && Entry().Refs.AdSprite);
}

// Right after loading (or after a night) every slot shows its stored choice, which is owned or
// the default, so no buy button is up; the shop's own controls are, and the desk is deaf.
TEST_F(ShopScene, OpeningShowsTheStoredChoicesWithoutBuyButtons) {
    // The records are edited before Load because Load is what writes them to the settings. Each
    // chosen index is also listed as purchased; a choice that is not owned would bring up the buy
    // button and break the expectation below.
    Record(stored, ItemsID::WindowItem).PurchasedIndices = {1};
    Record(stored, ItemsID::WindowItem).SaveIndex = 1;
    Record(stored, ItemsID::HeadshakerItem).PurchasedIndices = {2};
    Record(stored, ItemsID::HeadshakerItem).SaveIndex = 2;
    Load();
    size_t flushes = settings.FlushCount();

    for (const char* id : ItemsID::All) {
        CustomItem& slot = Slot(id);
        int chosen = Record(stored, id).SaveIndex;
        EXPECT_EQ(slot.CurrentIndex(), chosen) << id;
        EXPECT_EQ(ViewPath(slot), SpritePath(slot, chosen)) << id;
        EXPECT_TRUE(Shown(slot.NextButton) && Shown(slot.PreviousButton)) << id;
        EXPECT_FALSE(Shown(slot.BuyButton)) << id;
    }
    Headshaker& bobble = *Manager().HeadshakerItem.Get();
    EXPECT_EQ(bobble.BodyImage->Picture.Path(), Manager().Headshakers[2]->Body.Path());
    EXPECT_TRUE(Shown(Manager().NextDayButton) && Manager().NextDayButton->IsLive());
    EXPECT_TRUE(Manager().ObjectsShow.front()->ActiveInTree());
    const auto& letIn = Entry().Refs.EntryButton;
    EXPECT_TRUE(letIn->GetObject().ActiveInTree()) << "switched off, still drawn";
    // IsLive is separate from being drawn: the let-in button stays active in the tree while the
    // shop is open but takes no presses. NightStartStoresEveryChoice checks that it becomes live
    // again.
    EXPECT_FALSE(letIn->IsLive());
    EXPECT_EQ(settings.FlushCount(), flushes) << "opening the shop stores nothing";
}

TEST_F(ShopScene, BrowsingWrapsAroundAndStoresNothing) {
    Load();
    size_t flushes = settings.FlushCount();
    const std::string original = StoredText();
    // Negative positions count back from the end of the slot's list, so the table need not know
    // how many variants a slot has. kLast - 1 is therefore the last but one.
    constexpr int kLast = -1;
    struct Case {
        const char* name;
        const char* slot;
        int from;           // kLast: the slot's last variant
        const char* moves;  // '+' next, '-' previous
        int expected;       // kLast: the slot's last variant
    };
    const Case cases[] = {
        {"forward from the last variant shows variant 0", ItemsID::BannerItem1, kLast, "+", 0},
        {"back from variant 0 shows the last variant", ItemsID::WindowItem, 0, "-", kLast},
        {"forward and back again", ItemsID::SpeakerItem, 0, "++-", 1},
        {"back past 0 twice", ItemsID::SwingingItem, 0, "--", kLast - 1},
        {"a full turn forward lands where it began", ItemsID::BackgroundItem, 1, "+++", 1},
        {"the bobble-head browses like the others", ItemsID::HeadshakerItem, 0, "-+-", kLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomItem& slot = Slot(c.slot);
        const int count = static_cast<int>(slot.Sprites.size());
        // With three variants -1 becomes 2 and -2 becomes 1; positions from 0 up pass through
        // unchanged.
        auto resolve = [count](int i) { return i < 0 ? count + i : i; };
        // Going through std::string compares the text of the IDs, where two plain character
        // pointers would be compared by address. The row's three presses go from 1 to 2, 0 and 1
        // again, which is a full turn only for a list of exactly three.
        if (c.slot == std::string(ItemsID::BackgroundItem)) {
            ASSERT_EQ(count, 3) << "the full turn assumes three";
        }
        // Draws the starting variant without moving the index, which must still be 0. The arrows
        // then do the real move; the loop ends because browsing forward wraps through the whole
        // list.
        slot.SetView(resolve(c.from));
        ASSERT_EQ(slot.CurrentIndex(), 0) << "SetView shows a variant; the index moves only by browsing";
        while (slot.CurrentIndex() != resolve(c.from))
            Press(slot.NextButton);
        // Plays the moves one press at a time. "++-" from 0 visits 1, 2 and 1; "-+-" from 0 visits
        // the last variant, 0 and the last again, crossing the wrap in both directions.
        for (const char* m = c.moves; *m; ++m)
            Press(*m == '+' ? slot.NextButton : slot.PreviousButton);
        const int expected = resolve(c.expected);
        EXPECT_EQ(slot.CurrentIndex(), expected);
        EXPECT_EQ(ViewPath(slot), SpritePath(slot, expected));
        EXPECT_EQ(Shown(slot.BuyButton), expected != 0) << "nothing is owned but the default";
        while (slot.CurrentIndex() != 0)
            Press(slot.NextButton);
    }
    EXPECT_EQ(settings.FlushCount(), flushes);
    EXPECT_EQ(StoredText(), original);
}

TEST_F(ShopScene, BobbleHeadBrowsingChangesHeadAndBodyTogether) {
    Load();
    Headshaker& bobble = *Manager().HeadshakerItem.Get();
    // Runs one step more than there are variants, so variant 0 is checked a second time after the
    // wrap. With three variants the checks see 0, 1, 2 and 0.
    for (int step = 0; step <= static_cast<int>(bobble.Sprites.size()); ++step) {
        int i = bobble.CurrentIndex();
        // The slot's index also selects the entry in the manager's Headshakers list, which holds
        // the body picture beside the head. Both lists must therefore keep the same order, or a
        // head would appear on another variant's body.
        EXPECT_EQ(ViewPath(bobble), Manager().Headshakers[static_cast<size_t>(i)]->Sprite.Path()) << i;
        EXPECT_EQ(bobble.BodyImage->Picture.Path(),
                  Manager().Headshakers[static_cast<size_t>(i)]->Body.Path())
            << i;
        // Head and body must be different pictures; otherwise a bobble-head that put one picture
        // in both places could pass the two checks above.
        EXPECT_NE(bobble.BodyImage->Picture.Path(), bobble.View->Picture.Path());
        Press(bobble.NextButton);
    }
}

// The buy button names its price in money with the money icon, or the advertisement label for
// the current language with the advertisement icon.
TEST_F(ShopScene, BuyButtonShowsPriceOrAdvertisementLabel) {
    Load();
    struct Case {
        const char* name;
        bool ad;
        Language language;
        std::string label;  // empty: the variant's price
    };
    const Case cases[] = {
        {"money, English", false, Language::English, ""},
        {"money, Russian", false, Language::Russian, ""},
        {"advertisement, English", true, Language::English, "Watch"},
        {"advertisement, Russian", true, Language::Russian, "Смотреть"},
        {"advertisement, a language without its text falls back to English", true, Language::German, "Watch"},
    };
    CustomItem& slot = Slot(ItemsID::SpeakerItem);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language changes before browsing because the label is written when the view changes,
        // not when the language does. The second row begins on the very variant it wants, left
        // there by the first, so its presses make a full turn back to it.
        Initer::Instance->ChangeLanguage(c.language);
        int variant = FirstVariant(slot, c.ad);
        do  // at least one step, so the label is written afresh in this row's language
            Press(slot.NextButton);
        while (slot.CurrentIndex() != variant);
        ASSERT_TRUE(Shown(slot.BuyButton) && slot.BuyButton->IsLive());
        // A price is the same digits in both languages, so the money rows leave the label empty
        // and take the expected text from the authored variant instead of repeating a number here.
        std::string label =
            c.label.empty() ? std::to_string(slot.Sprites[static_cast<size_t>(variant)]->Price) : c.label;
        EXPECT_EQ(slot.BuyText->Value, label);
        EXPECT_EQ(slot.GoldView->Picture, c.ad ? Entry().Refs.AdSprite : Entry().Refs.GoldSprite);
    }
}

TEST_F(ShopScene, Purchases) {
    // Advertisements go through the ad controller over the stand-in, ending as the row says;
    // the doubled reward is delivered by hand, as a misbehaving network might.
    enum class Pay { Money, AdWatched, AdClosedEarly, AdFailed, AdRewardedTwice };
    struct Case {
        const char* name;
        Pay pay;
        // For the advertisement rows the price is 0 and this is 0 too, so they buy with an empty
        // wallet and show that no money is needed.
        int walletOverPrice;  // the wallet holds the price plus this
        bool ownedBefore;
        bool bought;
    };
    const Case cases[] = {
        {"enough money", Pay::Money, 7, false, true},
        {"exactly the price leaves the wallet at 0", Pay::Money, 0, false, true},
        {"one short: refused, nothing moves", Pay::Money, -1, false, false},
        {"already bought: no second payment, no duplicate", Pay::Money, 7, true, false},
        {"advertisement watched to its reward", Pay::AdWatched, 0, false, true},
        {"advertisement closed early", Pay::AdClosedEarly, 0, false, false},
        {"advertisement that fails to show", Pay::AdFailed, 0, false, false},
        {"a reward that arrives twice adds the variant once", Pay::AdRewardedTwice, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ad = c.pay != Pay::Money;
        // A first load only to learn the authored variant and its price.
        stored = {};
        // Resetting `stored` also clears the passed tutorial that SetUp had set. It has to be set
        // again before Load, because loading opens the shop only once the tutorial is passed.
        stored.Tutor.IsPassed = true;
        Load();
        int variant = FirstVariant(Slot(ItemsID::WindowItem), ad);
        ASSERT_GE(variant, 1);
        int price = Slot(ItemsID::WindowItem).Sprites[static_cast<size_t>(variant)]->Price;

        // The wallet has to be in the stored progress before loading, yet its amount depends on a
        // price known only after loading. Hence the second world: the first tells the price, the
        // second starts with the right gold.
        NewWorld();
        stored.Session.Gold = price + c.walletOverPrice;
        if (c.ownedBefore) Record(stored, ItemsID::WindowItem).PurchasedIndices = {variant};
        Load();
        ReadyAds();
        // Indexed by the value of Pay, so the entries must follow the order of the enum. The
        // doubled reward uses Close: its advertisement ends without a reward, and the two calls
        // made by hand further down are the only ones that arrive.
        const engine::AdOutcome outcomes[] = {engine::AdOutcome::Auto, engine::AdOutcome::Complete,
                                              engine::AdOutcome::Close, engine::AdOutcome::Fail,
                                              engine::AdOutcome::Close};
        engine::AdStandIn::SetOutcome(outcomes[static_cast<int>(c.pay)]);
        log.Take();
        const std::string before = StoredText();
        const size_t flushes = settings.FlushCount();
        CustomItem& slot = Slot(ItemsID::WindowItem);
        while (slot.CurrentIndex() != variant)
            Press(slot.NextButton);
        EXPECT_EQ(Shown(slot.BuyButton), !c.ownedBefore);
        if (c.ownedBefore)
            slot.Buy();  // no button to press: the call itself must refuse
        else
            Press(slot.BuyButton);
        Run(1.5);  // an advertisement stays up for 1 s
        if (c.pay == Pay::AdRewardedTwice) {
            slot.OnBuyRewarded();
            slot.OnBuyRewarded();
        }

        // Checks both directions: an advertisement row must have asked for a rewarded
        // advertisement, and a money row must not have, even when the payment was refused.
        EXPECT_EQ(log.Contains("Реклама за награду"), ad);
        // Money leaves the wallet only for a completed money purchase. With 7 over the price 7
        // remain, with exactly the price 0 remain, and one short keeps its price minus 1.
        const int walletAfter = stored.Session.Gold - (c.bought && !ad ? price : 0);
        EXPECT_EQ(Wallet().Value(), walletAfter);
        // A list of exactly one entry also rules out duplicates: a second purchase or a second
        // reward that appended the variant again would give two.
        std::vector<int> owned = c.bought || c.ownedBefore ? std::vector<int>{variant} : std::vector<int>{};
        EXPECT_EQ(Ints(Get("/Canvas/Shop/WindowItem:CustomItem._purchasedIndices")), owned);
        EXPECT_EQ(slot.CheckCurrentIitemPurchased(), c.bought || c.ownedBefore);
        if (c.bought) {
            // Starts from the whole stored progress and changes just the purchase and the gold, so
            // a purchase that altered another slot, the chosen index or any other saved field
            // would show as a difference in the text.
            Progress expected = stored;
            Record(expected, ItemsID::WindowItem).PurchasedIndices = {variant};
            expected.Session.Gold = walletAfter;
            EXPECT_EQ(StoredText(), TextOf(expected));
            // One purchase is one flush. The doubled reward is expected to flush twice although
            // the second adds nothing to the list, so the count follows the rewards and not the
            // number of new variants.
            EXPECT_EQ(settings.FlushCount(), flushes + (c.pay == Pay::AdRewardedTwice ? 2 : 1));
            EXPECT_FALSE(Shown(slot.BuyButton));
        } else {
            EXPECT_EQ(StoredText(), before);
            EXPECT_EQ(settings.FlushCount(), flushes);
        }
        // A refusal for lack of money keeps the button visible but deaf, with the scarcity label
        // in place of the price. A failed or closed advertisement, checked next, must leave the
        // button ready for another try.
        if (c.walletOverPrice < 0) {
            EXPECT_TRUE(Shown(slot.BuyButton));
            EXPECT_EQ(slot.BuyText->Value, "Too little");
            EXPECT_FALSE(slot.BuyButton->IsLive());
        }
        if (c.pay == Pay::AdClosedEarly || c.pay == Pay::AdFailed) {
            EXPECT_TRUE(Shown(slot.BuyButton) && slot.BuyButton->IsLive()) << "the button stays as it was";
            EXPECT_EQ(slot.BuyText->Value, "Watch");
        }
        NewWorld();
    }
}

// The scarcity label stays until the view changes; browsing away and back relabels the button
// and makes it take presses again.
TEST_F(ShopScene, ScarcityLabelLastsUntilTheViewChanges) {
    // Variants sold for money have a price other than 0 and prices cannot be negative, so an empty
    // wallet is short of whichever one is found.
    stored.Session.Gold = 0;
    Load();
    CustomItem& slot = Slot(ItemsID::BackgroundItem);
    int variant = FirstVariant(slot, false);
    while (slot.CurrentIndex() != variant)
        Press(slot.NextButton);
    Press(slot.BuyButton);
    ASSERT_EQ(slot.BuyText->Value, "Too little");
    Initer::Instance->ChangeLanguage(Language::Russian);
    EXPECT_EQ(slot.BuyText->Value, "Too little") << "a change of language does not relabel it";
    // Moves off the variant first. The loop below would otherwise stop at once, its condition
    // already met, and the label would never be rewritten.
    Press(slot.NextButton);
    while (slot.CurrentIndex() != variant)
        Press(slot.NextButton);
    EXPECT_EQ(slot.BuyText->Value, std::to_string(slot.Sprites[static_cast<size_t>(variant)]->Price));
    EXPECT_TRUE(slot.BuyButton->IsLive());
}

// The next-night button: a full-screen advertisement, the night starts at once, and every
// slot's choice is stored: what is on show if owned (the default counts), else the stored one.
TEST_F(ShopScene, NightStartStoresEveryChoice) {
    struct Case {
        const char* name;
        const char* slot;
        int storedIndex;
        std::vector<int> purchased;
        int browseTo;
        int expected;  // stored and on show after the night starts
    };
    const Case cases[] = {
        {"an owned variant on show becomes the choice", ItemsID::WindowItem, 0, {1, 2}, 2, 2},
        {"the default becomes the choice though never bought", ItemsID::SpeakerItem, 1, {1}, 0, 0},
        {"a variant merely looked at goes back to the stored one", ItemsID::BannerItem2, 1, {1}, 2, 1},
        {"an untouched slot keeps its choice", ItemsID::SwingingItem, 2, {2}, 2, 2},
    };
    // All rows share one load and one night start, so each needs a slot of its own. The slots
    // without a row keep their default records, and the comparison at the end checks that they
    // stay untouched.
    for (const Case& c : cases) {
        Record(stored, c.slot).SaveIndex = c.storedIndex;
        Record(stored, c.slot).PurchasedIndices = c.purchased;
    }
    Load();
    log.Take();
    for (const Case& c : cases) {
        CustomItem& slot = Slot(c.slot);
        while (slot.CurrentIndex() != c.browseTo)
            Press(slot.NextButton);
    }
    // No frame runs between this press and the checks, so the night has to start within the click
    // itself. ReadyAds is not called in this test, so the start must not depend on loaded
    // advertisements either.
    Press(Manager().NextDayButton);

    EXPECT_TRUE(log.Contains("полноразмерная реклама"));
    EXPECT_TRUE(NightRunning());
    // Only the chosen indices may differ from what was loaded. The third row shows why ownership
    // matters: index 2 is on show, but just 1 is bought, so 1 is stored again and the view goes
    // back to it.
    Progress expected = stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomItem& slot = Slot(c.slot);
        Record(expected, c.slot).SaveIndex = c.expected;
        EXPECT_EQ(slot.CurrentIndex(), c.expected);
        EXPECT_EQ(ViewPath(slot), SpritePath(slot, c.expected));
    }
    EXPECT_EQ(StoredText(), TextOf(expected));
    for (const char* id : ItemsID::All) {
        CustomItem& slot = Slot(id);
        EXPECT_FALSE(Shown(slot.NextButton) || Shown(slot.PreviousButton) || Shown(slot.BuyButton)) << id;
    }
    EXPECT_FALSE(Shown(Manager().NextDayButton));
    EXPECT_FALSE(Manager().ObjectsShow.front()->ActiveInTree());
    EXPECT_TRUE(Entry().Refs.EntryButton->IsLive());
}

// The four authored lists switch with the phase; the fixture's fragment leaves some of them
// short, so the desk's own objects stand in here.
TEST_F(ShopScene, PhaseSwitchesTheAuthoredLists) {
    Load();
    ItemsManager& shop = Manager();
    engine::Object* timer = world->FindObject("/Canvas/Timer");
    engine::Object* calendar = world->FindObject("/Canvas/Calendar");
    auto* pause = world->FindObject("/Canvas/Pause")->GetComponent<engine::Button>();
    auto* turnAway = world->FindObject("/Canvas/Desk/TurnAway")->GetComponent<engine::Button>();
    ASSERT_TRUE(timer && calendar && pause && turnAway);
    // The first frame has already opened the shop with the fixture's lists. These replacements
    // take effect at the next ShowBuy or HideBuy, which is why the first phase below enters the
    // shop once more.
    shop.ObjectsHide = {engine::Ref<engine::Object>(timer)};
    shop.ObjectsShow = {engine::Ref<engine::Object>(calendar)};
    shop.ButtonsShow = {engine::Ref<engine::Button>(pause)};
    shop.ButtonsHide = {engine::Ref<engine::Button>(turnAway)};
    struct Phase {
        const char* name;
        void (ItemsManager::*enter)();
        bool shop;
    };
    // The shop is entered a second time after the night to show that the switch works both ways
    // and leaves nothing behind from the phase before.
    const Phase phases[] = {{"shop", &ItemsManager::ShowBuy, true},
                            {"night", &ItemsManager::HideBuy, false},
                            {"shop again", &ItemsManager::ShowBuy, true}};
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        (shop.*p.enter)();
        // ActiveSelf reads the object's own switch, so a parent that is hidden cannot disturb the
        // result. Three of the lists turn objects on or off; ButtonsHide, despite its name, leaves
        // its buttons drawn and only disables them.
        EXPECT_EQ(timer->ActiveSelf(), !p.shop);
        EXPECT_EQ(calendar->ActiveSelf(), p.shop);
        EXPECT_EQ(pause->GetObject().ActiveSelf(), p.shop);
        EXPECT_TRUE(turnAway->GetObject().ActiveSelf()) << "still drawn in both phases";
        EXPECT_EQ(turnAway->Enabled(), !p.shop);
    }
}

// The choice stored at a night start is what the next launch shows; the two banner slots share
// one variant list and keep separate records.
TEST_F(ShopScene, StoredChoiceIsShownAfterARestart) {
    Record(stored, ItemsID::BannerItem2).PurchasedIndices = {2};
    Load();
    CustomItem& second = Slot(ItemsID::BannerItem2);
    while (second.CurrentIndex() != 2)
        Press(second.NextButton);
    // The first banner is moved to variant 1, which it does not own though its twin owns 2. The
    // night start must fall back to its stored 0, without borrowing purchases from the other
    // banner.
    CustomItem& first = Slot(ItemsID::BannerItem1);
    Press(first.NextButton);
    Press(Manager().NextDayButton);

    NewWorld();
    // Must not store: writing `stored` again would replace the choice saved at the night start
    // with the one from before it, and the restart would have nothing to prove.
    Load(/*store=*/false);
    EXPECT_EQ(Slot(ItemsID::BannerItem2).CurrentIndex(), 2);
    EXPECT_EQ(ViewPath(Slot(ItemsID::BannerItem2)), SpritePath(Slot(ItemsID::BannerItem2), 2));
    EXPECT_EQ(Slot(ItemsID::BannerItem1).CurrentIndex(), 0) << "the first banner owns nothing";
}

// Stored shops written before a slot existed, or before variants were removed, must neither
// crash the shop nor the night start: a missing slot gets its default record, an index out of
// range shows variant 0, and stored purchases are kept as they are.
TEST_F(ShopScene, StaleStoredShop) {
    struct Case {
        const char* name;
        // Works on the progress before Load, while `expect` below is applied to a copy of it after
        // the night starts. What `expect` does not touch is thereby claimed to survive unchanged.
        std::function<void(Progress&)> store;
        const char* slot;
        int shown;
        std::vector<int> owned;
        // The stored shop after the night start, from the stored one.
        std::function<void(Progress&)> expect;
    };
    // Returns a step that removes one slot's record and leaves the others in order. The comparison
    // is by text, so the order of records counts: a missing slot is expected back at the end of
    // the list, as emplace_back puts it.
    auto erase = [](const char* id) {
        return [id](Progress& p) {
            std::erase_if(p.Shop.Items, [id](const Shop::Item& r) { return r.ID == id; });
        };
    };
    const Case cases[] = {
        {"a slot missing from the stored shop",
         erase(ItemsID::BackgroundItem),
         ItemsID::BackgroundItem,
         0,
         {},
         [](Progress& p) { p.Shop.Items.emplace_back(ItemsID::BackgroundItem); }},
        {"an empty stored shop",
         [](Progress& p) { p.Shop.Items.clear(); },
         ItemsID::HeadshakerItem,
         0,
         {},
         [](Progress& p) { p.Shop = {}; }},
        {"a chosen index past the variants",
         [](Progress& p) {
             // Index 7 is listed as bought, so ownership alone would accept it; it is the range
             // that rules it out. Variant 0 is shown and stored as the choice at the night start,
             // while {1, 7} stays as it was.
             Record(p, ItemsID::WindowItem).SaveIndex = 7,
                       Record(p, ItemsID::WindowItem).PurchasedIndices = {1, 7};
         },
         ItemsID::WindowItem,
         0,
         {1, 7},
         [](Progress& p) { Record(p, ItemsID::WindowItem).SaveIndex = 0; }},
        {"a negative chosen index",
         [](Progress& p) { Record(p, ItemsID::SpeakerItem).SaveIndex = -2; },
         ItemsID::SpeakerItem,
         0,
         {},
         [](Progress& p) { Record(p, ItemsID::SpeakerItem).SaveIndex = 0; }},
        {"a bought index past the variants beside a valid choice",
         [](Progress& p) {
             // The reverse of the row above: the choice 1 is in range and owned, so it stands, and
             // the unusable 9 ahead of it must neither be dropped nor hide the 1 behind it.
             Record(p, ItemsID::HeadshakerItem).SaveIndex = 1,
                       Record(p, ItemsID::HeadshakerItem).PurchasedIndices = {9, 1};
         },
         ItemsID::HeadshakerItem,
         1,
         {9, 1},
         [](Progress&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stored = {};
        stored.Tutor.IsPassed = true;
        c.store(stored);
        Load();
        CustomItem& slot = Slot(c.slot);
        EXPECT_EQ(slot.CurrentIndex(), c.shown);
        EXPECT_EQ(ViewPath(slot), SpritePath(slot, c.shown));
        // A path names the component by its concrete type, so the bobble-head's purchases are
        // reached through Headshaker although the field is read the same way as for the plain
        // slots.
        EXPECT_EQ(Ints(Get("/Canvas/Shop/" + std::string(c.slot) + ":" +
                           (c.slot == std::string(ItemsID::HeadshakerItem) ? "Headshaker" : "CustomItem") +
                           "._purchasedIndices")),
                  c.owned);
        EXPECT_FALSE(Shown(slot.BuyButton));
        // One step out and back ends on the same variant, so the expected choice does not change,
        // while both arrows are exercised with the odd stored data in place.
        Press(slot.NextButton);
        Press(slot.PreviousButton);
        Press(Manager().NextDayButton);
        EXPECT_TRUE(NightRunning());
        Progress expected = stored;
        c.expect(expected);
        EXPECT_EQ(StoredText(), TextOf(expected));
        NewWorld();
    }
}

// Variant files are authored: a misspelt key, a key of the other record kind or a negative
// price is an error naming the file and the field.
TEST(ItemContent, VariantFilesAreReadStrictly) {
    struct Case {
        const char* name;
        bool headShaker;
        const char* text;
        const char* error;  // nullptr: reads
    };
    const Case cases[] = {
        {"a priced variant", false, R"({"Sprite": null, "Price": 12})", nullptr},
        {"an advertisement variant", false, R"({"Sprite": null, "Price": 0})", nullptr},
        {"a bobble-head with its body", true, R"({"Sprite": null, "Price": 3, "Body": null})", nullptr},
        {"a negative price", false, R"({"Sprite": null, "Price": -4})", "Price"},
        {"a negative bobble-head price", true, R"({"Sprite": null, "Price": -1, "Body": null})", "Price"},
        {"a misspelt key", false, R"({"Sprite": null, "Prize": 12})", "Prize"},
        {"a body on a plain variant", false, R"({"Sprite": null, "Price": 1, "Body": null})", "Body"},
        {"a missing picture", false, R"({"Sprite": "asset:Art/none.svg", "Price": 1})", "Art/none.svg"},
        {"not JSON", false, R"({"Sprite": )", "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryContent content;
        engine::RegisterUiLoaders(content);
        game::RegisterGameLoaders(content);
        content.Put("Items/Test/x.json", c.text);
        // Generic because the two loads return different types. An empty string stands for
        // success, which is why a failure is also required to carry a message.
        auto errorOf = [](const auto& result) { return result ? std::string() : result.error().message; };
        std::string error = c.headShaker ? errorOf(content.Load<HeadShakerCFG>("Items/Test/x.json"))
                                         : errorOf(content.Load<Item>("Items/Test/x.json"));
        if (!c.error) {
            EXPECT_EQ(error, "");
            continue;
        }
        ASSERT_NE(error, "");
        EXPECT_NE(error.find("Items/Test/x.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ItemContent, PricesAreRead) {
    engine::MemoryContent content;
    game::RegisterGameLoaders(content);
    content.Put("Items/a.json", R"({"Sprite": null, "Price": 12})");
    content.Put("Items/b.json", R"({"Sprite": null, "Price": 0, "Body": null})");
    auto item = content.Load<Item>("Items/a.json");
    auto bobble = content.Load<HeadShakerCFG>("Items/b.json");
    ASSERT_TRUE(item && bobble);
    // The first dereference takes the loaded reference out of the result, the second reaches the
    // variant. A price of 0 is valid and must come through as 0, since it marks a variant paid for
    // by an advertisement.
    EXPECT_EQ((*item)->Price, 12);
    EXPECT_EQ((*bobble)->Price, 0);
}

// A price is compared with the wallet, never subtracted first: at the wallet's edges the
// difference would wrap, and a price as large as an int holds would be paid from the bottom.
TEST_F(ShopScene, PricesAtTheWalletsEdges) {
    struct Case {
        const char* name;
        int gold;
        int price;
        bool bought;
    };
    // The second row is refused because the wallet's limit lies below the largest int. In the
    // third, price and gold are equal, so the purchase goes through and leaves exactly 0.
    const Case cases[] = {
        {"the largest int from the wallet's bottom", -limits::kMaxMoney, 2147483647, false},
        {"the largest int from the wallet's top", limits::kMaxMoney, 2147483647, false},
        {"the wallet's top pays the most it holds", limits::kMaxMoney, limits::kMaxMoney, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stored = {};
        stored.Tutor.IsPassed = true;
        stored.Session.Gold = c.gold;
        Load();
        CustomItem& slot = Slot(ItemsID::WindowItem);
        const int variant = FirstVariant(slot, false);
        ASSERT_GE(variant, 1);
        // Replaces the price in the loaded variant, since no authored file has such a value. The
        // variant is picked beforehand by its authored price, and the new price is not 0, so it is
        // still sold for money.
        SetPathValue(*world,
                     "/Canvas/Shop/WindowItem:CustomItem.Sprites[" + std::to_string(variant) + "].Price",
                     c.price);
        while (slot.CurrentIndex() != variant)
            Press(slot.NextButton);
        Press(slot.BuyButton);
        EXPECT_EQ(slot.CheckCurrentIitemPurchased(), c.bought);
        EXPECT_EQ(Wallet().Value(), c.bought ? c.gold - c.price : c.gold);
        // The changed price lives in this world's loaded content. A new world reads the variant
        // files again, so the next row starts from the authored price.
        NewWorld();
    }
}
