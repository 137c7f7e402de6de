#include "App/AdPreview.h"

#include "Engine/Ads/AdManagerBuilder.h"

namespace app {

AdPreview::AdPreview(std::string_view kind) : _ads(engine::AdManagerBuilder().Build()) {
    // Once only: after it ends the next one loads, and the player has seen what they asked for.
    auto showOnce = [this](engine::AdKind k) {
        return [this, k] {
            if (!_shown) _shown = _ads->Show(k);
        };
    };
    if (kind == "interstitial") {
        _connections.push_back(_ads->InterstitialLoaded.Connect(showOnce(engine::AdKind::Interstitial)));
    } else if (kind == "rewarded") {
        _connections.push_back(_ads->RewardedLoaded.Connect(showOnce(engine::AdKind::Rewarded)));
    } else if (kind == "return-to-app") {
        _ads->SetReturnToAppEnabled(true);
        _ads->AppReturned();
    } else if (kind == "banner") {
        _ads->GetBannerView(engine::BannerSize::Standard).SetActive(true);
    }
}

}  // namespace app
