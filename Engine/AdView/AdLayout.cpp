/*
 * Turns banner settings and the state of an advertisement into canvas rectangles and the words a
 * player reads. Nothing here keeps state: each result depends on the arguments and the constants
 * of AdLayout alone, so drawing and hit tests get the same rectangle for the same banner.
 */
#include "Engine/AdView/AdLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

AdArea AdLayout::Banner(const BannerScreen& banner) {
    // A width of 320 becomes 960 units; 400 would be 1200 and is cut to 1080. Negative widths
    // count as full width.
    float width = banner.width > 0 ? std::min(kCanvasWidth, banner.width * kUnitsPerDp) : kCanvasWidth;
    float height = std::min(kCanvasHeight, std::max(0, banner.height) * kUnitsPerDp);
    // Bottom centre is the starting point; the two switches override one axis each, so unlisted
    // positions keep it.
    float left = (kCanvasWidth - width) / 2, bottom = 0;
    switch (banner.position) {
        case BannerPosition::TopLeft:
        case BannerPosition::BottomLeft:
        case BannerPosition::MiddleLeft:
            left = 0;
            break;
        case BannerPosition::TopRight:
        case BannerPosition::BottomRight:
        case BannerPosition::MiddleRight:
            left = kCanvasWidth - width;
            break;
        default:
            break;
    }
    switch (banner.position) {
        case BannerPosition::TopCentre:
        case BannerPosition::TopLeft:
        case BannerPosition::TopRight:
            bottom = kCanvasHeight - height;
            break;
        case BannerPosition::MiddleCentre:
        case BannerPosition::MiddleLeft:
        case BannerPosition::MiddleRight:
            bottom = (kCanvasHeight - height) / 2;
            break;
        default:
            break;
    }
    return {left, bottom, width, height};
}

std::string AdLayout::KindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Sponsored";
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::ReturnToApp:
            return "Welcome back";
    }
    return "";
}

std::string AdLayout::StatusText(const AdScreen& ad) {
    // Tested before the close button, because a finished rewarded countdown sets both flags.
    if (ad.rewardEarned) return "Reward earned";
    if (ad.closeButton) return "Tap \u00d7 to close";
    // Whole seconds, rounded up: "1" shows until the very end, never "0".
    int seconds = std::max(1, static_cast<int>(std::ceil(ad.countdownLeft - 1e-6)));
    // The 1e-6 taken off above absorbs rounding residue: 4.0000001 left reads 4, not 5.
    std::string s = std::to_string(seconds) + " s";
    return ad.kind == AdKind::Rewarded ? "Reward in " + s : "Close in " + s;
}

}  // namespace engine
