#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/TapRouter.h"
#include "Engine/AdView/AdView.h"
#include "Engine/Ads/Ads.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"

namespace {

using engine::AdKind;
using engine::AdStandIn;
using engine::Vec2;

// Each edge is probed from both sides: 900 is in and 899 out, 1050 in and 1051 out, and likewise
// 1740 and 1890 upwards. The last two points are the canvas centre and its top right corner, which
// lies 30 units beyond the square both ways.
TEST(AdLayout, CloseButtonHitRectangle) {
    struct Point {
        Vec2 canvas;
        bool inside;
    };
    // The drawn square: 900..1050 across, 1740..1890 up; its edges count.
    const Point points[] = {
        {{975, 1815}, true},  {{900, 1740}, true},   {{1050, 1890}, true}, {{901, 1889}, true},
        {{899, 1815}, false}, {{1051, 1815}, false}, {{975, 1739}, false}, {{975, 1891}, false},
        {{540, 960}, false},  {{1080, 1920}, false},
    };
    for (const Point& p : points)
        EXPECT_EQ(engine::AdLayout::CloseButton().Contains(p.canvas), p.inside)
            << p.canvas.x << ", " << p.canvas.y;
}

// What happens to a tap while the stand-in is up, as the window routes it: a 540 x 960 window
// (half the canvas), a game button over the whole canvas that counts its clicks.
struct Step {
    // The kind decides which other fields count: Frames reads seconds, Show reads ad, Down, Up and
    // Tap read canvas, and ShowBanner reads none.
    enum Kind { Frames, Show, ShowBanner, Down, Up, Tap } kind;
    Vec2 canvas{};
    double seconds = 0;
    AdKind ad = AdKind::Interstitial;
};

struct TapCase {
    const char* what;
    std::vector<Step> steps;
    int gameClicks;
    bool adUpAfter;
    // Empty unless a case lists events, and compared in every case, so a case without a list also
    // checks that no reward event came.
    std::vector<std::string> rewardEvents = {};
};

Step Frames(double s) {
    return {Step::Frames, {}, s};
}
Step Show(AdKind k) {
    return {Step::Show, {}, 0, k};
}
Step Down(Vec2 c) {
    return {Step::Down, c};
}
Step Up(Vec2 c) {
    return {Step::Up, c};
}
Step Tap(Vec2 c) {
    return {Step::Tap, c};
}

// Closing takes a press and a release that are both on the button, with the button already showing
// at the press. Hence a press at 0.5 s released at 1.2 s, past the 1 s countdown, is expected to
// leave the advertisement up.
TEST(AdTaps, CloseButtonClosesAndNothingElseReachesTheGame) {
    // closeEdge lies 2 units inside the square's lower left corner at 900, 1740, and besideClose
    // lies 20 units left of its edge.
    const Vec2 close{975, 1815}, middle{540, 960}, closeEdge{902, 1742}, besideClose{880, 1815};
    // Canvas heights count upwards, so 60 is near the bottom, where the strip is, and 300 is above
    // it.
    const Vec2 onBanner{540, 60}, aboveBanner{540, 300};
    // Settings below: loads take 0.1 s, the close button shows after 1 s.
    const TapCase cases[] = {
        {"no advertisement: the game gets the tap", {Tap(middle)}, 1, false},
        {"during the countdown the close button's place is not a button",
         {Show(AdKind::Interstitial), Frames(0.5), Tap(close)},
         0,
         true},
        {"a tap on the close button closes", {Show(AdKind::Interstitial), Frames(1.2), Tap(close)}, 0, false},
        {"a tap on the close button's corner closes",
         {Show(AdKind::Interstitial), Frames(1.2), Tap(closeEdge)},
         0,
         false},
        {"a tap beside the close button does nothing",
         {Show(AdKind::Interstitial), Frames(1.2), Tap(besideClose)},
         0,
         true},
        {"a tap on the advertisement does nothing",
         {Show(AdKind::Interstitial), Frames(1.2), Tap(middle)},
         0,
         true},
        {"pressing the close button and releasing beside it does not close",
         {Show(AdKind::Interstitial), Frames(1.2), Down(close), Up(middle)},
         0,
         true},
        {"pressing beside and releasing on the close button does not close",
         {Show(AdKind::Interstitial), Frames(1.2), Down(middle), Up(close)},
         0,
         true},
        {"a press during the countdown released after it does not close",
         {Show(AdKind::Interstitial), Frames(0.5), Down(close), Frames(0.7), Up(close)},
         0,
         true},
        {"a game press when the advertisement goes up clicks nothing",
         {Down(middle), Show(AdKind::Interstitial), Frames(0.1), Up(middle)},
         0,
         true},
        {"a second tap before the next frame reaches nothing",
         {Show(AdKind::Interstitial), Frames(1.2), Tap(close), Tap(middle)},
         0,
         false},
        {"after the advertisement the game gets taps again",
         {Show(AdKind::Interstitial), Frames(1.2), Tap(close), Frames(0.1), Tap(middle)},
         1,
         false},
        {"a rewarded one closed after its countdown pays the reward",
         {Show(AdKind::Rewarded), Frames(1.2), Tap(close), Frames(0.1)},
         0,
         false,
         {"RewardedCompleted", "RewardedClosed"}},
        {"the return-to-app one closes the same way",
         {Show(AdKind::ReturnToApp), Frames(1.2), Tap(close)},
         0,
         false},
        {"a banner takes the taps on its strip", {{Step::ShowBanner}, Frames(0.1), Tap(onBanner)}, 0, false},
        {"the game gets the taps beside a banner",
         {{Step::ShowBanner}, Frames(0.1), Tap(aboveBanner)},
         1,
         false},
    };
    engine::RegisterUiComponents();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;  // the stand-in's lines about each advertisement
        AdStandIn::Reset();
        engine::AdSettings settings;
        settings.loadDelay = 0.1;
        settings.countdown = 1;
        auto ads = engine::AdManagerBuilder().WithSettings(settings).Build();
        ads->SetReturnToAppEnabled(true);
        std::vector<std::string> rewardEvents;
        // Both handlers append to one list, so the comparison at the end checks the order of the
        // events as well: completed before closed.
        auto completed = ads->RewardedCompleted.Connect([&] { rewardEvents.push_back("RewardedCompleted"); });
        auto closed = ads->RewardedClosed.Connect([&] { rewardEvents.push_back("RewardedClosed"); });

        engine::World world;
        engine::Input input(world);
        engine::Object* o = engine::CreateObject("Game");
        // The button covers the whole canvas, so a tap that gets past the advertisement counts as
        // a click wherever it lands.
        o->AddComponent<engine::Rect>()->Size = {1080, 1920};
        o->AddComponent<engine::Image>();
        int clicks = 0;
        auto clicked = o->AddComponent<engine::Button>()->Clicked.Connect([&] { ++clicks; });

        engine::AdOverlay overlay;
        AdStandIn::SetPresenter(&overlay);
        app::TapRouter taps(input);
        taps.SetAdOverlay(&overlay);
        // Cases are written in canvas units and converted on the way in: the canvas centre 540,
        // 960 lands on the window's centre 270, 480.
        const auto box = engine::Letterbox::Fit(540, 960);
        auto frames = [](double seconds) {
            // The small margin absorbs rounding in the repeated sum: 1.2 s must be 24 steps of
            // 0.05 s, and a sum just short of 1.2 would otherwise add a 25th.
            for (double t = 0; t < seconds - 1e-9; t += 0.05)
                AdStandIn::Step(0.05);
        };
        frames(0.2);  // both kinds loaded
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Frames:
                    frames(s.seconds);
                    break;
                case Step::Show:
                    // This kind is brought up by the app coming back, not by a Show call; for the
                    // others Show must succeed, or the rest of the script would test nothing.
                    if (s.ad == AdKind::ReturnToApp)
                        AdStandIn::AppReturned();
                    else
                        ASSERT_TRUE(ads->Show(s.ad));
                    AdStandIn::Step(0);
                    break;
                case Step::ShowBanner:
                    ads->GetBannerView(engine::BannerSize::Standard).SetActive(true);
                    break;
                case Step::Down:
                    taps.MouseDown(box.ToOutput(s.canvas), false, box);
                    break;
                case Step::Up:
                    taps.MouseUp(box.ToOutput(s.canvas), false, box);
                    break;
                // No time passes between press and release, nor between two Taps in a row. That is
                // how one case taps again before the next frame and expects 0 clicks, while
                // another puts Frames(0.1) between the taps and expects 1.
                case Step::Tap:
                    taps.MouseDown(box.ToOutput(s.canvas), false, box);
                    taps.MouseUp(box.ToOutput(s.canvas), false, box);
                    break;
            }
        }
        EXPECT_EQ(clicks, c.gameClicks);
        // Shown does not report a banner, so the banner cases expect false here although their
        // banner is still active.
        EXPECT_EQ(ads->Shown().has_value(), c.adUpAfter);
        EXPECT_EQ(rewardEvents, c.rewardEvents);
        AdStandIn::Reset();
    }
}

}  // namespace
