#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Render/SdlRenderer.h"

namespace {

using engine::Pixels;
using engine::Quad;

constexpr int kSide = 160;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A picture whose turns and mirror images all differ: a red top half with a see-through
// corner, a blue bottom half with a green stripe down its left side.
Pixels Pattern(int w, int h) {
    Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* t = p.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            const bool clear = x > w * 3 / 4 && y < h / 4, stripe = x < w / 5 && y >= h / 2;
            t[0] = y < h / 2 ? 220 : 20;
            t[1] = stripe ? 200 : 30;
            t[2] = y < h / 2 ? 40 : 210;
            t[3] = clear ? 0 : 255;
        }
    return p;
}

Quad At(float angle, engine::Color tint = {1, 1, 1, 1}) {
    Quad q;
    q.center = {81.3f, 77.6f};
    q.size = {62, 96};
    q.angle = angle;
    q.tint = tint;
    return q;
}

void Paint(engine::Renderer& r, engine::TextureId t, const Quad& q, const engine::ClipRect* clip) {
    r.Clear(kGrey);
    r.SetClip(clip);
    r.Draw(t, q);
    r.Draw(0, {{30, 140}, {40, 20}, 0, {0, 1, 0, 1}});
    r.Draw(0, {{120, 140}, {40, 20}, 0, {1, 1, 0, 0.5f}});
    r.SetClip(nullptr);
    r.Present();
}

// What the headless screenshots show: SDL's software renderer drawing every quad itself.
Pixels Offscreen(const Pixels& picture, const Quad& q, const engine::ClipRect* clip) {
    auto r = engine::SdlRenderer::Offscreen(kSide, kSide);
    EXPECT_TRUE(r);
    Paint(**r, (*r)->CreateTexture(picture), q, clip);
    return *(*r)->ReadPixels();
}

int Unlike(const uint8_t* a, const uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Pixels unlike every pixel within one of their place in the other picture. A turned picture
// may land a pixel apart (the window keeps turns by half degrees, placed by their own
// rounding); a misplaced, mirrored, stale or mis-coloured one differs by far more.
int Differing(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int nearest = 255;
            for (int ny = std::max(0, y - 1); ny <= std::min(a.height - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(a.width - 1, x + 1); ++nx)
                    nearest = std::min(nearest, Unlike(a.At(x, y), b.At(nx, ny)));
            n += nearest > 48;
        }
    return n;
}

class WindowSurface : public testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("surface", 0, 0, kSide, kSide, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        auto made = engine::SdlRenderer::ForWindowSurface(window);
        ASSERT_TRUE(made) << made.error().message;
        r = std::move(*made);
    }
    void TearDown() override {
        r.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Pixels Shown() {
        auto p = r->ReadPixels();
        EXPECT_TRUE(p) << p.error().message;
        return p ? *p : Pixels{};
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> r;
};

// Plain rectangles become fills, and turned pictures are kept once turned: the window must
// still show what the offscreen renderer draws, turned, tinted, clipped or not.
TEST_F(WindowSurface, ShowsWhatTheOffscreenRendererDraws) {
    EXPECT_TRUE(r->KeepsFrame());
    const Pixels picture = Pattern(31, 48);
    const engine::TextureId t = r->CreateTexture(picture);
    const engine::ClipRect clip{40, 30, 90, 120};
    struct Case {
        const char* what;
        Quad quad;
        const engine::ClipRect* clip;
    };
    for (const Case& c : {Case{"straight", At(0), nullptr}, Case{"turned", At(-25), nullptr},
                          Case{"turned again, from the kept turn", At(-25), nullptr},
                          Case{"a quarter turn, clipped", At(90), &clip},
                          Case{"tinted and half seen", At(33, {1, 0.5f, 0.25f, 0.5f}), nullptr}}) {
        Paint(*r, t, c.quad, c.clip);
        EXPECT_EQ(Differing(Shown(), Offscreen(picture, c.quad, c.clip)), 0) << c.what;
    }
}

TEST_F(WindowSurface, APictureGivenNewPixelsIsTurnedAnew) {
    const Pixels first = Pattern(31, 48);
    Pixels second = first;
    for (size_t i = 0; i < second.rgba.size(); i += 4)
        std::swap(second.rgba[i], second.rgba[i + 2]);  // red and blue change places
    const engine::TextureId t = r->CreateTexture(first);
    Paint(*r, t, At(-25), nullptr);
    ASSERT_EQ(Differing(Shown(), Offscreen(first, At(-25), nullptr)), 0);
    r->UpdateTexture(t, second);
    Paint(*r, t, At(-25), nullptr);
    EXPECT_EQ(Differing(Shown(), Offscreen(second, At(-25), nullptr)), 0);
    // A texture destroyed and its id given to another picture shows the new one too.
    r->DestroyTexture(t);
    ASSERT_EQ(r->CreateTexture(first), t);
    Paint(*r, t, At(-25), nullptr);
    EXPECT_EQ(Differing(Shown(), Offscreen(first, At(-25), nullptr)), 0);
}

}  // namespace
