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
    int width = 540;
    engine::TextureId lastId = 0;
    int clears = 0, draws = 0, presents = 0;
};

engine::Quad At(float x, float alpha = 1) {
    engine::Quad q;
    q.center = {x, 100};
    q.size = {50, 50};
    q.tint.a = alpha;
    return q;
}

TEST(RedrawFilter, PresentsOnlyFramesThatDifferFromTheOneOnScreen) {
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
        if (s.updateTexture) filter.UpdateTexture(texture, engine::Pixels{1, 1, {9, 9, 9, 255}});
        if (s.invalidate) filter.Invalidate();
        if (s.resize) target.width += 10;
        const int draws = target.draws;
        filter.Clear({0, 0, 0, 1});
        filter.Draw(texture, At(0));
        filter.Draw(texture, At(s.x, s.alpha));
        filter.Present();
        presents += s.presented;
        EXPECT_EQ(filter.LastPresented(), s.presented);
        EXPECT_EQ(target.presents, presents);
        EXPECT_EQ(target.draws - draws, s.presented ? 2 : 0) << "a skipped frame draws nothing";
    }
    EXPECT_EQ(filter.Presented(), static_cast<uint64_t>(presents));
}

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
