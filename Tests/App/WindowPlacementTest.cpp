/*
 * Pins down how the game window gets its first place, using plain rectangles and strings and
 * opening no window. FitPortrait computes a fresh 9:16 window for a screen area, ParsePlacement
 * and FormatPlacement turn a place into text and back, and ChoosePlacement weighs a stored place
 * against the displays present. PlaceWindow starts from the stored text itself and logs a line
 * when that text is refused. Most tests walk a table of cases and name the case through
 * SCOPED_TRACE, so a failure shows which row broke.
 */
#include "App/WindowPlacement.h"

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"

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
    // The first row traces as 768 * 0.85 = 652.8, cut to 652, then 652 * 9 / 16 = 366.75, cut to
    // 366, and centring gives x = (1366 - 366) / 2 = 500 and y = (768 - 652) / 2 = 58. In the last
    // row the 480 high minimum centred on 400 would start at y = -40, which is raised to 0.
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
        // Both sides are cut to whole units, so the ratio is only close to 0.5625: 366 / 652 is
        // about 0.5613.
        EXPECT_NEAR(static_cast<double>(w.w) / w.h, 9.0 / 16, 0.01);
    }
}

TEST(WindowPlacement, StoredTextReadsBackAndAnythingElseIsRefused) {
    // The negative x matters: a window may hang off the left edge of a screen, and its minus sign
    // has to survive the round trip.
    const WindowPlacement p{{-20, 45, 400, 711}, true};
    EXPECT_EQ(app::ParsePlacement(app::FormatPlacement(p)), p);
    EXPECT_EQ(app::FormatPlacement({{10, 20, 300, 500}, false}), "10 20 300 500 0");
    // The refused texts cover too few numbers, a fullscreen flag other than 0 or 1, letters, a
    // size of zero or less, a trailing space, a number too large for an int and a fraction.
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
    // The fallback expected below is the fit on the first display, and every case that falls back
    // has only the laptop's screen.
    const WindowPlacement fresh{app::FitPortrait(laptop[0]), false};
    struct Case {
        const char* what;
        std::optional<WindowPlacement> stored;
        std::vector<ScreenRect> displays;
        WindowPlacement chosen;
    };
    // Position and fullscreen are judged apart: a place on a vanished display is replaced by the
    // fresh fit, while its fullscreen flag is kept. The sliver case leaves 1366 - 1340 = 26 units
    // showing, too few to grab. In the shrinking case only the height is cut, from 1067 to 768,
    // and the width stays 600.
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

// What was stored under `window` decides the first place; a text the window cannot take gives
// the fresh fit and says so in one line, and no stored number is ever added past an int.
TEST(WindowPlacement, AStoredPlaceTheWindowCannotTakeOpensAnewWithOneLine) {
    const std::vector<ScreenRect> laptop{{0, 0, 1366, 768}};
    const WindowPlacement fresh{app::FitPortrait(laptop[0]), false};
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        WindowPlacement chosen;
        const char* logged;  // nullptr: no line
    };
    // The two wordings tell the refusing steps apart. 2147483000 + 2000 passes 2147483647, so that
    // text is not a place at all; -2147483000 + 2000 still fits an int, so that one is read and
    // then refused for lying on no display.
    const Case cases[] = {
        {"nothing stored", std::nullopt, fresh, nullptr},
        {"a place on the screen", "100 50 300 534 0", {{100, 50, 300, 534}, false}, nullptr},
        {"not a place", "left top", fresh,
         "window: the stored place \"left top\" is not one; the window opens anew"},
        {"a right edge past the largest int", "2147483000 0 2000 2000 0", fresh,
         "window: the stored place \"2147483000 0 2000 2000 0\" is not one; the window opens anew"},
        {"a bottom edge past the largest int", "0 2147483000 300 2000 0", fresh,
         "window: the stored place \"0 2147483000 300 2000 0\" is not one; the window opens anew"},
        {"far to the left", "-2147483000 0 2000 2000 0", fresh,
         "window: the stored place \"-2147483000 0 2000 2000 0\" is too small or on no display; the window "
         "opens anew"},
        {"on a display that is gone",
         "2000 10 300 534 1",
         {fresh.rect, true},
         "window: the stored place \"2000 10 300 534 1\" is too small or on no display; the window opens "
         "anew"},
        {"smaller than allowed", "100 50 40 40 0", fresh,
         "window: the stored place \"100 50 40 40 0\" is too small or on no display; the window opens anew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps one row's line out of the next row's comparison, which
        // expects the exact list of lines.
        engine::LogCapture log;
        EXPECT_EQ(app::PlaceWindow(c.stored, laptop), c.chosen);
        if (c.logged)
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.logged});
        else
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    }
}

// A place made in memory (not read from text) may sit at the very edge of an int.
TEST(WindowPlacement, APlaceAtTheEdgeOfAnIntIsChosenWithoutOverflow) {
    // The far display ends at 2147483000, just inside an int, so a window on it is legal and must
    // be found without a sum wrapping round.
    const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {2147482000, 2147482000, 1000, 1000}};
    const WindowPlacement fresh{app::FitPortrait(two[0]), false};
    struct Case {
        const char* what;
        WindowPlacement stored;
        WindowPlacement chosen;
    };
    // In the first case the right edge would be 2147483547 + 300, which is 200 past the largest
    // int.
    const Case cases[] = {
        {"its right edge past the largest int", {{2147483647 - 100, 0, 300, 534}, false}, fresh},
        {"on the display at the far corner",
         {{2147482100, 2147482100, 300, 534}, false},
         {{2147482100, 2147482100, 300, 534}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::ChoosePlacement(c.stored, two), c.chosen);
    }
}

}  // namespace
