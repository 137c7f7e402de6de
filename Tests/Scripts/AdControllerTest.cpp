#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Ads/Ads.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Scripts/Ads/AdController.h"
#include "Tests/Scripts/Frame.h"

namespace {

const std::string kNoFill = "No fill: the test network has no advertisement to show";

// The bootstrap's ad controller with its four status labels, over the headless stand-in
// (advertisements load in 0.5 s and stay up for 1 s of unscaled time).
struct Bootstrap {
    engine::LogCapture log;  // the stand-in's own lines
    engine::World world;
    engine::AdFrameSystem ads;
    engine::Object* object = nullptr;
    AdController* controller = nullptr;
    // The label initialisers call Label, which creates objects in the world, so these members must
    // stay declared below it.
    engine::Text* version = Label("Version");
    engine::Text* interstitial = Label("Interstitial");
    engine::Text* rewarded = Label("Rewarded");
    engine::Text* appReturn = Label("AppReturn");

    explicit Bootstrap(bool withLabels = true, std::optional<float> authoredInterval = std::nullopt) {
        // An outcome set by an earlier test would otherwise still apply here.
        engine::AdStandIn::Reset();
        world.AddSystem(engine::FrameStage::Input, &ads);
        object = world.CreateObject("AdController");
        // Switched off while the author's values go in, as the scene loader does before creation.
        object->SetActive(false);
        controller = object->AddComponent<AdController>();
        if (authoredInterval) controller->interstitialTime = *authoredInterval;
        if (withLabels) {
            controller->versionText = version;
            controller->interstitialStatus = interstitial;
            controller->rewardedStatus = rewarded;
            controller->appReturnButtonText = appReturn;
        }
        // The interval is brought into its range by the time this constructor returns, with no
        // call to Construct, so authored values and labels have to be in place before the object
        // is switched on.
        object->SetActive(true);
    }
    ~Bootstrap() { engine::AdStandIn::Reset(); }

    engine::Text* Label(const char* name) { return world.CreateObject(name)->AddComponent<engine::Text>(); }
    void Run(double seconds) {
        // Adding the step repeatedly can leave t a hair below the requested time; the small margin
        // keeps that rounding from costing an extra frame. A failed ASSERT in this helper leaves
        // only the helper, not the test that called it.
        for (double t = 0; t < seconds - 1e-9; t += kStep)
            ASSERT_TRUE(world.Frame(kStep));
    }
    // Constructed, with both kinds of advertisement loaded.
    void Ready() {
        controller->Construct();
        // Just past the 0.5 s that a load takes.
        Run(0.6);
        ASSERT_TRUE(controller->manager->IsLoaded(engine::AdKind::Rewarded));
        ASSERT_TRUE(controller->manager->IsLoaded(engine::AdKind::Interstitial));
    }
    // Reads through the manager, which exists only after Construct, so call it no earlier. It is
    // empty while nothing is up.
    std::optional<engine::AdKind> Up() const { return controller->manager->Shown(); }
};

TEST(AdController, InterstitialTimerFollowsScaledTimeUpToTheInterval) {
    struct Case {
        const char* what;
        bool construct;
        std::optional<float> start;
        float scale;
        double seconds;
        float low, high;
    };
    const float oneFrame = static_cast<float>(kStep);
    // With Construct the timer starts at 60, so 2 s at full speed give 62 and 2 s at half speed
    // give 61. The growth test happens before the step is added: from 119.99 one more frame is let
    // through and may land past 120, after which the timer stays put. Hence the upper bound of one
    // frame over.
    const Case cases[] = {
        {"before Construct it already runs, from 0", false, {}, 1, 1, 0.99f, 1.01f},
        {"Construct sets it to 60", true, {}, 1, 0, 60, 60},
        {"it grows by scaled time", true, {}, 1, 2, 61.99f, 62.01f},
        {"at half speed, half as fast", true, {}, 0.5f, 2, 60.99f, 61.01f},
        {"paused, it stands still", true, {}, 0, 5, 60, 60},
        {"it stops growing at the interval, at most a frame past it", true, 119.99f, 1, 3, 120,
         120 + oneFrame},
        {"at the interval it does not grow", true, 120, 1, 3, 120, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bootstrap b;
        if (c.construct) b.controller->Construct();
        // Has to follow Construct, which sets the timer to 60 itself.
        if (c.start) b.controller->interstitialTimer = *c.start;
        engine::Time::SetScale(c.scale);
        b.Run(c.seconds);
        EXPECT_GE(b.controller->interstitialTimer, c.low);
        EXPECT_LE(b.controller->interstitialTimer, c.high);
    }
}

TEST(AdController, InterstitialShowsOnlyOnceTheIntervalHasPassed) {
    struct Case {
        const char* what;
        float interval;
        float timer;
        bool loaded;
        bool shown;
        float timerAfter;
    };
    const Case cases[] = {
        {"just short of the interval: nothing, the timer runs on", 120, 119.99f, true, false, 119.99f},
        {"at the interval: shown, the timer restarts", 120, 120, true, true, 0},
        {"past the interval: shown", 120, 130, true, true, 0},
        {"right after Construct with the longest interval: too early", 120, 60, true, false, 60},
        {"right after Construct with the shortest interval: shown", 60, 60, true, true, 0},
        {"nothing loaded: the request still restarts the timer", 120, 120, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bootstrap b(true, c.interval);
        b.controller->Construct();
        if (c.loaded) b.Run(0.6);
        // Set after the loading frames, since those advance the timer and would shift the values
        // close to the interval.
        b.controller->interstitialTimer = c.timer;
        b.controller->ShowInterstitial();
        // An empty optional compares unequal to any kind, so this also covers the rows where
        // nothing goes up.
        EXPECT_EQ(b.Up() == engine::AdKind::Interstitial, c.shown);
        EXPECT_FLOAT_EQ(b.controller->interstitialTimer, c.timerAfter);
    }
}

TEST(AdController, SecondInterstitialInARowDoesNothingAndTheTimerRunsFromZero) {
    Bootstrap b;
    b.Ready();
    b.controller->interstitialTimer = 120;
    b.controller->ShowInterstitial();
    ASSERT_EQ(b.Up(), engine::AdKind::Interstitial);
    b.Run(1.1);  // the first one has ended and the next is loading
    ASSERT_FALSE(b.Up());
    b.Run(0.6);
    ASSERT_TRUE(b.controller->manager->IsLoaded(engine::AdKind::Interstitial));
    // An advertisement is loaded again, so only the timer can hold this request back. It restarted
    // at the first request and stood still for the 1 s the advertisement was up: 1.1 + 0.6 - 1 =
    // 0.7 s, far short of the interval.
    b.controller->ShowInterstitial();
    EXPECT_FALSE(b.Up());
    // The second that the first advertisement covered stood still.
    EXPECT_NEAR(b.controller->interstitialTimer, 0.7, 0.02);
}

TEST(AdController, AuthoredIntervalIsKeptInsideSixtyToOneHundredTwenty) {
    struct Case {
        float authored, used;
    };
    // The limits 60 and 120 themselves are accepted unchanged and log nothing; 30 is raised to 60
    // and 500 is lowered to 120, each with a log line.
    for (Case c : {Case{30, 60}, Case{60, 60}, Case{90, 90}, Case{120, 120}, Case{500, 120}}) {
        SCOPED_TRACE(c.authored);
        Bootstrap b(true, c.authored);
        EXPECT_EQ(b.controller->interstitialTime, c.used);
        EXPECT_EQ(b.log.Contains("interstitialTime"), c.authored != c.used) << "a changed value is logged";
    }
}

TEST(AdController, RewardRunsOnlyForAnAdvertisementWatchedToTheEnd) {
    struct Case {
        const char* what;
        engine::AdOutcome outcome;
        bool loadFirst;
        int runs;
        bool earned;
        std::string label;
    };
    // The label shows the last event, not the answer to the request. In the last row the request
    // finds nothing, but the load finishes during the 1.2 s that follow, so the label ends on
    // "Ready".
    const Case cases[] = {
        {"completed: paid once, the closing after it changes nothing", engine::AdOutcome::Complete, true, 1,
         true, "User reward earned"},
        {"closed early: not paid", engine::AdOutcome::Close, true, 0, false, "User are not rewarded"},
        {"fails as it should go up: not paid, the SDK's message", engine::AdOutcome::Fail, true, 0, false,
         kNoFill},
        {"nothing loaded yet: not paid, nothing shown", engine::AdOutcome::Complete, false, 0, false,
         "Ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bootstrap b;
        b.controller->Construct();
        if (c.loadFirst) b.Run(0.6);
        // Chosen before the request, because a failure is decided as the advertisement goes up.
        engine::AdStandIn::SetOutcome(c.outcome);
        int paid = 0;
        b.controller->ShowRewarded([&] { ++paid; });
        // Longer than the 1 s an advertisement stays up, so its completion or closing has been
        // delivered by the checks below.
        b.Run(1.2);
        EXPECT_EQ(paid, c.runs);
        EXPECT_EQ(b.controller->userRewardEarned, c.earned);
        EXPECT_EQ(b.rewarded->Value, c.label);

        // The next advertisement, watched to the end, pays only its own action.
        engine::AdStandIn::SetOutcome(engine::AdOutcome::Complete);
        b.Run(6);  // past a failed load's retry
        int next = 0;
        b.controller->ShowRewarded([&] { ++next; });
        ASSERT_EQ(b.Up(), engine::AdKind::Rewarded);
        b.Run(1.2);
        EXPECT_EQ(next, 1);
        // An action left unpaid by the first request must not linger and be paid by the second
        // advertisement's completion.
        EXPECT_EQ(paid, c.runs) << "the earlier action is not paid again";
    }
}

TEST(AdController, StrayCompletionsNeverPayAnActionTwiceOrAfterItsAdvertisementEnded) {
    // Raised straight on the SDK's events, as a misbehaving network might deliver them.
    enum Event { Completed, Closed };
    struct Case {
        const char* what;
        std::vector<Event> events;
        int paid;
        std::string label;
    };
    // Payment and label are separate: a completion after an unpaid closing still writes "User
    // reward earned", yet pays nothing because the closing has already dropped the action.
    const Case cases[] = {
        {"completed twice", {Completed, Completed}, 1, "User reward earned"},
        {"completed, closed, completed", {Completed, Closed, Completed}, 1, "User reward earned"},
        {"closed unpaid, then a completion", {Closed, Completed}, 0, "User reward earned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bootstrap b;
        b.Ready();
        int paid = 0;
        b.controller->ShowRewarded([&] { ++paid; });
        for (Event e : c.events)
            (e == Completed ? b.controller->manager->RewardedCompleted
                            : b.controller->manager->RewardedClosed)
                .Raise();
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(b.rewarded->Value, c.label);
    }
}

TEST(AdController, SecondRequestBeforeAnyCompletionIsTheOnlyOnePaid) {
    {
        SCOPED_TRACE("the first found nothing loaded, the second went up: only the second pays");
        Bootstrap b;
        b.controller->Construct();
        int first = 0, second = 0;
        b.controller->ShowRewarded([&] { ++first; });
        // The load finishes here, and the advertisement must not go up for the first request on
        // its own; that action is replaced by the next one.
        b.Run(0.6);
        b.controller->ShowRewarded([&] { ++second; });
        b.Run(1.2);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
    {
        SCOPED_TRACE("the first is up, the SDK refuses the second: the completion pays only the newest");
        Bootstrap b;
        b.Ready();
        int first = 0, second = 0;
        b.controller->ShowRewarded([&] { ++first; });
        // Half of the 1 s has passed, so the first advertisement is still up when the second
        // request comes. The second action replaces the first even though no new advertisement
        // starts, and the single completion in the next second pays it.
        b.Run(0.5);
        b.controller->ShowRewarded([&] { ++second; });
        EXPECT_FALSE(b.controller->userRewardEarned);
        b.Run(1);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
}

TEST(AdController, StatusLabelsFollowEverySdkEvent) {
    using Raise = std::function<void(engine::AdManager&)>;
    // The label is a pointer to a member of Bootstrap, so a row can name it before the row's own
    // Bootstrap exists.
    struct Case {
        const char* what;
        Raise raise;
        engine::Text* Bootstrap::*label;
        std::string text;
    };
    const engine::AdError error{2, "Network error"};
    const Case cases[] = {
        {"full-screen loaded", [](engine::AdManager& m) { m.InterstitialLoaded.Raise(); },
         &Bootstrap::interstitial, "Ready"},
        {"full-screen failed", [&](engine::AdManager& m) { m.InterstitialFailedToLoad.Raise(error); },
         &Bootstrap::interstitial, "Network error"},
        {"rewarded loaded", [](engine::AdManager& m) { m.RewardedLoaded.Raise(); }, &Bootstrap::rewarded,
         "Ready"},
        {"rewarded failed", [&](engine::AdManager& m) { m.RewardedFailedToLoad.Raise(error); },
         &Bootstrap::rewarded, "Network error"},
        {"rewarded completed", [](engine::AdManager& m) { m.RewardedCompleted.Raise(); },
         &Bootstrap::rewarded, "User reward earned"},
        {"rewarded closed unpaid", [](engine::AdManager& m) { m.RewardedClosed.Raise(); },
         &Bootstrap::rewarded, "User are not rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bootstrap b;
        // Construct is needed for the controller to hear the manager's events. No frames follow,
        // so no load finishes by itself and the other labels stay empty.
        b.controller->Construct();
        EXPECT_EQ(b.version->Value, "3.9.7");
        c.raise(*b.controller->manager);
        EXPECT_EQ((b.*c.label)->Value, c.text);
        for (engine::Text* other : {b.interstitial, b.rewarded, b.appReturn})
            if (other != b.*c.label) {
                EXPECT_EQ(other->Value, "") << "only its own label changes";
            }
    }
}

TEST(AdController, WorksWithoutItsStatusLabels) {
    // The label objects are still created in the world but never handed to the controller, so they
    // must stay empty to the end while the controller works with null labels.
    Bootstrap b(false);
    b.Ready();
    b.controller->ChangeAppReturnState();
    EXPECT_TRUE(b.controller->manager->ReturnToAppEnabled());
    int paid = 0;
    b.controller->ShowRewarded([&] { ++paid; });
    b.Run(1.2);
    EXPECT_EQ(paid, 1);
    engine::AdError error{1, "gone"};
    b.controller->manager->RewardedFailedToLoad.Raise(error);
    b.controller->manager->InterstitialFailedToLoad.Raise(error);
    b.controller->manager->RewardedClosed.Raise();
    for (engine::Text* label : {b.version, b.interstitial, b.rewarded, b.appReturn})
        EXPECT_EQ(label->Value, "");
}

TEST(AdController, AppReturnSwitchFlipsLabelAndSdkTogether) {
    Bootstrap b;
    b.controller->ChangeAppReturnState();
    EXPECT_FALSE(b.controller->isAppReturnEnable) << "before Construct there is no SDK to tell";
    EXPECT_EQ(b.appReturn->Value, "");
    b.controller->Construct();
    const std::pair<const char*, bool> expected[] = {
        {"ENABLED", true}, {"DISABLED", false}, {"ENABLED", true}};
    // The label, the controller's flag and the manager's setting are compared after every flip, so
    // none of them can run ahead of the others. The third flip shows that it can be switched on
    // again.
    for (auto [text, on] : expected) {
        b.controller->ChangeAppReturnState();
        EXPECT_EQ(b.appReturn->Value, text);
        EXPECT_EQ(b.controller->isAppReturnEnable, on);
        EXPECT_EQ(b.controller->manager->ReturnToAppEnabled(), on);
    }
}

TEST(AdController, NothingIsShownBeforeConstruct) {
    Bootstrap b;
    b.Run(1);
    EXPECT_FALSE(b.controller->IsConstructed());
    int paid = 0;
    b.controller->ShowRewarded([&] { ++paid; });
    // Past the longest interval, so the timer cannot be what holds the request back. A request
    // that went through would restart the timer at 0.
    b.controller->interstitialTimer = 200;
    b.controller->ShowInterstitial();
    EXPECT_FLOAT_EQ(b.controller->interstitialTimer, 200) << "no request was made";
    b.controller->ShowBanner();
    b.controller->HideBanner();
    b.controller->SetBannerSize(2);
    b.controller->SetBannerPosition(0);
    EXPECT_FALSE(b.controller->IsBannerShown());
    // Long enough for a 0.5 s load and a 1 s showing, had the earlier request been remembered.
    b.Run(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(b.version->Value, "");
}

TEST(AdController, ConstructPutsOneStandardBannerAtTheBottomCentre) {
    Bootstrap b;
    b.controller->Construct();
    engine::BannerView* standard = b.controller->bannerView;
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->Size(), engine::BannerSize::Standard);
    EXPECT_EQ(standard->Position(), engine::BannerPosition::BottomCentre);
    EXPECT_TRUE(standard->IsActive());

    b.controller->SetBannerPosition(6);
    // A new size means a new banner view. The old one is hidden but still there, so standard can
    // be read below and keeps the position 6 gave it.
    b.controller->SetBannerSize(5);
    EXPECT_FALSE(standard->IsActive()) << "the old banner is hidden";
    ASSERT_EQ(b.controller->BannerSizeID(), 5);
    EXPECT_TRUE(b.controller->IsBannerShown());
    EXPECT_EQ(standard->Position(), engine::BannerPosition::MiddleCentre);

    // Numbers outside the range are ignored, not clamped: the size stays 5. The position reads 3
    // and not the 6 set earlier, which went to the old banner.
    for (int bad : {0, 8, -1})
        b.controller->SetBannerSize(bad);
    for (int bad : {10, -1})
        b.controller->SetBannerPosition(bad);
    EXPECT_EQ(b.controller->BannerSizeID(), 5);
    EXPECT_EQ(b.controller->BannerPositionID(), 3);

    b.controller->HideBanner();
    EXPECT_FALSE(b.controller->IsBannerShown());
    b.controller->ShowBanner();
    EXPECT_TRUE(b.controller->IsBannerShown());

    // A second Construct keeps the first manager, so the banner it holds stays valid.
    engine::AdManager* first = b.controller->manager.get();
    b.controller->Construct();
    EXPECT_EQ(b.controller->manager.get(), first);
    // Still 5, so a second Construct does not put the standard banner back either.
    EXPECT_EQ(b.controller->BannerSizeID(), 5);
}

TEST(AdController, DestroyedWhileAnAdvertisementIsUpLeavesNothingBehind) {
    Bootstrap b;
    b.Ready();
    int paid = 0;
    b.controller->ShowRewarded([&] { ++paid; });
    // The controller goes with its object, so b.controller must not be used after this. The frames
    // that follow run past the advertisement's end, when a completion would reach a controller
    // that no longer exists if it were still connected.
    b.world.Destroy(b.object);
    b.Run(2);
    EXPECT_EQ(paid, 0);
}

}  // namespace
