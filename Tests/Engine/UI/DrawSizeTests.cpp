/*
 * Checks that the painter leaves out an element whose drawing would be far too large or has no
 * finite size, and says so once in the log. Each case builds an element under a canvas, and the
 * painter paints the world three times into a renderer that only records. The recorded quads and
 * textures are then held against the limit, and the log against the refusal the case expects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using engine::Object;
using engine::Quad;

// A renderer that keeps what it was asked for: every draw, and the size of every texture made.
class SpyRenderer final : public engine::Renderer {
public:
    SpyRenderer(int width, int height) : _width(width), _height(height) {}
    int OutputWidth() const override { return _width; }
    int OutputHeight() const override { return _height; }
    engine::TextureId CreateTexture(const engine::Pixels& pixels) override {
        textures.push_back(pixels);
        // Ids start at 1. Updates add entries to the same list, so ids can skip numbers but do not
        // repeat.
        return static_cast<engine::TextureId>(textures.size());
    }
    void UpdateTexture(engine::TextureId, const engine::Pixels& pixels) override {
        // An update is kept as a further entry instead of replacing the old one, so every upload
        // has its size checked.
        textures.push_back(pixels);
    }
    void DestroyTexture(engine::TextureId) override {}
    void Clear(engine::Color) override {}
    void SetClip(const engine::ClipRect*) override {}
    void Draw(engine::TextureId, const Quad& quad) override { draws.push_back(quad); }
    void Present() override {}
    engine::Result<engine::Pixels> ReadPixels() override { return engine::Pixels{}; }

    std::vector<Quad> draws;
    std::vector<engine::Pixels> textures;

private:
    int _width, _height;
};

// One element of the canvas as a test shapes it; the painter draws it three times.
struct DrawCase {
    const char* name;
    std::function<void(engine::World&, Object* canvas)> build;
    const char* refusal;  // the one log line's text, or "" when the element is drawn
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name in messages.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

Object* Picture(engine::World& world, Object* parent, const char* name) {
    Object* o = uitest::Element(name, parent, {540, 960}, {200, 200});
    auto picture = world.GetContent()->Load<engine::Picture>("Art/star.svg");
    // The result is dereferenced without a check, so the fixture's content must hold this picture.
    o->AddComponent<engine::Image>()->Picture = *picture;
    return o;
}

Object* Label(engine::World& world, Object* parent, const char* name) {
    Object* o = uitest::Element(name, parent, {540, 960}, {600, 200});
    auto* text = o->AddComponent<engine::Text>();
    text->Font = *world.GetContent()->Load<engine::Font>("Fonts/DejaVuSans.ttf");
    text->Value = "Big";
    return o;
}

// With one factor only the width is stretched: 5000 turns an element of 200 x 200 into 1000000 x
// 200.
void Scale(Object* o, float x, float y = 1) {
    o->GetComponent<engine::Rect>()->Scale = {x, y, 1};
}

// The second case grows the star to 2160 x 1920, twice the area of the output, and is still
// expected to be drawn.
const DrawCase kDraws[] = {
    {"PictureAtItsOwnSize", [](engine::World& w, Object* canvas) { Picture(w, canvas, "Star"); }, ""},
    {"PictureFillingTwoOutputs",
     [](engine::World& w, Object* canvas) { Scale(Picture(w, canvas, "Star"), 10.8f, 9.6f); }, ""},
    {"PictureScaledFiveThousandTimes",
     [](engine::World& w, Object* canvas) { Scale(Picture(w, canvas, "Star"), 5000); },
     "Image /Canvas/Star: not drawn: it would cover 1000000 x 200 pixels of a 1080 x 1920 output"},
    {"LabelScaledFiveThousandTimes",
     [](engine::World& w, Object* canvas) { Scale(Label(w, canvas, "Title"), 5000); },
     "Text /Canvas/Title: not drawn: it would cover 3000000 x 200 pixels"},
    {"PlainRectangleTurnedAndBlownUp",
     [](engine::World&, Object* canvas) {
         Object* o = uitest::Element("Shade", canvas, {540, 960}, {100, 100});
         o->AddComponent<engine::Image>();
         o->GetComponent<engine::Rect>()->Rotation = {0, 0, 30};
         // A square of 30000 a side, turned by 30 degrees, so its extent on screen follows neither
         // side directly.
         Scale(o, 300, 300);
     },
     "Image /Canvas/Shade: not drawn"},
    {"ChildOfAParentScaledNegatively",
     [](engine::World& w, Object* canvas) {
         Object* parent = uitest::Element("Panel", canvas, {540, 960}, {100, 100});
         // The child inherits the factor and gets a width of -10000000. A size check that ignored
         // the sign would take it for a small one.
         Scale(parent, -50000);
         Picture(w, parent, "Star");
     },
     "Image /Canvas/Panel/Star: not drawn"},
    {"ScaleThatIsNotANumber",
     [](engine::World& w, Object* canvas) {
         // Comparisons with NaN are false, so a plain test for being larger than the limit would
         // let this through.
         Scale(Picture(w, canvas, "Star"), std::numeric_limits<float>::quiet_NaN());
     },
     "Image /Canvas/Star: not drawn"},
    {"EndlessScale",
     [](engine::World& w, Object* canvas) {
         Scale(Label(w, canvas, "Title"), std::numeric_limits<float>::infinity());
     },
     "Text /Canvas/Title: not drawn: it would cover endless"},
};

class DrawSize : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawSize, NoDrawAsksForMoreThanADrawMay) {
    const DrawCase& c = GetParam();
    // CreateObject below is given no world, so this one has to exist first.
    auto world = uitest::FixtureWorld();
    Object* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    c.build(*world, canvas);
    SpyRenderer renderer(1080, 1920);
    engine::UiPainter painter(renderer, engine::DefaultTextRasterizer());
    // Capturing starts after the element is built, which leaves only lines logged while painting.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        painter.Paint(*world);

    // A limit on area, not on either side. Working in double keeps the products from overflowing
    // int.
    const double most = engine::kMostDrawOutputs * 1080 * 1920;
    for (const Quad& q : renderer.draws)
        EXPECT_TRUE(engine::DrawFits(q, 1080, 1920)) << q.size.x << " x " << q.size.y << " at " << q.angle;
    for (const engine::Pixels& p : renderer.textures)
        EXPECT_LE(double(p.width) * p.height, most) << p.width << " x " << p.height;
    std::string lines;
    for (const auto& line : log.Lines())
        lines += line + "\n";
    if (*c.refusal) {
        ASSERT_EQ(log.Lines().size(), 1u) << lines;  // once, not at every paint
        // Searching for a part lets a case name as much of the line as it cares about.
        EXPECT_NE(lines.find(c.refusal), std::string::npos) << lines;
        // The canvas's own background is the one draw left.
        EXPECT_EQ(renderer.draws.size(), 3u);
    } else {
        EXPECT_EQ(lines, "");
        EXPECT_EQ(renderer.draws.size(), 6u) << "the background and the element, three times";
    }
}

// GoogleTest builds the test names from these, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DrawSize, testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
