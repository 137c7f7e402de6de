// The cost of drawing a busy night offscreen at 1080 x 1920, against the floor of copying the
// same textures to the same places with plain SDL calls on the same kind of renderer.
//
//   BM_BusyFrame     a whole frame of the world (80 images, 12 labels, 3 groups fading,
//                    20 clips playing), drawn by the UI painter; counts allocations per frame
//   BM_BareSdlFrame  the draw calls of one such frame, recorded, replayed with SDL_RenderCopyExF

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/UI.h"

// Counted by the replaced global operator new (Allocations.cpp).
size_t AllocationCount();

namespace {

using namespace engine;

// Forwards to the SDL renderer and keeps the draws of the last frame.
class RecordingRenderer final : public Renderer {
public:
    // Holds a reference, so the inner renderer must outlive this one. The reserve spares the list
    // from growing for up to 256 draws.
    explicit RecordingRenderer(SdlRenderer& inner) : _inner(inner) { draws.reserve(256); }
    int OutputWidth() const override { return _inner.OutputWidth(); }
    int OutputHeight() const override { return _inner.OutputHeight(); }
    TextureId CreateTexture(const Pixels& p) override { return _inner.CreateTexture(p); }
    void UpdateTexture(TextureId t, const Pixels& p) override { _inner.UpdateTexture(t, p); }
    void DestroyTexture(TextureId t) override { _inner.DestroyTexture(t); }
    // Clearing starts a new recording, so `draws` holds whatever came after the latest Clear. A
    // painter that drew without clearing first would add to the previous frame's list.
    void Clear(Color c) override {
        draws.clear();
        _inner.Clear(c);
    }
    // Clips are passed on but not recorded, so a replay of `draws` is unclipped.
    void SetClip(const ClipRect* c) override { _inner.SetClip(c); }
    void Draw(TextureId t, const Quad& q) override {
        draws.push_back({t, q});
        _inner.Draw(t, q);
    }
    void Present() override { _inner.Present(); }
    Result<Pixels> ReadPixels() override { return _inner.ReadPixels(); }

    // The ids are the inner renderer's own, which is why they can be looked up there with
    // NativeTexture.
    std::vector<std::pair<TextureId, Quad>> draws;

private:
    SdlRenderer& _inner;
};

// A night scene built in code from the UI fixture's pictures, font and clip.
struct BusyNight {
    World world;
    // One group per panel, in creation order; the index sets both the phase in Fade and the panel
    // a label goes to.
    std::vector<Group*> fading;

    BusyNight() : world(MakeContent()) {
        RegisterUiComponents();
        Content& content = *world.GetContent();
        auto checker = *content.Load<Picture>("Art/checker.png");
        auto star = *content.Load<Picture>("Art/star.svg");
        auto font = *content.Load<Font>("Fonts/DejaVuSans.ttf");
        auto pulse = *content.Load<Clip>("Clips/pulse.json");

        Object* canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        int images = 0, clips = 0;
        for (int g = 0; g < 3; ++g) {
            Object* panel = CreateObject("Panel" + std::to_string(g), canvas);
            auto* r = panel->AddComponent<Rect>();
            r->AnchorMin = {0, 0};
            r->AnchorMax = {1, 1};
            r->Size = {};
            fading.push_back(panel->AddComponent<Group>());
            // The image number runs on across panels, so they get 27, 27 and 26 images.
            for (int i = 0; i < 27 && images < 80; ++i, ++images) {
                Object* o = CreateObject("Image" + std::to_string(images), panel);
                auto* ir = o->AddComponent<Rect>();
                ir->Size = {140, 140};
                // Seven to a row, with rows stepping down in y by 150: image 0 sits at 90, 1800
                // and image 79 (column 2, row 11) at 390, 150. The row relies on integer division.
                ir->SetWorldPosition({90.0f + (images % 7) * 150, 1800.0f - (images / 7) * 150, 0});
                // Tilts run from -20 to 19 degrees: image 0 gets -20, image 5 gets 15, image 6
                // wraps round to -18.
                ir->Rotation.z = static_cast<float>(images * 7 % 40) - 20;
                auto* image = o->AddComponent<Image>();
                image->Picture = images % 3 == 0 ? star : checker;
                image->Tint = Color{1, 1, 1, 0.9f};
                // The first 20 images all fall in the first panel, so every playing clip is under
                // the first fading group.
                if (clips < 20) {
                    auto* player = o->AddComponent<ClipPlayer>();
                    player->Clips.push_back(pulse);
                    player->Play("Pulse");
                    ++clips;
                }
            }
        }
        // Labels are dealt out in turn, four to a panel, and stand in two columns of six rows.
        // They alternate between Cyrillic with a bold tag and Latin with a colour tag.
        for (int i = 0; i < 12; ++i) {
            Object* o = CreateObject("Label" + std::to_string(i), &fading[i % 3]->GetObject());
            auto* r = o->AddComponent<Rect>();
            r->Size = {480, 90};
            r->SetWorldPosition({270.0f + (i % 2) * 540, 160.0f + (i / 2) * 100, 0});
            auto* t = o->AddComponent<Text>();
            t->Font = font;
            t->FontSize = 40;
            t->Value = i % 2 ? "Гость <b>" + std::to_string(i) + "</b>"
                             : "Guest <color=#ffd23c>" + std::to_string(i) + "</color>";
        }
    }

    // Static because it runs while `world` is still being initialised. The loaders have to be
    // registered before the constructor asks for pictures, the font and the clip.
    static std::unique_ptr<Content> MakeContent() {
        auto c = std::make_unique<FolderContent>(std::string(GUESTLIST_SOURCE_DIR) + "/Tests/Fixtures/UI");
        RegisterUiLoaders(*c);
        return c;
    }

    // Alpha swings between 0 and 1, the groups one radian apart: at time 0 they stand at about
    // 0.5, 0.92 and 0.95. Call it before each world frame, so that the frame draws the new values.
    void Fade() {
        double t = world.Time().time;
        for (size_t i = 0; i < fading.size(); ++i)
            fading[i]->Alpha = 0.5f + 0.5f * static_cast<float>(std::sin(t * 2 + static_cast<double>(i)));
    }
};

void BM_BusyFrame(benchmark::State& state) {
    auto sdl = SdlRenderer::Offscreen(1080, 1920);
    if (!sdl) {
        state.SkipWithError(sdl.error().message.c_str());
        return;
    }
    BusyNight night;
    UiPainter painter(**sdl, DefaultTextRasterizer());
    // As a render system the painter runs inside World::Frame, so timing that one call covers both
    // the update and the drawing.
    night.world.AddSystem(FrameStage::Render, &painter);
    for (int i = 0; i < 120; ++i) {  // warm: textures made, caches filled
        night.Fade();
        (void)night.world.Frame(1.0 / 60);
    }
    // Taken after the warm frames; the difference at the end is divided by the timed frames alone,
    // with at least 1 as divisor.
    size_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        night.Fade();
        benchmark::DoNotOptimize(night.world.Frame(1.0 / 60));
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / std::max<int64_t>(frames, 1);
    // The painter is declared after the world and so destroyed before it; it has to be taken out
    // while it still exists.
    night.world.RemoveSystem(&painter);
}

void BM_BareSdlFrame(benchmark::State& state) {
    auto sdl = SdlRenderer::Offscreen(1080, 1920);
    if (!sdl) {
        state.SkipWithError(sdl.error().message.c_str());
        return;
    }
    BusyNight night;
    RecordingRenderer recorder(**sdl);
    UiPainter painter(recorder, DefaultTextRasterizer());
    // Here the painter is not a system of the world, so Paint is called by hand after each frame.
    // Each Clear empties the recording, which leaves the draws of the last paint.
    for (int i = 0; i < 3; ++i) {
        night.Fade();
        (void)night.world.Frame(1.0 / 60);
        painter.Paint(night.world);
    }
    // The same textures and places as a busy frame; tint and alpha set the way any SDL program would.
    struct Copy {
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle;
        Uint8 r, g, b, a;
    };
    std::vector<Copy> copies;
    // Stands in for draws with a zero id, which have no texture to look up: a white pixel
    // multiplied by the tint gives a plain rectangle of that colour.
    SDL_Texture* white =
        SDL_CreateTexture((*sdl)->Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint8 px[4] = {255, 255, 255, 255};
    SDL_UpdateTexture(white, nullptr, px, 4);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    for (const auto& [id, q] : recorder.draws) {
        // Clamping comes first because a value above 1 would wrap in eight bits: 1.2 would become
        // 306 and end as 50. Rounding takes 0.5 to 128.
        auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // Quads are stored by centre, SDL wants the top left corner: centre 540 with width 140
        // starts at 470. The conversion is done here, outside the timed loop.
        copies.push_back({id ? (*sdl)->NativeTexture(id) : white,
                          {q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y},
                          q.angle,
                          ch(q.tint.r),
                          ch(q.tint.g),
                          ch(q.tint.b),
                          ch(q.tint.a)});
    }
    SDL_Renderer* r = (*sdl)->Native();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies) {
            // Colour and alpha stay set on an SDL texture, and many copies share one, so both are
            // set again before each draw.
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            // The null centre makes SDL turn the copy about the middle of dst, which matches a
            // quad placed by its centre.
            SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
        }
        // SDL may queue draw calls; flushing makes each iteration pay for its own instead of
        // leaving them to a later one.
        SDL_RenderFlush(r);
    }
    state.counters["copies"] = static_cast<double>(copies.size());
    // Only this texture was created here; the others in `copies` are borrowed from the renderer.
    SDL_DestroyTexture(white);
}

}  // namespace

// Five runs of each benchmark, reported only as aggregates such as the mean and deviation.
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
