#include <gtest/gtest.h>

#include <vector>

#include "Engine/Render/SdlRenderer.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

engine::GridLayout* Grid(engine::Object* o, Vec2 cell, int columns) {
    auto* grid = o->AddComponent<engine::GridLayout>();
    grid->CellSize = cell;
    grid->Columns = columns;
    return grid;
}

// The outer grid gives the inner one its width, and the inner one fits its columns to that
// width: one frame has to arrange the outer first, though the inner switched on first.
TEST(LayoutStep, ArrangesAncestorsBeforeDescendantsInOneFrame) {
    engine::World world;
    engine::Object* outer = uitest::Element("Outer", nullptr, {540, 960}, {1080, 1920});
    engine::Object* inner = uitest::Element("Inner", outer, {540, 960}, {100, 100});
    Grid(inner, {100, 50}, 0);
    std::vector<Rect*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(uitest::Element("C", inner, {0, 0}, {10, 10})->GetComponent<Rect>());
    Grid(outer, {400, 200}, 1);
    ASSERT_TRUE(world.Frame(1.0 / 60));
    // The inner grid is 400 wide at the outer's top left: four cells a row.
    EXPECT_EQ(inner->GetComponent<Rect>()->LocalSize(), (Vec2{400, 200}));
    EXPECT_NEAR(cells[3]->WorldCenter().x, 350, 1e-3);
    EXPECT_NEAR(cells[3]->WorldCenter().y, 1895, 1e-3);
    EXPECT_NEAR(cells[4]->WorldCenter().x, 50, 1e-3);
    EXPECT_NEAR(cells[4]->WorldCenter().y, 1845, 1e-3);
}

// Counts its arrangements; `arranged` outlives it.
class CountingLayout : public engine::Layout {
public:
    int* arranged = nullptr;
    template <class V>
    void Reflect(V&) {}
    void Arrange() override { ++*arranged; }
};

TEST(LayoutStep, ArrangesEachLiveLayoutOncePerFrameAndForgetsTheGoneOnes) {
    engine::World world;
    int arranged = 0;
    engine::Object* o = engine::CreateObject("L");
    auto* layout = o->AddComponent<CountingLayout>();
    layout->arranged = &arranged;
    const struct Step {
        const char* what;
        void (*change)(engine::Object&, CountingLayout&);
        int after;  // arrangements so far, after one frame
    } steps[] = {
        {"on", [](engine::Object&, CountingLayout&) {}, 1},
        {"switched off", [](engine::Object&, CountingLayout& l) { l.SetEnabled(false); }, 1},
        {"on again", [](engine::Object&, CountingLayout& l) { l.SetEnabled(true); }, 2},
        {"object off", [](engine::Object& obj, CountingLayout&) { obj.SetActive(false); }, 2},
        {"object on", [](engine::Object& obj, CountingLayout&) { obj.SetActive(true); }, 3},
        // Destroyed before the frame's layout step: its memory is gone when the step runs.
        {"destroyed", [](engine::Object& obj, CountingLayout&) { engine::Destroy(&obj); }, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*o, *layout);
        ASSERT_TRUE(world.Frame(1.0 / 60));
        EXPECT_EQ(arranged, s.after);
    }
}

// Taps between frames meet the places the last frame drew, as the player saw them.
TEST(LayoutStep, HitTestsMeetTheLastLayout) {
    engine::World world;
    engine::Object* list = uitest::Element("List", nullptr, {540, 960}, {1080, 1920});
    Grid(list, {200, 100}, 1);
    auto button = [&](const char* name) {
        engine::Object* o = uitest::Element(name, list, {540, 960}, {10, 10});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    };
    engine::Button* first = button("First");
    engine::Button* second = button("Second");
    first->GetObject().SetActive(false);
    ASSERT_TRUE(world.Frame(1.0 / 60));
    const Vec2 topCell{100, 1870};
    EXPECT_EQ(engine::Input::HitTest(world, topCell).button, second);
    first->GetObject().SetActive(true);
    EXPECT_EQ(engine::Input::HitTest(world, topCell).button, second) << "not drawn there yet";
    ASSERT_TRUE(world.Frame(1.0 / 60));
    EXPECT_EQ(engine::Input::HitTest(world, topCell).button, first);
}

// A graphic of a kind the painter does not know, drawn by its own Draw with the primitives.
class Swatch : public engine::Graphic {
public:
    std::vector<engine::Placement>* seen = nullptr;
    template <class V>
    void Reflect(V& v) {
        ReflectGraphic(v);
    }
    void Draw(engine::UiPainter& painter, const engine::Placement& at) override {
        seen->push_back(at);
        painter.Fill(at.quad);
    }
};

TEST(GraphicDraw, ANewKindDrawsItselfWhereThePainterPlacesIt) {
    engine::World world;
    std::vector<engine::Placement> seen;
    engine::Object* panel = uitest::Element("Panel", nullptr, {540, 960}, {1080, 1920});
    panel->AddComponent<engine::Group>()->Alpha = 0.5f;
    engine::Object* o = uitest::Element("Swatch", panel, {540, 960}, {200, 100});
    o->GetComponent<Rect>()->Scale = {2, 2, 1};
    auto* swatch = o->AddComponent<Swatch>();
    swatch->seen = &seen;
    swatch->Tint = {1, 0, 0, 1};
    o->AddComponent<engine::Button>()->Interactable = false;
    // A tenth of the canvas: 108 x 192.
    auto renderer = engine::SdlRenderer::Offscreen(108, 192);
    ASSERT_TRUE(renderer);
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
    painter.Paint(world);
    ASSERT_EQ(seen.size(), 1u);
    const engine::Placement& at = seen[0];
    EXPECT_NEAR(at.quad.center.x, 54, 1e-3);
    EXPECT_NEAR(at.quad.center.y, 96, 1e-3);
    EXPECT_NEAR(at.quad.size.x, 40, 1e-3);
    EXPECT_NEAR(at.quad.size.y, 20, 1e-3);
    EXPECT_NEAR(at.pixelsPerUnit, 0.2f, 1e-5);
    // Its colour, times the disabled look (0.78, alpha 0.5), times the group's half.
    EXPECT_NEAR(at.quad.tint.r, 0.78f, 1e-5);
    EXPECT_NEAR(at.quad.tint.g, 0, 1e-5);
    EXPECT_NEAR(at.quad.tint.a, 0.25f, 1e-5);
    auto pixels = (*renderer)->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_GT(pixels->At(54, 96)[0], 30) << "the fill is drawn";
    EXPECT_LT(pixels->At(54, 96)[1], 5);
    EXPECT_LT(pixels->At(5, 5)[0], 5) << "nothing beyond its rectangle";
}

}  // namespace
