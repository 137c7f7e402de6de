/*
 * Checks the focus ring by the quads that reach a recording renderer instead of by pixels. Desk
 * chains UiPainter to RedrawFilter to Recorder, so a Paint whose frame the filter holds back
 * leaves both the recorded quads and the present count as they were. The tests set the highlight,
 * paint, and then count the ring's bands around each button or compare the number of presents.
 */
#include <gtest/gtest.h>

#include <vector>

#include "App/RedrawFilter.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"

namespace {

// Keeps the quads of the last presented frame.
class Recorder final : public engine::Renderer {
public:
    int OutputWidth() const override { return 540; }
    int OutputHeight() const override { return 960; }
    engine::TextureId CreateTexture(const engine::Pixels&) override { return ++lastId; }
    void UpdateTexture(engine::TextureId, const engine::Pixels&) override {}
    void DestroyTexture(engine::TextureId) override {}
    void Clear(engine::Color) override { drawing.clear(); }
    void SetClip(const engine::ClipRect*) override {}
    void Draw(engine::TextureId, const engine::Quad& q) override { drawing.push_back(q); }
    void Present() override {
        // Copied only on present, so `shown` is a whole frame and never a half-drawn one.
        shown = drawing;
        ++presents;
    }
    engine::Result<engine::Pixels> ReadPixels() override { return engine::Pixels{}; }
    engine::TextureId lastId = 0;
    std::vector<engine::Quad> drawing, shown;
    int presents = 0;
};

// Two buttons side by side, a label inside the first, on the 540 x 960 output (half scale).
struct Desk {
    Desk() {
        engine::RegisterUiComponents();
        engine::Object* canvas = engine::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The buttons span 150 to 450 and 630 to 930 canvas units, which leaves a gap of 90 output
        // pixels, wide enough to tell their rings apart.
        left = Button(canvas, 300);
        right = Button(canvas, 780);
    }
    engine::Button* Button(engine::Object* canvas, float x) {
        engine::Object* o = engine::CreateObject("Button", canvas);
        auto* rect = o->AddComponent<engine::Rect>();
        rect->Size = {300, 120};
        rect->SetWorldPosition({x, 960, 0});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }
    void Paint() { painter.Step(world); }
    // Quads drawn wholly outside `button`'s rectangle and touching nothing of it: a ring's bands.
    int BandsAround(const engine::Button* button) const {
        // Quads are recorded in output pixels, so the button's centre is converted from canvas
        // units before comparing.
        const engine::Vec2 c = painter.CurrentLetterbox().ToOutput(
            button->GetObject().GetComponent<engine::Rect>()->WorldCenter());
        const float halfW = 75, halfH = 30;  // 300 x 120 canvas units at half scale
        int bands = 0;
        for (const engine::Quad& q : target.shown) {
            // Absolute distances fold opposite sides together: `above` also matches a band below,
            // and `beside` matches left and right.
            const float dx = std::abs(q.center.x - c.x), dy = std::abs(q.center.y - c.y);
            const bool above =
                dy - q.size.y / 2 > halfH && dx<halfW, beside = dx - q.size.x / 2> halfW && dy < halfH;
            // The whole quad must end within 20 pixels of the button's edge. The other button is
            // centred 240 pixels away and reaches 315, far past the limit of 95, so it is not
            // counted.
            if ((above || beside) && dx + q.size.x / 2 < halfW + 20 && dy + q.size.y / 2 < halfH + 20)
                ++bands;
        }
        return bands;
    }

    engine::World world;
    engine::Button* left;
    engine::Button* right;
    Recorder target;
    // Members are built in declaration order: the filter needs the target, and the painter needs
    // the filter.
    app::RedrawFilter filter{target};
    engine::UiPainter painter{filter, engine::DefaultTextRasterizer()};
};

TEST(FocusRing, OnlyTheKeyboardsFocusIsRinged) {
    struct Row {
        const char* what;
        bool ring;
        int bands;  // per ring: four sides, a dark edge and the light band over it
    };
    const Row rows[] = {
        {"under the pointer: a shade, no ring", false, 0},
        {"the keyboard's focus: ringed on all four sides", true, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Desk d;
        d.painter.SetHighlighted(d.left, row.ring);
        d.Paint();
        EXPECT_EQ(d.BandsAround(d.left), row.bands);
        EXPECT_EQ(d.BandsAround(d.right), 0);
    }
}

TEST(FocusRing, AnIdleScreenIsNotRedrawnAndAMovedFocusIsOnce) {
    Desk d;
    d.painter.SetHighlighted(d.left, true);
    d.Paint();
    // The first paint's count is the baseline, so the checks below measure only what later paints
    // add.
    const int first = d.target.presents;
    d.Paint();
    d.Paint();
    EXPECT_EQ(d.target.presents, first) << "a steady ring changes nothing";
    d.painter.SetHighlighted(d.right, true);
    d.Paint();
    EXPECT_EQ(d.target.presents, first + 1);
    EXPECT_EQ(d.BandsAround(d.right), 8);
    // The single redraw must also take the old ring away, not just add the new one.
    EXPECT_EQ(d.BandsAround(d.left), 0);
    d.Paint();
    EXPECT_EQ(d.target.presents, first + 1);
    // A switched-off button keeps no ring: a tap could not reach it.
    d.right->SetEnabled(false);
    // The highlight is still set on this button, so it is the painting that has to leave the ring
    // out.
    d.Paint();
    EXPECT_EQ(d.BandsAround(d.right), 0);
}

}  // namespace
