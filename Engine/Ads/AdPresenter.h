#pragma once
// Drawing of the test advertisement and banners, implemented by the window. Headless runs have
// no presenter. The window calls AdStandIn::CloseShown() when the player taps the close button.

#include <string>
#include <vector>

#include "Engine/Ads/AdTypes.h"

namespace engine {

struct AdScreen {
    AdKind kind = AdKind::Interstitial;
    std::string label;         // "TEST ADVERTISEMENT", to be drawn large
    double countdownLeft = 0;  // seconds until the close button shows; 0 once it shows
    bool closeButton = false;
    bool rewardEarned = false;  // rewarded: the countdown ran out, the reward is paid
};

struct BannerScreen {
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::BottomCentre;
    int width = 320;  // nominal size in device-independent units; 0 width: the full width
    int height = 50;
    std::string label;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Called once a frame with what should be on screen now; `ad` is null when none is up.
    virtual void Present(const AdScreen* ad, const std::vector<BannerScreen>& banners) = 0;
};

}  // namespace engine
