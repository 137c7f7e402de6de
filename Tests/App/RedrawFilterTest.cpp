/*
 * Puts app::RedrawFilter in front of a fake renderer, paints frames through it and checks which of
 * them get through. A frame is a run of Clear, SetClip and Draw calls closed by Present, and it is
 * judged against what was last drawn to the target. CountingRenderer takes whole frames only,
 * while KeepingRenderer reports KeepsFrame and so may be sent just the changed rectangle through
 * PresentPart.
 */
#include "App/RedrawFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts what reaches the window's renderer.
class CountingRenderer final : public engine::Renderer {
public:
    int OutputWidth() const override { return width; }
    int OutputHeight() const override { return 960; }
    engine::TextureId CreateTexture(const engine::Pixels&) override { return ++lastId; }
    void UpdateTexture(engine::TextureId, const engine::Pixels&) override {}
    void DestroyTexture(engine::TextureId) override {}
    void Clear(engine::Color) override { ++clears; }
    void SetClip(const engine::ClipRect*) override {}
    void Draw(engine::TextureId, const engine::Quad&) override { ++draws; }
    void Present() override { ++presents; }
    engine::Result<engine::Pixels> ReadPixels() override { return engine::Pixels{}; }
    // Changed by the resize step between two frames; the filter can learn of it only by asking
    // OutputWidth.
    int width = 540;
    engine::TextureId lastId = 0;
    int clears = 0, draws = 0, presents = 0;
};

// Size and height are fixed, so two quads made here can differ only in x and alpha.
engine::Quad At(float x, float alpha = 1) {
    engine::Quad q;
    q.center = {x, 100};
    q.size = {50, 50};
    q.tint.a = alpha;
    return q;
}

TEST(RedrawFilter, PresentsOnlyFramesThatDifferFromTheOneOnScreen) {
    // x and alpha describe the frame's second quad; the three flags are events that happen just
    // before the frame is painted.
    struct Step {
        const char* what;
        float x = 10, alpha = 1;
        bool updateTexture = false, invalidate = false, resize = false;
        bool presented;
    };
    const Step steps[] = {
        {"the first frame", 10, 1, false, false, false, true},
        {"the same again", 10, 1, false, false, false, false},
        {"and again", 10, 1, false, false, false, false},
        {"a quad moved", 11, 1, false, false, false, true},
        {"it stays", 11, 1, false, false, false, false},
        {"a fade", 11, 0.5f, false, false, false, true},
        {"a label's pixels changed", 11, 0.5f, true, false, false, true},
        {"the window was exposed", 11, 0.5f, false, true, false, true},
        {"the window grew", 11, 0.5f, false, false, true, true},
        {"nothing after all that", 11, 0.5f, false, false, false, false},
    };
    CountingRenderer target;
    app::RedrawFilter filter(target);
    engine::TextureId texture = filter.CreateTexture(engine::Pixels{1, 1, {0, 0, 0, 255}});
    int presents = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The quads are the same as in the step before, so new pixels behind a texture in use must
        // be enough to present again.
        if (s.updateTexture) filter.UpdateTexture(texture, engine::Pixels{1, 1, {9, 9, 9, 255}});
        // Nothing in the frame differs here; only this call makes the filter present it.
        if (s.invalidate) filter.Invalidate();
        // The size changes behind the filter's back, with no call to tell it.
        if (s.resize) target.width += 10;
        // The target's count runs on over all steps, so the step's own draws are the difference: 2
        // for a presented frame, 0 for a skipped one.
        const int draws = target.draws;
        filter.Clear({0, 0, 0, 1});
        filter.Draw(texture, At(0));
        filter.Draw(texture, At(s.x, s.alpha));
        filter.Present();
        // A bool adds 0 or 1; over the ten steps this reaches 6.
        presents += s.presented;
        EXPECT_EQ(filter.LastPresented(), s.presented);
        EXPECT_EQ(target.presents, presents);
        EXPECT_EQ(target.draws - draws, s.presented ? 2 : 0) << "a skipped frame draws nothing";
    }
    EXPECT_EQ(filter.Presented(), static_cast<uint64_t>(presents));
}

// Half a degree is 0.0087 rad, which moves a corner of the big quad 0.62 px; one degree moves it
// 1.23 px. The small quad's half-diagonal is 2.83 px, so ten degrees give 0.49 px and forty almost
// 2. In the last row the slide and the turn are each under a pixel, but together they carry a
// corner just past one.
TEST(RedrawFilter, AQuadHasMovedOnceOneOfItsCornersIsAWholePixelAway) {
    struct Row {
        const char* what;
        engine::Vec2 size;
        engine::Vec2 center;
        float angle;
        bool moved;
    };
    // Each from a quad at (100, 100), upright, of the row's size.
    const Row rows[] = {
        {"still", {100, 100}, {100, 100}, 0, false},
        {"slid 0.9 px", {100, 100}, {100.9f, 100}, 0, false},
        {"slid 1.1 px", {100, 100}, {100, 101.1f}, 0, true},
        // A turn moves the corners by the half-diagonal (70.7 px here) times the angle.
        {"a big quad turned half a degree", {100, 100}, {100, 100}, 0.5f, false},
        {"a big quad turned one degree", {100, 100}, {100, 100}, 1, true},
        {"a small quad turned ten degrees", {4, 4}, {100, 100}, 10, false},
        {"a small quad turned forty degrees", {4, 4}, {100, 100}, 40, true},
        {"half a pixel of slide and of turn", {100, 100}, {100.5f, 100}, 0.5f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new filter for each row, so the first Present sets the reference and the second is the
        // one judged.
        CountingRenderer target;
        app::RedrawFilter filter(target);
        engine::Quad q;
        q.center = {100, 100};
        q.size = r.size;
        filter.Draw(0, q);
        filter.Present();
        q.center = r.center;
        q.angle = r.angle;
        filter.Draw(0, q);
        filter.Present();
        EXPECT_EQ(filter.LastPresented(), r.moved);
    }
}

// The frames hold one, two, one and again one quad. The second begins exactly like the first, so
// comparing only the draws they share would miss the change; the fourth differs from the third by
// its clip alone.
TEST(RedrawFilter, OneDrawMoreOrLessIsAChange) {
    CountingRenderer target;
    app::RedrawFilter filter(target);
    filter.Draw(0, At(1));
    filter.Present();
    filter.Draw(0, At(1));
    filter.Draw(0, At(1));
    filter.Present();
    EXPECT_TRUE(filter.LastPresented());
    filter.Draw(0, At(1));
    filter.Present();
    EXPECT_TRUE(filter.LastPresented());
    engine::ClipRect clip{0, 0, 10, 10};
    filter.SetClip(&clip);
    filter.Draw(0, At(1));
    filter.Present();
    EXPECT_TRUE(filter.LastPresented()) << "a clip changes what shows";
    EXPECT_EQ(target.presents, 4);
}

}  // namespace

namespace {

// A target that keeps its frame: records the clips and draws of each present.
class KeepingRenderer final : public engine::Renderer {
public:
    int OutputWidth() const override { return 1000; }
    int OutputHeight() const override { return 1000; }
    engine::TextureId CreateTexture(const engine::Pixels&) override { return 1; }
    void UpdateTexture(engine::TextureId, const engine::Pixels&) override {}
    void DestroyTexture(engine::TextureId) override {}
    void Clear(engine::Color) override { ++clears; }
    // A null clip means no clipping and is not recorded, so clips.front() is the first rectangle
    // that was really set.
    void SetClip(const engine::ClipRect* clip) override {
        if (clip) clips.push_back(*clip);
    }
    // Only x is kept. A quad covering the 1000-pixel output is centred at 500, just like the still
    // quad, so the two are told apart by how many entries there are, not by value.
    void Draw(engine::TextureId, const engine::Quad& q) override { drawn.push_back(q.center.x); }
    void Present() override { ++presents; }
    // Adds to the same count as Present, so presents covers whole and partial frames alike.
    void PresentPart(const engine::ClipRect& changed) override {
        ++presents;
        parts.push_back(changed);
    }
    engine::Result<engine::Pixels> ReadPixels() override { return engine::Pixels{}; }
    bool KeepsFrame() const override { return true; }
    // Leaves presents and parts alone; the tests go on counting those across frames.
    void Forget() {
        clips.clear();
        drawn.clear();
        clears = 0;
    }
    std::vector<engine::ClipRect> clips, parts;
    std::vector<float> drawn;
    int clears = 0, presents = 0;
};

struct Frame {
    float moving;
    engine::ClipRect stage{0, 0, 1000, 1000};
};

// Paints a still quad at 500 and another at frame.moving, both under the stage clip. The clip is
// lifted before Present, so the next frame starts without one.
void Paint(app::RedrawFilter& f, const Frame& frame) {
    f.Clear({0, 0, 0, 1});
    f.SetClip(&frame.stage);
    f.Draw(0, At(500));
    f.Draw(0, At(frame.moving));
    f.SetClip(nullptr);
    f.Present();
}

// Looks at the horizontal extent only, as the quads made by At share their height.
bool Contains(const engine::ClipRect& r, float x0, float x1) {
    return r.x <= x0 && r.x + r.width >= x1;
}

}  // namespace

TEST(RedrawFilter, OnAKeptFrameOnlyTheRectangleAroundWhatMovedIsDrawnAgain) {
    KeepingRenderer target;
    app::RedrawFilter filter(target);
    Paint(filter, {100});
    EXPECT_EQ(target.clears, 1) << "the first frame is drawn whole";
    target.Forget();

    Paint(filter, {140});
    EXPECT_EQ(target.presents, 2);
    EXPECT_EQ(target.clears, 0) << "a partial frame covers its rectangle instead of clearing all";
    // front() below needs at least one clip, so the test has to stop here without one.
    ASSERT_FALSE(target.clips.empty());
    // Quads are 50 wide: the old one spans 75..125, the new one 115..165.
    const engine::ClipRect dirty = target.clips.front();
    EXPECT_TRUE(Contains(dirty, 75, 165)) << dirty.x << "+" << dirty.width;
    // The old and new places together span 75..165, which is 90 pixels, so this leaves less than
    // 30 for any margin.
    EXPECT_LT(dirty.width, 120) << "far smaller than the output";
    for (const engine::ClipRect& c : target.clips)
        EXPECT_TRUE(c.x >= dirty.x && c.x + c.width <= dirty.x + dirty.width) << "every clip stays inside it";
    // What the rectangle reaches is drawn again under the clip, in order: the clear (as a
    // quad over the output) and the moved quad; the still one at 500 lies clear of it.
    EXPECT_EQ(target.drawn, (std::vector<float>{500, 140}));
    ASSERT_EQ(target.parts.size(), 1u) << "only the rectangle goes to the screen";
    EXPECT_TRUE(target.parts[0].x == dirty.x && target.parts[0].y == dirty.y &&
                target.parts[0].width == dirty.width && target.parts[0].height == dirty.height);
    target.Forget();

    // A quad that drifts a little each frame is drawn again once it is a whole pixel away
    // from where it was last drawn, not from where it was last recorded.
    for (float x : {140.4f, 140.8f, 141.2f}) {
        // The target still shows the quad at 140. 140.4 and 140.8 are less than a pixel from it
        // and are skipped, which leaves the count at 2; 141.2 is 1.2 away and makes it 3. Each
        // step is only 0.4, so measuring from the previous frame would never redraw.
        Paint(filter, {x});
        EXPECT_EQ(target.presents, x < 141 ? 2 : 3) << x;
    }
}

// The moving quad goes from 75..125 to 125..175, while the still one lies under a clip that starts
// at 400. That clip and the changed rectangle have nothing in common, so the draw must be dropped
// and not sent on with an empty clip.
TEST(RedrawFilter, DrawsUnderAClipThatMissesTheRectangleAreSkipped) {
    KeepingRenderer target;
    app::RedrawFilter filter(target);
    // The still quad at 500 sits under a clip on the right half; the moving one is on the left.
    auto paint = [&](float x) {
        engine::ClipRect right{400, 0, 600, 1000};
        engine::ClipRect left{0, 0, 300, 1000};
        filter.SetClip(&right);
        filter.Draw(0, At(500));
        filter.SetClip(&left);
        filter.Draw(0, At(x));
        filter.SetClip(nullptr);
        filter.Present();
    };
    paint(100);
    target.Forget();
    paint(150);
    // These frames record no Clear, so no background quad at 500 is expected either.
    EXPECT_EQ(target.drawn, std::vector<float>{150}) << "nothing drawn with an empty clip, which means none";
}

TEST(RedrawFilter, AChangeWhollyOffTheOutputPresentsNothing) {
    KeepingRenderer target;
    app::RedrawFilter filter(target);
    Paint(filter, {-200});
    target.Forget();
    // Off to the left of the 1000-pixel output, then further off: nothing shows either way.
    for (float x : {-300.0f, -300.0f, -400.0f}) {
        Paint(filter, {x});
        // The 1 is the first frame, which was presented although its moving quad was off the
        // output as well.
        EXPECT_EQ(target.presents, 1) << x;
        EXPECT_TRUE(target.drawn.empty()) << x;
    }
    // Coming on stage is a change again, drawn around its place only.
    Paint(filter, {100});
    EXPECT_EQ(target.presents, 2);
    // The first frame went out whole and the ones off the output not at all, so this is the first
    // partial present.
    ASSERT_EQ(target.parts.size(), 1u);
    EXPECT_TRUE(Contains(target.parts[0], 75, 125));
}
