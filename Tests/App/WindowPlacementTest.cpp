/*
 * Checks how the game's window gets its place. FitPortrait sizes a first window for a display's
 * usable area, FormatPlacement and ParsePlacement take a placement to text and back, and
 * ChoosePlacement keeps a stored one or falls back to a fresh fit. Displays are passed in as plain
 * rectangles, so the tests need no screen.
 */
#include "App/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using app::ScreenRect;
using app::WindowPlacement;

TEST(WindowPlacement, FirstWindowIsTheLargestPortraitWithinMostOfTheScreen) {
    struct Case {
        ScreenRect usable, window;
    };
    // On 1920 x 1080 the height is 85 % of 1080, 918, and the width 918 * 9 / 16, cut to 516;
    // centring gives x = 702 and y = 81. On 400 x 1200 the width is the limit: 340, with a height
    // of 604.
    const Case cases[] = {
        // A laptop: 85 % of 768 is 652 high, and the title bar stays on the screen.
        {{0, 0, 1366, 768}, {500, 58, 366, 652}},
        {{0, 0, 1920, 1080}, {702, 81, 516, 918}},
        // A panel at the top leaves less room, and the window sits inside what is left.
        {{0, 32, 1920, 1048}, {710, 111, 500, 890}},
        // A second display to the right.
        {{1920, 0, 1080, 1920}, {2001, 144, 918, 1632}},
        // A narrow, tall area: the width decides.
        {{0, 0, 400, 1200}, {30, 298, 340, 604}},
        // A tiny screen still gets the smallest window the game allows, title bar on the screen.
        {{0, 0, 320, 400}, {25, 0, 270, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.w) + "x" + std::to_string(c.usable.h));
        ScreenRect w = app::FitPortrait(c.usable);
        EXPECT_EQ(w, c.window);
        // Whole pixels rarely hit the ratio exactly: 366 / 652 is 0.5613, not 0.5625.
        EXPECT_NEAR(static_cast<double>(w.w) / w.h, 9.0 / 16, 0.01);
    }
}

TEST(WindowPlacement, StoredTextReadsBackAndAnythingElseIsRefused) {
    // A negative x is valid, so the sign has to survive the text.
    const WindowPlacement p{{-20, 45, 400, 711}, true};
    EXPECT_EQ(app::ParsePlacement(app::FormatPlacement(p)), p);
    EXPECT_EQ(app::FormatPlacement({{10, 20, 300, 500}, false}), "10 20 300 500 0");
    // The numbers are x, y, width, height and a flag that must be 0 or 1. The bad texts include a
    // flag of 5, a zero width, a negative height, a trailing space and a number too big for 32
    // bits.
    for (const char* bad :
         {"", "1 2 3 4", "1 2 3 4 5", "1 2 3 4 0 9", "a b c d 0", "10 20 0 500 0", "10 20 300 -5 0",
          "10 20 300 500 0 ", "99999999999 0 300 500 0", "1.5 2 300 500 0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(app::ParsePlacement(bad));
    }
}

TEST(WindowPlacement, StoredPlaceIsKeptOnlyWhereItCanStillBeGrabbed) {
    const std::vector<ScreenRect> laptop{{0, 0, 1366, 768}};
    const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {1920, 0, 1366, 768}};
    // A stored place that is refused gives way to a fit on the first display.
    const WindowPlacement fresh{app::FitPortrait(laptop[0]), false};
    struct Case {
        const char* what;
        std::optional<WindowPlacement> stored;
        std::vector<ScreenRect> displays;
        WindowPlacement chosen;
    };
    // At x = 1340 only 26 of the window's 300 pixels are on the 1366-wide screen, too few to keep
    // it. A height of 1067 is cut to the screen's 768 while the width stays 600. The fullscreen
    // flag survives even when the rectangle does not.
    const Case cases[] = {
        {"nothing stored", std::nullopt, laptop, fresh},
        {"a place on the screen",
         WindowPlacement{{100, 50, 300, 534}, false},
         laptop,
         {{100, 50, 300, 534}, false}},
        {"fullscreen is kept",
         WindowPlacement{{100, 50, 300, 534}, true},
         laptop,
         {{100, 50, 300, 534}, true}},
        {"on the second display",
         WindowPlacement{{2000, 10, 300, 534}, false},
         two,
         {{2000, 10, 300, 534}, false}},
        {"that display is gone", WindowPlacement{{2000, 10, 300, 534}, false}, laptop, fresh},
        {"title bar above the screen", WindowPlacement{{100, -400, 300, 534}, false}, laptop, fresh},
        {"only a sliver on the screen", WindowPlacement{{1340, 50, 300, 534}, false}, laptop, fresh},
        {"smaller than allowed", WindowPlacement{{100, 50, 40, 40}, false}, laptop, fresh},
        {"taller than the screen shrinks",
         WindowPlacement{{100, 0, 600, 1067}, false},
         laptop,
         {{100, 0, 600, 768}, false}},
        {"fullscreen on a gone display stays fullscreen",
         WindowPlacement{{2000, 10, 300, 534}, true},
         laptop,
         {fresh.rect, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::ChoosePlacement(c.stored, c.displays), c.chosen);
    }
}

}  // namespace
