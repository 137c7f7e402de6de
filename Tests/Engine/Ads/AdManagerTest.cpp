#include "Engine/Ads/AdManager.h"

#include <gtest/gtest.h>

#include "Engine/Ads/AdFrameSystem.h"
#include "Engine/Ads/AdManagerBuilder.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace {

using engine::AdKind;
using engine::AdOutcome;
using engine::AdStandIn;

// Frame counts below are times at 60 frames a second: 30 frames are the half-second load delay, 60
// the second an advertisement stays up without a window, and 300 the five-second countdown in a
// window.
constexpr double kStep = 1.0 / 60.0;

// Records every event of a manager as one text each, in the order they arrive.
class EventLog {
public:
    // The callbacks capture this, so they write to the object at its first address: do not copy or
    // move a connected log. The tests declare it after the manager, so it is destroyed before the
    // manager whose signals it listens to.
    explicit EventLog(engine::AdManager& m) {
        _c.push_back(m.InterstitialLoaded.Connect([this] { events.push_back("InterstitialLoaded"); }));
        _c.push_back(m.InterstitialFailedToLoad.Connect([this](const engine::AdError& e) {
            events.push_back("InterstitialFailedToLoad: " + e.Message());
        }));
        _c.push_back(m.RewardedLoaded.Connect([this] { events.push_back("RewardedLoaded"); }));
        _c.push_back(m.RewardedFailedToLoad.Connect(
            [this](const engine::AdError& e) { events.push_back("RewardedFailedToLoad: " + e.Message()); }));
        _c.push_back(m.RewardedCompleted.Connect([this] { events.push_back("RewardedCompleted"); }));
        _c.push_back(m.RewardedClosed.Connect([this] { events.push_back("RewardedClosed"); }));
    }
    // Swapping with an empty vector hands over the events and clears the log in one step, so the
    // next Take returns just what arrived in between. Read the events member directly to look
    // without clearing.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    std::vector<std::string> events;

private:
    std::vector<engine::Connection> _c;
};

using Events = std::vector<std::string>;

class AdManagerTest : public ::testing::Test {
protected:
    // The capture member is constructed before this body runs and destroyed after the destructor's
    // body, so both resets happen while log lines are being captured. The destructor's reset comes
    // after the test's own locals, managers included, are gone.
    AdManagerTest() { AdStandIn::Reset(); }
    ~AdManagerTest() override { AdStandIn::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            AdStandIn::Step(kStep);
    }
    engine::LogCapture log;  // keeps the stand-in's lines out of the test output
};

TEST_F(AdManagerTest, BothKindsLoadAfterTheLoadDelay) {
    auto m = engine::AdManagerBuilder().Build();
    EventLog events(*m);
    // 29 frames are about 0.483 s, just short of the half second; the thirtieth frame completes
    // both loads, the interstitial reported first.
    Frames(29);
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(m->IsLoaded(AdKind::Rewarded));
    Frames(1);
    EXPECT_EQ(events.Take(), (Events{"InterstitialLoaded", "RewardedLoaded"}));
    EXPECT_TRUE(m->IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(m->IsLoaded(AdKind::Rewarded));
}

TEST_F(AdManagerTest, EachOutcomeRaisesItsEventsInOrderAfterOneSecond) {
    struct Row {
        AdOutcome outcome;
        AdKind kind;
        bool shows;
        Events right;  // the frame after the call
        Events atEnd;  // one second later
    };
    const std::string noFill = ": No fill: the test network has no advertisement to show";
    const Row rows[] = {
        {AdOutcome::Auto, AdKind::Rewarded, true, {}, {"RewardedCompleted", "RewardedClosed"}},
        {AdOutcome::Complete, AdKind::Rewarded, true, {}, {"RewardedCompleted", "RewardedClosed"}},
        {AdOutcome::Close, AdKind::Rewarded, true, {}, {"RewardedClosed"}},
        {AdOutcome::Fail, AdKind::Rewarded, false, {"RewardedFailedToLoad" + noFill}, {}},
        {AdOutcome::Auto, AdKind::Interstitial, true, {}, {}},
        {AdOutcome::Close, AdKind::Interstitial, true, {}, {}},
        {AdOutcome::Fail, AdKind::Interstitial, false, {"InterstitialFailedToLoad" + noFill}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(engine::AdKindName(r.kind)) + " " +
                     std::to_string(static_cast<int>(r.outcome)));
        // Brings the outcome back to its default. Otherwise the Fail of one row would still be in
        // force for the next, and that row's first load would fail before its own outcome is set.
        AdStandIn::Reset();
        auto m = engine::AdManagerBuilder().Build();
        EventLog events(*m);
        Frames(30);
        events.Take();
        // Set only after the load has finished, because Fail also makes loads fail. Set earlier,
        // Show would return false for want of a loaded advertisement and the row would no longer
        // test a failing show.
        AdStandIn::SetOutcome(r.outcome);
        EXPECT_EQ(m->Show(r.kind), r.shows);
        EXPECT_TRUE(events.events.empty()) << "nothing may be raised inside the call";
        EXPECT_EQ(m->Shown().has_value(), r.shows);
        Frames(1);
        EXPECT_EQ(events.Take(), r.right);
        // With the frame before and the one after, 1 + 58 + 1 = 60 frames, so the end has to fall
        // exactly on the last one.
        Frames(58);
        EXPECT_TRUE(events.events.empty()) << "still up before the second is over";
        Frames(1);
        EXPECT_EQ(events.Take(), r.atEnd);
        EXPECT_FALSE(m->Shown());
        if (r.shows) {
            // The next advertisement of that kind loads after the usual delay.
            Frames(30);
            Events reload{r.kind == AdKind::Rewarded ? "RewardedLoaded" : "InterstitialLoaded"};
            EXPECT_EQ(events.Take(), reload);
        }
    }
}

TEST_F(AdManagerTest, WhileFailingLoadsRetryAndFailAgain) {
    engine::AdSettings s;
    // Shortens the wait so that a whole retry cycle is 60 + 30 = 90 frames. Settings and outcome
    // are in place before Build, so the first loads already run under them.
    s.retryDelay = 1;
    AdStandIn::SetSettings(s);
    AdStandIn::SetOutcome(AdOutcome::Fail);
    auto m = engine::AdManagerBuilder().Build();
    EventLog events(*m);
    Frames(30);
    // One failure for each of the two kinds. Each later cycle adds two more for as long as the
    // outcome stays Fail.
    EXPECT_EQ(events.Take().size(), 2u);
    EXPECT_FALSE(m->Show(AdKind::Rewarded)) << "nothing is loaded";
    Frames(90);  // retry after 1 s, load for 0.5 s
    EXPECT_EQ(events.Take().size(), 2u);
    AdStandIn::SetOutcome(AdOutcome::Auto);
    Frames(90);
    EXPECT_EQ(events.Take(), (Events{"InterstitialLoaded", "RewardedLoaded"}));
}

TEST_F(AdManagerTest, FillFailureSettingFailsEveryNthLoad) {
    auto m = engine::AdManagerBuilder()
                 .WithSettings({.loadDelay = 0.5,
                                .retryDelay = 0,
                                .failEveryNthLoad = 2,
                                .headlessDuration = 1,
                                .countdown = 5})
                 .Build();
    EventLog events(*m);
    Events rewarded;
    for (int round = 0; round < 3; ++round) {
        // One frame more than the load delay. Round 0 gets a loaded advertisement and shows it,
        // which starts a second load; round 1 sees that load fail; round 2 sees the immediate
        // retry succeed as the third.
        Frames(31);
        for (auto& e : events.Take())
            if (e.starts_with("Rewarded")) rewarded.push_back(e.substr(0, e.find(':')));
        // In the failing round there is nothing to show, so the loop goes straight on to the
        // retry. Otherwise 60 frames bring the advertisement to its end, and its closing events
        // are dropped because they are not load results.
        if (m->IsLoaded(AdKind::Rewarded)) {
            ASSERT_TRUE(m->Show(AdKind::Rewarded));
            Frames(60);
            events.Take();
        }
    }
    EXPECT_EQ(rewarded, (Events{"RewardedLoaded", "RewardedFailedToLoad", "RewardedLoaded"}));
}

TEST_F(AdManagerTest, NothingShowsWhenNotLoadedOrAlreadyUp) {
    auto m = engine::AdManagerBuilder().Build();
    EventLog events(*m);
    EXPECT_FALSE(m->Show(AdKind::Rewarded));
    EXPECT_TRUE(log.Contains("no rewarded advertisement is loaded"));
    Frames(30);
    events.Take();
    ASSERT_TRUE(m->Show(AdKind::Interstitial));
    // The rewarded advertisement is loaded by now, so what refuses it is the interstitial already
    // on screen.
    EXPECT_FALSE(m->Show(AdKind::Rewarded));
    EXPECT_FALSE(m->Show(AdKind::ReturnToApp));
    // Ends the interstitial but stops before its 30-frame reload is done, so the log must still be
    // empty: neither the refusals nor an interstitial's end raise an event.
    Frames(60);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_TRUE(m->IsLoaded(AdKind::Rewarded)) << "the refused one is still there to show";
}

TEST_F(AdManagerTest, HandlerThatShowsAgainGetsItsEventsInALaterFrame) {
    auto m = engine::AdManagerBuilder().Build();
    EventLog events(*m);
    int shows = 0;
    // Shows from inside the event that announces the load. The call succeeds at once, yet its own
    // events must wait for later frames, so a handler is never re-entered by the show it starts.
    auto again = m->RewardedLoaded.Connect([&] {
        if (m->Show(AdKind::Rewarded)) ++shows;
    });
    Frames(30);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(events.Take(), (Events{"InterstitialLoaded", "RewardedLoaded"}));
    Frames(60);
    EXPECT_EQ(events.Take(), (Events{"RewardedCompleted", "RewardedClosed"}));
}

TEST_F(AdManagerTest, RunsOnUnscaledTimeThroughTheFrameSystem) {
    engine::World world;
    engine::AdFrameSystem system;
    world.AddSystem(engine::FrameStage::Input, &system);
    // Scaled time stands still from here on. The load and the show still finish in 30 and 60
    // frames, which they could not do if they counted scaled time.
    world.Time().scale = 0;
    auto m = engine::AdManagerBuilder().Build();
    EventLog events(*m);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(world.Frame(kStep));
    ASSERT_TRUE(m->Show(AdKind::Rewarded));
    events.Take();
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(world.Frame(kStep));
    EXPECT_EQ(events.Take(), (Events{"RewardedCompleted", "RewardedClosed"}));
}

// Behind a full-screen advertisement the game's clocks stop, scaled and unscaled alike; a
// banner covers nothing and stops nothing.
TEST_F(AdManagerTest, GameTimeStandsStillWhileAnAdvertisementCoversTheGame) {
    engine::World world;
    engine::AdFrameSystem system;
    world.AddSystem(engine::FrameStage::Input, &system);
    auto m = engine::AdManagerBuilder().Build();
    m->GetBannerView(engine::BannerSize::Standard).SetActive(true);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(world.Frame(kStep));
    // Half a second each by now, since the active banner has not held the clocks.
    const double time = world.Time().time, unscaled = world.Time().unscaledTime;
    EXPECT_NEAR(time, 30 * kStep, 1e-9) << "a banner alone lets time run";
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(m->Show(kind));
        const double before = world.Time().time, unscaledBefore = world.Time().unscaledTime;
        int frames = 0;
        // The limit of 600 frames turns an advertisement that never ends into a failed assertion
        // below instead of a hanging test.
        while (m->Shown() && frames < 600) {
            ASSERT_TRUE(world.Frame(kStep));
            ++frames;
            // Checked again after the frame, because the advertisement may have closed in it; that
            // frame has a normal delta and is left out of the zero checks.
            if (m->Shown()) {
                EXPECT_EQ(world.Time().delta, 0);
                EXPECT_EQ(world.Time().unscaledDelta, 0);
            }
        }
        ASSERT_FALSE(m->Shown()) << "the advertisement ends on its own time";
        EXPECT_GT(frames, 30);
        // Only the frame in which it closed counts.
        EXPECT_NEAR(world.Time().time - before, kStep, 1e-9);
        EXPECT_NEAR(world.Time().unscaledTime - unscaledBefore, kStep, 1e-9);
        // Gives the kind just shown time to load again. Time runs during this wait, which is why
        // the starting values are read afresh for each kind.
        for (int i = 0; i < 60 && !m->IsLoaded(kind); ++i)
            ASSERT_TRUE(world.Frame(kStep));
    }
    ASSERT_TRUE(world.Frame(kStep));
    EXPECT_NEAR(world.Time().delta, kStep, 1e-9);
    EXPECT_GT(unscaled, 0);
}

TEST_F(AdManagerTest, ReturnToAppShowsOnlyWhenSwitchedOn) {
    auto m = engine::AdManagerBuilder().Build();
    EventLog events(*m);
    m->AppReturned();
    EXPECT_FALSE(m->Shown());
    m->SetReturnToAppEnabled(true);
    AdStandIn::AppReturned();
    ASSERT_TRUE(m->Shown());
    EXPECT_EQ(*m->Shown(), AdKind::ReturnToApp);
    Frames(60);
    EXPECT_FALSE(m->Shown());
    Frames(1);
    EXPECT_EQ(events.Take(), (Events{"InterstitialLoaded", "RewardedLoaded"})) << "no reward events";
}

TEST_F(AdManagerTest, BannerViewsOnePerSize) {
    auto m = engine::AdManagerBuilder().Build();
    engine::BannerView& a = m->GetBannerView(engine::BannerSize::Standard);
    EXPECT_EQ(&a, &m->GetBannerView(engine::BannerSize::Standard));
    EXPECT_NE(&a, &m->GetBannerView(engine::BannerSize::Leaderboard));
    EXPECT_FALSE(a.IsActive());
    a.SetActive(true);
    a.SetPosition(engine::BannerPosition::TopLeft);
    std::vector<engine::BannerScreen> shown;
    // Two views exist by now, but only the activated one is collected, with the position it was
    // given after activation.
    m->CollectBanners(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].position, engine::BannerPosition::TopLeft);
    EXPECT_EQ(shown[0].label, "TEST BANNER 320x50");
}

// What a window sees: a countdown, then a close button; the player decides how it ends.
class RecordingPresenter : public engine::AdPresenter {
public:
    void Present(const engine::AdScreen* ad, const std::vector<engine::BannerScreen>& b) override {
        // Keeps a copy, so a test can look at the screen after the call has returned. A null
        // pointer means no advertisement is up and empties the copy.
        up = ad ? std::optional<engine::AdScreen>(*ad) : std::nullopt;
        banners = b.size();
    }
    std::optional<engine::AdScreen> up;
    size_t banners = 0;
};

TEST_F(AdManagerTest, InAWindowRewardedCompletesWhenTheCountdownEndsAndClosesWithThePlayer) {
    struct Row {
        const char* what;
        int framesBeforeClose;
        Events expected;
    };
    const Row rows[] = {
        {"closed after the countdown", 400, {"RewardedCompleted", "RewardedClosed"}},
        {"closed early", 120, {"RewardedClosed"}},
    };
    for (const Row& r : rows) {
        AdStandIn::Reset();
        RecordingPresenter presenter;
        AdStandIn::SetPresenter(&presenter);
        auto m = engine::AdManagerBuilder().Build();
        m->GetBannerView(engine::BannerSize::Standard).SetActive(true);
        EventLog events(*m);
        Frames(30);
        events.Take();
        ASSERT_TRUE(m->Show(AdKind::Rewarded));
        Frames(60);
        ASSERT_TRUE(presenter.up) << r.what;
        EXPECT_EQ(presenter.banners, 1u);
        // One second of the five has passed. The early row closes at 120 frames, with three
        // seconds left and no reward; the other closes at 400, well past the 300 at which the
        // reward is due.
        EXPECT_NEAR(presenter.up->countdownLeft, 4.0, 1e-6) << r.what;
        EXPECT_FALSE(presenter.up->closeButton);
        EXPECT_TRUE(events.events.empty()) << r.what << ": a window's advertisement does not end by itself";
        Frames(r.framesBeforeClose - 60);
        if (r.framesBeforeClose >= 300) {
            EXPECT_TRUE(presenter.up->closeButton);
            // Looks without taking, so that RewardedCompleted is still in the log when the full
            // sequence is compared after closing.
            EXPECT_EQ(events.events, (Events{"RewardedCompleted"}))
                << "the reward comes with the close button";
        }
        AdStandIn::CloseShown();
        Frames(1);
        EXPECT_FALSE(presenter.up) << r.what;
        EXPECT_EQ(events.Take(), r.expected) << r.what;
        AdStandIn::SetPresenter(nullptr);
    }
}

TEST(AdTypes, OutcomeNamesForTheConsole) {
    EXPECT_EQ(engine::ParseAdOutcome("complete"), AdOutcome::Complete);
    EXPECT_EQ(engine::ParseAdOutcome("close"), AdOutcome::Close);
    EXPECT_EQ(engine::ParseAdOutcome("fail"), AdOutcome::Fail);
    EXPECT_EQ(engine::ParseAdOutcome("auto"), AdOutcome::Auto);
    // Names are matched by case, and an unknown one gives no value rather than falling back to
    // Auto.
    EXPECT_EQ(engine::ParseAdOutcome("Complete"), std::nullopt);
}

}  // namespace
