#pragma once
// The window's AdPresenter: keeps what the stand-in last said is on screen, for AdPainter to
// draw, and takes the taps that land on it. While an advertisement is up it takes every tap
// (the game underneath must not see them); a banner takes the taps on its strip. A press and a
// release both on the close button, while it shows, close the advertisement.

#include <optional>
#include <vector>

#include "Engine/Ads/AdPresenter.h"
#include "Engine/Core/Math.h"

namespace engine {

class AdOverlay final : public AdPresenter {
public:
    void Present(const AdScreen* ad, const std::vector<BannerScreen>& banners) override;

    // Null when no advertisement is up.
    const AdScreen* Ad() const { return _ad ? &*_ad : nullptr; }
    const std::vector<BannerScreen>& Banners() const { return _banners; }

    // True when a tap at `canvas` belongs to the overlay rather than the game.
    bool Catches(Vec2 canvas) const;
    // A finger down and up at canvas points the overlay catches. Release returns true when it
    // closed the advertisement.
    void Press(Vec2 canvas);
    bool Release(Vec2 canvas);
    // The finger left through a letterbox bar or the window lost it.
    void Cancel() { _pressedClose = false; }

private:
    bool OnCloseButton(Vec2 canvas) const;

    std::optional<AdScreen> _ad;
    std::vector<BannerScreen> _banners;
    bool _pressedClose = false;
};

}  // namespace engine
