/*
 * Turns the saved text of a window's place into a rectangle the window can open with. PlaceWindow
 * parses the text, logs when it must be dropped, and hands the result to ChoosePlacement, which
 * keeps a stored place accepted by Usable or falls back to FitPortrait on the first display. The
 * functions hold no state, so the outcome depends only on the text and the display list, whose
 * order matters.
 */
#include "App/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "Engine/Core/Log.h"
#include "Engine/Core/Reflection.h"

namespace app {
namespace {

constexpr double kShareOfScreen = 0.85;
// How much of the title bar must be on a display for the stored place to count.
constexpr int kGrip = 48;

bool ParseInt(const char*& p, const char* end, int& out) {
    while (p < end && *p == ' ')
        ++p;
    // from_chars takes a minus sign but no plus, and reports a number too large for int as an
    // error, so p moves past digits only on success.
    auto [next, ec] = std::from_chars(p, end, out);
    if (ec != std::errc() || next == p) return false;
    p = next;
    return true;
}

// In 64 bits: an edge of a stored place may lie anywhere an int reaches.
bool TopStripOn(const ScreenRect& w, const ScreenRect& d) {
    const int64_t left = std::max<int64_t>(w.x, d.x),
                  right = std::min(int64_t{w.x} + w.w, int64_t{d.x} + d.w);
    const int64_t top = std::max<int64_t>(w.y, d.y),
                  bottom = std::min(int64_t{w.y} + kGrip, int64_t{d.y} + d.h);
    // Sideways 48 pixels must show, but one row is enough vertically: at x 1900 on a 1920-wide
    // display only 20 columns remain, so the place is refused.
    return right - left >= kGrip && bottom > top;
}

// The stored place as the window can take it, or nothing when it is too small or lies on no
// display.
std::optional<WindowPlacement> Usable(const WindowPlacement& stored,
                                      const std::vector<ScreenRect>& displays) {
    if (stored.rect.w < kMinWindowWidth || stored.rect.h < kMinWindowHeight) return std::nullopt;
    for (const ScreenRect& d : displays) {
        if (!TopStripOn(stored.rect, d)) continue;
        WindowPlacement p = stored;
        // The minimum wins over a smaller display, so the result can still be larger than d.
        p.rect.w = std::max(kMinWindowWidth, std::min(p.rect.w, d.w));
        p.rect.h = std::max(kMinWindowHeight, std::min(p.rect.h, d.h));
        // Only the top is pulled back into view; x stays, so a window may still hang off a side.
        p.rect.y = std::max(p.rect.y, d.y);
        return p;
    }
    return std::nullopt;
}

ScreenRect FirstDisplay(const std::vector<ScreenRect>& displays) {
    // With no display listed no stored place is usable, and this size yields a 344x612 window.
    return displays.empty() ? ScreenRect{0, 0, 1280, 720} : displays.front();
}

}  // namespace

ScreenRect FitPortrait(const ScreenRect& usable) {
    int h = static_cast<int>(std::floor(usable.h * kShareOfScreen));
    int w = h * 9 / 16;
    // Height leads unless the display is too narrow: 1920x1080 gives 516x918, while 400x1000 would
    // give 478 wide, so width becomes 340 and height 604.
    if (w > usable.w * kShareOfScreen) {
        w = static_cast<int>(std::floor(usable.w * kShareOfScreen));
        h = w * 16 / 9;
    }
    w = std::max(w, kMinWindowWidth);
    h = std::max(h, kMinWindowHeight);
    // When the minimum size exceeds the display the centring offset is negative; max then pins the
    // corner to the usable origin.
    return {std::max(usable.x, usable.x + (usable.w - w) / 2),
            std::max(usable.y, usable.y + (usable.h - h) / 2), w, h};
}

std::optional<WindowPlacement> ParsePlacement(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    WindowPlacement out;
    int full = 0;
    // Requiring p == end refuses trailing text, even a space.
    if (!ParseInt(p, end, out.rect.x) || !ParseInt(p, end, out.rect.y) || !ParseInt(p, end, out.rect.w) ||
        !ParseInt(p, end, out.rect.h) || !ParseInt(p, end, full) || p != end)
        return std::nullopt;
    if (full != 0 && full != 1) return std::nullopt;
    if (out.rect.w <= 0 || out.rect.h <= 0) return std::nullopt;
    // A far edge past the largest int is no place on any screen, and no arithmetic survives it.
    int edge = 0;
    if (__builtin_add_overflow(out.rect.x, out.rect.w, &edge) ||
        __builtin_add_overflow(out.rect.y, out.rect.h, &edge))
        return std::nullopt;
    out.fullscreen = full == 1;
    return out;
}

std::string FormatPlacement(const WindowPlacement& p) {
    return std::to_string(p.rect.x) + " " + std::to_string(p.rect.y) + " " + std::to_string(p.rect.w) + " " +
           std::to_string(p.rect.h) + " " + (p.fullscreen ? "1" : "0");
}

WindowPlacement ChoosePlacement(const std::optional<WindowPlacement>& stored,
                                const std::vector<ScreenRect>& usableDisplays) {
    if (stored)
        if (auto kept = Usable(*stored, usableDisplays)) return *kept;
    // Fullscreen outlives a rejected rectangle, but not a text that failed to parse.
    return {FitPortrait(FirstDisplay(usableDisplays)), stored && stored->fullscreen};
}

WindowPlacement PlaceWindow(const std::optional<std::string>& storedText,
                            const std::vector<ScreenRect>& usableDisplays) {
    if (!storedText) return ChoosePlacement(std::nullopt, usableDisplays);
    const std::optional<WindowPlacement> stored = ParsePlacement(*storedText);
    if (!stored) {
        engine::Log("window: the stored place \"" + engine::TextForError(*storedText) +
                    "\" is not one; the window opens anew");
        return ChoosePlacement(std::nullopt, usableDisplays);
    }
    // This check only decides the log line; ChoosePlacement repeats it to choose.
    if (!Usable(*stored, usableDisplays))
        engine::Log("window: the stored place \"" + engine::TextForError(*storedText) +
                    "\" is too small or on no display; the window opens anew");
    return ChoosePlacement(stored, usableDisplays);
}

}  // namespace app
