/*
 * Reads and writes the window's place as text and picks the rectangle the window opens with. A
 * placement that ParsePlacement accepts goes to ChoosePlacement with the displays' usable areas,
 * and FormatPlacement writes the same five integers back. ChoosePlacement keeps a stored place
 * that can still be grabbed on some display, and otherwise falls back to FitPortrait. No state is
 * kept between calls.
 */
#include "App/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {
namespace {

constexpr double kShareOfScreen = 0.85;
// How much of the title bar must be on a display for the stored place to count.
constexpr int kGrip = 48;

// Moves `p` past the number only on success, so successive calls walk along the text. A number too
// large for int fails like a missing one.
bool ParseInt(const char*& p, const char* end, int& out) {
    while (p < end && *p == ' ')
        ++p;
    auto [next, ec] = std::from_chars(p, end, out);
    if (ec != std::errc() || next == p) return false;
    p = next;
    return true;
}

// Sideways 48 pixels must overlap, vertically one is enough: on a display at 0, a 450 wide window
// passes at x = -400 (50 visible) and fails at -410 (40).
bool TopStripOn(const ScreenRect& w, const ScreenRect& d) {
    int left = std::max(w.x, d.x), right = std::min(w.x + w.w, d.x + d.w);
    int top = std::max(w.y, d.y), bottom = std::min(w.y + kGrip, d.y + d.h);
    return right - left >= kGrip && bottom > top;
}

}  // namespace

ScreenRect FitPortrait(const ScreenRect& usable) {
    // On 1920 x 1080 this gives h = 918 and w = 516, placed at 702, 81.
    int h = static_cast<int>(std::floor(usable.h * kShareOfScreen));
    int w = h * 9 / 16;
    if (w > usable.w * kShareOfScreen) {
        w = static_cast<int>(std::floor(usable.w * kShareOfScreen));
        h = w * 16 / 9;
    }
    // The minimum can exceed a small display; the centring offset then turns negative, and the
    // outer max pins the window to the usable corner.
    w = std::max(w, kMinWindowWidth);
    h = std::max(h, kMinWindowHeight);
    return {std::max(usable.x, usable.x + (usable.w - w) / 2),
            std::max(usable.y, usable.y + (usable.h - h) / 2), w, h};
}

std::optional<WindowPlacement> ParsePlacement(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    WindowPlacement out;
    int full = 0;
    // The final p != end refuses trailing text, even a space.
    if (!ParseInt(p, end, out.rect.x) || !ParseInt(p, end, out.rect.y) || !ParseInt(p, end, out.rect.w) ||
        !ParseInt(p, end, out.rect.h) || !ParseInt(p, end, full) || p != end)
        return std::nullopt;
    if (full != 0 && full != 1) return std::nullopt;
    if (out.rect.w <= 0 || out.rect.h <= 0) return std::nullopt;
    out.fullscreen = full == 1;
    return out;
}

std::string FormatPlacement(const WindowPlacement& p) {
    return std::to_string(p.rect.x) + " " + std::to_string(p.rect.y) + " " + std::to_string(p.rect.w) + " " +
           std::to_string(p.rect.h) + " " + (p.fullscreen ? "1" : "0");
}

WindowPlacement ChoosePlacement(const std::optional<WindowPlacement>& stored,
                                const std::vector<ScreenRect>& usableDisplays) {
    ScreenRect first = usableDisplays.empty() ? ScreenRect{0, 0, 1280, 720} : usableDisplays.front();
    if (stored && stored->rect.w >= kMinWindowWidth && stored->rect.h >= kMinWindowHeight) {
        for (const ScreenRect& d : usableDisplays) {
            if (!TopStripOn(stored->rect, d)) continue;
            WindowPlacement p = *stored;
            // Only size and top edge are corrected; x stays, so a window may still hang over a
            // side.
            p.rect.w = std::max(kMinWindowWidth, std::min(p.rect.w, d.w));
            p.rect.h = std::max(kMinWindowHeight, std::min(p.rect.h, d.h));
            p.rect.y = std::max(p.rect.y, d.y);
            return p;
        }
    }
    // Fullscreen survives even when the stored rectangle is rejected.
    return {FitPortrait(first), stored && stored->fullscreen};
}

}  // namespace app
