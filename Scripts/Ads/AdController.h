#pragma once
// The game's only contact with the ad SDK: one banner at the bottom centre, full-screen
// advertisements no more often than an interval of game time, rewarded advertisements that pay
// the caller's reward action only when watched to the end, and the SDK's load states in the
// labels of a small status panel. It lives in the bootstrap scene and survives scene loads;
// everyone reaches it through Initer. Nothing works before Construct: no manager, nothing shown.
//
// A reward action is kept for the one advertisement that actually went up, and dropped once that
// advertisement has paid or ended unpaid, so no later advertisement can pay it again.

#include <functional>
#include <memory>
#include <string>

#include "Engine/Ads/AdManager.h"
#include "Engine/Ads/BannerView.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Notification.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Text.h"

class AdController : public engine::Component {
public:
    // The ad SDK release the game is built against, shown on the status panel so that whoever
    // checks the advertisements on a device can tell which SDK build answered.
    static constexpr const char* kVersion = "3.9.7";
    // The range a scene may author for `interstitialTime`; a value outside it is clamped on
    // creation, with a log line naming the object.
    static constexpr float kMinInterstitialTime = 60;
    static constexpr float kMaxInterstitialTime = 120;
    // Where the full-screen timer stands right after Construct: the first one may come sooner.
    static constexpr float kFirstInterstitialTimer = 60;

    engine::Ref<engine::Object> adObject;  // the SDK's own object of the scene; never read here
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> interstitialStatus;
    engine::Ref<engine::Text> rewardedStatus;
    engine::Ref<engine::Text> appReturnButtonText;
    float interstitialTime = 120;
    bool isAppReturnEnable = false;
    bool userRewardEarned = false;
    std::unique_ptr<engine::AdManager> manager;
    engine::BannerView* bannerView = nullptr;  // owned by the manager
    float interstitialTimer = 0;
    // The reward action of the rewarded advertisement that is up.
    engine::Action OnRewarded;

    // Builds the manager, the banner at the bottom centre and the event subscriptions. A second
    // call changes nothing: the first manager and its banner stay.
    void Construct();
    bool IsConstructed() const { return manager != nullptr; }

    // Shows a rewarded advertisement; `OnRewarded` runs once if the SDK reports it watched to the
    // end, and never if it is closed early. It replaces any action still pending: when the SDK
    // refuses because another advertisement is up, that advertisement's completion pays this one.
    void ShowRewarded(std::function<void()> OnRewarded);
    // Shows a full-screen advertisement once the interval has passed since the last request;
    // before that, does nothing.
    void ShowInterstitial();

    void ShowBanner();
    void HideBanner();
    // SDK size 1 to 7; another number changes nothing. The position stays where it was.
    void SetBannerSize(int sizeID);
    // SDK position 0 to 9; another number changes nothing.
    void SetBannerPosition(int positionEnum);
    void ChangeAppReturnState();

    // A test control for the status panel and the console: a rewarded advertisement whose only
    // reward is a count, so whoever checks the SDK sees whether it paid.
    void ShowRewardedFromPanel();
    int PanelRewards() const { return _panelRewards; }

    bool IsBannerShown() const { return bannerView && bannerView->IsActive(); }
    // The SDK numbers of the banner, 0 and -1 when there is none.
    int BannerSizeID() const { return bannerView ? static_cast<int>(bannerView->Size()) : 0; }
    int BannerPositionID() const { return bannerView ? static_cast<int>(bannerView->Position()) : -1; }

    template <class V>
    void Reflect(V& v) {
        v.Field("adObject", adObject);
        v.Field("versionText", versionText);
        v.Field("interstitialStatus", interstitialStatus);
        v.Field("rewardedStatus", rewardedStatus);
        v.Field("appReturnButtonText", appReturnButtonText);
        v.Field("interstitialTime", interstitialTime);
        v.Field("isAppReturnEnable", isAppReturnEnable);
        v.Field("userRewardEarned", userRewardEarned);
        v.Field("interstitialTimer", interstitialTimer);
        v.Method("Construct", &AdController::Construct);
        v.Method("IsConstructed", &AdController::IsConstructed);
        v.Method("ShowInterstitial", &AdController::ShowInterstitial);
        v.Method("ShowBanner", &AdController::ShowBanner);
        v.Method("HideBanner", &AdController::HideBanner);
        v.Method("SetBannerSize", &AdController::SetBannerSize);
        v.Method("SetBannerPosition", &AdController::SetBannerPosition);
        v.Method("ChangeAppReturnState", &AdController::ChangeAppReturnState);
        v.Method("ShowRewardedFromPanel", &AdController::ShowRewardedFromPanel);
        v.Method("PanelRewards", &AdController::PanelRewards);
        v.Method("IsBannerShown", &AdController::IsBannerShown);
        v.Method("BannerSizeID", &AdController::BannerSizeID);
        v.Method("BannerPositionID", &AdController::BannerPositionID);
    }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void CreateBanner(int size);
    void DropReward();

    void OnInterstitialAdLoaded();
    void OnInterstitialAdFailedToLoad(const engine::AdError& error);
    void OnRewardedAdLoaded();
    void OnRewardedAdFailedToLoad(const engine::AdError& error);
    void OnRewardedAdCompleted();
    void OnRewardedAdClosed();

    engine::Connection _reward;  // the caller's action inside OnRewarded
    int _panelRewards = 0;
};
