#include <sys/stat.h>

#include <gtest/gtest.h>

// Table rows name only the fields that differ from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "Engine/Render/Render.h"
#include "Engine/Render/SdlRenderer.h"
#include "Tests/Engine/Storage/TempFolder.h"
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

// The world painted once on an offscreen output of this size, as its pixels.
engine::Result<engine::Pixels> PaintOffscreen(engine::World& world, int width, int height) {
    auto renderer = engine::SdlRenderer::Offscreen(width, height);
    if (!renderer) return renderer.error();
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
    painter.Paint(world);
    return (*renderer)->ReadPixels();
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

// Headers of raster pictures that declare a size and hold no pixels.
std::string Be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string Le32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string PngHeader(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
           std::string("\x08\x06\0\0\0", 5) + Be32(0);
}
std::string BmpHeader(int32_t w, int32_t h) {
    return "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(uint32_t(w)) + Le32(uint32_t(h)) +
           std::string("\x01\0\x18\0", 4) + std::string(24, '\0');
}
std::string JpegHeader(uint16_t w, uint16_t h) {
    std::string app0 = std::string("\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    std::string sof = std::string("\xFF\xC0\0\x11\x08", 5) + char(h >> 8) + char(h) + char(w >> 8) + char(w) +
                      std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
    return std::string("\xFF\xD8", 2) + app0 + sof;
}

// An SVG of `count` paths over its whole canvas, and one of a single path of `count` squares.
std::string ManyPaths(int count) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
    for (int i = 0; i < count; ++i)
        svg += R"(<path d="M0 0H100V100H0Z"/>)";
    return svg + "</svg>";
}
std::string OnePathOf(int count) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><path d=")";
    for (int i = 0; i < count; ++i)
        svg += "M0 0H9V9H0Z";
    return svg + R"("/></svg>)";
}

// A 100 x 100 picture holding `body`.
std::string Picture100(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)" +
           body + "</svg>";
}
std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

// Files a modder can leave where content is expected: each ends the load with one line naming
// the file, and none hangs (a FIFO is never opened for a wait) or crashes the loader.
TEST(BadContent, OddFilesInTheContentFolderAreOneLineErrors) {
    enum class Kind { Bytes, Folder, Fifo };
    struct Case {
        const char* file;
        Kind kind;
        std::string bytes;
        const char* component;
        const char* expect;
    };
    const Case cases[] = {
        {"Art/empty.svg", Kind::Bytes, "", R"({"type": "Image", "picture": "asset:Art/empty.svg"})",
         "Art/empty.svg: an empty file is not a picture"},
        {"Art/empty.png", Kind::Bytes, "", R"({"type": "Image", "picture": "asset:Art/empty.png"})",
         "Art/empty.png: an empty file is not a picture"},
        {"Art/folder.png", Kind::Folder, "", R"({"type": "Image", "picture": "asset:Art/folder.png"})",
         "folder.png: is a folder, not a file"},
        {"Art/pipe.png", Kind::Fifo, "", R"({"type": "Image", "picture": "asset:Art/pipe.png"})",
         "pipe.png: is not a regular file"},
        // Sizes are read from the header and refused before anything is decoded.
        {"Art/huge.svg", Kind::Bytes,
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"/>)",
         R"({"type": "Image", "picture": "asset:Art/huge.svg"})", "huge.svg: declares 30000 x 30000 pixels"},
        {"Art/huge-box.svg", Kind::Bytes,
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30000 20">)",
         R"({"type": "Image", "picture": "asset:Art/huge-box.svg"})",
         "huge-box.svg: declares 30000 x 20 pixels"},
        {"Art/wide.svg", Kind::Bytes,
         R"(<svg xmlns="http://www.w3.org/2000/svg" width='3000mm' height="10mm"><rect width="1" height="1"/></svg>)",
         R"({"type": "Image", "picture": "asset:Art/wide.svg"})", "wide.svg: declares 11338 x 37 pixels"},
        {"Art/huge.png", Kind::Bytes, PngHeader(40000, 40000),
         R"({"type": "Image", "picture": "asset:Art/huge.png"})", "huge.png: declares 40000 x 40000 pixels"},
        {"Art/huge.bmp", Kind::Bytes, BmpHeader(60000, 60000),
         R"({"type": "Image", "picture": "asset:Art/huge.bmp"})", "huge.bmp: declares 60000 x 60000 pixels"},
        {"Art/top-down.bmp", Kind::Bytes, BmpHeader(60000, -60000),
         R"({"type": "Image", "picture": "asset:Art/top-down.bmp"})",
         "top-down.bmp: declares 60000 x 60000 pixels"},
        {"Art/square.jpg", Kind::Bytes, JpegHeader(5000, 5000),
         R"({"type": "Image", "picture": "asset:Art/square.jpg"})",
         "square.jpg: declares 5000 x 5000 pixels"},
        {"Art/tall.bmp", Kind::Bytes,
         std::string("BM", 2) + std::string(12, '\0') + std::string("\x28\0\0\0\x10\0\0\0\x40\x9c\0\0", 12) +
             std::string(20, '\0'),
         R"({"type": "Image", "picture": "asset:Art/tall.bmp"})", "tall.bmp: declares 16 x 40000 pixels"},
        // What is decoded is held to the cap whatever the header claims: a drawing that names no
        // size, one whose root the quick reading misses.
        {"Art/unsized.svg", Kind::Bytes,
         R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="20000" height="20000"/></svg>)",
         R"({"type": "Image", "picture": "asset:Art/unsized.svg"})",
         "unsized.svg: decodes to more than 16777216 pixels"},
        {"Art/spaced.svg", Kind::Bytes,
         R"(< svg width="20000" height="20000"><rect width="9" height="9"/></svg>)",
         R"({"type": "Image", "picture": "asset:Art/spaced.svg"})", "spaced.svg: decodes to more than"},
        // GIFs that once decoded past the cap (a screen of 0 x 0 over text, a frame larger than its
        // screen) are refused before they are read, as every GIF is.
        {"Art/fuzzed.png", Kind::Bytes,
         std::string("GIF89a\0\0\0\0\0\0\0", 13) + "<svg viewBox=\",0000zzzz \n\"/>",
         R"({"type": "Image", "picture": "asset:Art/fuzzed.png"})",
         "fuzzed.png: not a readable picture (GIF is not read"},
        {"Art/frame.gif", Kind::Bytes,
         std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff\x2c\0\0\0\0\x80\x3e\x80\x3e\0"
                     "\x02\x02\x44\x01\0\x3b",
                     34),
         R"({"type": "Image", "picture": "asset:Art/frame.gif"})",
         "frame.gif: not a readable picture (GIF is not read"},
        // Found by the picture fuzzer: damaged GIFs on which the system's reader misused memory.
        // No GIF is read at all, so none reaches it.
        {"Art/long.gif", Kind::Bytes,
         std::string("\x47\x49\x46\x38\x39\x61\x34\x00\xa9\x01\x00\x00\x20\x2c\x00\x22\x20\x68\x65\x69\x67"
                     "\x68\x74\x09"
                     "\x22\x00\x20\x2c\x00\x22\x20\x68\x65\x69\x67\x08\x00\x00\x00\x31\x73\x76\x67\x43\x3e"
                     "\x03\x00\x00"
                     "\x28\x73\x20\x2c\x00\x22\x20\x68\x65\x69\x67\x68\x74\x09\x22\x32\x73\x76\x67\x43\x3e"
                     "\x03\x00\x31"
                     "\x73\x76\x67\x43\x3e\x03\x00\x00\x28\x73\x20\x2c\x00\x22\x20\x68\x65\x69\x67\x68\x74"
                     "\x09\x00\xa9"
                     "\x01\x00\x00\x20\x2c\x00\x22\x20\x68\x65\xf8\xf8\xf8\xf8\xf8\xf8\xf8\xf8\xf8\xf8\xf8"
                     "\x69\x67\x68"
                     "\x74\x09\x22\x31\x73\x76\x67\x43\x3e\x03\x00\x00\x28\x73\x20\x2c\x00\x22\x20\x68\x65"
                     "\x69\x67\x68"
                     "\xbb\x74\x09\x22\x32\x73\x76\x67\x43\x3e\x03\x00\x00\x32\x20\x3a\x31\x32\x3d\x22",
                     164),
         R"({"type": "Image", "picture": "asset:Art/long.gif"})",
         "long.gif: not a readable picture (GIF is not read"},
        // Drawing time grows with the elements and numbers of an SVG: past a bound it is refused.
        {"Art/paths.svg", Kind::Bytes, ManyPaths(1001),
         R"({"type": "Image", "picture": "asset:Art/paths.svg"})",
         "paths.svg: has 1002 elements; an SVG picture may have at most 1000"},
        {"Art/points.svg", Kind::Bytes, OnePathOf(4000),
         R"({"type": "Image", "picture": "asset:Art/points.svg"})",
         "points.svg: has 20004 numbers; an SVG picture may have at most 20000"},
        // What shapes cover is what filling them costs: few shapes over the whole canvas, many times
        // over, are refused however few elements and numbers they take.
        {"Art/rects.svg", Kind::Bytes, Picture100(Repeated(R"(<rect width="100" height="100"/>)", 40)),
         R"({"type": "Image", "picture": "asset:Art/rects.svg"})",
         "rects.svg: its shapes cover 40.3 times its area; an SVG picture may cover at most 10"},
        {"Art/squares.svg", Kind::Bytes,
         Picture100(R"(<path d="M0 0h100v100h-100z)" + Repeated("m0 0h100v100h-100z", 39) + R"("/>)"),
         R"({"type": "Image", "picture": "asset:Art/squares.svg"})",
         "squares.svg: its shapes cover 40.1 times"},
        {"Art/scaled.svg", Kind::Bytes,
         Picture100(R"x(<g transform="scale(10)">)x" + Repeated(R"(<rect width="10" height="10"/>)", 12) +
                    "</g>"),
         R"({"type": "Image", "picture": "asset:Art/scaled.svg"})",
         "scaled.svg: its shapes cover 12.1 times"},
        {"Art/stroked.svg", Kind::Bytes,
         Picture100(
             Repeated(R"(<line x1="0" y1="50" x2="100" y2="50" stroke="red" stroke-width="100"/>)", 12)),
         R"({"type": "Image", "picture": "asset:Art/stroked.svg"})", "stroked.svg: its shapes cover"},
        {"Art/unread.svg", Kind::Bytes,
         Picture100(Repeated(R"x(<rect width="1" height="1" transform="perspective(2)"/>)x", 12)),
         R"({"type": "Image", "picture": "asset:Art/unread.svg"})",
         "unread.svg: its shapes cover 12.0 times"},
        {"Art/other.png", Kind::Bytes, "P6\n4 4\n255\n" + std::string(48, '\x7f'),
         R"({"type": "Image", "picture": "asset:Art/other.png"})", "other.png: not a readable picture"},
        {"Clips/number.json", Kind::Bytes, R"({"name": 5, "tracks": []})",
         R"({"type": "ClipPlayer", "clips": ["asset:Clips/number.json"]})",
         "Clips/number.json: name: expected a text"},
        {"Clips/null.json", Kind::Bytes, R"({"name": null, "tracks": []})",
         R"({"type": "ClipPlayer", "clips": ["asset:Clips/null.json"]})",
         "Clips/null.json: name: expected a text"},
        {"Clips/list.json", Kind::Bytes, R"({"name": ["a"], "tracks": []})",
         R"({"type": "ClipPlayer", "clips": ["asset:Clips/list.json"]})",
         "Clips/list.json: name: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::TempFolder root;
        std::filesystem::path file = root.Path() / c.file;
        std::filesystem::create_directories(file.parent_path());
        if (c.kind == Kind::Bytes) testing_support::WriteFileText(file, c.bytes);
        if (c.kind == Kind::Folder) std::filesystem::create_directory(file);
        if (c.kind == Kind::Fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
        engine::RegisterUiComponents();
        auto content = std::make_unique<engine::FolderContent>(root.Path());
        engine::RegisterUiLoaders(*content);
        engine::World world(std::move(content));
        std::string scene =
            std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
        auto built = engine::BuildScene(world, "Scenes/bad.json", scene);
        ASSERT_FALSE(built);
        const std::string& m = built.error().message;
        EXPECT_TRUE(m.starts_with("Scenes/bad.json: /Thing: ")) << m;
        EXPECT_NE(m.find(c.expect), std::string::npos) << m;
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    }
}

// Shapes whose cover stays within the bound load: those mostly outside what the picture shows,
// small ones under a shrinking transform, and every picture the game ships.
TEST(SvgPicture, PicturesThatCoverLittleLoad) {
    engine::MemoryContent content;
    engine::RegisterUiLoaders(content);
    const std::pair<const char*, std::string> cases[] = {
        {"outside.svg", Picture100(Repeated(R"(<rect x="95" y="-500" width="1000" height="1000"/>)", 60))},
        {"shrunk.svg", Picture100(R"x(<g transform="translate(50 50) scale(0.1)">)x" +
                                  Repeated(R"(<rect width="100" height="100"/>)", 60) + "</g>")},
        {"arcs.svg",
         Picture100(R"(<path d="M10 10a5 5 0 0 1 10 0)" + Repeated("a5 5 0 0 1 10 0", 30) + R"("/>)")},
    };
    for (const auto& [file, svg] : cases) {
        SCOPED_TRACE(file);
        content.Put(file, svg);
        auto picture = content.Load<engine::Picture>(file);
        EXPECT_TRUE(picture) << picture.error().message;
    }
    int shipped = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(GUESTLIST_SOURCE_DIR "/Content")) {
        if (e.path().extension() != ".svg") continue;
        SCOPED_TRACE(e.path().string());
        const std::string path = e.path().filename().string();
        content.Put(path, testing_support::ReadFileText(e.path()));
        auto picture = content.Load<engine::Picture>(path);
        EXPECT_TRUE(picture) << picture.error().message;
        ++shipped;
    }
    EXPECT_GT(shipped, 100);
}

// A scene file that is a FIFO or a folder fails the load at once.
TEST(BadContent, ASceneFileThatIsNoFileFailsTheLoad) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        testing_support::TempFolder root;
        std::filesystem::create_directories(root.Path() / "Scenes");
        std::filesystem::path file = root.Path() / engine::SceneFileName(0);
        if (fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(file);
        }
        engine::World world(std::make_unique<engine::FolderContent>(root.Path()));
        engine::Status s = world.LoadSceneNow(0);
        ASSERT_FALSE(s);
        EXPECT_NE(s.message().find(fifo ? "is not a regular file" : "is a folder, not a file"),
                  std::string::npos)
            << s.message();
    }
}

// A huge font size is drawn at the largest size the game draws, not at its own.
TEST(TextLabel, HugeFontSizesAreDrawnAtTheLargest) {
    auto world = uitest::FixtureWorld();
    auto font = world->GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font) << font.error().message;
    auto& module = engine::DefaultTextRasterizer();
    auto measure = [&](float size) {
        std::vector<engine::TextSpan> spans(1);
        spans[0].text = "Ag";
        spans[0].size = size;
        engine::TextBox box;
        box.width = 100000;
        box.height = 100000;
        auto layout = module.Measure({font->Shared()}, spans, box);
        EXPECT_TRUE(layout) << layout.error().message;
        return layout ? layout->height : -1;
    };
    const int largest = measure(1024);
    EXPECT_GT(largest, measure(512));
    EXPECT_EQ(measure(10000), largest);
    EXPECT_EQ(measure(1e30f), largest);
    EXPECT_GE(measure(std::numeric_limits<float>::infinity()), 0);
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
        auto pixels = PaintOffscreen(world, 108, 192);
        ASSERT_TRUE(pixels) << pixels.error().message;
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
        uitest::Element("Top", nullptr, {540, 1920}, {1080, 400})->AddComponent<engine::Image>();
        auto pixels = PaintOffscreen(world, c.width, c.height);
        ASSERT_TRUE(pixels) << pixels.error().message;
        EXPECT_GT(pixels->At(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y))[0], 200)
            << "the strip is drawn where it lies on the canvas";
        EXPECT_LT(pixels->At(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y))[0], 10)
            << "the bar stays black";
    }
}

// The stage's picture and its clip end on the same pixel: where the canvas lands on a fraction
// of a pixel, no column or row beside it shows what waits off-stage (a light line beside a
// dark stage), and none inside it is left unpainted.
TEST(Letterbox, TheStageEndsWhereItsClipEnds) {
    struct EdgeCase {
        int width, height;
    };
    const EdgeCase cases[] = {{1200, 600}, {1366, 768}, {1920, 1080}, {401, 192}, {108, 401}, {390, 844}};
    constexpr engine::Color kStage{0, 0, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto content = std::make_unique<engine::MemoryContent>();
        engine::RegisterUiLoaders(*content);
        content->Put("white.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                     "<rect width=\"40\" height=\"40\" fill=\"#fff\"/></svg>");
        auto white = content->Load<engine::Picture>("white.svg");
        ASSERT_TRUE(white) << white.error().message;
        engine::World world(std::move(content));
        engine::Object* root = uitest::Element("Canvas", nullptr, {540, 960}, {1080, 1920});
        root->AddComponent<engine::Canvas>()->Background = kStage;
        // White cards waiting just beyond each edge of the canvas, as a sliding panel does.
        for (engine::Vec2 at : {engine::Vec2{-200, 960}, engine::Vec2{1280, 960}, engine::Vec2{540, -200},
                                engine::Vec2{540, 2120}})
            uitest::Element("Offstage", root, at, {400, 400})->AddComponent<engine::Image>()->Picture =
                *white;
        auto pixels = PaintOffscreen(world, c.width, c.height);
        ASSERT_TRUE(pixels) << pixels.error().message;
        const auto box = engine::Letterbox::Fit(static_cast<float>(c.width), static_cast<float>(c.height));
        // The stage is the pixels wholly on the canvas; a pixel it only partly covers is bar.
        const int left = static_cast<int>(std::ceil(box.offsetX)),
                  top = static_cast<int>(std::ceil(box.offsetY));
        const int right = static_cast<int>(std::floor(box.offsetX + 1080 * box.scale));
        const int bottom = static_cast<int>(std::floor(box.offsetY + 1920 * box.scale));
        const auto expectAt = [&](int x, int y, bool onStage) {
            const uint8_t* p = pixels->At(x, y);
            if (onStage)
                EXPECT_TRUE(p[0] < 10 && p[2] > 245) << "stage pixel " << x << "," << y << " is " << int(p[0])
                                                     << "," << int(p[1]) << "," << int(p[2]);
            else
                EXPECT_TRUE(p[0] < 10 && p[2] < 10) << "bar pixel " << x << "," << y << " is " << int(p[0])
                                                    << "," << int(p[1]) << "," << int(p[2]);
        };
        for (int x = 0; x < c.width; ++x)
            expectAt(x, c.height / 2, x >= left && x < right);
        for (int y = 0; y < c.height; ++y)
            expectAt(c.width / 2, y, y >= top && y < bottom);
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

// With the backdrop in the bars (a phone taller or wider than the stage), the bars show the
// scene's own backdrop drawn to cover the whole output, over the canvas colour; a control is
// never drawn there, even one lying partly beyond the stage, and a scene whose first picture
// is a control gets the canvas colour alone.
TEST(Letterbox, TheBackdropFillsTheBarsAndNoControlDoes) {
    struct BackdropCase {
        const char* what;
        int width, height;       // the output
        bool backdropFirst;      // the canvas's first picture is the full-stage backdrop
        engine::Vec2 near, far;  // output pixels on the bars: top/left and bottom/right
        int nearRed, farGreen;   // what shows there, red and green of 255
    };
    const BackdropCase cases[] = {
        // 108 x 400: the stage is 192 tall in the middle, bars of 104 above and below.
        {"tall phone", 108, 400, true, {54, 20}, {54, 380}, 255, 255},
        // 400 x 192: the stage is 108 wide in the middle, bars of 146 left and right.
        {"wide window", 400, 192, true, {20, 40}, {380, 150}, 255, 255},
        {"no backdrop", 108, 400, false, {54, 20}, {54, 380}, 0, 0},
    };
    constexpr engine::Color kCanvas{0, 0, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto content = std::make_unique<engine::MemoryContent>();
        engine::RegisterUiLoaders(*content);
        // Red in its top left half, green in its bottom right half.
        content->Put("backdrop.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"108\" height=\"192\">"
                     "<rect width=\"108\" height=\"192\" fill=\"#0f0\"/>"
                     "<polygon points=\"0,0 108,0 0,192\" fill=\"#f00\"/></svg>");
        content->Put("white.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                     "<rect width=\"40\" height=\"40\" fill=\"#fff\"/></svg>");
        auto backdrop = content->Load<engine::Picture>("backdrop.svg");
        auto white = content->Load<engine::Picture>("white.svg");
        ASSERT_TRUE(backdrop && white);
        engine::World world(std::move(content));
        engine::Object* root = uitest::Element("Canvas", nullptr, {540, 960}, {1080, 1920});
        root->AddComponent<engine::Canvas>()->Background = kCanvas;
        // A control across the top and the left edge of the stage, half of it beyond.
        auto control = [&] {
            uitest::Element("Control", root, {540, 1920}, {1080, 400})
                ->AddComponent<engine::Image>()
                ->Picture = *white;
            uitest::Element("Side", root, {0, 960}, {400, 1920})->AddComponent<engine::Image>()->Picture =
                *white;
        };
        if (!c.backdropFirst) control();
        uitest::Element("Backdrop", root, {540, 960}, {1080, 1920})->AddComponent<engine::Image>()->Picture =
            *backdrop;
        if (c.backdropFirst) control();

        auto renderer = engine::SdlRenderer::Offscreen(c.width, c.height);
        ASSERT_TRUE(renderer) << renderer.error().message;
        engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
        painter.SetBackdropInBars(true);
        painter.Paint(world);
        auto pixels = (*renderer)->ReadPixels();
        ASSERT_TRUE(pixels) << pixels.error().message;
        const uint8_t* near = pixels->At(static_cast<int>(c.near.x), static_cast<int>(c.near.y));
        const uint8_t* far = pixels->At(static_cast<int>(c.far.x), static_cast<int>(c.far.y));
        EXPECT_NEAR(near[0], c.nearRed, 8) << "near bar red";
        EXPECT_LT(near[1], 8) << "no control on the near bar";
        EXPECT_NEAR(far[1], c.farGreen, 8) << "far bar green";
        EXPECT_LT(far[0], 8) << "no control on the far bar";
        EXPECT_EQ(int(near[2]) + int(far[2]), c.backdropFirst ? 0 : 510)
            << "the canvas colour under a clear bar";
    }
}
