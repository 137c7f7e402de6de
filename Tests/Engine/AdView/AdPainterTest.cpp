/*
 * Checks the advertisement overlay by painting it on an offscreen SDL renderer and reading the
 * pixels back. Paint clears the frame to a marker colour, lets an AdPainter draw over it and
 * returns a Picture, whose helpers look up colours by canvas position. Positions are in canvas
 * units, 1080 by 1920 with y going up, whatever the output size. Other tests swap in a renderer
 * that counts textures, or a text module that records or fails, to see what the painter holds and
 * asks for between frames. Pictures are also written to a temporary folder, and one of them is
 * compared with a stored golden image.
 */
#include "Engine/AdView/AdPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Engine/Core/Content.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Picture.h"
#include "Engine/Render/RenderLoaders.h"
#include "Engine/Render/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;
using engine::AdArea;
using engine::AdKind;
using engine::AdPainter;
using engine::AdScreen;
using engine::BannerPosition;
using engine::BannerScreen;
using engine::BannerSize;
using engine::Color;
using engine::Pixels;
using engine::Vec2;

// What the game drew before the advertisement: a colour nothing of the overlay uses.
constexpr Color kGame{0, 1, 0, 1};

fs::path Fixtures() {
    return fs::path(GUESTLIST_SOURCE_DIR) / "Tests/Fixtures";
}

// Gives the painter its regular face only. A font that fails to load is reported as a test failure
// here and leaves the faces empty.
engine::FontFaces Fonts() {
    // Static, so one content object serves every call and is still there while fonts loaded from
    // it are in use.
    static engine::FolderContent content(Fixtures() / "UI");
    // The comma expression registers the loaders exactly once, on the first call, and it has to
    // run before the Load below.
    static bool loaders = (engine::SetRenderLoaders(content), true);
    (void)loaders;
    auto regular = content.Load<engine::Font>("Fonts/DejaVuSans.ttf");
    EXPECT_TRUE(regular) << regular.error().message;
    engine::FontFaces faces;
    if (regular) faces.regular = regular->Shared();
    return faces;
}

// Keeps count of the textures alive, over a real offscreen renderer.
class CountingRenderer final : public engine::Renderer {
public:
    // Holds a reference and owns nothing, so the inner renderer must outlive this one.
    explicit CountingRenderer(engine::Renderer& inner) : _inner(inner) {}
    int OutputWidth() const override { return _inner.OutputWidth(); }
    int OutputHeight() const override { return _inner.OutputHeight(); }
    engine::TextureId CreateTexture(const Pixels& p) override {
        // Only creation and destruction touch the count; updating a texture leaves it as it was,
        // so a painter that reuses a texture does not look like one that leaks.
        ++live;
        return _inner.CreateTexture(p);
    }
    void UpdateTexture(engine::TextureId t, const Pixels& p) override { _inner.UpdateTexture(t, p); }
    void DestroyTexture(engine::TextureId t) override {
        --live;
        _inner.DestroyTexture(t);
    }
    void Clear(Color c) override { _inner.Clear(c); }
    void SetClip(const engine::ClipRect* c) override { _inner.SetClip(c); }
    void Draw(engine::TextureId t, const engine::Quad& q) override { _inner.Draw(t, q); }
    void Present() override { _inner.Present(); }
    engine::Result<Pixels> ReadPixels() override { return _inner.ReadPixels(); }
    int live = 0;

private:
    engine::Renderer& _inner;
};

// One offscreen frame: the game's colour, then the overlay. Canvas points map to the picture
// as the painter maps them (letterboxed, y up).
struct Picture {
    Pixels pixels;
    // Must be fitted to the same output size as `pixels`, or every lookup lands on the wrong
    // pixel.
    engine::Letterbox box;

    // The canvas point is cut down to a whole pixel without a range check, so callers keep their
    // points inside the picture. At 540x960 one pixel spans two canvas units.
    const uint8_t* At(Vec2 canvas) const {
        Vec2 p = box.ToOutput(canvas);
        return pixels.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The picture's pixel at `canvas` is `c`, within a rounding step or two.
    ::testing::AssertionResult Is(Vec2 canvas, Color c) const {
        const uint8_t* px = At(canvas);
        const float want[3] = {c.r * 255, c.g * 255, c.b * 255};
        // Only red, green and blue are compared; alpha is ignored.
        for (int i = 0; i < 3; ++i)
            if (std::abs(px[i] - want[i]) > 3)
                return ::testing::AssertionFailure()
                       << "at (" << canvas.x << ", " << canvas.y << ") rgb " << int(px[0]) << ','
                       << int(px[1]) << ',' << int(px[2]) << ", expected " << want[0] << ',' << want[1] << ','
                       << want[2];
        return ::testing::AssertionSuccess();
    }
    // Pixels inside `area` that differ clearly from `background`.
    int CountOther(const AdArea& area, Color background) const {
        // Counts samples two canvas units apart, which is one per pixel at 540x960, starting one
        // unit inside the area so its border row is left out. A sample counts when its three
        // channel differences add up to more than 60, so faint edge smoothing is passed over.
        int n = 0;
        for (float y = area.bottom + 1; y < area.bottom + area.height - 1; y += 2)
            for (float x = area.left + 1; x < area.left + area.width - 1; x += 2) {
                const uint8_t* px = At({x, y});
                if (std::abs(px[0] - background.r * 255) + std::abs(px[1] - background.g * 255) +
                        std::abs(px[2] - background.b * 255) >
                    60)
                    ++n;
            }
        return n;
    }
    // The horizontal extent, in canvas units, of the pixels in `area` brighter than `level`.
    float BrightWidth(const AdArea& area, int level) const {
        // The limits start crossed over, so an area without a bright sample gives 0 and not a huge
        // negative width.
        float lo = 1e9f, hi = -1e9f;
        for (float y = area.bottom + 1; y < area.bottom + area.height - 1; y += 2)
            for (float x = area.left + 1; x < area.left + area.width - 1; x += 2)
                if (const uint8_t* px = At({x, y}); px[0] > level && px[1] > level && px[2] > level) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return hi > lo ? hi - lo : 0;
    }
};

// A null `ad` paints the banners alone; with an advertisement the banners are expected to stay
// hidden. The default size is half the canvas in each direction. If no renderer can be made, the
// result is an empty picture, which is why tests check Empty() before looking up pixels.
Picture Paint(const AdScreen* ad, const std::vector<BannerScreen>& banners, int width = 540, int height = 960,
              const fs::path& png = {}) {
    auto renderer = engine::SdlRenderer::Offscreen(width, height);
    EXPECT_TRUE(renderer);
    if (!renderer) return {};
    (*renderer)->Clear(kGame);
    {
        // The painter lives in its own block because it works through the renderer by reference
        // and has to release its textures while the renderer still exists.
        AdPainter painter(**renderer, engine::DefaultTextRasterizer(), Fonts());
        painter.Paint(ad, banners);
    }
    if (!png.empty()) {
        EXPECT_TRUE((*renderer)->WritePng(png.string()));
    }
    auto pixels = (*renderer)->ReadPixels();
    EXPECT_TRUE(pixels);
    return {pixels ? *pixels : Pixels{},
            engine::Letterbox::Fit(static_cast<float>(width), static_cast<float>(height))};
}

// Where to look: inside each part, off its text.
Vec2 InsideCorner(const AdArea& a) {
    // Eight units is four pixels at 540x960 and two at 270x480: past the edge of the part, yet
    // short of its centred text.
    return {a.left + 8, a.bottom + 8};
}

// The folder has a fixed name and is not removed, so the pictures of a run can be opened
// afterwards.
fs::path OutputDir() {
    fs::path dir = fs::temp_directory_path() / "guestlist_adview";
    fs::create_directories(dir);
    return dir;
}

struct AdCase {
    const char* name;
    AdScreen ad;
    // The two flags say what must be visible for the state in `ad`; where one is false the test
    // expects bare backdrop in that place.
    bool closeShows;
    bool rewardShows;
};

TEST(AdPainter, DrawsEachKindAndStateOverTheGame) {
    const AdCase cases[] = {
        {"interstitial_countdown",
         {AdKind::Interstitial, "TEST ADVERTISEMENT", 4.2, false, false},
         false,
         false},
        {"interstitial_close", {AdKind::Interstitial, "TEST ADVERTISEMENT", 0, true, false}, true, false},
        {"rewarded_countdown",
         {AdKind::Rewarded, "TEST ADVERTISEMENT (rewarded)", 2.5, false, false},
         false,
         false},
        {"rewarded_earned", {AdKind::Rewarded, "TEST ADVERTISEMENT (rewarded)", 0, true, true}, true, true},
        {"return_countdown",
         {AdKind::ReturnToApp, "TEST ADVERTISEMENT (welcome back)", 5, false, false},
         false,
         false},
        {"return_close",
         {AdKind::ReturnToApp, "TEST ADVERTISEMENT (welcome back)", 0, true, false},
         true,
         false},
    };
    // The places are written out as numbers and not asked of AdLayout, so a change to the layout
    // shows up here. The close button, for one, ends at 900 + 150 = 1050 and 1740 + 150 = 1890, 30
    // units from the right and top edges.
    const AdArea close{900, 1740, 150, 150}, badge{240, 1500, 600, 110}, status{90, 700, 900, 140};
    const AdArea label{40, 1000, 1000, 420};
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = Paint(&c.ad, {}, 540, 960, OutputDir() / (std::string(c.name) + ".png"));
        // Stops the test before any lookup into a picture that holds no pixels.
        ASSERT_FALSE(p.pixels.Empty());
        // The game is hidden everywhere the overlay has nothing of its own.
        EXPECT_TRUE(p.Is({20, 20}, AdPainter::kBackdrop));
        EXPECT_TRUE(p.Is({1060, 1900}, AdPainter::kBackdrop));
        // The kind's own colour fills the strip, so each kind can be told apart even without
        // reading its text.
        EXPECT_TRUE(p.Is(InsideCorner(badge), AdPainter::KindColor(c.ad.kind)));
        // The kind is written on its strip.
        EXPECT_GT(p.CountOther(badge, AdPainter::KindColor(c.ad.kind)), 200);
        // The space's caption is large: its widest line spans most of the screen.
        EXPECT_GT(p.BrightWidth(label, 200), 700);
        // When the button must not show, the same spot has to be backdrop, which catches a button
        // drawn too early.
        EXPECT_TRUE(p.Is(InsideCorner(close), c.closeShows ? AdPainter::kCloseButton : AdPainter::kBackdrop));
        if (c.closeShows) {
            EXPECT_GT(p.CountOther(close, AdPainter::kCloseButton), 100) << "the cross";
        }
        EXPECT_TRUE(
            p.Is(InsideCorner(status), c.rewardShows ? AdPainter::kRewardEarned : AdPainter::kBackdrop));
        // The countdown, "Reward earned" or how to close: always a line there.
        EXPECT_GT(p.CountOther(status, c.rewardShows ? AdPainter::kRewardEarned : AdPainter::kBackdrop), 200);
    }
}

// Passes everything to the real text module and keeps what it was asked to write.
class RecordingText final : public engine::TextRasterizer {
public:
    engine::Result<Pixels> Render(const engine::FontFaces& fonts, const std::vector<engine::TextSpan>& spans,
                                  const engine::TextBox& box) override {
        for (const engine::TextSpan& s : spans)
            written.push_back(s.text);
        // The real module still draws, so the painter runs its normal path and not the one for
        // failed text.
        return engine::DefaultTextRasterizer().Render(fonts, spans, box);
    }
    // Grows over all painters that share this object, in the order they asked for text.
    std::vector<std::string> written;
};

// The stand-in's own label names it a test and gives its size in pixels: the console reads it,
// a player never does. Every kind, state and banner shows the neutral caption instead.
TEST(AdPainter, APlayerSeesAnAdvertisementSpaceNotTheStandInsLabel) {
    // The ads cover a running countdown, an earned reward and a closable state, so each sort of
    // status line passes through the recorder.
    const AdScreen ads[] = {
        {AdKind::Interstitial, "TEST ADVERTISEMENT", 4.2, false, false},
        {AdKind::Rewarded, "TEST ADVERTISEMENT (rewarded)", 0, true, true},
        {AdKind::ReturnToApp, "TEST ADVERTISEMENT (welcome back)", 0, true, false},
    };
    const std::vector<BannerScreen> banners = {
        {BannerSize::Standard, BannerPosition::BottomCentre, 320, 50, "TEST BANNER 320x50"},
        {BannerSize::MediumRectangle, BannerPosition::MiddleLeft, 300, 250, "TEST BANNER 300x250"},
    };
    auto renderer = engine::SdlRenderer::Offscreen(540, 960);
    ASSERT_TRUE(renderer);
    RecordingText text;
    // A painter each: one keeps a caption it drew before and would not be asked again.
    for (const BannerScreen& b : banners) {
        AdPainter painter(**renderer, text, Fonts());
        painter.Paint(nullptr, {b});
    }
    for (const AdScreen& ad : ads) {
        AdPainter painter(**renderer, text, Fonts());
        painter.Paint(&ad, {});
    }
    // Without this, a painter that wrote nothing would pass the loop below unnoticed.
    ASSERT_FALSE(text.written.empty());
    int captions = 0;
    for (const std::string& w : text.written) {
        SCOPED_TRACE(w);
        EXPECT_EQ(w.find("TEST"), std::string::npos);
        EXPECT_EQ(w.find("BANNER"), std::string::npos);
        // A size such as "320x50" has both a digit and an x and fails here. "Close in 5 s" has a
        // digit but no x, so the countdown may pass.
        EXPECT_EQ(
            w.find_first_of("x") != std::string::npos && w.find_first_of("0123456789") != std::string::npos,
            false);
        // The whole text must equal the caption, so it counts only when it is written as a single
        // span.
        if (w == engine::AdLayout::kSpaceCaption) ++captions;
    }
    // Both banners and all three advertisements.
    EXPECT_EQ(captions, 5);
}

TEST(AdPainter, TheCountdownShowsTheSecondsLeft) {
    // Whole seconds rounded up: 4.2 and 4.9 read alike, 3.9 does not.
    AdScreen a{AdKind::Interstitial, "TEST ADVERTISEMENT", 4.2, false, false};
    AdScreen b = a, c = a;
    b.countdownLeft = 4.9;
    c.countdownLeft = 3.9;
    Picture pa = Paint(&a, {}), pb = Paint(&b, {}), pc = Paint(&c, {});
    // Comparing whole frames also shows that the fraction of a second changes nothing else, such
    // as a bar or a position.
    EXPECT_EQ(pa.pixels.rgba, pb.pixels.rgba);
    EXPECT_NE(pa.pixels.rgba, pc.pixels.rgba);
    EXPECT_EQ(engine::AdLayout::StatusText(a), "Close in 5 s");
    EXPECT_EQ(engine::AdLayout::StatusText(c), "Close in 4 s");
    // Rounding up keeps the line at 1 until the time is really over, so a countdown still running
    // does not read 0.
    c.countdownLeft = 0.01;
    EXPECT_EQ(engine::AdLayout::StatusText(c), "Close in 1 s");
    c.kind = AdKind::Rewarded;
    EXPECT_EQ(engine::AdLayout::StatusText(c), "Reward in 1 s");
}

TEST(AdPainter, CoversTheLetterboxBarsToo) {
    AdScreen ad{AdKind::Interstitial, "TEST ADVERTISEMENT", 0, true, false};
    // The scale is 960 / 1920 = 0.5, which makes the canvas 540 pixels wide and leaves (1000 -
    // 540) / 2 = 230 on each side.
    Picture p = Paint(&ad, {}, 1000, 960);
    // The canvas is 540 wide in the middle; the bars are 230 pixels on each side.
    for (int x : {5, 225, 775, 995}) {
        // Columns 225 and 775 lie just inside the inner edges of the bars, at 230 and 770, so a
        // gap between bar and canvas would show. The marker is pure green, so the green channel
        // gives away an uncovered bar.
        const uint8_t* px = p.pixels.At(x, 480);
        EXPECT_NEAR(px[0], AdPainter::kBackdrop.r * 255, 3) << x;
        EXPECT_NEAR(px[1], AdPainter::kBackdrop.g * 255, 3) << x;
    }
    // The close button stays on the canvas, at its top right.
    EXPECT_TRUE(p.Is(InsideCorner({900, 1740, 150, 150}), AdPainter::kCloseButton));
}

struct BannerCase {
    const char* name;
    BannerScreen banner;
    // Measured from the bottom left corner of the canvas, so a banner at the bottom has `bottom`
    // 0.
    AdArea strip;  // canvas units
};

TEST(AdPainter, DrawsBannersAtTheirSizeAndPosition) {
    // Each banner unit is three canvas units: 320x50 becomes 960x150, centred at (1080 - 960) / 2
    // = 60. A width of 0 means the full 1080. The leaderboard would be 728 * 3 = 2184 wide and is
    // held to 1080, while its height stays 90 * 3 = 270, giving a bottom of 1920 - 270 = 1650.
    const BannerCase cases[] = {
        {"standard_bottom",
         {BannerSize::Standard, BannerPosition::BottomCentre, 320, 50, "TEST BANNER 320x50"},
         {60, 0, 960, 150}},
        {"full_width_top",
         {BannerSize::AdaptiveFullWidth, BannerPosition::TopCentre, 0, 50, "TEST BANNER fullx50"},
         {0, 1770, 1080, 150}},
        {"rectangle_middle_left",
         {BannerSize::MediumRectangle, BannerPosition::MiddleLeft, 300, 250, "TEST BANNER 300x250"},
         {0, 585, 900, 750}},
        {"thin_bottom_right",
         {BannerSize::Thin, BannerPosition::BottomRight, 320, 32, "TEST BANNER 320x32"},
         {120, 0, 960, 96}},
        {"leaderboard_clamped_top_left",
         {BannerSize::Leaderboard, BannerPosition::TopLeft, 728, 90, "TEST BANNER 728x90"},
         {0, 1650, 1080, 270}},
        {"undefined_is_bottom_centre",
         {BannerSize::Standard, BannerPosition::Undefined, 320, 50, "TEST BANNER 320x50"},
         {60, 0, 960, 150}},
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Checking the computed rectangle first separates a wrong layout from wrong painting,
        // which the pixel checks below cover.
        EXPECT_EQ(engine::AdLayout::Banner(c.banner), c.strip);
        Picture p =
            Paint(nullptr, {c.banner}, 540, 960, OutputDir() / ("banner_" + std::string(c.name) + ".png"));
        ASSERT_FALSE(p.pixels.Empty());
        const AdArea& s = c.strip;
        // Edge, fill, label, and the game around it untouched.
        EXPECT_TRUE(p.Is({s.left + 2, s.bottom + s.height / 2}, AdPainter::kBannerEdge));
        EXPECT_TRUE(p.Is({s.left + 12, s.bottom + 12}, AdPainter::kBanner));
        EXPECT_TRUE(p.Is({s.left + s.width - 12, s.bottom + s.height - 12}, AdPainter::kBanner));
        // The inset of 8 units is there to keep the edge colour out of the count, so that what
        // differs from the fill is the caption.
        EXPECT_GT(p.CountOther({s.left + 8, s.bottom + 8, s.width - 16, s.height - 16}, AdPainter::kBanner),
                  50);
        // Each side is probed 8 units outside the strip, and only where the strip does not touch
        // that side of the canvas. This picture has no letterbox bars, so a probe past the canvas
        // would fall outside the pixels: a left of 0 would ask for x = -8.
        if (s.bottom > 10) {
            EXPECT_TRUE(p.Is({s.left + s.width / 2, s.bottom - 8}, kGame));
        }
        if (s.bottom + s.height < 1910) {
            EXPECT_TRUE(p.Is({s.left + s.width / 2, s.bottom + s.height + 8}, kGame));
        }
        if (s.left > 10) {
            EXPECT_TRUE(p.Is({s.left - 8, s.bottom + s.height / 2}, kGame));
        }
        if (s.left + s.width < 1070) {
            EXPECT_TRUE(p.Is({s.left + s.width + 8, s.bottom + s.height / 2}, kGame));
        }
    }
}

TEST(AdPainter, TheAdvertisementHidesTheBanners) {
    AdScreen ad{AdKind::Rewarded, "TEST ADVERTISEMENT (rewarded)", 3, false, false};
    BannerScreen banner{BannerSize::Standard, BannerPosition::BottomCentre, 320, 50, "TEST BANNER 320x50"};
    Picture p = Paint(&ad, {banner});
    // The point lies inside the strip the banner would take, 60 to 1020 across and 0 to 150 up, so
    // a banner drawn over or under a see-through advertisement would change it.
    EXPECT_TRUE(p.Is({70, 10}, AdPainter::kBackdrop));
}

std::string ReadBytes(const fs::path& p) {
    // Binary mode keeps the PNG's bytes untouched on platforms that translate line ends. A file
    // that cannot be opened gives an empty string and no report here.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Pixels DecodePng(const fs::path& p) {
    // A content held in memory lets the picture go through the engine's own loader under a made-up
    // name, wherever the file lies on disk. It needs its own loaders, since those set in Fonts()
    // belong to another content.
    engine::MemoryContent content;
    engine::SetRenderLoaders(content);
    content.Put("x.png", ReadBytes(p));
    auto picture = content.Load<engine::Picture>("x.png");
    EXPECT_TRUE(picture) << p;
    // A picture that cannot be decoded is reported and comes back empty, leaving the caller's size
    // checks to stop the test.
    return picture ? (*picture)->Raster() : Pixels{};
}

TEST(AdPainter, RewardEarnedWithABannerMatchesTheGoldenImage) {
    AdScreen ad{AdKind::Rewarded, "TEST ADVERTISEMENT (rewarded)", 0, true, true};
    BannerScreen banner{BannerSize::Standard, BannerPosition::BottomCentre, 320, 50, "TEST BANNER 320x50"};
    const fs::path golden = Fixtures() / "AdView/rewarded_earned.png";
    const fs::path actual = OutputDir() / "golden_rewarded_earned.png";
    // The returned picture is dropped on purpose: the written file is compared, so both sides pass
    // through the same decoding.
    Paint(&ad, {banner}, 270, 480, actual);
    // Setting the variable to anything at all replaces the golden image with the new picture, and
    // the comparison below then passes because both files are the same. Look at the picture before
    // keeping it.
    if (std::getenv("GUESTLIST_UPDATE_GOLDEN"))
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
    Pixels a = DecodePng(actual), g = DecodePng(golden);
    // The sizes must agree before the loop, which uses one index for both pixel arrays.
    ASSERT_EQ(a.width, 270);
    ASSERT_EQ(a.height, 480);
    ASSERT_EQ(g.width, a.width);
    ASSERT_EQ(g.height, a.height);
    // A different rasteriser build may shift a few edge pixels; a moved or missing part may not.
    size_t off = 0;
    // Counts channel bytes, not pixels, so one changed pixel can add several. With 270 * 480 * 4 =
    // 518400 bytes the limit is 518400 / 500 = 1036, about 0.2 % of the picture.
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (std::abs(int(a.rgba[i]) - int(g.rgba[i])) > 8) ++off;
    EXPECT_LT(off, a.rgba.size() / 500) << "compare " << actual << " with " << golden;
}

TEST(AdPainter, LetsGoOfLabelsItNoLongerDraws) {
    auto offscreen = engine::SdlRenderer::Offscreen(270, 480);
    ASSERT_TRUE(offscreen);
    // Declared outside the block so that it outlives the painter and can be asked for the count
    // after the painter is gone.
    CountingRenderer counting(**offscreen);
    {
        AdPainter painter(counting, engine::DefaultTextRasterizer(), Fonts());
        AdScreen ad{AdKind::Rewarded, "TEST ADVERTISEMENT (rewarded)", 5, false, false};
        int most = 0;
        // A countdown of five seconds at 60 frames a second: a new label each second.
        for (int frame = 0; frame <= 300; ++frame) {
            // Runs from 5 down to 0 in steps of a sixtieth of a second, so the status line changes
            // its text several times while the other two labels stay the same.
            ad.countdownLeft = 5 - frame / 60.0;
            painter.Paint(&ad, {});
            // Taken after each Paint, so an old status label must be gone by the end of the call
            // that draws its successor; one kept longer would raise the maximum to 4.
            most = std::max(most, counting.live);
        }
        // Kind, label and one status line.
        EXPECT_EQ(most, 3);
        // Painting nothing still counts as a frame: labels not used in it are released, down to
        // the last.
        painter.Paint(nullptr, {});
        EXPECT_EQ(counting.live, 0);
        // Fills the painter again, because otherwise the check after the block would find 0
        // without the destructor having released anything.
        painter.Paint(&ad, {});
        EXPECT_GT(counting.live, 0);
    }
    EXPECT_EQ(counting.live, 0) << "the painter releases its textures when it ends";
}

// A text module that cannot draw anything.
class BrokenText final : public engine::TextRasterizer {
public:
    engine::Result<Pixels> Render(const engine::FontFaces&, const std::vector<engine::TextSpan>&,
                                  const engine::TextBox&) override {
        // Counts requests, which shows whether the painter asks again for a label that has already
        // failed.
        ++calls;
        return engine::Error{"the font is damaged"};
    }
    int calls = 0;
};

TEST(AdPainter, ALabelThatCannotBeDrawnIsLoggedOnceAndTheRestStillShows) {
    auto renderer = engine::SdlRenderer::Offscreen(270, 480);
    ASSERT_TRUE(renderer);
    BrokenText text;
    engine::LogCapture log;
    // A closable state is chosen because it brings in the cross, which is drawn as text too and
    // makes four labels in all.
    AdScreen ad{AdKind::Interstitial, "TEST ADVERTISEMENT", 0, true, false};
    {
        AdPainter painter(**renderer, text, Fonts());
        // Thirty frames with four labels would make 120 requests and as many log lines if failures
        // were not remembered.
        for (int frame = 0; frame < 30; ++frame) {
            (*renderer)->Clear(kGame);
            painter.Paint(&ad, {});
        }
    }
    // Kind, label, status and the cross: once each, not once a frame.
    EXPECT_EQ(text.calls, 4);
    // One line for each failed label, so a damaged font does not flood the log.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("the font is damaged"));
    auto pixels = (*renderer)->ReadPixels();
    ASSERT_TRUE(pixels);
    // Put together by hand, since Paint() always uses the real text module; the fit must name the
    // same 270x480 as the renderer above. The pixels are those of the thirtieth frame, so the
    // shapes are still drawn long after their labels failed.
    Picture p{*pixels, engine::Letterbox::Fit(270, 480)};
    EXPECT_TRUE(p.Is(InsideCorner({900, 1740, 150, 150}), AdPainter::kCloseButton));
    EXPECT_TRUE(p.Is(InsideCorner({240, 1500, 600, 110}), AdPainter::KindColor(AdKind::Interstitial)));
}

}  // namespace
