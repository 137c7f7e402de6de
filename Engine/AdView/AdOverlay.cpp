#include "Engine/AdView/AdOverlay.h"

#include "Engine/AdView/AdLayout.h"
#include "Engine/Ads/AdStandIn.h"

namespace engine {

void AdOverlay::Present(const AdScreen* ad, const std::vector<BannerScreen>& banners) {
    if (ad)
        _ad = *ad;
    else
        _ad.reset();
    _banners = banners;
}

bool AdOverlay::OnCloseButton(Vec2 canvas) const {
    return _ad && _ad->closeButton && AdLayout::CloseButton().Contains(canvas);
}

bool AdOverlay::Catches(Vec2 canvas) const {
    if (_ad) return true;
    for (const BannerScreen& b : _banners)
        if (AdLayout::Banner(b).Contains(canvas)) return true;
    return false;
}

void AdOverlay::Press(Vec2 canvas) {
    _pressedClose = OnCloseButton(canvas);
}

bool AdOverlay::Release(Vec2 canvas) {
    bool close = _pressedClose && OnCloseButton(canvas);
    _pressedClose = false;
    if (!close) return false;
    AdStandIn::CloseShown();
    // The stand-in ends it at once; the next frame's Present agrees. Until then no second tap
    // may close the next advertisement, nor reach the game.
    _ad->closeButton = false;
    return true;
}

}  // namespace engine
