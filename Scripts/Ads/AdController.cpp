#include "Scripts/Ads/AdController.h"

#include <algorithm>

#include "Engine/Ads/AdManagerBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace {

constexpr int kStandardBanner = static_cast<int>(engine::BannerSize::Standard);

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    // The status panel is a convenience: a scene without some of its labels still shows ads.
    if (engine::Text* t = label.Get()) t->Value = text;
}

}  // namespace

void AdController::OnCreate() {
    GetObject().KeepAcrossLoads();
    float authored = interstitialTime;
    interstitialTime = std::clamp(interstitialTime, kMinInterstitialTime, kMaxInterstitialTime);
    if (interstitialTime != authored)
        engine::Log("AdController on " + GetObject().Name() + ": interstitialTime " +
                    std::to_string(authored) + " is outside 60 to 120; using " +
                    std::to_string(interstitialTime));
}

void AdController::Construct() {
    if (manager) return;  // a new manager would leave the banner view of the old one dangling
    Write(versionText, kVersion);
    manager = engine::AdManagerBuilder().Build();
    CreateBanner(kStandardBanner);
    SetBannerPosition(static_cast<int>(engine::BannerPosition::BottomCentre));
    Listen(manager->InterstitialLoaded, &AdController::OnInterstitialAdLoaded);
    Listen(manager->InterstitialFailedToLoad, &AdController::OnInterstitialAdFailedToLoad);
    Listen(manager->RewardedLoaded, &AdController::OnRewardedAdLoaded);
    Listen(manager->RewardedFailedToLoad, &AdController::OnRewardedAdFailedToLoad);
    Listen(manager->RewardedCompleted, &AdController::OnRewardedAdCompleted);
    Listen(manager->RewardedClosed, &AdController::OnRewardedAdClosed);
    interstitialTimer = kFirstInterstitialTimer;
}

void AdController::OnFrame() {
    // Scaled time: a paused game does not bring the next full-screen advertisement nearer.
    if (interstitialTimer < interstitialTime) interstitialTimer += engine::Time::Delta();
}

void AdController::ShowRewarded(std::function<void()> OnRewarded) {
    if (!manager) return;
    // The newest request is the one the player is waiting for: its action replaces whatever was
    // pending, even when the SDK cannot show it.
    DropReward();
    if (OnRewarded) _reward = this->OnRewarded.Connect(std::move(OnRewarded));
    userRewardEarned = false;
    manager->Show(engine::AdKind::Rewarded);
}

void AdController::ShowInterstitial() {
    if (!manager) return;
    if (interstitialTimer < interstitialTime) return;
    manager->Show(engine::AdKind::Interstitial);
    // Counted from the request, whether or not the SDK had one to show.
    interstitialTimer = 0;
}

void AdController::ShowBanner() {
    if (bannerView) bannerView->SetActive(true);
}

void AdController::HideBanner() {
    if (bannerView) bannerView->SetActive(false);
}

void AdController::CreateBanner(int size) {
    if (!manager) return;
    HideBanner();
    bannerView = &manager->GetBannerView(static_cast<engine::BannerSize>(size));
    bannerView->SetActive(true);
}

void AdController::SetBannerSize(int sizeID) {
    if (sizeID < static_cast<int>(engine::BannerSize::Standard) ||
        sizeID > static_cast<int>(engine::BannerSize::Thin))
        return;
    CreateBanner(sizeID);
}

void AdController::SetBannerPosition(int positionEnum) {
    if (!bannerView || positionEnum < static_cast<int>(engine::BannerPosition::TopCentre) ||
        positionEnum > static_cast<int>(engine::BannerPosition::Undefined))
        return;
    bannerView->SetPosition(static_cast<engine::BannerPosition>(positionEnum));
}

void AdController::ChangeAppReturnState() {
    // Without a manager the label would claim a state the SDK never got.
    if (!manager) return;
    isAppReturnEnable = !isAppReturnEnable;
    Write(appReturnButtonText, isAppReturnEnable ? "ENABLED" : "DISABLED");
    manager->SetReturnToAppEnabled(isAppReturnEnable);
}

void AdController::ShowRewardedFromPanel() {
    ShowRewarded([this] { ++_panelRewards; });
}

void AdController::DropReward() {
    _reward = engine::Connection();
    OnRewarded.Clear();
}

void AdController::OnInterstitialAdLoaded() {
    Write(interstitialStatus, "Ready");
}

void AdController::OnInterstitialAdFailedToLoad(const engine::AdError& error) {
    Write(interstitialStatus, error.Message());
}

void AdController::OnRewardedAdLoaded() {
    Write(rewardedStatus, "Ready");
}

void AdController::OnRewardedAdFailedToLoad(const engine::AdError& error) {
    Write(rewardedStatus, error.Message());
}

void AdController::OnRewardedAdCompleted() {
    // Taken out before it runs: a second completion, or a reward action that asks for the next
    // advertisement, never pays this one again.
    engine::Action paying = std::move(OnRewarded);
    OnRewarded = engine::Action();
    engine::Connection reward = std::move(_reward);
    paying.Raise();
    userRewardEarned = true;
    Write(rewardedStatus, "User reward earned");
}

void AdController::OnRewardedAdClosed() {
    if (userRewardEarned) return;
    Write(rewardedStatus, "User are not rewarded");
    DropReward();
}
