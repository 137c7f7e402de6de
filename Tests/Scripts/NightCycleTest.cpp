/*
 * Follows a run from night to night: what is stored when a night is completed, what is left alone
 * at a game over, a win or a pause, and what each kind of restart brings back. Tests store a
 * progress, load the scene, which opens on the shop, then call the controller directly and read
 * its fields, the labels and the stored text. Nights count from 0 in the session and from 1 on the
 * calendar, so CurrentNight 1 shows as "2". A language change is checked last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/UI/PauseMenu.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

class NightCycle : public NightPlay {
protected:
    // Builds a property path from the object's path: "/Canvas/Bully" is read as
    // "/Canvas/Bully:Text.text".
    std::string Text(const std::string& path) { return Get(path + ":Text.text").get<std::string>(); }
};

TEST_F(NightCycle, CompletingANightStoresTheRunAsItStands) {
    Progress before;
    before.Session.Gold = 40;
    before.Session.DropoutsGuest = {3};
    before.Tutor.IsPassed = true;
    Store(before);
    Load();
    // From here the stage differs from the stored session, 55 gold against 40, so the expected
    // values can only come from the live objects.
    Entry().Refs.Wallet->SetTextToValue(55);
    Treats(TreatType::Candy).Init(1);
    Treats(TreatType::Cake).Init(0);
    Entry().Refs.Scanner->SetValue(2);
    // Merged with the stored {3}, the night's {1, 3, 1} gives {3, 1}: stored entries come first
    // and repeats are dropped.
    SetField("_dropoutsGuests", engine::Json{1, 3, 1});
    Controller().TimeIsOver();  // night 0: the bullies take 10

    Progress expected = before;
    // 55 in the wallet less the bullies' 10.
    expected.Session.Gold = 45;
    expected.Session.CurrentNight = 1;
    expected.Session.ScannerValue = 2;
    expected.Session.Treats = {Treat(TreatType::Candy, 1), Treat(TreatType::Cake, 0)};
    expected.Session.DropoutsGuest = {3, 1};
    EXPECT_EQ(StoredText(), DataExtentions::ToJson(expected));
    EXPECT_EQ(Text("/Canvas/Calendar"), "2");
    EXPECT_EQ(Field("_dropoutsGuests"), (engine::Json{1, 3, 1})) << "kept for the next nights";
}

TEST_F(NightCycle, NothingIsStoredAtAGameOverTheWinOrAPause) {
    Progress before;
    before.Session.CurrentNight = 2;  // the fixture's last night
    // Covers the bullies' 30 on this night, so the end of time is a win and not a game over for
    // debt.
    before.Session.Gold = 100;
    Store(before);
    const std::string stored = StoredText();

    StartNight();
    BringIn("mole");
    Decide(true);  // game over
    ASSERT_TRUE(Flag("_isGameOver"));
    EXPECT_EQ(StoredText(), stored);

    // The game over stored nothing, so this load starts the same last night again.
    Load();
    Controller().NextDay();
    Entry().Refs.PauseButton->Click();
    EXPECT_TRUE(Entry().Refs.PauseMenu->GetObject().ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.f) << "the pause menu stops the night";
    Entry().Refs.PauseMenu->GetObject().SetActive(false);
    // Hiding the menu restores the scale, which is global.
    EXPECT_EQ(engine::Time::Scale(), 1.f);
    SetField("_isGuestInterferes", false);
    Controller().TimeIsOver();  // the last night: the win
    // The night index stays at 2 instead of moving on to 3.
    EXPECT_EQ(Controller().CurrentDay(), 2);
    EXPECT_EQ(StoredText(), stored);
}

TEST_F(NightCycle, ANightStartsWithItsCharacterAndTheBulliesTake) {
    Progress before;
    before.Session.CurrentNight = 1;
    before.Session.Gold = 33;
    Store(before);
    Load();
    EXPECT_FALSE(Flag("_isPlay")) << "the shop first";
    // A leftover from an earlier night, planted to show that NextDay clears it.
    SetField("_isWrongGuestCharacter", true);
    Controller().NextDay();
    EXPECT_TRUE(Flag("_isPlay"));
    EXPECT_FALSE(Flag("_isWrongGuestCharacter"));
    EXPECT_EQ(Controller().Statistics().StartMoney, 33);
    // The take grows by 10 a night: 10 on night 0, 20 here. The label announces it, while
    // StartMoney still holds the full 33.
    EXPECT_EQ(Text("/Canvas/Bully"), "-20");
    EXPECT_EQ(Text("/Canvas/Calendar"), "2");
    EXPECT_NEAR(Entry().Refs.Timer->TimeRemaining(), 60, 1e-3);
    EXPECT_TRUE(Flag("_isBoy"));
    EXPECT_EQ(Field("_monologues")[0]["Translations"][0]["translation"], "Night two.");
    EXPECT_FALSE(Controller().CurrentGuest()) << "no guest before the character has gone";
    // The character has to arrive before it can be dismissed; its leaving is what lets the first
    // guest in.
    Run(kWalk);
    DismissCharacter();
    EXPECT_TRUE(Controller().CurrentGuest()) << "then the first guest";
    EXPECT_TRUE(Flag("_isMove"));
}

TEST_F(NightCycle, RestartBeginsANewRunAtOnce) {
    Progress before;
    before.Session.CurrentNight = 2;
    before.Session.Gold = 70;
    before.Session.DropoutsGuest = {1, 2};
    before.Tutor.IsPassed = true;
    Store(before);
    Load();
    Controller().Restart();

    Progress expected = before;
    // Only the session is replaced. The tutorial stays passed, unlike a new game from the menu,
    // which clears that flag as well.
    expected.Session = Session();
    EXPECT_EQ(StoredText(), DataExtentions::ToJson(expected)) << "a fresh session is stored at once";
    EXPECT_EQ(Controller().CurrentDay(), 0);
    EXPECT_EQ(Money(), 10) << "StartMoney";
    EXPECT_EQ(Treats(TreatType::Candy).Value(), 3);
    EXPECT_EQ(Treats(TreatType::Cake).Value(), 3);
    EXPECT_EQ(Entry().Refs.Scanner->Value(), 2) << "StartScannerValue";
    EXPECT_EQ(Text("/Canvas/Calendar"), "1");
    EXPECT_EQ(Text("/Canvas/Bully"), "-10");
    // Restart goes straight to the guests, whereas NextDay on night 0 brings the opening character
    // first.
    EXPECT_FALSE(Flag("_isBoy")) << "no character";
    EXPECT_TRUE(Flag("_isMove")) << "the first guest walks in";
    // Guests 1 and 2, stored as gone, are back, and the one walking in is still listed.
    EXPECT_EQ(Field("_poolCFG").size(), 3u) << "every guest again";
}

TEST_F(NightCycle, RestartDayReplaysTheNightFromTheStoredProgress) {
    Progress before;
    before.Session.CurrentNight = 1;
    before.Session.Gold = 25;
    before.Session.ScannerValue = 4;
    before.Session.Treats = {Treat(TreatType::Candy, 2), Treat(TreatType::Cake, 1)};
    // This entry is what keeps the mole out of the replayed night's pool.
    before.Session.DropoutsGuest = {2};
    Store(before);
    StartNight();
    BringIn("mole");
    Decide(true);
    ASSERT_TRUE(Flag("_isGameOver"));
    // Spoils the live count, so the 2 checked below must have been read from the stored progress.
    Treats(TreatType::Candy).Init(0);

    Controller().RestartDay();
    EXPECT_FALSE(Flag("_isGameOver"));
    EXPECT_TRUE(Flag("_isPlay"));
    EXPECT_EQ(Controller().CurrentDay(), 1);
    EXPECT_EQ(Money(), 25);
    EXPECT_EQ(Treats(TreatType::Candy).Value(), 2);
    EXPECT_EQ(Entry().Refs.Scanner->Value(), 4);
    for (const auto& guest : Field("_poolCFG"))
        EXPECT_NE(guest, "asset:Guests/mole.json") << "seen in a completed night";
    EXPECT_TRUE(Flag("_isMove"));
}

TEST_F(NightCycle, EndTutorLetsTheTimeRunAndRefillsThePool) {
    StartNight();
    Run(kWalk);  // the first guest at the window
    ASSERT_FALSE(Flag("_isMove"));
    // Stopped by hand, so the time lost below shows that EndTutor started the timer again.
    Entry().Refs.Timer->SetPause();
    Controller().EndTutor();
    // The flag reads true once the tutorial is over.
    EXPECT_TRUE(Flag("_isTutorial"));
    // Emptied here and refilled only when the next guest is needed, after the decision below.
    EXPECT_TRUE(Field("_poolCFG").empty());
    const float left = Entry().Refs.Timer->TimeRemaining();
    Run(0.5);
    EXPECT_LT(Entry().Refs.Timer->TimeRemaining(), left) << "the timer runs again";

    // The guest finishes its visit; the next one comes from a pool refilled with every guest.
    const engine::Asset<GuestCFG> served = Controller().CurrentGuest();
    ASSERT_TRUE(served);
    // Whichever guest came first, its own IsTrue is the right verdict; a wrong one would bring the
    // scolder in before the next guest.
    Decide(served->IsTrue);
    ASSERT_FALSE(Flag("_isBoy")) << "a right decision: no scolding";
    std::vector<std::string> pool;
    for (const auto& guest : Field("_poolCFG"))
        pool.push_back(guest.get<std::string>());
    // The order in the pool is not part of the check, only its contents.
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (std::vector<std::string>{"asset:Guests/ann.json", "asset:Guests/ben.json",
                                              "asset:Guests/mole.json"}));
    EXPECT_TRUE(Field("_dropoutsGuests").empty()) << "the refill forgets who has left";
    EXPECT_TRUE(Flag("_isMove")) << "the next guest walks in";
}

}  // namespace

namespace {

TEST_F(NightCycle, AChangeOfLanguageRefillsThePassportAndRetypesTheLine) {
    Load();
    Initer::Instance->ChangeLanguage(Language::Russian);
    EXPECT_EQ(Text("/Canvas/Subtitles"), "") << "no guest: nothing to retype";

    // Back to English, so that Ann's line is first typed in the language the next change leaves.
    Initer::Instance->ChangeLanguage(Language::English);
    StartNight();
    BringIn("ann");
    // Longer than the 2.5 s a line takes to type, so the line stands in full.
    Run(3);
    ASSERT_EQ(Text("/Canvas/Subtitles"), "Hello, I am Ann.");
    Initer::Instance->ChangeLanguage(Language::Russian);
    // No time has run since the change: the passport is refilled at once, while the line starts
    // over and needs its typing time again.
    EXPECT_EQ(Text("/Canvas/Passport/Name"), "Имя: Ann-ru");
    EXPECT_FALSE(Entry().Refs.Subtitles->IsFinished()) << "typed anew";
    Run(3);
    EXPECT_EQ(Text("/Canvas/Subtitles"), "Привет, я Ann.");
}

}  // namespace
