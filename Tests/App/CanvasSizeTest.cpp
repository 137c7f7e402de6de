#include "App/CanvasSize.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    double cssWidth, cssHeight, ratio;
    int width, height;
};

TEST(CanvasSize, HoldsNoMorePixelsThanTheStageShows) {
    const Case cases[] = {
        // The stage fills 390 CSS pixels across: 1080 pixels are all it has.
        {"a tall phone at ratio 3", 390, 844, 3, 1080, 2337},
        {"the same phone at ratio 2", 390, 844, 2, 780, 1688},
        {"a tablet held upright at ratio 2", 800, 1280, 2, 1200, 1920},
        // The height decides: the stage is 1920 pixels tall at most.
        {"a wide page at ratio 3", 1200, 800, 3, 2880, 1920},
        {"a small page at ratio 1", 400, 900, 1, 400, 900},
        // Less than one pixel per CSS pixel would blur the page itself.
        {"a huge page at ratio 1", 2000, 4000, 1, 2000, 4000},
        {"a zoomed-out page at ratio 0.5", 600, 1000, 0.5, 300, 500},
        {"a page not laid out yet", 0, 844, 3, 0, 0},
    };
    for (const Case& c : cases) {
        app::CanvasPixels p = app::FitCanvasPixels(c.cssWidth, c.cssHeight, c.ratio);
        EXPECT_EQ(p.width, c.width) << c.what;
        EXPECT_EQ(p.height, c.height) << c.what;
    }
}

}  // namespace
