/*
 * Drives the game's result panels in a loaded night scene and checks their labels, buttons, the
 * wallet, the saved progress and the time scale. A shared fixture brings a night to its end, won
 * or lost, and reaches the panels through the entry point's references or by scene path. Tables of
 * cases then feed parameterized tests, so a new row is a new test. A panel's reward is either
 * called directly or sought through its button, which goes by way of an advertisement. The last
 * test compares the panels under test with the layout given for the real scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Guest/EndingCFG.h"
#include "Scripts/GamePlay/UI/AddMoneyPanel.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/UI/GameOverPanel.h"
#include "Scripts/GamePlay/UI/WinPanel.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Tests/Scripts/NightPlay.h"
#include "Tests/Scripts/RewardedAds.h"

namespace {

const char* const kPanels = "/Canvas/Panels";

class ResultPanels : public NightPlay {
protected:
    // Finds a panel by its object name under kPanels and by component type. The checks are EXPECT
    // because ASSERT_* compiles only in functions that return void; the name in the message tells
    // which panel is wrong.
    template <class T>
    T& Panel(const std::string& name) {
        engine::Object* object = world->FindObject(std::string(kPanels) + "/" + name);
        EXPECT_NE(object, nullptr) << name;
        T* panel = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(panel, nullptr) << name;
        return *panel;
    }
    CompleteDayPanel& Complete() { return *Entry().Refs.CompleteDayPanel.Get(); }
    GameOverPanel& Lost() { return *Entry().Refs.GameOverPanel.Get(); }
    // The same type as Lost() but another panel in the scene, so a test can check that one opens
    // while the other stays hidden.
    GameOverPanel& Bullied() { return *Entry().Refs.GameOverPanelGopnik.Get(); }
    WinPanel& Win() { return *Entry().Refs.WinPanel.Get(); }
    AddMoneyPanel& Offer() { return Panel<AddMoneyPanel>("AddMoney"); }
    engine::Object& Opener() { return *Entry().Refs.AddMoneyButton.Get(); }
    engine::Button& ButtonAt(const std::string& path) {
        return *world->FindObject(std::string(kPanels) + "/" + path)->GetComponent<engine::Button>();
    }
    // Reads the text field of the Text component on the object at this path. Numbers therefore
    // come back as strings, and the tables hold "-10" and not -10.
    std::string Label(const std::string& path) {
        return Get(std::string(kPanels) + "/" + path + ":Text.text").get<std::string>();
    }
    static bool Shown(const engine::Component& c) { return c.GetObject().ActiveSelf(); }

    // Ends night `night` the way the timer does, with these counters and the wallet at `money`
    // just before the bullies take their share.
    void EndNight(int night, int startMoney, int money, Language language = Language::English) {
        // Loading comes first: the controller, the wallet and the panels used below belong to the
        // loaded scene. The language is set before the night ends, so the panel is filled in that
        // language.
        Load();
        Initer::Instance->ChangeLanguage(language);
        SetField("_currentNight", night);
        // The five counters all differ, so a label wired to the wrong counter fails its check.
        SetField("_statistics", engine::Json{{"InvitedGuests", 4},
                                             {"BanishedGuests", 3},
                                             {"BanishedEnemies", 2},
                                             {"UneatenTreats", 1},
                                             {"EatenTreats", 5},
                                             {"StartMoney", startMoney},
                                             {"EndMoney", 0}});
        // Set last, directly before the end, because the result is worked out from this sum: with
        // 70 on night 0 the bullies take 10 and the wallet is left with 60.
        Entry().Refs.Wallet->SetTextToValue(money);
        Controller().TimeIsOver();
    }
    // Loses a night by letting the mole in, which ends the game at once, without waiting for the
    // timer.
    void LoseNight() {
        StartNight();
        BringIn("mole");
        Decide(true);
        // A failed ASSERT here leaves only this helper, not the test that called it, so tests that
        // depend on the panel check for it again.
        ASSERT_TRUE(Flag("_isGameOver"));
    }
};

// ---- the night-complete panel ----

struct EarningsCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    int night;       // the finished night, counted from 0; the bullies took 10 × (night + 1)
    int startMoney;  // the wallet when the night began
    int money;       // the wallet before the bullies
    const char* title;
    const char* earned;   // the label: the night's result after the bullies
    const char* takings;  // the label: the night's result before the bullies
    const char* took;     // the label: what the bullies took, as a cost
    int earnings;         // kept for the doubling: the result before the bullies
    int doubled;          // the wallet after the doubling reward
};

// The share comes off first, then the doubling depends on the sign of what is left. FirstNight: 70
// - 10 = 60, a result of 20, paid again to 80. ExactlyNothing: a result of 0 adds nothing to the
// 40. A loss is answered with 25 instead: 45 - 10 = 35 becomes 60, and on the second night 30 - 20
// = 10 becomes 35.
const EarningsCase kEarnings[] = {
    {"FirstNight", 0, 40, 70, "Night 1 is over", "20", "30", "-10", 30, 80},
    {"LossAfterTheShare", 0, 40, 45, "Night 1 is over", "-5", "5", "-10", 5, 60},
    {"ExactlyNothing", 0, 40, 50, "Night 1 is over", "0", "10", "-10", 10, 40},
    {"SecondNight", 1, 10, 50, "Night 2 is over", "20", "40", "-20", 40, 50},
    {"LostMoneyBeforeTheShare", 1, 40, 30, "Night 2 is over", "-30", "-10", "-20", -10, 35},
};

class Earnings : public ResultPanels, public testing::WithParamInterface<EarningsCase> {};

// Checks the panel as it opens first and the doubling after it, because the doubling closes the
// panel and changes the wallet.
TEST_P(Earnings, CountersShownAndTheDoublingPaysTheNightOnceMore) {
    const EarningsCase& c = GetParam();
    EndNight(c.night, c.startMoney, c.money);
    ASSERT_TRUE(Shown(Complete()));
    EXPECT_EQ(Label("CompleteDay/Title"), c.title);
    EXPECT_EQ(Label("CompleteDay/Invited/Value"), "4");
    EXPECT_EQ(Label("CompleteDay/Banished/Value"), "3");
    EXPECT_EQ(Label("CompleteDay/Enemies/Value"), "2");
    EXPECT_EQ(Label("CompleteDay/Uneaten/Value"), "1");
    EXPECT_EQ(Label("CompleteDay/Eaten/Value"), "5");
    EXPECT_EQ(Label("CompleteDay/Earned/Value"), c.earned);
    EXPECT_EQ(Label("CompleteDay/Takings/Value"), c.takings);
    EXPECT_EQ(Label("CompleteDay/Took/Value"), c.took);
    // Works on the row's own strings, which the checks above have matched to the labels, so a row
    // with wrong arithmetic is caught too: 30 + -10 = 20.
    EXPECT_EQ(std::stoi(c.takings) + std::stoi(c.took), std::stoi(c.earned)) << "the lines add up";
    // Reads the component's field by path, as the label alone would not show which result the
    // panel keeps.
    EXPECT_EQ(Get("/Canvas/Panels/CompleteDay:CompleteDayPanel._earnings"), c.earnings);
    EXPECT_TRUE(Complete().NextDayButton->Interactable);

    // The wallet after the bullies' share, 60 for FirstNight. It has to be read before AddMoney
    // changes it, since the logged sum is built from it.
    const int before = Money();
    Complete().AddMoney();
    EXPECT_EQ(Money(), c.doubled);
    // The log counts with the result before the bullies, so its sum is not the wallet's:
    // FirstNight logs 30 and 60 + 30 = 90, while the wallet holds 80.
    EXPECT_TRUE(log.Contains("заработал " + std::to_string(c.earnings) +
                             " будет: " + std::to_string(before + c.earnings)));
    EXPECT_FALSE(Shown(Complete()));
    EXPECT_FALSE(Complete().NextDayButton->Interactable);
    EXPECT_FALSE(Complete().NextDayButtonX2->IsLive()) << "the doubling is paid once a night";
    // Read from the store and not from the running game, which shows that the doubling itself
    // saves the new sum.
    EXPECT_EQ(Entry().SaveLoad->LoadProgress()->Session.Gold, c.doubled);
    // The wallet's label counts towards the new sum over time, so it is read only after a second
    // has run.
    Run(1);
    EXPECT_EQ(Get("/Canvas/Wallet:Text.text"), std::to_string(c.doubled));
}

// The lambda names each test after its row, so a failure reads Table/Earnings and then, for
// example, FirstNight, instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Table, Earnings, testing::ValuesIn(kEarnings),
                         [](const auto& info) { return std::string(info.param.name); });

// The title is the game's own text: in each shipped language, English in any other.
struct TitleCase {
    const char* name;
    Language language;
    const char* title;
};

// Night 1 counted from 0 is shown as 2, and the number stands at a different place in the sentence
// from language to language. French stands for the languages without a title of their own.
const TitleCase kTitles[] = {
    {"English", Language::English, "Night 2 is over"},
    {"Russian", Language::Russian, "День 2 окончен"},
    {"Spanish", Language::Spanish, "Noche 2 terminada"},
    {"Portuguese", Language::Portuguese, "Fim da noite 2"},
    {"German", Language::German, "Nacht 2 vorbei"},
    {"OtherFallsBackToEnglish", Language::French, "Night 2 is over"},
};

class Titles : public ResultPanels, public testing::WithParamInterface<TitleCase> {};

TEST_P(Titles, InThePlayersLanguage) {
    EndNight(1, 10, 50, GetParam().language);
    ASSERT_TRUE(Shown(Complete()));
    EXPECT_EQ(Label("CompleteDay/Title"), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Table, Titles, testing::ValuesIn(kTitles),
                         [](const auto& info) { return std::string(info.param.name); });

// A restarted night counts its earnings from the wallet it starts with, not from nothing: the
// starting sum is neither shown as earned nor paid again by the doubling.
TEST_F(ResultPanels, ARestartedNightEarnsOnlyWhatItWon) {
    struct Row {
        const char* what;
        // A pointer to the controller's method, so both ways of restarting go through exactly the
        // same night below.
        void (GamePlayController::*restart)();
    };
    const Row rows[] = {{"a new run", &GamePlayController::Restart},
                        {"the night replayed", &GamePlayController::RestartDay}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both rows run inside one test, so the fixture is taken down and set up by hand;
        // otherwise the second row would start from the world and store the first one left.
        TearDown();
        SetUp();
        // Stored before Load, since the loaded night takes its state from the saved progress.
        Store(Progress{});  // 10 in the wallet, as StartMoney gives a new run
        Load();
        (Controller().*row.restart)();
        ASSERT_EQ(Money(), 10);
        // Ann, Ben and Ann again are let in and the mole is turned away. With Ben below that makes
        // five right decisions, each worth 5.
        for (const char* guest : {"ann", "mole", "ben", "ann"}) {
            BringIn(guest);
            Decide(std::string(guest) != "mole");
        }
        BringIn("ben");
        Run(61);  // the time runs out while Ben waits; letting him in ends the night
        Decide(true);
        ASSERT_TRUE(Shown(Complete()));
        // 10 + 5 × 5 decisions - 10 for the bullies = 25: 15 more than the night began with.
        EXPECT_EQ(Money(), 25);
        EXPECT_EQ(Label("CompleteDay/Earned/Value"), "15");
        // The result of 15 is positive, so it is added as it stands: 25 + 15 = 40. Had the
        // starting 10 been counted as earned, the sum would be 50.
        Complete().AddMoney();
        EXPECT_EQ(Money(), 40) << "the doubling pays the 15 once more";
    }
}

// The bullies' share is counted on the label only once the panel is left; nothing more is saved.
TEST_F(ResultPanels, NextNightCountsTheWalletAndSavesNothing) {
    EndNight(0, 40, 70);
    Run(1);
    EXPECT_EQ(Get("/Canvas/Wallet:Text.text"), "70") << "the count stopped when the panel opened";
    // Taken after the night has ended, so a save made by then is already in it and the comparison
    // below sees only what leaving the panel writes.
    const std::string stored = StoredText();
    Complete().NextDayButton->Click();
    EXPECT_FALSE(Shown(Complete()));
    EXPECT_FALSE(Complete().NextDayButton->Interactable);
    // Gives the label time to count from 70 down to 60; the wallet itself has held 60 since the
    // share was taken.
    Run(1);
    EXPECT_EQ(Get("/Canvas/Wallet:Text.text"), "60");
    EXPECT_EQ(Money(), 60);
    EXPECT_EQ(StoredText(), stored);

    // Leaving the panel switched its button off. Another whole night is ended to show that opening
    // the panel switches it on again.
    Controller().NextDay();
    Controller().TimeIsOver();
    EXPECT_TRUE(Complete().NextDayButton->Interactable) << "live again on the next night's panel";
}

// ---- the game-over panels ----

struct EndingCase {
    const char* name;
    bool guestEnding;  // mole's own ending (English only), else an ending without texts
    Language language;
    // The description right after the ending is set, in the language chosen before it.
    const char* shown;
    Language changedTo;
    // The description after the language changes to changedTo, with the ending not set again.
    const char* retranslated;
};

// The mole's ending has only an English text, so it stays English after the change to Russian. An
// empty ending takes the default one, which has both texts and follows the language in both
// directions.
const EndingCase kEndings[] = {
    {"GuestEnding", true, Language::English, "Mole spoiled the party.", Language::Russian,
     "Mole spoiled the party."},
    {"EmptyFallsBackToDefault", false, Language::English, "The party is over.", Language::Russian,
     "Вечеринка окончена."},
    {"DefaultInCurrentLanguage", false, Language::Russian, "Вечеринка окончена.", Language::English,
     "The party is over."},
};

class Endings : public ResultPanels, public testing::WithParamInterface<EndingCase> {};

TEST_P(Endings, TextPictureAndVoiceFollowTheChosenEnding) {
    const EndingCase& c = GetParam();
    Load();
    Initer::Instance->ChangeLanguage(c.language);
    const EndingCFG& fallback = Controller().Settings().DefaultEnding;
    // Without this a default ending that lacked its picture or voice would let the comparisons
    // below pass on two empty values.
    ASSERT_TRUE(fallback.Sprite && fallback.AudioClip) << "the fixture's default ending is complete";
    // A local copy that lives to the end of the test, as `chosen` may refer to it. For the default
    // case it is an empty ending, which is what makes the panel fall back.
    const EndingCFG ending = c.guestEnding ? Guest("mole")->Ending : EndingCFG{};
    const EndingCFG& chosen = c.guestEnding ? ending : fallback;

    Lost().TrySetCFG(ending);
    EXPECT_EQ(Label("GameOver/Description"), c.shown);
    EXPECT_EQ(Lost().View->Picture, chosen.Sprite);
    EXPECT_EQ(Lost().GopnikVoice, chosen.AudioClip);

    // Nothing sets the ending a second time, so the panel has to rewrite its description by itself
    // when the language changes.
    Initer::Instance->ChangeLanguage(c.changedTo);
    EXPECT_EQ(Label("GameOver/Description"), c.retranslated);
}

INSTANTIATE_TEST_SUITE_P(Table, Endings, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The ending is set before the panel is activated, because activation is what starts the voice and
// stops time. The voice has to play although the time scale is 0.
TEST_F(ResultPanels, OpeningPlaysTheEndingsVoiceAndStopsTheWorld) {
    Load();
    Lost().TrySetCFG(EndingCFG{});
    Lost().GetObject().SetActive(true);
    const engine::AudioSource& source = *Lost().AudioSource.Get();
    EXPECT_EQ(source.Clip(), Controller().Settings().DefaultEnding.AudioClip);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(engine::Time::Scale(), 0.f);
}

TEST_F(ResultPanels, ContinuingResumesWithANewGuestAndIsOfferedOnceANight) {
    LoseNight();
    ASSERT_TRUE(Shown(Lost()));
    // A reference into the scene that stays usable through the whole test, since continuing goes
    // on in the same scene and does not reload it.
    engine::Button& resume = *Lost().ContinueButton.Get();
    ASSERT_TRUE(resume.IsLive());
    EXPECT_EQ(engine::Time::Scale(), 0.f);

    // Called directly, as the reward would be, so no advertisement is needed here.
    Lost().OnContinue();
    EXPECT_FALSE(Shown(Lost()));
    EXPECT_EQ(engine::Time::Scale(), 1.f);
    EXPECT_TRUE(Flag("_isPlay"));
    EXPECT_FALSE(Flag("_isGameOver"));
    EXPECT_TRUE(Flag("_isMove")) << "a new guest comes";

    // Lets the new guest's walk pass before the mole is brought in and the night is lost a second
    // time.
    Run(kWalk);
    BringIn("mole");
    Decide(true);
    ASSERT_TRUE(Shown(Lost()));
    EXPECT_FALSE(resume.GetObject().ActiveSelf()) << "no second continue in the same night";
}

TEST_F(ResultPanels, RestartReloadsTheSceneFromTheLastSave) {
    Progress saved;
    saved.Session.Gold = 40;
    saved.Tutor.IsPassed = true;
    Store(saved);
    // The text as stored before the night, to show at the end that neither the lost night nor the
    // restart wrote to it.
    const std::string stored = StoredText();
    StartNight();
    BringIn("ann");
    Decide(true);  // +5, not saved
    BringIn("mole");
    Decide(true);
    ASSERT_TRUE(Shown(Lost()));
    // Kept only to compare addresses; the reload replaces the scene, so it must not be
    // dereferenced afterwards.
    const EntryPoint* before = EntryPoint::Instance.Get();

    Lost().RestartButton->Click();
    Frames(2);  // the load at the end of one frame, the new night's set-up before the next
    EXPECT_EQ(world->SceneIndex(), 2);
    EXPECT_NE(EntryPoint::Instance.Get(), before) << "a new scene";
    EXPECT_EQ(engine::Time::Scale(), 1.f);
    // The 5 earned from Ann was never saved, so the wallet is back at the stored 40 and not at 45.
    EXPECT_EQ(Money(), 40);
    EXPECT_FALSE(Shown(Lost()));
    EXPECT_EQ(StoredText(), stored);
}

TEST_F(ResultPanels, TheBulliesPanelKeepsItsOwnEnding) {
    Load();
    // The text as the scene has it, read before the night ends, so that a replacement by another
    // ending would show.
    const std::string authored = Label("GameOverGopnik/Description");
    // The first night's share is 10 × (0 + 1) = 10, which 5 cannot cover. The night therefore ends
    // with the bullies: they walk in, and the game is over once they are dismissed.
    Entry().Refs.Wallet->SetTextToValue(5);
    Controller().TimeIsOver();
    Run(kWalk);
    DismissCharacter();
    ASSERT_TRUE(Flag("_isGameOver"));
    EXPECT_TRUE(Shown(Bullied()));
    EXPECT_FALSE(Shown(Lost()));
    EXPECT_EQ(Label("GameOverGopnik/Description"), authored);
    EXPECT_EQ(engine::Time::Scale(), 0.f);
}

// ---- time while a panel is shown and after each way out ----

enum class Shows { LostNight, AddMoney, CompletedNight };
// The ways out of a panel. Each fits only one kind of panel, so a row has to pair it with the
// matching Shows value.
enum class Leaves { Continue, Restart, Paid, Closed, NextNight };

struct LeaveCase {
    const char* name;
    Shows shows;
    // The time scale while the panel is up: 0 stops the world, 1 lets it run.
    float whileShown;
    Leaves leaves;
};

const LeaveCase kLeaving[] = {
    {"GameOverContinued", Shows::LostNight, 0, Leaves::Continue},
    {"GameOverRestarted", Shows::LostNight, 0, Leaves::Restart},
    {"AddMoneyPaid", Shows::AddMoney, 0, Leaves::Paid},
    {"AddMoneyClosed", Shows::AddMoney, 0, Leaves::Closed},
    {"NightCompleteLeavesTimeRunning", Shows::CompletedNight, 1, Leaves::NextNight},
};

class Leaving : public ResultPanels, public testing::WithParamInterface<LeaveCase> {};

// The first switch opens the panel and the second leaves it. Whichever way is taken, the time
// scale must end at 1, because it is global and a 0 left behind would freeze the play that
// follows.
TEST_P(Leaving, TimeScaleWhileShownAndAfter) {
    const LeaveCase& c = GetParam();
    switch (c.shows) {
        case Shows::LostNight:
            LoseNight();
            break;
        case Shows::AddMoney:
            Load();
            Controller().NextDay();
            ButtonAt("AddMoneyButton").Click();
            break;
        case Shows::CompletedNight:
            // 30 covers the share of 10, so the night-complete panel opens and not the bullies'
            // one.
            EndNight(0, 10, 30);
            break;
    }
    EXPECT_EQ(engine::Time::Scale(), c.whileShown);
    switch (c.leaves) {
        case Leaves::Continue:
            Lost().OnContinue();
            break;
        case Leaves::Restart:
            Lost().RestartButton->Click();
            // One frame is enough for the scene load; the new night's set-up, which takes a second
            // one, is not looked at here.
            Frames(1);
            break;
        case Leaves::Paid:
            Offer().AddMoney();
            break;
        case Leaves::Closed:
            ButtonAt("AddMoney/Close").Click();
            break;
        case Leaves::NextNight:
            Complete().NextDayButton->Click();
            break;
    }
    EXPECT_EQ(engine::Time::Scale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Table, Leaving, testing::ValuesIn(kLeaving),
                         [](const auto& info) { return std::string(info.param.name); });

// With no advertisement to show (the ad controller never constructed) every panel stays as it was.
TEST_F(ResultPanels, AnUnpaidAdvertisementChangesNothing) {
    EndNight(0, 40, 70);
    // Clicks the button instead of calling AddMoney(), so the reward has to come by way of an
    // advertisement, and none comes.
    Complete().NextDayButtonX2->Click();
    EXPECT_TRUE(Shown(Complete()));
    EXPECT_TRUE(Complete().NextDayButton->IsLive());
    EXPECT_EQ(Money(), 60);

    LoseNight();
    Lost().ContinueButton->Click();
    EXPECT_TRUE(Shown(Lost()));
    EXPECT_TRUE(Lost().ContinueButton->IsLive());
    EXPECT_TRUE(Flag("_isGameOver"));
    EXPECT_EQ(engine::Time::Scale(), 0.f);

    Load();
    Controller().NextDay();
    // Read after the new night has begun, so a difference could come only from the two clicks
    // below.
    const int money = Money();
    ButtonAt("AddMoneyButton").Click();
    ButtonAt("AddMoney/Watch").Click();
    EXPECT_TRUE(Shown(Offer()));
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(engine::Time::Scale(), 0.f);
}

enum class Offers { Doubling, Continue, AddMoney };

struct RewardCase {
    const char* name;
    Offers offer;
    engine::AdOutcome outcome;
    bool paid;
};

// Each offer is tried with each of the three outcomes, and only Complete pays. A new offer needs
// its three rows here and its own case in the test.
const RewardCase kRewards[] = {
    {"DoublingWatched", Offers::Doubling, engine::AdOutcome::Complete, true},
    {"DoublingClosedEarly", Offers::Doubling, engine::AdOutcome::Close, false},
    {"DoublingFailed", Offers::Doubling, engine::AdOutcome::Fail, false},
    {"ContinueWatched", Offers::Continue, engine::AdOutcome::Complete, true},
    {"ContinueClosedEarly", Offers::Continue, engine::AdOutcome::Close, false},
    {"ContinueFailed", Offers::Continue, engine::AdOutcome::Fail, false},
    {"AddMoneyWatched", Offers::AddMoney, engine::AdOutcome::Complete, true},
    {"AddMoneyClosedEarly", Offers::AddMoney, engine::AdOutcome::Close, false},
    {"AddMoneyFailed", Offers::AddMoney, engine::AdOutcome::Fail, false},
};

class Rewards : public ResultPanels, public testing::WithParamInterface<RewardCase> {};

// Through the real ad controller: a panel pays only for an advertisement watched to the end;
// otherwise it stays shown and usable.
TEST_P(Rewards, PaidOnlyWhenWatchedToTheEnd) {
    const RewardCase& c = GetParam();
    switch (c.offer) {
        case Offers::Doubling: {
            EndNight(0, 40, 70);  // shows 20 earned
            // Created once the scene is loaded and before the click that asks for an
            // advertisement. The braces of the case keep it alive until the checks are done.
            RewardedAds ads(*world, c.outcome);
            Complete().NextDayButtonX2->Click();
            Run(1.5);
            // The wallet holds 70 - 10 = 60 when the panel opens; watching to the end adds the 20
            // earned, which makes 80.
            EXPECT_EQ(Money(), c.paid ? 80 : 60);
            EXPECT_EQ(Shown(Complete()), !c.paid);
            EXPECT_EQ(Complete().NextDayButton->IsLive(), !c.paid);
            EXPECT_EQ(Complete().NextDayButtonX2->IsLive(), !c.paid);
            break;
        }
        case Offers::Continue: {
            LoseNight();
            RewardedAds ads(*world, c.outcome);
            Lost().ContinueButton->Click();
            // The lost panel holds the time scale at 0 here, so the advertisement's outcome has to
            // arrive while the world stands still.
            Run(1.5);
            EXPECT_EQ(Shown(Lost()), !c.paid);
            EXPECT_EQ(Flag("_isGameOver"), !c.paid);
            EXPECT_EQ(engine::Time::Scale(), c.paid ? 1.f : 0.f);
            EXPECT_EQ(Lost().ContinueButton->IsLive(), !c.paid);
            break;
        }
        case Offers::AddMoney: {
            Load();
            RewardedAds ads(*world, c.outcome);
            Controller().NextDay();
            const int money = Money();
            ButtonAt("AddMoneyButton").Click();
            Frames(1);
            ButtonAt("AddMoney/Watch").Click();
            Run(1.5);
            // The reward is read from the panel, so another amount in the scene does not break the
            // test.
            EXPECT_EQ(Money(), c.paid ? money + Offer().Reward : money);
            EXPECT_EQ(Shown(Offer()), !c.paid);
            EXPECT_EQ(Opener().ActiveSelf(), !c.paid);
            EXPECT_EQ(ButtonAt("AddMoney/Watch").IsLive(), !c.paid);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Rewards, testing::ValuesIn(kRewards),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the add-money panel ----

TEST_F(ResultPanels, AddMoneyPaysOnceUntilTheNextOffer) {
    Load();
    Controller().NextDay();
    const int money = Money();
    // Taken after the new night has begun, so the comparison below covers only the payment.
    const std::string stored = StoredText();
    ButtonAt("AddMoneyButton").Click();
    ASSERT_TRUE(Shown(Offer()));
    Offer().AddMoney();
    EXPECT_EQ(Money(), money + Offer().Reward);
    EXPECT_FALSE(Shown(Offer()));
    EXPECT_FALSE(Opener().ActiveSelf()) << "the screen button goes until offered again";
    EXPECT_FALSE(ButtonAt("AddMoneyButton").IsLive());
    EXPECT_EQ(StoredText(), stored) << "saved only with the next save of the money";

    // Starting the next night is what brings the screen button back; nothing else in the test
    // offers the money again.
    Controller().NextDay();
    EXPECT_TRUE(Opener().ActiveSelf());
}

// ---- the win panel ----

struct WinCase {
    const char* name;
    bool toMenu;
    // The scene index one frame after the click: 2 is the night scene, where a new run stays, and
    // 1 is the menu.
    int scene;
};

class Winning : public ResultPanels, public testing::WithParamInterface<WinCase> {};

TEST_P(Winning, EitherButtonStartsANewRun) {
    const WinCase& c = GetParam();
    Progress last;
    // Counted from 0, so this is the third night and the bullies' share is 10 × (2 + 1) = 30.
    last.Session.CurrentNight = 2;  // the fixture's last night
    last.Session.Gold = 90;
    last.Tutor.IsPassed = true;
    Store(last);
    Load();
    Entry().Refs.Wallet->SetTextToValue(90);
    Controller().TimeIsOver();
    ASSERT_TRUE(Shown(Win()));
    // The last night's money as the end-of-night panel would show it: made, taken, left.
    const int start = Controller().Statistics().StartMoney;
    EXPECT_EQ(Label("Win/Takings/Value"), std::to_string(90 - start));
    EXPECT_EQ(Label("Win/Took/Value"), "-30");
    EXPECT_EQ(Label("Win/Earned/Value"), std::to_string(60 - start));
    EXPECT_FALSE(world->FindObject("/Canvas/Panels/Win/Event")->ActiveSelf()) << "no event money, no line";
    Frames(1);
    EXPECT_TRUE(Win().Button->IsLive());

    (c.toMenu ? Win().MenuButton : Win().Button)->Click();
    // Read straight after the click, before a frame has run, so it is the click itself that saves
    // the new run, also on the way to the menu.
    const Progress stored = *Entry().SaveLoad->LoadProgress();
    EXPECT_EQ(stored.Session.CurrentNight, 0);
    EXPECT_EQ(stored.Session.Gold, 10) << "a new run's money";
    // Only the new run goes on with this scene's panel and controller; the menu button is checked
    // by its save and its scene.
    if (!c.toMenu) {
        EXPECT_FALSE(Shown(Win()));
        EXPECT_FALSE(Win().Button->Interactable);
        EXPECT_EQ(Controller().CurrentDay(), 0);
        EXPECT_TRUE(Flag("_isPlay"));
    }
    Frames(1);
    EXPECT_EQ(world->SceneIndex(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Table, Winning,
                         testing::Values(WinCase{"NewRun", false, 2}, WinCase{"MainMenu", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the layout handed over for the game scene ----

void Collect(const engine::Json& node, const char* key, std::vector<std::string>& out) {
    // Adds to `out` the strings stored under `key` at any depth, keeping duplicates. From {"font":
    // "a", "children": [{"font": "b"}]} it takes a and b. A value under `key` that is not a string
    // is searched like any other, and a plain value adds nothing.
    if (node.is_object()) {
        for (const auto& [k, v] : node.items())
            if (k == key && v.is_string())
                out.push_back(v.get<std::string>());
            else
                Collect(v, key, out);
    } else if (node.is_array()) {
        for (const auto& v : node)
            Collect(v, key, out);
    }
}

// Returns a copy with the named keys left out at every depth, together with all that stood under
// them; the node passed in is not changed. Array elements keep their number and order, so two
// results can be compared directly.
engine::Json Without(const engine::Json& node, const std::vector<std::string>& keys) {
    if (node.is_array()) {
        engine::Json out = engine::Json::array();
        for (const auto& v : node)
            out.push_back(Without(v, keys));
        return out;
    }
    // Strings, numbers, booleans and null end the recursion and are returned as they are.
    if (!node.is_object()) return node;
    engine::Json out = engine::Json::object();
    for (const auto& [k, v] : node.items())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) out[k] = Without(v, keys);
    return out;
}

// The fixture's panels are the layout given for the game scene, less the fonts and pictures the
// fixture does not carry; those must exist in the game's content.
TEST(PanelsLayout, TheFixtureTestsTheLayoutAndItsAssetsExist) {
    engine::FolderContent docs(GUESTLIST_SOURCE_DIR "/docs");
    engine::FolderContent fixture(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Night");
    engine::FolderContent game(GUESTLIST_SOURCE_DIR "/Content");
    auto layoutText = docs.ReadFile("panels-scene.json");
    auto sceneText = fixture.ReadFile("Scenes/2.json");
    // Both texts are dereferenced below, so the test has to stop here if either could not be read.
    ASSERT_TRUE(layoutText && sceneText);
    const engine::Json layout = engine::Json::parse(*layoutText);
    const engine::Json scene = engine::Json::parse(*sceneText);
    ASSERT_TRUE(layout.is_array() && layout.size() == 1u);

    // Stays null when the scene has no Panels directly under Canvas, and the comparison then fails
    // instead of passing unnoticed.
    engine::Json tested;
    for (const auto& root : scene["objects"])
        if (root["name"] == "Canvas")
            for (const auto& child : root["children"])
                if (child["name"] == "Panels") tested = child;
    // Only the layout is stripped. Any other difference fails, and so does a font or picture added
    // to the fixture's panels; a change to the panels has to be made in both places.
    EXPECT_EQ(Without(layout[0], {"font", "picture"}), tested);

    std::vector<std::string> assets;
    Collect(layout, "font", assets);
    Collect(layout, "picture", assets);
    // With an empty list the loop below would pass without having checked an asset.
    EXPECT_FALSE(assets.empty());
    for (const std::string& asset : assets) {
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with "asset:". Those are the 6 characters cut off below to get the path inside the
        // content folder.
        ASSERT_EQ(asset.rfind("asset:", 0), 0u) << asset;
        EXPECT_TRUE(game.Exists(asset.substr(6))) << asset;
    }
}

}  // namespace
