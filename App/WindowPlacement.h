#pragma once
// Where the window opens: the stored place of the last run when it still fits a display, else
// the largest 9:16 portrait size within 85 % of the usable display, centred. Pure arithmetic
// over rectangles, so it is tested without a display; the window reads the displays.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowPlacement {
    ScreenRect rect;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

inline constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;
// The stored-settings key of the window's place.
inline constexpr const char* kWindowSettingsKey = "window";

// The first window on a display whose usable area is `usable`.
ScreenRect FitPortrait(const ScreenRect& usable);
// "X Y W H F" (F is 1 in fullscreen); nothing for any other text.
std::optional<WindowPlacement> ParsePlacement(const std::string& text);
std::string FormatPlacement(const WindowPlacement& placement);
// The stored place when at least its top strip (where the title bar is) lies on one of the
// displays and it is no smaller than the minimum; a window larger than that display shrinks
// to fit it. Otherwise a fresh fit on the first display.
WindowPlacement ChoosePlacement(const std::optional<WindowPlacement>& stored,
                                const std::vector<ScreenRect>& usableDisplays);
// The place for the text stored under kWindowSettingsKey (nothing: none stored). A text that is
// not a place, or a place the window cannot take, gives the fresh fit and one log line.
WindowPlacement PlaceWindow(const std::optional<std::string>& storedText,
                            const std::vector<ScreenRect>& usableDisplays);

}  // namespace app
