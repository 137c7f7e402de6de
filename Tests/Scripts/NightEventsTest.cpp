#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/Events/EventSelectTheRight.h"
#include "Scripts/GamePlay/Events/GameEventer.h"
#include "Scripts/GamePlay/UI/WinPanel.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

// An event record as the scene authors it; its lines are one short English line.
engine::Json Event(int day, int reward, engine::Json extra = engine::Json::object()) {
    engine::Json event = {
        {"Day", day},
        {"Reward", reward},
        {"Character",
         {{"Sprite", "asset:Art/ending.png"},
          {"Monologues", {{{"Translations", {{{"language", "English"}, {"translation", "An event!"}}}}}}}}}};
    event.update(extra);
    return event;
}

class NightEvents : public NightPlay {
protected:
    GameEventer& Eventer() { return *world->FindObject("/Events")->GetComponent<GameEventer>(); }
    EventSelectTheRight& Pick() {
        return *world->FindObject("/Canvas/Events/Pick")->GetComponent<EventSelectTheRight>();
    }
    engine::Button& Press() {
        return *world->FindObject("/Canvas/Events/Pick/Press")->GetComponent<engine::Button>();
    }
    void SetEvents(const engine::Json& events) { Set("/Events:GameEventer._events", events); }
    engine::Json EventField(const std::string& name) { return Get("/Events:GameEventer." + name); }
    int RewardLines() {
        int n = 0;
        for (const std::string& line : log.Lines())
            n += line.rfind("EndEvent Reward", 0) == 0;
        return n;
    }
    // Starts night `night` (stored as the run's current night) with `events` authored, and lets
    // both the opening character and the event's character (if any) speak and go.
    void StartNightWithEvent(int night, const std::vector<engine::Json>& events) {
        Progress progress;
        progress.Session.CurrentNight = night;
        progress.Session.Gold = 100;
        progress.Tutor.IsPassed = true;
        Store(progress);
        Load();
        SetEvents(engine::Json(events));
        Controller().NextDay();
        Run(kWalk);
        DismissCharacter();  // the opener
        Run(kWalk);
        if (Flag("_isBoy")) DismissCharacter();  // the event's character
        SetField("_isGuestInterferes", false);
    }
};

// The event's character comes after the opener has gone and the first guest is on its way, it
// is the first event of the night in list order, and its start actions wait for its lines.
TEST_F(NightEvents, TheNightsEventStartsAfterTheOpenerAndTheFirstGuest) {
    Progress progress;
    progress.Tutor.IsPassed = true;
    Store(progress);
    Load();
    const engine::Json start = {{{"target", "@/Canvas/Events/Pick"}, {"setActive", true}}};
    SetEvents({Event(2, 1), Event(1, 7, {{"StartEvent", start}}), Event(1, 9)});
    Controller().NextDay();
    Run(kWalk);
    EXPECT_EQ(EventField("_currentDay"), -1) << "not while the opener is on stage";
    DismissCharacter();
    EXPECT_TRUE(Controller().CurrentGuest()) << "the first guest is on its way";
    EXPECT_EQ(EventField("_currentDay"), 0);
    EXPECT_EQ(EventField("_currentEvent"), 1) << "night 0 runs the first event of day 1";
    EXPECT_TRUE(Flag("_isBoy")) << "the event's character is coming in";
    Run(kWalk);
    EXPECT_FALSE(Pick().GetObject().ActiveSelf()) << "its lines come first";
    DismissCharacter();
    EXPECT_TRUE(Pick().GetObject().ActiveSelf());
    Eventer().EndEvent();
    EXPECT_TRUE(log.Contains("EndEvent Reward 7"));
}

// Each event settles once: the first end moves the money and runs the end actions; any later
// report only flips the record's outcome.
TEST_F(NightEvents, AnEventSettlesOnceWhateverEndsIt) {
    enum class Step { Win, Error, NightEnd };
    struct Case {
        const char* name;
        int night;  // the fixture's last night is 2
        bool hasEvent;
        std::vector<std::pair<Step, int>> steps;  // what happens, and the money change it makes
        int rewardLines;
        bool isWinAfter;
    };
    const int bullies0 = -10, bullies2 = -30;  // the bullies' take of nights 0 and 2
    const std::vector<Case> cases = {
        {"win, then error, then the night ends",
         0,
         true,
         {{Step::Win, 10}, {Step::Error, 0}, {Step::NightEnd, bullies0}},
         1,
         false},
        {"error, then the night ends", 0, true, {{Step::Error, -5}, {Step::NightEnd, bullies0}}, 0, false},
        {"nobody reports: the night's end wins", 0, true, {{Step::NightEnd, bullies0 + 10}}, 1, true},
        {"the last night ends it before the win panel", 2, true, {{Step::NightEnd, bullies2 + 10}}, 1, true},
        {"a night without an event", 0, false, {{Step::Win, 0}, {Step::NightEnd, bullies0}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Take();
        // The end actions hide the win panel: shown after them, it stays up.
        const engine::Json end = {{{"target", "@/Canvas/Panels/Win"}, {"setActive", false}}};
        StartNightWithEvent(c.night, {Event(c.hasEvent ? c.night + 1 : 5, 10, {{"EndEvent", end}})});
        for (const auto& [step, change] : c.steps) {
            const int before = Money();
            if (step == Step::Win) Eventer().WinEvent();
            if (step == Step::Error) Eventer().ErrorEvent();
            if (step == Step::NightEnd) Controller().TimeIsOver();
            Run(1);  // the wallet's label counts
            EXPECT_EQ(Money() - before, change) << "step " << static_cast<int>(step);
        }
        EXPECT_EQ(RewardLines(), c.rewardLines);
        if (c.rewardLines == 1) {
            EXPECT_TRUE(log.Contains("EndEvent Reward 10"));
        }
        EXPECT_EQ(Get("/Events:GameEventer._events[0].IsWin"), c.isWinAfter);
        if (c.night == 2) {
            EXPECT_TRUE(Entry().Refs.WinPanel->GetObject().ActiveSelf());
        }
    }
}

// The outcome belongs to the record: a run started again keeps the last one.
TEST_F(NightEvents, ARecordStartedAgainKeepsItsOutcome) {
    StartNightWithEvent(0, {Event(1, 10)});
    Eventer().ErrorEvent();
    const int before = Money();
    Eventer().StartEvent();  // the same night's event again, still lost
    Eventer().EndEvent();
    EXPECT_EQ(Money() - before, -5);
    EXPECT_EQ(RewardLines(), 0);
}

class SelectTheRight : public NightEvents {
protected:
    // Night 0 with the episode switched on once the event's lines are over.
    void StartEpisode(bool isOne) {
        const engine::Json start = {{{"target", "@/Canvas/Events/Pick"}, {"setActive", true}}};
        StartNightWithEvent(0, {Event(1, 10, {{"StartEvent", start}})});
        Pick().IsOne = isOne;
        ASSERT_TRUE(Pick().GetObject().ActiveSelf());
    }
};

TEST_F(SelectTheRight, TheSpecialGuestJoinsTheQueueWithinItsRange) {
    for (int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        Load();
        Controller().InsertGuests(std::vector{Guest("ann"), Guest("mole"), Guest("ann"), Guest("mole")});
        Pick().MinIndex = index;
        Pick().MaxIndex = index + 1;
        Pick().GetObject().SetActive(true);
        const engine::Json pool = Field("_poolCFG");
        ASSERT_GT(pool.size(), static_cast<size_t>(index));
        EXPECT_EQ(pool[static_cast<size_t>(index)], "asset:Guests/ben.json") << pool.dump();
        EXPECT_TRUE(Get("/Canvas/Events/Pick:Image.enabled").get<bool>()) << "the picture shows";
    }
}

// A press pays for a wanted guest only, once per guest; an IsOne episode pays once at all.
TEST_F(SelectTheRight, APressPaysForTheRightGuestOnly) {
    struct Case {
        const char* name;
        bool isOne;
        std::string guest;
        int paid;
        const char* sound;  // the effects source's clip after the press
        bool buttonForNextGuest;
        bool pictureAfter;
    };
    const std::vector<Case> cases = {
        {"right guest", false, "ben", 4, "truth", true, true},
        {"wrong guest", false, "ann", 0, "wrong", true, true},
        {"right guest, pays once", true, "ben", 4, "truth", false, false},
        {"wrong guest, may still pay", true, "ann", 0, "wrong", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEpisode(c.isOne);
        BringIn(c.guest);
        int before = Money();
        ASSERT_EQ(Tap(Press()), &Press());
        EXPECT_EQ(Money() - before, c.paid) << "credited at the press";
        auto sound = world->GetContent()->Load<engine::AudioClip>(std::string("Audio/") + c.sound + ".wav");
        ASSERT_TRUE(sound);
        EXPECT_EQ(Entry().Refs.AudioPooler->AudioSourceFun->Clip(), *sound);
        EXPECT_FALSE(Press().Enabled()) << "one press per guest";
        before = Money();
        Tap(Press());
        EXPECT_EQ(Money(), before) << "a second press does nothing";
        BringIn("ben");  // the next guest
        EXPECT_EQ(Press().Enabled(), c.buttonForNextGuest);
        EXPECT_EQ(Get("/Canvas/Events/Pick:Image.enabled").get<bool>(), c.pictureAfter);
    }
}

// The award flies to the guest and comes back hidden; switching the episode off mid-flight
// puts it back at once.
TEST_F(SelectTheRight, TheAwardFliesToTheGuestAndBack) {
    StartEpisode(false);
    BringIn("ben");
    engine::Rect& award = *world->FindObject("/Canvas/Events/Pick/Award")->GetComponent<engine::Rect>();
    const engine::Vec3 home = Pick().GetComponent<engine::Rect>()->WorldPosition();
    const engine::Vec3 guest =
        Controller().CurrentGuestView()->View->GetComponent<engine::Rect>()->WorldPosition();
    ASSERT_NE(home, guest);
    Tap(Press());
    EXPECT_TRUE(award.GetObject().ActiveSelf());
    Run(0.5);
    EXPECT_NE(award.WorldPosition(), home) << "on its way";
    Run(0.6);
    EXPECT_FALSE(award.GetObject().ActiveSelf());
    EXPECT_EQ(award.WorldPosition(), home);

    BringIn("ben");
    Tap(Press());
    Run(0.5);
    Pick().GetObject().SetActive(false);
    EXPECT_FALSE(award.GetObject().ActiveSelf());
    EXPECT_EQ(award.WorldPosition(), home);
    Run(1);
    EXPECT_EQ(award.WorldPosition(), home) << "the flight is stopped, not left running";
}

// An event its character cannot open is refused when the scene loads, naming where it is.
TEST(NightEventContent, AnEventWithoutItsCharacterStopsTheLoad) {
    game_world::RegisterEverything();
    struct Case {
        const char* event;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {R"({"Day": 2})", "_events[1].Character: required"},
        {R"({"Day": 2, "Character": null})", "_events[1].Character: required"},
        {R"({"Day": 2, "Character": {"Monologues": [{"Translations": []}]}})",
         "_events[1].Character.Sprite: required"},
        {R"({"Day": 2, "Character": {"Sprite": "asset:a.svg", "Monologues": []}})",
         "_events[1].Character.Monologues: required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        auto content = game_world::WithLoaders(std::make_unique<engine::MemoryContent>());
        content->Put("a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
        const std::string good =
            R"({"Day": 1, "Character": {"Sprite": "asset:a.svg", "Monologues": [{"Translations": []}]}})";
        content->Put("Scenes/2.json", R"({"name": "S", "objects": [{"name": "Events", "components": [)"
                                      R"({"type": "GameEventer", "_events": [)" +
                                          good + ", " + c.event + "]}]}]}");
        engine::World world(std::move(content));
        auto loaded = world.LoadSceneNow(2);
        ASSERT_FALSE(loaded);
        const std::string& message = loaded.error().message;
        EXPECT_EQ(message.rfind(std::string("Scenes/2.json: /Events: ") + c.fault, 0), 0u) << message;
    }
}

}  // namespace
