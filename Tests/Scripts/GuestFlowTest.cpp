/*
 * Plays parts of a night through the controller and checks which guest is served, what stays in
 * the pool and how the guest's figure walks. Tests put stored progress or a seed in place before
 * Load or StartNight, because loading reads it; later they set fields by path, run frames and read
 * the state back. The pool is compared as record paths and the served guest as a record. A served
 * guest stays listed in the pool until they leave, so the two overlap while someone is at the
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Scripts/GamePlay/Guest/CharacterCFG.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

class GuestFlow : public NightPlay {
protected:
    // Reads the pool through its serialized field and keeps its order, so a test can compare
    // sequence as well as membership. An entry looks like "asset:Guests/ann.json", the form Path
    // builds.
    std::vector<std::string> Pool() {
        std::vector<std::string> out;
        for (const auto& g : Field("_poolCFG"))
            out.push_back(g.get<std::string>());
        return out;
    }
    static std::string Path(const char* name) { return std::string("asset:Guests/") + name + ".json"; }
    // World position, so it can be compared with Point even though the figure and the markers may
    // have different parents.
    engine::Vec3 FigureAt() {
        return Controller().CurrentGuestView()->GetComponent<engine::Rect>()->WorldPosition();
    }
    // The name must be an existing child of the window that has a rectangle, since the lookup is
    // dereferenced unchecked.
    engine::Vec3 Point(const char* name) {
        return world->FindObject(std::string("/Canvas/Window/") + name)
            ->GetComponent<engine::Rect>()
            ->WorldPosition();
    }
    // Counts the tweens running on the figure's rectangle. Two at once would be two walks pulling
    // the same figure; zero means it has come to rest.
    size_t FigureWalks() {
        return engine::TweenSystem::Of(*world).RunningCount(
            *Controller().CurrentGuestView()->GetComponent<engine::Rect>());
    }
};

// Leaving out ids 1 and 3 must leave just the mole; the unmatched 99 must neither remove a guest
// nor spoil the load.
TEST_F(GuestFlow, StoredSeenGuestsStayOutOfThePool) {
    Progress p;
    p.Session.DropoutsGuest = {1, 3, 99};  // 99: no such guest any more
    Store(p);
    Load();
    EXPECT_EQ(Pool(), std::vector<std::string>{Path("mole")});
}

TEST_F(GuestFlow, PoolIsAShuffleOfEveryGuest) {
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeded before Load because the pool is shuffled while loading. Three guests have six
        // possible orders, and twelve seeds must give at least three of them, more than a fixed
        // order or a single swap could.
        world->Rng().Seed(seed);
        Load();
        std::vector<std::string> pool = Pool();
        std::vector<std::string> sorted = pool;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{Path("ann"), Path("ben"), Path("mole")}));
        orders.insert(pool);
    }
    EXPECT_GT(orders.size(), 2u) << "the order comes from the shuffle";
}

// With all three ids stored nobody is left to draw, so bringing in the first guest has to refill
// the pool and clear the seen list. The pool still holds all three afterwards because the served
// guest is not taken out yet.
TEST_F(GuestFlow, EverySeenGuestStoredMeansTheFirstGuestRefillsThePool) {
    Progress p;
    p.Session.DropoutsGuest = {1, 2, 3};
    Store(p);
    StartNight();
    std::vector<std::string> pool = Pool();
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (std::vector<std::string>{Path("ann"), Path("ben"), Path("mole")}))
        << "refilled with every guest";
    EXPECT_TRUE(Controller().CurrentGuest());
    EXPECT_TRUE(Field("_dropoutsGuests").empty());
}

TEST_F(GuestFlow, AGuestWhoLeftComesBackOnlyAfterThePoolRanDry) {
    StartNight();
    Run(kWalk);
    std::vector<int> seen;
    for (int visit = 0; visit < 6; ++visit) {
        ASSERT_TRUE(Controller().CurrentGuest());
        seen.push_back(Controller().CurrentGuest()->ID);
        // Topped up on each visit, so that six visits do not depend on the time left from the
        // earlier ones.
        Set("/Canvas/Timer:TimerMB._timeRemaining", 60);
        Decide(false);  // every guest away; scolders come for the true ones
        // A scolder takes the window after a wrong refusal and must be sent off before the next
        // guest can be served.
        if (Flag("_isBoy")) DismissCharacter();
        Run(kWalk);
    }
    // Two rounds of all three guests, each round without repeats.
    EXPECT_EQ(std::set<int>(seen.begin(), seen.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<int>(seen.begin() + 3, seen.end()).size(), 3u);
}

// The place is clamped to between 0 and size - 1. With two guests in the pool, -5 becomes 0 and
// both 2 and 9 become 1, so ben lands before the mole and never last.
TEST_F(GuestFlow, InsertionPlacesNeverReachTheEnd) {
    struct Row {
        int index;
        std::vector<std::string> pool;
    } rows[] = {
        {-5, {Path("ben"), Path("ann"), Path("mole")}}, {0, {Path("ben"), Path("ann"), Path("mole")}},
        {1, {Path("ann"), Path("ben"), Path("mole")}},  {2, {Path("ann"), Path("ben"), Path("mole")}},
        {9, {Path("ann"), Path("ben"), Path("mole")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        Load();
        SetField("_poolCFG", engine::Json{Path("ann"), Path("mole")});
        Controller().InsertGuests(Guest("ben"), row.index);
        EXPECT_EQ(Pool(), row.pool);
    }
    Load();
    // With no entries size - 1 would be -1, so the empty pool is a case of its own: place 3 must
    // still give a pool of one.
    SetField("_poolCFG", engine::Json::array());
    Controller().InsertGuests(Guest("ben"), 3);
    EXPECT_EQ(Pool(), std::vector<std::string>{Path("ben")}) << "an empty pool takes the guest";
}

// Ben goes in at place 0, giving ben, ann, mole while ann is still served. Removing the front
// entry when ann leaves would drop ben unseen, so the entry has to be found by its record.
TEST_F(GuestFlow, InsertedInFrontOfTheServedGuestComesNext) {
    StartNight();
    BringIn("ann");
    SetField("_poolCFG", engine::Json{Path("ann"), Path("mole")});
    Controller().InsertGuests(Guest("ben"), 0);
    Decide(true);
    EXPECT_EQ(Controller().CurrentGuest(), Guest("ben"));
    EXPECT_EQ(Pool(), (std::vector<std::string>{Path("ben"), Path("mole")})) << "ann left by record";
}

TEST_F(GuestFlow, TapsWhileTheGuestWalksDoNothingAndADoubleTapJudgesOnce) {
    StartNight();
    Controller().InsertGuests(std::vector{Guest("ann")});
    // Shorter than the walk, so the next two clicks arrive while ann is still on her way.
    Run(0.5);
    const int money = Money();
    Entry().Refs.EndButton->Click();
    Entry().Refs.EntryButton->Click();
    Run(kWalk);
    EXPECT_EQ(Money(), money) << "no verdict for taps on the way in";
    EXPECT_EQ(Controller().CurrentGuest(), Guest("ann"));
    EXPECT_FALSE(Flag("_isMove")) << "ann reached the window";

    int verdicts = 0;
    auto c = Controller().TruthAction.Connect([&] { ++verdicts; });
    // The first click judges ann and sends her off; the other two come in the same frame and must
    // find the guest already moving. A second verdict would show in the count, the money and the
    // statistics.
    Entry().Refs.EntryButton->Click();
    Entry().Refs.EntryButton->Click();
    Entry().Refs.EndButton->Click();
    Run(kWalk);
    EXPECT_EQ(verdicts, 1);
    EXPECT_EQ(Money(), money + 5);
    EXPECT_EQ(Controller().Statistics().InvitedGuests, 1);
}

// What happened to the guest's line before the tap on the guest: it shows whole again, over its
// backdrop, however it was lost; once the guest walks off a tap brings nothing back.
struct LostLineCase {
    const char* what;
    // Puts the subtitles into a state where the guest's full line is not showing. A plain function
    // pointer is enough because the cases capture nothing.
    void (*lose)(Subtitles&);
};

TEST_F(GuestFlow, ATapOnTheGuestAtTheWindowShowsTheirLineAgainWhole) {
    const LostLineCase cases[] = {
        {"cleared, as a character's lines leave it", [](Subtitles& s) { s.Refresh(); }},
        {"another line typing over it", [](Subtitles& s) { s.SetText("Psst, over here!"); }},
        {"still typing itself", [](Subtitles& s) { s.Text->VisibleLetters = 3; }},
    };
    for (const LostLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartNight();
        BringIn("ann");
        Subtitles& line = *Entry().Refs.Subtitles;
        c.lose(line);
        Frames(2);
        // Proves the line really was lost; otherwise the tap below could pass without restoring
        // anything.
        ASSERT_NE(line.Text->VisibleValue(), "Hello, I am Ann.");
        engine::Button* guest = Controller().CurrentGuestView()->GetComponent<engine::Button>();
        ASSERT_NE(guest, nullptr);
        // Tap returns the button that took it, so this also shows that nothing lying over the
        // guest caught the tap.
        EXPECT_EQ(Tap(*guest), guest);
        EXPECT_EQ(line.Text->VisibleValue(), "Hello, I am Ann.");
        EXPECT_TRUE(line.IsFinished());
        EXPECT_GT(line.BG->Tint.a, 0) << "over its backdrop";
        // Long enough for any typing still under way to show itself over the restored line.
        Run(3);
        EXPECT_EQ(line.Text->VisibleValue(), "Hello, I am Ann.") << "it stays, nothing types over it";

        Controller().GoToParty();
        Frames(2);
        Tap(*guest);
        EXPECT_EQ(line.Text->Value, "") << "the guest is on the way in";
        Run(kWalk);
    }
}

TEST_F(GuestFlow, OneWalkAtATimeAfterTheOpeningCharacter) {
    Load();
    Controller().NextDay();
    Run(kWalk);
    // Steps through the character's lines until it leaves. The limit of 20 keeps a character that
    // never leaves from hanging the test.
    for (int i = 0; i < 20 && Flag("_isBoy"); ++i) {
        Controller().NextMonologue();
        Frames(1);
    }
    // The character walks back; at its return the first guest sets off.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Checked on every frame because two walks may overlap only briefly, which the final
        // position would not reveal.
        ASSERT_LE(FigureWalks(), 1u) << "frame " << frame;
    }
    EXPECT_FALSE(Flag("_isMove"));
    const engine::Vec3 at = FigureAt(), window = Point("Center");
    EXPECT_NEAR(at.x, window.x, 0.01);
    EXPECT_NEAR(at.y, window.y, 0.01);
}

TEST_F(GuestFlow, AnInterruptedGuestWalksOnAfterTheCharacter) {
    StartNight();
    Controller().InsertGuests(std::vector{Guest("ann")});
    Run(0.5);
    // One default monologue is enough to hold the character at the window until it is dismissed.
    const std::vector<CharacterCFG::Monologue> lines(1);
    Controller().StartCharacterFromExit({}, lines, nullptr, nullptr);
    Run(kWalk);
    EXPECT_NEAR(FigureAt().x, Point("Start").x, 0.01) << "the guest went back to the entrance";
    DismissCharacter();
    Run(kWalk);
    EXPECT_NEAR(FigureAt().x, Point("Center").x, 0.01) << "and came to the window again";
    EXPECT_FALSE(Flag("_isMove")) << "where it arrived";
    EXPECT_EQ(FigureWalks(), 0u);
}

TEST_F(GuestFlow, AGuestSlowerThanTheCharacterNeverRunsTwoWalks) {
    StartNight();
    // Set before the walk starts, and long enough that the guest is still heading back when the
    // character has already gone. The return and the new walk in must then follow one another.
    Controller().CurrentGuestView()->Duration = 3;
    Controller().InsertGuests(std::vector{Guest("ann")});
    Run(0.5);
    const std::vector<CharacterCFG::Monologue> lines(1);
    Controller().StartCharacterFromExit({}, lines, nullptr, nullptr);
    Run(kWalk);
    DismissCharacter();  // back before the guest reached the entrance
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        ASSERT_LE(FigureWalks(), 1u) << "frame " << frame;
    }
    EXPECT_NEAR(FigureAt().x, Point("Center").x, 0.01);
    EXPECT_FALSE(Flag("_isMove"));
}

// The second treat is drawn only if the first one was. At 25% that gives none 0.75, one 0.25 *
// 0.75 = 0.1875 and both 0.25 * 0.25 = 0.0625; two independent draws would give none only 0.5625.
// With treats disallowed, even 100% asks for nothing.
TEST_F(GuestFlow, TreatRequestsAreDrawnByChance) {
    struct Row {
        float chance;
        bool canTreats;
        double none, one, both;  // expected shares
    } rows[] = {
        {0, true, 1, 0, 0}, {100, true, 0, 0, 1}, {25, true, 0.75, 0.1875, 0.0625}, {100, false, 1, 0, 0}};
    Load();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chance);
        SetField("_settings.ChanceTreat", row.chance);
        SetField("_isCanTreats", row.canTreats);
        const int draws = 4000;
        int counts[3] = {0, 0, 0};
        std::set<std::vector<std::string>> orders;
        for (int i = 0; i < draws; ++i) {
            // Emptied before each draw, since a draw without a request leaves the previous one in
            // place and would be counted again.
            SetField("_treatTypesToAssign", engine::Json::array());
            Controller().SetInfo(Guest("ann"));
            const engine::Json asked = Field("_treatTypesToAssign");
            ++counts[asked.size()];
            std::vector<std::string> order;
            for (const auto& t : asked)
                order.push_back(t.get<std::string>());
            orders.insert(order);
        }
        // Over 4000 draws the standard deviation of a share is at most about 0.007 here, so 0.03
        // leaves room for chance.
        EXPECT_NEAR(counts[0] / double(draws), row.none, 0.03);
        EXPECT_NEAR(counts[1] / double(draws), row.one, 0.03);
        EXPECT_NEAR(counts[2] / double(draws), row.both, 0.03);
        if (row.one > 0) {
            EXPECT_TRUE(orders.count({"Candy"}) && orders.count({"Cake"})) << "either kind alone";
        }
        if (row.both == 1) {
            EXPECT_TRUE(orders.count({"Candy", "Cake"}) && orders.count({"Cake", "Candy"}))
                << "in either order";
        }
    }
}

TEST_F(GuestFlow, DrawingAgainReplacesARequestButNoRequestKeepsTheOld) {
    Load();
    SetField("_settings.ChanceTreat", 100);
    Controller().SetInfo(Guest("ann"));
    EXPECT_EQ(Field("_treatTypesToAssign").size(), 2u);
    // At 0% nothing is drawn, so the two treats asked for ann remain although the guest changes to
    // ben.
    SetField("_settings.ChanceTreat", 0);
    Controller().SetInfo(Guest("ben"));
    EXPECT_EQ(Field("_treatTypesToAssign").size(), 2u) << "the old request stays";
    EXPECT_EQ(Controller().CurrentGuest(), Guest("ben"));
    EXPECT_EQ(Get("/Canvas/Passport/Badge.active"), true) << "and the passport shows it";
}

// A stored progress that parses but does not fit the scene plays with what is nearest.
TEST_F(GuestFlow, StoredProgressOutOfRangeIsReadAsTheNearestValidValue) {
    struct Row {
        const char* name;
        const char* session;
        int night, candy, cake, scanner;
    } rows[] = {
        {"cake missing", R"({"Treats":[{"Type":"Candy","Value":5}]})", 0, 5, 3, 3},
        {"no treats", R"({"Treats":[]})", 0, 3, 3, 3},
        {"unknown treat", R"({"Treats":[{"Type":"Pie","Value":7}]})", 0, 3, 3, 3},
        {"negative stock", R"({"Treats":[{"Type":"Candy","Value":-2},{"Type":"Cake","Value":1}]})", 0, 0, 1,
         3},
        {"night past the last", R"({"CurrentNight":99})", 2, 3, 3, 3},
        {"negative night", R"({"CurrentNight":-4})", 0, 3, 3, 3},
        {"negative charges", R"({"ScannerValue":-1})", 0, 3, 3, 0},
        {"empty session", R"({})", 0, 3, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written as raw text because a Progress object could not leave out keys or name an
        // unknown treat.
        settings.Set("Progress",
                     std::string(R"({"Session":)") + row.session + R"(,"Tutor":{"IsPassed":true}})");
        Load();
        // Missing values fall back to the default of 3, while negative ones are clamped to 0.
        // Night 99 becomes 2, the last index, and the calendar shows it counted from one, as 3.
        EXPECT_EQ(Controller().CurrentDay(), row.night);
        EXPECT_EQ(Treats(TreatType::Candy).Value(), row.candy);
        EXPECT_EQ(Treats(TreatType::Cake).Value(), row.cake);
        EXPECT_EQ(Entry().Refs.Scanner->Value(), row.scanner);
        EXPECT_EQ(Get("/Canvas/Calendar:Text.text"), std::to_string(row.night + 1));
        // The night plays on.
        Controller().NextDay();
        Run(kWalk);
        DismissCharacter();
        Run(kWalk);
        EXPECT_TRUE(Controller().CurrentGuest());
    }
}

}  // namespace
