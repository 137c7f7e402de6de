#pragma once
// One banner of a given size. The manager owns it; the game keeps a pointer while the manager lives.

#include "Engine/Ads/AdPresenter.h"
#include "Engine/Ads/AdTypes.h"

namespace engine {

class BannerView {
public:
    explicit BannerView(BannerSize size) : _size(size) {}

    BannerSize Size() const { return _size; }
    BannerPosition Position() const { return _position; }
    void SetPosition(BannerPosition position) { _position = position; }
    bool IsActive() const { return _active; }
    // Shown (true) or hidden (false).
    void SetActive(bool active) { _active = active; }

    BannerScreen Screen() const;

private:
    BannerSize _size;
    BannerPosition _position = BannerPosition::BottomCentre;
    bool _active = false;
};

}  // namespace engine
