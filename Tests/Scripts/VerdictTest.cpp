/*
 * Plays verdicts and night ends through the game's controller and compares the wallet, the
 * counters and the state flags with tables of expected results. A verdict test starts a night,
 * brings in one guest, overwrites the private fields that matter by name, and only then decides,
 * because the verdict works on whatever state it finds at that moment. The tests of the night's
 * end set the night and the wallet by hand and let the time run out. Three rules run through all
 * of it: money stays within fixed limits, thresholds are exact, and a lost night stands still
 * until it is resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/GamePlay/Statistics.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/Limits.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

// What the game turns to after the verdict. The two scolders share the _isBoy flag and differ in
// their own flag and in their line, so a test has to look at all three to tell them apart.
enum class Follows { NextGuest, CandyScolder, GuestScolder, GameOver };

struct VerdictCase {
    const char* name;
    const char* guest;  // ann and ben are true, mole is false
    std::vector<TreatType> asked;
    // May differ from the asked list in both directions: a treat asked for but left out here is a
    // missed one, and a treat served without being asked for still counts as eaten.
    std::vector<TreatType> served;
    bool letIn;
    // The sign also says which signal is expected: below zero one WrongAction, above zero one
    // TruthAction, and zero, the game over, neither.
    int money;  // change of the wallet (Reward 5, Forfeit 3)
    // Compared as totals and not as differences, so a row relies on a night that starts with all
    // five counters at zero.
    Statistics counts;
    Follows follows;
};

using T = TreatType;

// Takes five ints in a row, so swapped arguments would compile without a word; the order is
// invited, banished guests, banished enemies, uneaten, eaten.
Statistics Counts(int invited, int banishedGuests, int banishedEnemies, int uneaten, int eaten) {
    Statistics s;
    s.InvitedGuests = invited;
    s.BanishedGuests = banishedGuests;
    s.BanishedEnemies = banishedEnemies;
    s.UneatenTreats = uneaten;
    s.EatenTreats = eaten;
    return s;
}

// Uneaten treats count just for a true guest who is let in, eaten ones whatever the verdict. In
// TrueHalfServedLetIn ben asks for candy and cake and gets the cake: one eaten, one uneaten, 3
// lost, and he is not counted as invited although he came in.
const VerdictCase kVerdicts[] = {
    {"TrueLetIn", "ann", {}, {}, true, +5, Counts(1, 0, 0, 0, 0), Follows::NextGuest},
    {"TrueTurnedAway", "ann", {}, {}, false, -3, Counts(0, 1, 0, 0, 0), Follows::GuestScolder},
    {"FalseLetIn", "mole", {}, {}, true, 0, Counts(0, 0, 0, 0, 0), Follows::GameOver},
    {"FalseTurnedAway", "mole", {}, {}, false, +5, Counts(0, 0, 1, 0, 0), Follows::NextGuest},
    {"TrueServedLetIn", "ann", {T::Candy}, {T::Candy}, true, +5, Counts(1, 0, 0, 0, 1), Follows::NextGuest},
    {"TrueUnservedLetIn", "ann", {T::Candy}, {}, true, -3, Counts(0, 0, 0, 1, 0), Follows::CandyScolder},
    {"TrueHalfServedLetIn",
     "ben",
     {T::Candy, T::Cake},
     {T::Cake},
     true,
     -3,
     Counts(0, 0, 0, 1, 1),
     Follows::CandyScolder},
    {"TrueUnservedTurnedAway",
     "ann",
     {T::Candy},
     {},
     false,
     -3,
     Counts(0, 1, 0, 0, 0),
     Follows::GuestScolder},
    {"TrueServedTurnedAway",
     "ben",
     {T::Cake},
     {T::Cake},
     false,
     -3,
     Counts(0, 1, 0, 0, 1),
     Follows::GuestScolder},
    {"FalseUnservedLetIn", "mole", {T::Candy}, {}, true, 0, Counts(0, 0, 0, 0, 0), Follows::GameOver},
    {"FalseUnservedTurnedAway", "mole", {T::Cake}, {}, false, +5, Counts(0, 0, 1, 0, 0), Follows::NextGuest},
    {"FalseServedLetIn", "mole", {T::Cake}, {T::Cake}, true, 0, Counts(0, 0, 0, 0, 1), Follows::GameOver},
    {"UnaskedServingCounts", "ann", {}, {T::Cake}, true, +5, Counts(1, 0, 0, 0, 1), Follows::NextGuest},
};

// Starts from an explicit empty array, because a default Json is null and a row without treats
// would then write null into a list field.
engine::Json Names(const std::vector<TreatType>& treats) {
    engine::Json out = engine::Json::array();
    for (TreatType t : treats)
        out.push_back(TreatTypeName(t));
    return out;
}

class Verdict : public NightPlay, public testing::WithParamInterface<VerdictCase> {};

TEST_P(Verdict, MoneyCountersAndWhatFollows) {
    const VerdictCase& c = GetParam();
    StartNight();
    BringIn(c.guest);
    // Written after the guest has come in, so that the row's list is the one in force when the
    // treats are served and the verdict falls.
    SetField("_treatTypesToAssign", Names(c.asked));
    for (TreatType t : c.served)
        Controller().SetTreat(t);
    // Read after the serving, so the difference below holds the verdict's own change and the
    // starting amount does not matter.
    const int before = Money();
    // Counted rather than flagged, so that a signal raised twice for one verdict fails too.
    int wrong = 0, truth = 0;
    auto w = Controller().WrongAction.Connect([&] { ++wrong; });
    auto r = Controller().TruthAction.Connect([&] { ++truth; });

    Decide(c.letIn);

    EXPECT_EQ(Money() - before, c.money);
    EXPECT_EQ(wrong, c.money < 0 ? 1 : 0);
    EXPECT_EQ(truth, c.money > 0 ? 1 : 0);
    const Statistics& s = Controller().Statistics();
    EXPECT_EQ(s.InvitedGuests, c.counts.InvitedGuests);
    EXPECT_EQ(s.BanishedGuests, c.counts.BanishedGuests);
    EXPECT_EQ(s.BanishedEnemies, c.counts.BanishedEnemies);
    EXPECT_EQ(s.UneatenTreats, c.counts.UneatenTreats);
    EXPECT_EQ(s.EatenTreats, c.counts.EatenTreats);

    EXPECT_EQ(Flag("_isGameOver"), c.follows == Follows::GameOver);
    EXPECT_EQ(Flag("_isPlay"), c.follows != Follows::GameOver);
    const bool scolded = c.follows == Follows::CandyScolder || c.follows == Follows::GuestScolder;
    // The flag says only that a character stands there instead of a guest; the bullies at the end
    // of a night raise it as well. The next two flags tell which scolder it is.
    EXPECT_EQ(Flag("_isBoy"), scolded);
    EXPECT_EQ(Flag("_isWrongTreatCharacter"), c.follows == Follows::CandyScolder);
    EXPECT_EQ(Flag("_isWrongGuestCharacter"), c.follows == Follows::GuestScolder);
    if (scolded) {
        const char* line = c.follows == Follows::CandyScolder ? "Where is the candy?" : "That was a guest!";
        // The spoken line shows that the character loaded is the one the flag promises.
        EXPECT_EQ(Field("_monologues")[0]["Translations"][0]["translation"], line);
        // The scolded guest does not come back; after the scolder the next guest comes.
        DismissCharacter();
    }
    // In the scolded rows this is looked at after the character was dismissed, in the others
    // straight after the verdict.
    if (c.follows != Follows::GameOver) {
        EXPECT_TRUE(Flag("_isGuestInterferes")) << "the next guest is on the way";
        EXPECT_TRUE(Flag("_isMove"));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each of them
// once, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Table, Verdict, testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the wallet's edges: authored amounts as large as an int holds ----

struct EdgeCase {
    const char* name;
    int start;  // the wallet before the verdict
    // Name of the field inside _settings; it is joined to the path, so it must match the reflected
    // name exactly.
    const char* setting;
    int amount;  // of that setting
    bool right;  // ann turned away is wrong, let in is right
    int money;   // the wallet after
};

// The starts of 10 and -10 push the sums out of an int: 10 + 2147483647 is past the top, and -10 -
// 2147483647 is -2147483657, below the lowest int, while from 0 both would still fit. The last two
// rows start on the limit and must not move off it.
const EdgeCase kEdges[] = {
    {"RewardOfTheLargestIntStopsAtTheTop", 10, "Reward", 2147483647, true, limits::kMaxMoney},
    {"ForfeitOfTheLargestIntStopsAtTheBottom", -10, "Forfeit", 2147483647, false, -limits::kMaxMoney},
    {"RewardAtTheTopStaysThere", limits::kMaxMoney, "Reward", 5, true, limits::kMaxMoney},
    {"ForfeitAtTheBottomStaysThere", -limits::kMaxMoney, "Forfeit", 3, false, -limits::kMaxMoney},
};

// GoogleTest finds this by the argument's namespace; without it a failing row is printed as raw
// bytes, pointers among them.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class WalletEdge : public NightPlay, public testing::WithParamInterface<EdgeCase> {};

TEST_P(WalletEdge, AVerdictNeverWrapsTheWallet) {
    const EdgeCase& c = GetParam();
    StartNight();
    SetField(std::string("_settings.") + c.setting, c.amount);
    SetMoney(c.start);
    BringIn("ann");
    // The column can be passed on as the verdict itself because ann is a true guest: letting her
    // in is right.
    Decide(c.right);
    EXPECT_EQ(Money(), c.money);
}

INSTANTIATE_TEST_SUITE_P(Table, WalletEdge, testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- thresholds: scolders, treat errors, the continue offer ----

class Thresholds : public NightPlay {
protected:
    // The timer is paused so that the time left at the verdict is exact.
    void Freeze(float remaining) {
        TimerMB& timer = *Entry().Refs.Timer.Get();
        timer.SetPause();
        // Set after the pause, or a running clock could take time off the value before the
        // verdict.
        Set("/Canvas/Timer:TimerMB._timeRemaining", remaining);
    }
};

// Five seconds still count and 4.9 do not. The same flag that marks the guest scolder also
// remembers that he has been, so raising it beforehand stands for an earlier visit.
TEST_F(Thresholds, ScolderComesOncePerNightAndOnlyWithFiveSecondsLeft) {
    struct Row {
        float remaining;
        bool alreadyScolded;
        bool character;
    } rows[] = {{7, false, true}, {5, false, true}, {4.9f, false, false}, {7, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.remaining << (row.alreadyScolded ? " scolded" : ""));
        // A night for each row: the second row leaves a scolder standing, and the third expects
        // none.
        StartNight();
        BringIn("ann");
        SetField("_isWrongGuestCharacter", row.alreadyScolded);
        Freeze(row.remaining);
        Decide(false);
        EXPECT_EQ(Flag("_isBoy"), row.character);
        // Stays up when it was up before, so in the last row only _isBoy tells that nobody came.
        EXPECT_EQ(Flag("_isWrongGuestCharacter"), row.alreadyScolded || row.character);
        if (!row.character) {
            EXPECT_TRUE(Flag("_isMove")) << "the next guest comes at once";
        }
    }
}

// A missed treat is an error only when there was none in stock to give. The first error is
// forgiven and the second ends the requests; a stock of -1 is treated like an empty one.
TEST_F(Thresholds, MissedTreatsWithEmptyStockStopRequestsForTheNight) {
    struct Row {
        int stock;
        int errorsBefore;
        int errorsAfter;
        bool canTreats;
    } rows[] = {{3, 0, 0, true}, {0, 0, 1, true}, {0, 1, 2, false}, {-1, 1, 2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "stock " << row.stock << ", errors " << row.errorsBefore);
        StartNight();
        BringIn("ann");
        Treats(TreatType::Candy).Init(row.stock);
        SetField("_currentErrorTreat", row.errorsBefore);
        SetField("_treatTypesToAssign", Names({TreatType::Candy}));
        // The guest asked for candy, got none and is let in, which is the case where a missed
        // treat counts.
        Decide(true);
        EXPECT_EQ(Field("_currentErrorTreat"), row.errorsAfter);
        EXPECT_EQ(Flag("_isCanTreats"), row.canTreats);
    }
}

// Ten seconds sharp are too few here, unlike the scolder's five, which are enough.
TEST_F(Thresholds, ContinueOfferOnlyAboveTenSecondsAndOncePerNight) {
    struct Row {
        float remaining;
        bool offeredBefore;
        bool offer;
    } rows[] = {{10.5f, false, true}, {10, false, false}, {30, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.remaining);
        StartNight();
        BringIn("mole");
        SetField("_isResetGameover", row.offeredBefore);
        Freeze(row.remaining);
        Decide(true);
        EXPECT_TRUE(Flag("_isGameOver"));
        // The flag records that the offer was made, so it is up after a new offer and stays up
        // from an earlier one.
        EXPECT_EQ(Flag("_isResetGameover"), row.offer || row.offeredBefore);
    }
}

TEST_F(Thresholds, AGameOverStaysUntilTheNightIsResumed) {
    StartNight();
    BringIn("mole");
    Decide(true);
    ASSERT_TRUE(Flag("_isGameOver"));
    // Both calls could send for a guest; two frames then give any walk the time to show up as a
    // running tween.
    Controller().GoToParty();
    Controller().TrySetNewGuest();
    Frames(2);
    const engine::Rect& figure = *Controller().CurrentGuestView()->GetComponent<engine::Rect>();
    EXPECT_EQ(engine::TweenSystem::Of(*world).RunningCount(figure), 0u) << "nothing walks in a lost night";
    Controller().TimeIsOver();
    // The bullies' share of the first night is 10, so a visit would have left 0.
    EXPECT_EQ(Money(), 10) << "no bullies after a game over";

    Controller().ResetGameOver();
    EXPECT_TRUE(Flag("_isPlay"));
    EXPECT_FALSE(Flag("_isGameOver"));
    EXPECT_TRUE(Flag("_isMove")) << "the next guest comes";
}

// ---- the end of the night's time ----

struct TakeCase {
    int night;
    int money;
    // The share is 10 times the night counted from one: night 1 here is the second, so 25 - 20
    // leaves 5.
    int after;
    // Follows from the amount left: below zero the bullies come, and otherwise the last night,
    // number 2, is won and an earlier one completed. Exactly zero is enough.
    enum { Completed, Won, Bullies } outcome;
};

class NightEnd : public NightPlay, public testing::WithParamInterface<TakeCase> {};

// BullyMoney 10, DaysSession 3: the bullies take 10, 20, 30.
TEST_P(NightEnd, BulliesTakeTheirShare) {
    const TakeCase& c = GetParam();
    // No guest is brought in, so nothing holds up the end of the night when the time is over.
    Load();
    SetField("_currentNight", c.night);
    Entry().Refs.Wallet->SetTextToValue(c.money);
    Controller().TimeIsOver();
    EXPECT_EQ(Money(), c.after);
    EXPECT_FALSE(Flag("_isPlay"));
    const Progress stored = *Entry().SaveLoad->LoadProgress();
    switch (c.outcome) {
        case TakeCase::Completed:
            EXPECT_EQ(Controller().CurrentDay(), c.night + 1);
            EXPECT_EQ(stored.Session.CurrentNight, c.night + 1);
            EXPECT_EQ(stored.Session.Gold, c.after);
            EXPECT_FALSE(Flag("_isBoy"));
            break;
        case TakeCase::Won:
            EXPECT_EQ(Controller().CurrentDay(), c.night) << "the last night stays the stored one";
            EXPECT_FALSE(settings.Has("Progress")) << "nothing is stored at the win";
            EXPECT_FALSE(Flag("_isBoy"));
            break;
        case TakeCase::Bullies:
            // The share is already taken when they walk in, so the wallet stands below zero during
            // their visit.
            EXPECT_TRUE(Flag("_isBoy")) << "the bullies come in";
            EXPECT_EQ(Field("_monologues")[0]["Translations"][0]["translation"], "Pay up.");
            EXPECT_FALSE(settings.Has("Progress")) << "nothing is stored";
            Run(kWalk);
            DismissCharacter();
            EXPECT_TRUE(Flag("_isGameOver")) << "their last line ends the night";
            break;
    }
}

// No name function is given, so GoogleTest numbers these cases by position, and a row put in the
// middle renumbers those behind it.
INSTANTIATE_TEST_SUITE_P(
    Table, NightEnd,
    testing::Values(TakeCase{0, 10, 0, TakeCase::Completed}, TakeCase{0, 9, -1, TakeCase::Bullies},
                    TakeCase{0, 11, 1, TakeCase::Completed}, TakeCase{1, 25, 5, TakeCase::Completed},
                    TakeCase{2, 25, -5, TakeCase::Bullies}, TakeCase{2, 30, 0, TakeCase::Won},
                    TakeCase{2, 31, 1, TakeCase::Won}, TakeCase{2, 29, -1, TakeCase::Bullies}));

// TEST_F on a parameterised fixture runs once and has no parameter, so GetParam must not be called
// here.
TEST_F(NightEnd, TimeOutWithAGuestAtTheWindowWaitsForTheGuestToLeave) {
    StartNight();
    BringIn("ann");
    Set("/Canvas/Timer:TimerMB._timeRemaining", 0.01);
    Frames(10);
    EXPECT_TRUE(Flag("_isPlay")) << "the guest is still being served";
    EXPECT_EQ(Controller().CurrentDay(), 0);
    // The right verdict brings the wallet from 10 to 15, which covers the first night's share of
    // 10, so the night ends completed and not with the bullies.
    Decide(true);
    EXPECT_FALSE(Flag("_isPlay"));
    EXPECT_EQ(Controller().CurrentDay(), 1) << "the night is completed once the guest has gone";
    EXPECT_FALSE(Flag("_isMove"));
    EXPECT_FALSE(Flag("_isGuestInterferes")) << "no next guest";
}

}  // namespace
