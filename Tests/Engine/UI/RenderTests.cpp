/*
 * Draws UI scenes off screen and checks the resulting pixels, how often text is rasterised, and
 * the errors that bad assets give. A test builds a world, from the fixture or by hand, and paints
 * it with a UiPainter on an offscreen SdlRenderer, or has RenderScreenshot write a PNG that is
 * decoded again through the engine's own picture loader. Other tests skip the world's painting and
 * call the text rasteriser or a Picture directly. Painting has to come before pixels or raster
 * counts are read, since both are results of it.
 */
#include <gtest/gtest.h>

// Table rows name only the fields that differ from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Render/Render.h"
#include "Engine/Render/SdlRenderer.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, so two files can be compared exactly. A file that can't
// be opened gives an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The loaders must be registered before Load can turn the bytes into a Picture. A failed load is
// recorded with EXPECT, as ASSERT can't be used in a function that returns a value, and the caller
// goes on with empty Pixels.
engine::Pixels DecodePng(const fs::path& p) {
    engine::MemoryContent content;
    engine::RegisterUiLoaders(content);
    content.Put("x.png", ReadBytes(p));
    auto picture = content.Load<engine::Picture>("x.png");
    EXPECT_TRUE(picture) << p;
    return picture ? (*picture)->Raster() : engine::Pixels{};
}

// The names are fixed, so a later run overwrites the file, and it stays on disk afterwards to be
// looked at when a comparison fails.
fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("guestlist_ui_" + name);
}

TEST(Screenshot, FixtureSceneMatchesTheGoldenImage) {
    auto world = uitest::FixtureWorld();
    // The message after << is evaluated only when the assertion fails, so a good scene is loaded
    // once.
    ASSERT_TRUE(world->LoadSceneNow(0)) << world->LoadSceneNow(0).message();
    const fs::path golden = uitest::FixtureDir() + "/Golden/fixture.png";
    const fs::path actual = TempFile("fixture.png");
    ASSERT_TRUE(engine::RenderScreenshot(*world, actual.string()));
    // Setting the variable, whatever its value, replaces the golden image before it is read below,
    // so that run compares the new image with itself.
    if (std::getenv("GUESTLIST_UPDATE_GOLDEN"))
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);

    engine::Pixels a = DecodePng(actual), g = DecodePng(golden);
    ASSERT_EQ(a.width, 1080);
    ASSERT_EQ(a.height, 1920);
    // The sizes must agree before the loop, which uses indices from one image to read the other.
    ASSERT_EQ(g.width, a.width);
    ASSERT_EQ(g.height, a.height);
    // Small differences are allowed (a different rasteriser build); a moved or missing element is not.
    size_t off = 0;
    // Counts colour channels, not pixels, and ignores differences of up to 8 levels. 1080 x 1920 x
    // 4 gives 8,294,400 values, so fewer than 8,294 may be off, or about 2,073 pixels if all four
    // channels differ.
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (std::abs(int(a.rgba[i]) - int(g.rgba[i])) > 8) ++off;
    EXPECT_LT(off, a.rgba.size() / 1000) << "compare " << actual << " with " << golden;

    // The same scene gives the same bytes.
    const fs::path again = TempFile("fixture_again.png");
    // The second picture comes from the same world, so anything the first rendering left behind in
    // it must not change the output.
    ASSERT_TRUE(engine::RenderScreenshot(*world, again.string()));
    EXPECT_EQ(ReadBytes(actual), ReadBytes(again));
}

TEST(Screenshot, DisabledButtonLooksDifferentFromTheNormalOne) {
    auto world = uitest::FixtureWorld();
    ASSERT_TRUE(world->LoadSceneNow(0));
    auto* play = world->FindObject("/Canvas/Panel/Play")->GetComponent<engine::Rect>();
    auto* shop = world->FindObject("/Canvas/Panel/Shop")->GetComponent<engine::Rect>();
    const fs::path path = TempFile("buttons.png");
    ASSERT_TRUE(engine::RenderScreenshot(*world, path.string()));
    engine::Pixels p = DecodePng(path);
    // A point on each button's background, left of its label; canvas y is up, pixels y down.
    auto sample = [&](engine::Rect* r) {
        // Corner 0 is the bottom left. A corner at canvas (100, 300) gives pixel (120, 1600): 20
        // to the right and 20 up, which is inside the button.
        auto c = r->WorldCorners()[0];
        return p.At(static_cast<int>(c.x) + 20, 1920 - static_cast<int>(c.y) - 20);
    };
    // These point into the pixels of p, so p has to outlive them.
    const uint8_t* normal = sample(play);
    const uint8_t* disabled = sample(shop);
    // Compares green, and asks for a gap of more than 20 levels so that a slight colour difference
    // doesn't pass as dimmed.
    EXPECT_GT(normal[1], disabled[1] + 20) << "the disabled button should be dimmer";
}

// The count adds up over the label's life, so each step expects either the same number or one
// more. New text, a new colour or a new box size costs a raster; a repeated paint or a change of
// alpha does not.
TEST(TextLabel, RasterisesAgainOnlyWhenItChanges) {
    auto world = uitest::FixtureWorld();
    engine::Object* o = uitest::Element("Label", nullptr, {540, 960}, {600, 200});
    auto* text = o->AddComponent<engine::Text>();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    text->Font = *font;
    text->Value = "Hello";
    auto renderer = engine::SdlRenderer::Offscreen(540, 960);
    ASSERT_TRUE(renderer);
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
    painter.Paint(*world);
    painter.Paint(*world);
    EXPECT_EQ(text->RasterCount(), 1);
    text->Tint.a = 0.5f;  // alpha only: no new raster
    painter.Paint(*world);
    EXPECT_EQ(text->RasterCount(), 1);
    text->Value = "Hello!";
    painter.Paint(*world);
    EXPECT_EQ(text->RasterCount(), 2);
    // Unlike alpha, the red, green and blue of the tint are part of the raster, so this change
    // needs a new one.
    text->Tint.r = 0;
    painter.Paint(*world);
    EXPECT_EQ(text->RasterCount(), 3);
    o->GetComponent<engine::Rect>()->Size = {300, 200};
    painter.Paint(*world);
    EXPECT_EQ(text->RasterCount(), 4);
}

TEST(TextLabel, MissingGlyphsDrawTheFontsBoxInsteadOfFailing) {
    auto world = uitest::FixtureWorld();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    std::vector<engine::TextSpan> spans(1);
    spans[0].size = 40;
    spans[0].text =
        "\xf0\x9f\x80\x80\xe4\xb8\xad\xf4\x8f\xbf\xbf";  // a tile, a CJK sign, the last code point
    auto pixels = engine::DefaultTextRasterizer().Render({font->Shared()}, spans, {400, 100});
    ASSERT_TRUE(pixels);
    size_t inked = 0;
    // Starts at 3 and steps by 4 to visit just the alpha byte of each pixel.
    for (size_t i = 3; i < pixels->rgba.size(); i += 4)
        inked += pixels->rgba[i] > 0;
    EXPECT_GT(inked, 0u) << "the missing-glyph boxes should be drawn";
    // The bytes 0xff and 0xfe can't occur in valid UTF-8. Rendering must still succeed; what it
    // draws for them is left open.
    spans[0].text = "\xff\xfe broken UTF-8";
    EXPECT_TRUE(engine::DefaultTextRasterizer().Render({font->Shared()}, spans, {400, 100}));
}

TEST(TextLabel, WrapsInsideItsWidth) {
    auto world = uitest::FixtureWorld();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    std::vector<engine::TextSpan> spans(1);
    spans[0].size = 30;
    spans[0].text = "one two three four five six";
    // Counts the pixel rows that hold any ink. The break leaves a row at its first inked pixel, so
    // each row counts once.
    auto inkedRows = [](const engine::Pixels& p) {
        int rows = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y)[3] > 0) {
                    ++rows;
                    break;
                }
        return rows;
    };
    engine::TextBox box{200, 300};
    auto wrapped = engine::DefaultTextRasterizer().Render({font->Shared()}, spans, box);
    box.wrap = false;
    auto single = engine::DefaultTextRasterizer().Render({font->Shared()}, spans, box);
    ASSERT_TRUE(wrapped && single);
    // A wrapped line is no taller than the single one, so more than twice its inked rows means at
    // least three lines.
    EXPECT_GT(inkedRows(*wrapped), 2 * inkedRows(*single));
}

struct BadAssetCase {
    const char* what;
    const char* component;
    const char* expect;  // fragments of the error line, in order
};

// The scene is built from text in which each row's component sits on /Root/Thing, so the expected
// object path is the same for all rows. Two rows use a readable file of the wrong kind: a PNG as a
// font and a scene as a clip.
TEST(BadContent, AMissingOrCorruptAssetStopsTheLoadNamingFileObjectAndField) {
    const BadAssetCase cases[] = {
        {"missing picture", R"({"type": "Image", "picture": "asset:Art/none.png"})", "Art/none.png"},
        {"corrupt picture", R"({"type": "Image", "picture": "asset:Art/broken.png"})",
         "broken.png: not a readable picture"},
        {"missing font", R"({"type": "Text", "font": "asset:Fonts/none.ttf"})", "Fonts/none.ttf"},
        {"corrupt font: a picture named as one", R"({"type": "Text", "font": "asset:Art/checker.png"})",
         "not a TrueType font"},
        {"corrupt clip", R"({"type": "ClipPlayer", "clips": ["asset:Scenes/0.json"]})",
         "tracks: expected a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = uitest::FixtureWorld();
        std::string scene =
            std::string(R"({"objects": [{"name": "Root", "children": [{"name": "Thing", "components": [)") +
            c.component + "]}]}]}";
        // The path only labels the text passed beside it, and it comes back as the start of the
        // error message.
        auto built = engine::BuildScene(*world, "Scenes/bad.json", scene);
        ASSERT_FALSE(built);
        const std::string& m = built.error().message;
        EXPECT_TRUE(m.starts_with("Scenes/bad.json: /Root/Thing: ")) << m;
        // The field name follows from the component type in the row's JSON: Image gives picture,
        // Text gives font, and what remains is the ClipPlayer with clips. A row with another type
        // needs a new branch here.
        const std::string field = std::string(c.component).find("Image") != std::string::npos  ? "picture"
                                  : std::string(c.component).find("Text") != std::string::npos ? "font"
                                                                                               : "clips";
        EXPECT_NE(m.find(field), std::string::npos) << m;
        EXPECT_NE(m.find(c.expect), std::string::npos) << m;
    }
}

TEST(SvgPicture, IsRasterisedAtTheShownSize) {
    auto world = uitest::FixtureWorld();
    auto star = world->GetContent()->Load<engine::Picture>("Art/star.svg");
    ASSERT_TRUE(star);
    // Width gives the natural size from the file, which stays 100 whatever size is rasterised. The
    // sizes below lie on both sides of it, 32 and 300.
    EXPECT_TRUE((*star)->IsVector());
    EXPECT_EQ((*star)->Width(), 100);
    // Drawn afresh at each size asked for (not scaled from the natural 100 x 100).
    for (int size : {32, 300}) {
        auto pixels = (*star)->Rasterize(size, size);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->width, size);
        EXPECT_EQ(pixels->height, size);
        // The centre is the star's yellow at any size.
        EXPECT_GT(pixels->At(size / 2, size / 2)[0], 200);
    }
}

}  // namespace

namespace {

TEST(TextLabel, BoldRunsUseTheBoldFaceWhenOneIsGiven) {
    // Reads the fonts from the source tree's Content folder instead of the fixture, so the tree
    // must be present when the test runs.
    engine::FolderContent content(std::string(GUESTLIST_SOURCE_DIR) + "/Content");
    engine::RegisterUiLoaders(content);
    auto regular = content.Load<engine::Font>("Fonts/DejaVuSans.ttf");
    auto bold = content.Load<engine::Font>("Fonts/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(regular && bold);
    std::vector<engine::TextSpan> spans(1);
    spans[0].size = 40;
    spans[0].bold = true;
    spans[0].text = "Wij";
    auto& text = engine::DefaultTextRasterizer();
    // With one face the bold run has to be made from the regular font; with two, the second face
    // is the bold one. The third rendering has both faces but no bold flag, which shows that the
    // flag, not the mere presence of the face, selects it.
    auto synthetic = text.Render({regular->Shared()}, spans, {300, 60});
    auto real = text.Render({regular->Shared(), bold->Shared()}, spans, {300, 60});
    spans[0].bold = false;
    auto plain = text.Render({regular->Shared(), bold->Shared()}, spans, {300, 60});
    ASSERT_TRUE(synthetic && real && plain);
    EXPECT_NE(synthetic->rgba, real->rgba);
    EXPECT_NE(plain->rgba, real->rgba);
}

struct AlphaCase {
    const char* what;
    float outer, inner;
    bool innerEnabled;
    int expected;  // red channel of a white image over the black canvas
};

// Nested halves give 255 x 0.5 x 0.5 = 63.75, so 64 within the tolerance of 2. The switched-off
// group has alpha 0: if it counted, the result would be 0 instead of 128.
TEST(GroupAlpha, MultipliesDownTheTree) {
    const AlphaCase cases[] = {
        {"opaque", 1, 1, true, 255},
        {"half", 0.5f, 1, true, 128},
        {"nested halves multiply", 0.5f, 0.5f, true, 64},
        {"a switched-off group does not count", 0.5f, 0, false, 128},
        {"zero hides", 0, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::Object* outer = uitest::Element("Outer", nullptr, {540, 960}, {1080, 1920});
        outer->AddComponent<engine::Group>()->Alpha = c.outer;
        engine::Object* inner = uitest::Element("Inner", outer, {540, 960}, {1080, 1920});
        auto* g = inner->AddComponent<engine::Group>();
        g->Alpha = c.inner;
        g->SetEnabled(c.innerEnabled);
        uitest::Element("White", inner, {540, 960}, {200, 200})->AddComponent<engine::Image>();
        // The output is a tenth of the canvas, so the pixel (54, 96) read below is the canvas
        // centre (540, 960), in the middle of the white image.
        auto renderer = engine::SdlRenderer::Offscreen(108, 192);
        ASSERT_TRUE(renderer);
        engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
        painter.Paint(world);
        auto pixels = (*renderer)->ReadPixels();
        ASSERT_TRUE(pixels);
        EXPECT_NEAR(pixels->At(54, 96)[0], c.expected, 2);
    }
}

// On an output wider or taller than the canvas, what lies beyond the canvas edge stays off the
// bars; what lies on the canvas is drawn.
TEST(Letterbox, NothingIsDrawnOnTheBars) {
    struct BarCase {
        const char* what;
        int width, height;             // the output
        engine::Vec2 inside, outside;  // output pixels: on the canvas, and on a bar
    };
    // Both outputs show the canvas at a tenth of its size. In the wide one the left strip, canvas
    // x -200 to 200, would cover pixels 126 to 166, and the canvas starts at 146. So 150 is on the
    // canvas, while 135 is on the bar but still within the strip's reach.
    const BarCase cases[] = {
        // 400 x 192: the canvas is 108 wide in the middle, bars of 146 on each side.
        {"wide", 400, 192, {150, 96}, {135, 96}},
        // 108 x 400: the canvas is 192 tall in the middle, bars of 104 above and below.
        {"tall", 108, 400, {54, 110}, {54, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        // A white strip across the canvas's left edge and the canvas's top edge, half of it
        // beyond the canvas.
        uitest::Element("Left", nullptr, {0, 960}, {400, 1920})->AddComponent<engine::Image>();
        // This strip spans canvas y 1720 to 2120. In the tall output it would cover rows 84 to
        // 124, and the canvas starts at row 104, so 110 must be white and 90 black.
        uitest::Element("Top", nullptr, {540, 1920}, {1080, 400})->AddComponent<engine::Image>();
        auto renderer = engine::SdlRenderer::Offscreen(c.width, c.height);
        ASSERT_TRUE(renderer);
        engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
        painter.Paint(world);
        auto pixels = (*renderer)->ReadPixels();
        ASSERT_TRUE(pixels);
        EXPECT_GT(pixels->At(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y))[0], 200)
            << "the strip is drawn where it lies on the canvas";
        EXPECT_LT(pixels->At(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y))[0], 10)
            << "the bar stays black";
    }
}

}  // namespace

namespace {

TEST(TextLabel, HugeAndEmptyRectanglesAreSafe) {
    auto world = uitest::FixtureWorld();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    auto label = [&](const char* name, engine::Vec2 size, float scale) {
        engine::Object* o = uitest::Element(name, nullptr, {540, 960}, size);
        o->GetComponent<engine::Rect>()->Scale = {scale, scale, 1};
        auto* t = o->AddComponent<engine::Text>();
        t->Font = *font;
        t->Value = "Big";
        return t;
    };
    // Scaled by 30, the label covers 18000 x 6000 canvas units, or 9000 x 3000 pixels on this
    // half-size output, far more than the output itself. It must still be rasterised exactly once.
    engine::Text* huge = label("Huge", {600, 200}, 30);
    // With no height there is nothing to draw, so the painter must skip the raster altogether and
    // leave the count at 0.
    engine::Text* flat = label("Flat", {600, 0}, 1);
    auto renderer = engine::SdlRenderer::Offscreen(540, 960);
    ASSERT_TRUE(renderer);
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
    painter.Paint(*world);
    EXPECT_EQ(huge->RasterCount(), 1);
    EXPECT_EQ(flat->RasterCount(), 0);
}

}  // namespace
