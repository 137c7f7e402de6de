/*
 * Checks how text is fitted into a box, revealed letter by letter and enlarged for the reader,
 * using a real font. The first half hands spans and a box straight to the rasterizer: Measure
 * gives sizes and the chosen factor, Render gives pixels, and the two are compared with a second
 * run that has fitting or hiding switched off. The later tests go through a Text component, and
 * two of them paint a world offscreen and count rasters. The reader's text scale is shared by the
 * whole process, so the tests that change it do so through a scoped guard.
 */
#include <gtest/gtest.h>

// Table rows name only the fields that differ from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <string>
#include <vector>

#include "Engine/Render/Render.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/UiTweens.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

// Gives null when the font can't be loaded, so callers assert on the result before they measure
// anything.
std::shared_ptr<const engine::Font> Sans() {
    static engine::FolderContent content(std::string(GUESTLIST_SOURCE_DIR) + "/Content");
    // The comma expression turns the call into a value for a static, which makes registration
    // happen once however many tests ask for the font. It must stay below the content it registers
    // into and above the first Load.
    static bool registered = (engine::RegisterUiLoaders(content), true);
    (void)registered;
    auto font = content.Load<engine::Font>("Fonts/DejaVuSans.ttf");
    return font ? font->Shared() : nullptr;
}

std::vector<engine::TextSpan> Plain(const std::string& text, float size) {
    std::vector<engine::TextSpan> spans(1);
    spans[0].text = text;
    spans[0].size = size;
    spans[0].color = {0, 0, 0, 1};
    return spans;
}

// Columns and rows with ink, for where a text landed.
struct Ink {
    // Inclusive pixel bounds; -1 throughout means that no pixel has any alpha.
    int left = -1, right = -1, top = -1, bottom = -1;
};
Ink InkOf(const engine::Pixels& p) {
    Ink ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y)[3] > 0) {
                // The left edge needs the extra test for -1, because no column is smaller than
                // that. The right edge doesn't, since any column is larger.
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
                // Rows are scanned downwards, so the first inked row is the top and the last one
                // seen is the bottom.
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
            }
    return ink;
}

struct FitCase {
    const char* what;
    const char* text;
    engine::TextBox box;
    // Both flags can be true at once: with a floor of 0.9 the text shrinks from 40 to no less than
    // 36 and still doesn't fit.
    bool overflows;  // after fitting
    bool shrunk;     // drawn below the authored size
};

TEST(TextFit, ShrinksOnlyWhatCrossesItsBoxAndStopsAtTheFloor) {
    const auto font = Sans();
    ASSERT_TRUE(font);
    const FitCase cases[] = {
        {"fits as authored",
         "Name: Ann",
         {400, 100, engine::HAlign::Left, engine::VAlign::Top, true, true},
         false,
         false},
        {"three lines in a two-line box",
         "Purpose: Wish a happy birthday",
         {300, 100, engine::HAlign::Left, engine::VAlign::Top, true, true},
         false,
         true},
        {"one word wider than the box",
         "Congratulations",
         {200, 100, engine::HAlign::Left, engine::VAlign::Top, true, true},
         false,
         true},
        {"one line, no wrapping",
         "Purpose: Just passing by",
         {300, 60, engine::HAlign::Center, engine::VAlign::Middle, false, true},
         false,
         true},
        {"not fitted",
         "Purpose: Wish a happy birthday",
         {300, 100, engine::HAlign::Left, engine::VAlign::Top, true, false},
         true,
         false},
        {"the floor is too big",
         "Purpose: Wish a happy birthday",
         {300, 60, engine::HAlign::Left, engine::VAlign::Top, true, true, 0.9f},
         true,
         true},
    };
    auto& module = engine::DefaultTextRasterizer();
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto spans = Plain(c.text, 40);
        auto layout = module.Measure({font}, spans, c.box);
        ASSERT_TRUE(layout) << layout.error().message;
        EXPECT_EQ(layout->overflows, c.overflows);
        // A factor of exactly 1 means the authored size was kept, so anything below it counts as
        // shrunk.
        EXPECT_EQ(layout->scale < 1, c.shrunk) << layout->scale;
        if (!c.overflows) {
            EXPECT_LE(layout->width, c.box.width);
            EXPECT_LE(layout->height, c.box.height);
        }
        if (c.box.minScale > 0) {
            EXPECT_GE(layout->scale, c.box.minScale);
        }
        auto pixels = module.Render({font}, spans, c.box);
        ASSERT_TRUE(pixels);
        // Fitting must not disturb text that needs no help, so the pixels have to equal those of a
        // run without it. The row that is never fitted passes through here too.
        if (!c.shrunk) {
            engine::TextBox unfitted = c.box;
            unfitted.fit = false;
            auto authored = module.Render({font}, spans, unfitted);
            ASSERT_TRUE(authored);
            EXPECT_EQ(pixels->rgba, authored->rgba) << "a label that fits keeps its layout";
        } else if (!c.overflows) {
            // The largest size that fits: one pixel more would not.
            std::vector<engine::TextSpan> bigger = spans;
            // Works back from the factor to a whole size and tries the next one: a factor of 0.75
            // gives 30, so 31 must overflow. Rounding removes the float error of the product.
            bigger[0].size = std::round(40 * layout->scale) + 1;
            engine::TextBox unfitted = c.box;
            unfitted.fit = false;
            // Fitting is off here, otherwise the larger text would just be shrunk again and never
            // report an overflow.
            auto next = module.Measure({font}, bigger, unfitted);
            ASSERT_TRUE(next);
            EXPECT_TRUE(next->overflows);
        }
    }
}

TEST(TextFit, RunsOfOtherSizesShrinkInProportion) {
    const auto font = Sans();
    ASSERT_TRUE(font);
    auto spans = Plain("Small ", 20);
    // Copies the first run to inherit its colour; only the text and size are then replaced.
    spans.push_back(spans[0]);
    spans[1].text = "and BIG";
    spans[1].size = 80;
    engine::TextBox box{200, 200};
    box.fit = true;
    auto& module = engine::DefaultTextRasterizer();
    auto fitted = module.Measure({font}, spans, box);
    ASSERT_TRUE(fitted);
    ASSERT_FALSE(fitted->overflows);
    // Without real shrinking the comparison below would measure the same input twice and prove
    // nothing.
    ASSERT_LT(fitted->scale, 1);
    // The same layout drawn by hand at the factor it chose.
    for (auto& s : spans)
        s.size *= fitted->scale;
    // The sizes already carry the factor, for example 10 and 40 at 0.5, so they must be taken as
    // they are.
    box.fit = false;
    auto byHand = module.Measure({font}, spans, box);
    ASSERT_TRUE(byHand);
    EXPECT_EQ(byHand->width, fitted->width);
    EXPECT_EQ(byHand->height, fitted->height);
}

struct RevealCase {
    const char* what;
    const char* text;
    engine::HAlign horizontal;
    // Letters shown from the start, with spaces and punctuation counted: 24 reaches the end of
    // "and" in the wrapped row. The four Cyrillic letters take eight bytes in UTF-8.
    int visible;
};

TEST(TextReveal, PartOfALineIsDrawnWhereTheWholeLinePutsIt) {
    const auto font = Sans();
    ASSERT_TRUE(font);
    const RevealCase cases[] = {
        {"centred, first word", "Hello there, come in", engine::HAlign::Center, 5},
        {"right aligned", "Hello there, come in", engine::HAlign::Right, 3},
        {"into the wrapped second line", "Hello there, come in and dance all night", engine::HAlign::Center,
         24},
        {"Cyrillic letters count as one", "Привет! Я принесла подарок.", engine::HAlign::Center, 4},
    };
    auto& module = engine::DefaultTextRasterizer();
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto spans = Plain(c.text, 30);
        engine::TextBox box{300, 120, c.horizontal, engine::VAlign::Middle};
        auto whole = module.Render({font}, spans, box);
        // Only this field differs between the two renders, so any moved pixel comes from the
        // hiding itself.
        box.visibleLetters = c.visible;
        auto part = module.Render({font}, spans, box);
        ASSERT_TRUE(whole && part);
        ASSERT_NE(part->rgba, whole->rgba) << "only part of it is drawn";
        const Ink partInk = InkOf(*part);
        ASSERT_GE(partInk.left, 0) << "something is drawn";
        // Every inked pixel is the whole text's own pixel: nothing moved.
        for (int y = 0; y < part->height; ++y)
            for (int x = 0; x < part->width; ++x)
                if (part->At(x, y)[3] > 0) {
                    // The check runs one way: ink in the part must match the whole, while the
                    // whole may have more. A word centred on its own width would land on other
                    // columns and fail here.
                    ASSERT_EQ(std::vector<uint8_t>(part->At(x, y), part->At(x, y) + 4),
                              std::vector<uint8_t>(whole->At(x, y), whole->At(x, y) + 4))
                        << "at " << x << "," << y;
                }
        // Holds only if the visible letters reach as high as the whole first line, which new rows
        // must respect.
        EXPECT_EQ(partInk.top, InkOf(*whole).top) << "the first line stays where the whole text has it";
    }
    // None and all of it.
    const auto spans = Plain("Hello there", 30);
    engine::TextBox box{300, 120, engine::HAlign::Center, engine::VAlign::Middle};
    auto whole = module.Render({font}, spans, box);
    box.visibleLetters = 0;
    auto none = module.Render({font}, spans, box);
    // "Hello there" is 5 + 1 + 5 letters, so this count hides nothing and must match the default.
    box.visibleLetters = 11;
    auto all = module.Render({font}, spans, box);
    ASSERT_TRUE(whole && none && all);
    EXPECT_EQ(InkOf(*none).left, -1);
    EXPECT_EQ(all->rgba, whole->rgba);
}

TEST(TextReveal, TypingKeepsTheWholeLineAndRasterisesOnlyOnChange) {
    auto world = uitest::FixtureWorld();
    engine::Object* o = uitest::Element("Line", nullptr, {540, 960}, {600, 200});
    auto* text = o->AddComponent<engine::Text>();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    text->Font = *font;
    text->Alignment = engine::TextAlignment::Center;
    auto renderer = engine::SdlRenderer::Offscreen(540, 960);
    ASSERT_TRUE(renderer);
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());

    const std::string line = "Hi, <b>Ann</b>! Come in.";
    bool done = false;
    // The callback writes to a local, so the flag is declared before the tween and outlives the
    // frames that run it.
    engine::TypeText(*text, line, 1).OnComplete([&] { done = true; });
    EXPECT_EQ(text->Value, line) << "the whole line is there from the start";
    EXPECT_EQ(text->VisibleLetters, 0);
    int last = 0, rasters = text->RasterCount();
    // The limit of 40 frames is about 1.33 seconds of world time; a tween that never ends fails
    // the check after the loop instead of hanging the test.
    for (int i = 0; i < 40 && !done; ++i) {
        ASSERT_TRUE(world->Frame(1.0f / 30));
        EXPECT_EQ(text->Value, line);
        EXPECT_GE(text->VisibleLetters, last);
        // Compared before the last count is overwritten. Several letters may appear in one frame
        // and still cost one raster.
        const bool changed = text->VisibleLetters != last;
        last = text->VisibleLetters;
        painter.Paint(*world);
        // The first paint is skipped because the label has not been rasterised yet, whether or not
        // a letter appeared.
        if (i > 0) {
            EXPECT_EQ(text->RasterCount(), rasters + (changed ? 1 : 0)) << "at letter " << last;
        }
        rasters = text->RasterCount();
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(text->VisibleLetters, text->LetterCount());
    // What counts is "Hi, Ann! Come in.": 4 up to the first space, 4 for "Ann!", 1 space, 4 for
    // "Come", 1 space and 3 for "in."
    EXPECT_EQ(text->LetterCount(), 17) << "tags are not letters";
    EXPECT_EQ(text->VisibleValue(), line);
    painter.Paint(*world);
    EXPECT_EQ(text->RasterCount(), rasters);
}

}  // namespace

// Sets the reader's text size for one test and puts it back, so that no other test sees it.
struct ReaderTextScale {
    explicit ReaderTextScale(float scale) { engine::SetTextScale(scale); }
    // Sets 1 rather than the earlier value, so these guards must not be nested. It also runs when
    // a failed ASSERT leaves the test early.
    ~ReaderTextScale() { engine::SetTextScale(1); }
};

struct ReaderScaleCase {
    const char* what;
    int width, height;  // the label's box in canvas units
    bool bestFit;
    float scale;
    // Equal bounds demand one size, such as 40 × 1.6 = 64; a range is used where the box decides
    // how far the text can grow.
    float drawnAtLeast, drawnAtMost;  // the size it comes out at, in canvas units
};

TEST(TextScale, BestFitLabelsGrowAsFarAsTheirBoxAllows) {
    auto world = uitest::FixtureWorld();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const ReaderScaleCase cases[] = {
        {"as authored", 900, 400, true, 1, 40, 40},
        {"room to grow", 900, 400, true, 1.6f, 64, 64},
        {"a box with room for less", 320, 60, true, 1.6f, 40, 60},
        {"fixed size stays", 900, 400, false, 1.6f, 40, 40},
        {"below one is as authored", 900, 400, true, 0.5f, 40, 40},
    };
    for (const ReaderScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be alive before the label is measured, and ends with the iteration so that the next
        // row starts from 1.
        ReaderTextScale reader(c.scale);
        engine::Text text;
        text.Font = *font;
        text.Value = "Name: Ann";
        text.BestFit = c.bestFit;
        auto layout =
            engine::DefaultTextRasterizer().Measure(text.Faces(), text.Spans(1), text.Box(c.width, c.height));
        ASSERT_TRUE(layout) << layout.error().message;
        EXPECT_FALSE(layout->overflows);
        // The size asked for times the fitting factor is what reaches the screen: 64 fitted at
        // 0.75 would be 48.
        const float drawn = text.Spans(1)[0].size * layout->scale;
        EXPECT_GE(drawn, c.drawnAtLeast - 0.5f);
        EXPECT_LE(drawn, c.drawnAtMost + 0.5f);
    }
}

TEST(TextScale, ChangingTheScaleRasterisesTheLabelAgain) {
    auto world = uitest::FixtureWorld();
    engine::Object* o = uitest::Element("Line", nullptr, {540, 960}, {900, 400});
    auto* text = o->AddComponent<engine::Text>();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    text->Font = *font;
    text->Value = "Name: Ann";
    auto renderer = engine::SdlRenderer::Offscreen(540, 960);
    ASSERT_TRUE(renderer);
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
    painter.Paint(*world);
    const auto normal = (*renderer)->ReadPixels();
    const int rasters = text->RasterCount();
    {
        // Nothing on the label itself is touched, so the painter has to notice the new scale by
        // itself. The inner block ends the guard before the last paint.
        ReaderTextScale reader(1.3f);
        painter.Paint(*world);
        EXPECT_EQ(text->RasterCount(), rasters + 1);
        const auto large = (*renderer)->ReadPixels();
        ASSERT_TRUE(normal && large);
        EXPECT_NE(normal->rgba, large->rgba);
    }
    painter.Paint(*world);
    const auto back = (*renderer)->ReadPixels();
    ASSERT_TRUE(back);
    // Exact equality shows that no trace of the larger size stays behind in the label or on the
    // canvas.
    EXPECT_EQ(back->rgba, normal->rgba) << "back to as authored";
}
