/*
 * Turns a banner's size and position into the description a presenter draws, with nominal
 * dimensions and a matching label.
 */
#include "Engine/Ads/BannerView.h"

namespace engine {

BannerScreen BannerView::Screen() const {
    BannerScreen s;
    s.size = _size;
    s.position = _position;
    switch (_size) {
        case BannerSize::Leaderboard:
            s.width = 728, s.height = 90;
            break;
        case BannerSize::MediumRectangle:
            s.width = 300, s.height = 250;
            break;
        case BannerSize::AdaptiveFullWidth:
            s.width = 0, s.height = 50;
            break;
        case BannerSize::Thin:
            s.width = 320, s.height = 32;
            break;
        // Standard, Adaptive and Smart share this size.
        default:
            s.width = 320, s.height = 50;
            break;
    }
    // Width 0 is written as a word: AdaptiveFullWidth gives "TEST BANNER fullx50", Thin gives
    // "TEST BANNER 320x32".
    s.label = "TEST BANNER " + (s.width ? std::to_string(s.width) : std::string("full")) + "x" +
              std::to_string(s.height);
    return s;
}

}  // namespace engine
