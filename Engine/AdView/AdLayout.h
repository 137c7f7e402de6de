#pragma once
// Where the parts of the advertisement stand-in and its banners sit, in canvas units (1080 x
// 1920, y up, origin at the bottom left), shared by the drawing and the hit tests.

#include <string>

#include "Engine/Ads/AdPresenter.h"
#include "Engine/Core/Math.h"

namespace engine {

struct AdArea {
    float left = 0, bottom = 0, width = 0, height = 0;

    Vec2 Center() const { return {left + width / 2, bottom + height / 2}; }
    // Edges count as inside: a finger on the border of the close button still closes.
    bool Contains(Vec2 p) const {
        return p.x >= left && p.x <= left + width && p.y >= bottom && p.y <= bottom + height;
    }
    friend bool operator==(const AdArea&, const AdArea&) = default;
};

struct AdLayout {
    static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
    // Banner sizes are in device-independent units; the canvas is 360 of them across, the
    // width of a common phone, so one is three canvas units.
    static constexpr float kUnitsPerDp = 3;

    static AdArea Canvas() { return {0, 0, kCanvasWidth, kCanvasHeight}; }
    // The close button, top right; its hit rectangle is the square that is drawn.
    static AdArea CloseButton() { return {900, 1740, 150, 150}; }
    // The strip naming the kind of advertisement.
    static AdArea KindBadge() { return {240, 1500, 600, 110}; }
    // The advertisement space itself, with its caption large.
    static AdArea Label() { return {40, 1000, 1000, 420}; }
    // The countdown, then the line that says the reward was earned (or how to close).
    static AdArea Status() { return {90, 700, 900, 140}; }

    // A banner at its nominal size (the full width for width 0, never wider than the canvas)
    // at its position; an undefined position is the default, the bottom centre.
    static AdArea Banner(const BannerScreen& banner);

    // What the strip says for each kind, in words a player reads ("Welcome back", ...).
    static std::string KindTitle(AdKind kind);
    // What a player sees in the space where an advertisement would be, banner or full screen:
    // the console's label names the stand-in and its size, which is no player's business.
    static constexpr const char* kSpaceCaption = "Advertisement";
    // What the status line says for `ad`.
    static std::string StatusText(const AdScreen& ad);
};

}  // namespace engine
