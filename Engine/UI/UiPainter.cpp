#include "Engine/UI/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Picture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Group.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Text.h"

namespace engine {
namespace {

constexpr uint64_t kKeepUnused = 120;  // paints a texture survives without being drawn
// The button under the pointer or the keyboard's focus: a shade darker, lighter than pressed.
constexpr Color kHighlightColor{0.9f, 0.9f, 0.9f, 1};
// The keyboard's focus ring: a light band edged in dark, so it shows on light and dark alike.
constexpr Color kRingColor{1.0f, 0.86f, 0.3f, 1};
constexpr Color kRingEdgeColor{0.08f, 0.06f, 0.04f, 1};
constexpr float kRingGap = 8;     // canvas units between the button and the ring
constexpr float kRingWidth = 14;  // canvas units of the light band
constexpr float kRingEdge = 4;    // canvas units of dark on each side of it

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

uint64_t HandleKey(const Live& l) {
    return (static_cast<uint64_t>(l.HandleIndex()) << 32) | l.HandleGeneration();
}

}  // namespace

UiPainter::UiPainter(Renderer& renderer, TextRasterizer& text) : _renderer(renderer), _text(text) {}

UiPainter::~UiPainter() {
    _renderer.DestroyTexture(_edges.near);
    _renderer.DestroyTexture(_edges.far);
    for (auto& [k, e] : _pictures)
        _renderer.DestroyTexture(e.texture);
    for (auto& [k, e] : _texts)
        _renderer.DestroyTexture(e.texture);
}

void UiPainter::Step(World& world) {
    Paint(world);
    _renderer.Present();
}

void UiPainter::Paint(World& world) {
    ++_paints;
    _outputWidth = _renderer.OutputWidth();
    _outputHeight = _renderer.OutputHeight();
    _box = Letterbox::Fit(static_cast<float>(_outputWidth), static_cast<float>(_outputHeight));
    Color background{0, 0, 0, 1};
    Object* shown = nullptr;
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (auto* c = world.Root(i)->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
            background = c->Background;
            shown = world.Root(i);
            break;
        }
    _renderer.Clear(Color{0, 0, 0, 1});
    if (_backdropInBars && shown) PaintBackdropInBars(*shown, background);
    // Figures waiting off-stage would show in the bars of a wide or tall window. The stage is
    // the whole pixels on the canvas: a pixel it only partly covers is left to the bars, or a
    // renderer that rounds a picture's edge outwards paints an off-stage one there.
    const int left = static_cast<int>(std::ceil(_box.offsetX));
    const int top = static_cast<int>(std::ceil(_box.offsetY));
    const int right = static_cast<int>(std::floor(_box.offsetX + Rect::kCanvasSize.x * _box.scale));
    const int bottom = static_cast<int>(std::floor(_box.offsetY + Rect::kCanvasSize.y * _box.scale));
    ClipRect stage{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    _renderer.SetClip(&stage);
    Quad canvas;
    canvas.center = {(left + right) / 2.0f, (top + bottom) / 2.0f};
    canvas.size = {static_cast<float>(stage.width), static_cast<float>(stage.height)};
    canvas.tint = background;
    _renderer.Draw(0, canvas);
    for (size_t i = 0; i < world.RootCount(); ++i)
        PaintObject(*world.Root(i), 1);
    _renderer.SetClip(nullptr);
    if (_paints % kKeepUnused == 0) Sweep();
}

namespace {

// One edge of a picture as a strip one pixel thick along it: `along` the edge, each pixel the
// mean of a band a few pixels deep, softened along the edge so that a single bright spot on the
// edge (a star) does not run across the bar as a line.
Pixels EdgeStrip(const Pixels& p, bool rows, bool farEdge) {
    const int length = rows ? p.width : p.height;
    const int depth = rows ? p.height : p.width;
    const int band = std::max(1, depth * 3 / 100);
    const int soften = std::max(1, length / 50);
    std::vector<float> mean(static_cast<size_t>(length) * 4, 0);
    for (int a = 0; a < length; ++a)
        for (int d = 0; d < band; ++d) {
            const int across = farEdge ? depth - 1 - d : d;
            const uint8_t* px = rows ? p.At(a, across) : p.At(across, a);
            for (int k = 0; k < 4; ++k)
                mean[static_cast<size_t>(a) * 4 + k] += px[k] / static_cast<float>(band);
        }
    Pixels strip;
    strip.width = rows ? length : 1;
    strip.height = rows ? 1 : length;
    strip.rgba.resize(static_cast<size_t>(length) * 4);
    for (int a = 0; a < length; ++a) {
        const int from = std::max(0, a - soften), to = std::min(length - 1, a + soften);
        for (int k = 0; k < 4; ++k) {
            float sum = 0;
            for (int b = from; b <= to; ++b)
                sum += mean[static_cast<size_t>(b) * 4 + k];
            strip.rgba[static_cast<size_t>(a) * 4 + k] =
                static_cast<uint8_t>(std::lround(sum / (to - from + 1)));
        }
    }
    return strip;
}

}  // namespace

void UiPainter::PaintBackdropInBars(Object& canvas, Color background) {
    const float outW = static_cast<float>(_renderer.OutputWidth());
    const float outH = static_cast<float>(_renderer.OutputHeight());
    Quad all;
    all.center = {outW / 2, outH / 2};
    all.size = {outW, outH};
    all.tint = background;
    _renderer.Draw(0, all);
    Image* backdrop = nullptr;
    for (size_t i = 0; i < canvas.ChildCount() && !backdrop; ++i) {
        Object& child = *canvas.Child(i);
        if (!child.IsAlive() || !child.ActiveInTree()) continue;
        auto* rect = child.GetComponent<Rect>();
        auto* graphic = child.GetComponent<Graphic>();
        if (!rect || !graphic || !graphic->Enabled()) continue;
        Affine m;
        Vec2 size;
        rect->Resolve(m, size);
        const Vec2 stage = Rect::kCanvasSize;
        Vec2 centre = m.Apply({size.x * (0.5f - rect->Pivot.x), size.y * (0.5f - rect->Pivot.y)});
        // The backdrop is the stage's whole picture; the first graphic that is not is a control.
        if (m.b != 0 || m.c != 0 || std::abs(size.x * m.a - stage.x) > 1 ||
            std::abs(size.y * m.d - stage.y) > 1 || std::abs(centre.x - stage.x / 2) > 1 ||
            std::abs(centre.y - stage.y / 2) > 1)
            return;
        backdrop = dynamic_cast<Image*>(graphic);
        if (!backdrop || !backdrop->Picture.Get()) return;
    }
    if (!backdrop) return;
    // Bars above and below on a tall output, beside the stage on a wide one.
    const bool rows = _box.offsetY >= _box.offsetX;
    const float bar = rows ? std::ceil(_box.offsetY) : std::ceil(_box.offsetX);
    if (bar < 1) return;
    const Picture* picture = backdrop->Picture.Get();
    if (_edges.picture != picture || _edges.rows != rows) {
        _renderer.DestroyTexture(_edges.near);
        _renderer.DestroyTexture(_edges.far);
        _edges = {};
        _edges.picture = picture;
        _edges.keep = backdrop->Picture.Shared();
        _edges.rows = rows;
        // Small is enough: the strips are means and are stretched across the bars.
        auto pixels = picture->Rasterize(108, 192);
        if (!pixels || pixels->Empty()) return;
        _edges.near = _renderer.CreateTexture(EdgeStrip(*pixels, rows, false));
        _edges.far = _renderer.CreateTexture(EdgeStrip(*pixels, rows, true));
    }
    if (!_edges.near) return;
    const float stageEnd = rows ? std::floor(_box.offsetY + Rect::kCanvasSize.y * _box.scale)
                                : std::floor(_box.offsetX + Rect::kCanvasSize.x * _box.scale);
    const float end = rows ? outH : outW;
    Quad near, far;
    near.tint = far.tint = backdrop->Tint;
    if (rows) {
        near.center = {outW / 2, bar / 2};
        near.size = {outW, bar};
        far.center = {outW / 2, (stageEnd + end) / 2};
        far.size = {outW, end - stageEnd};
    } else {
        near.center = {bar / 2, outH / 2};
        near.size = {bar, outH};
        far.center = {(stageEnd + end) / 2, outH / 2};
        far.size = {end - stageEnd, outH};
    }
    _renderer.Draw(_edges.near, near);
    _renderer.Draw(_edges.far, far);
}

// Every component of one registered kind is of one class, so the first one answers for all.
const UiPainter::Roles& UiPainter::RolesOf(const Component& c) {
    auto [it, added] = _roles.try_emplace(&c.Type());
    if (added) {
        Component* p = const_cast<Component*>(&c);
        it->second = {dynamic_cast<Group*>(p) != nullptr, dynamic_cast<Graphic*>(p) != nullptr,
                      dynamic_cast<Button*>(p) != nullptr, dynamic_cast<Rect*>(p) != nullptr};
    }
    return it->second;
}

void UiPainter::PaintObject(Object& o, float alpha) {
    if (!o.IsAlive() || !o.ActiveInTree()) return;
    Graphic* graphic = nullptr;
    Button* button = nullptr;
    Rect* rect = nullptr;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->IsAlive()) continue;
        const Roles& is = RolesOf(*c);
        if (auto* g = is.group ? static_cast<Group*>(c) : nullptr; g && g->Enabled())
            alpha *= std::clamp(g->Alpha, 0.0f, 1.0f);
        if (!graphic && is.graphic) graphic = static_cast<Graphic*>(c);
        if (!button && is.button) button = static_cast<Button*>(c);
        if (!rect && is.rect) rect = static_cast<Rect*>(c);
    }
    std::optional<Quad> ring;
    float ringScale = 1;
    if (graphic && graphic->Enabled() && rect && alpha > 0) {
        Affine m;
        Vec2 size;
        rect->Resolve(m, size);
        Vec2 lo{-rect->Pivot.x * size.x, -rect->Pivot.y * size.y};
        Vec2 centre = m.Apply({lo.x + size.x / 2, lo.y + size.y / 2});
        Vec2 world{size.x * std::hypot(m.a, m.b), size.y * std::hypot(m.c, m.d)};
        Quad q;
        q.center = _box.ToOutput(centre);
        q.size = world * _box.scale;
        // Canvas angles turn counter-clockwise with y up; on the screen that is clockwise negative.
        q.angle = -std::atan2(m.b, m.a) * 180 / std::numbers::pi_v<float>;
        Color tint = graphic->Tint;
        if (button) {
            if (!button->IsLive())
                tint = Multiply(tint, button->DisabledColor);
            else if (button->IsPressed())
                tint = Multiply(tint, button->PressedColor);
            else if (button == _highlighted.Get())
                tint = Multiply(tint, kHighlightColor);
        }
        tint.a *= alpha;
        q.tint = tint;
        _drawing = graphic;
        graphic->Draw(*this, {q, _box.scale * std::hypot(m.c, m.d)});
        _drawing = nullptr;
        if (_ring && button && button == _highlighted.Get() && button->IsLive()) {
            ring = q;
            ringScale = _box.scale * std::hypot(m.a, m.b);
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        PaintObject(*o.Child(i), alpha);
    if (ring) PaintRing(*ring, ringScale, alpha);
}

// Four bands around the quad, turned with it: the dark edge first, the light band over it.
void UiPainter::PaintRing(const Quad& around, float ppu, float alpha) {
    const float radians = around.angle * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(radians), sn = std::sin(radians);
    auto band = [&](float inset, float width, Color color) {
        const float gap = (kRingGap + inset) * ppu, w = std::max(1.0f, width * ppu);
        const float halfW = around.size.x / 2 + gap + w / 2, halfH = around.size.y / 2 + gap + w / 2;
        const float longX = around.size.x + 2 * (gap + w), longY = around.size.y + 2 * gap;
        const struct {
            Vec2 offset, size;
        } sides[] = {{{0, -halfH}, {longX, w}},
                     {{0, halfH}, {longX, w}},
                     {{-halfW, 0}, {w, longY}},
                     {{halfW, 0}, {w, longY}}};
        for (const auto& side : sides) {
            Quad q;
            q.center = {around.center.x + side.offset.x * cs - side.offset.y * sn,
                        around.center.y + side.offset.x * sn + side.offset.y * cs};
            q.size = side.size;
            q.angle = around.angle;
            q.tint = {color.r, color.g, color.b, color.a * alpha};
            Fill(q);
        }
    };
    band(0, kRingEdge * 2 + kRingWidth, kRingEdgeColor);
    band(kRingEdge, kRingWidth, kRingColor);
}

// A draw past DrawFits is said once while the graphic drawing it stays that large, not at every
// frame it is not drawn.
bool UiPainter::Admit(const Quad& q) {
    if (DrawFits(q, _outputWidth, _outputHeight)) {
        if (_drawing) _refused.erase(HandleKey(*_drawing));
        return true;
    }
    if (!_drawing) return false;
    auto [it, first] = _refused.try_emplace(HandleKey(*_drawing), _paints);
    it->second = _paints;
    if (!first) return false;
    const Vec2 box = DrawnBox(q);
    auto number = [](float v) {
        return std::isfinite(v) ? std::to_string(std::llround(std::min(v, 1e15f))) : std::string("endless");
    };
    Log(_drawing->Type().name + " " + _drawing->GetObject().Path() + ": not drawn: it would cover " +
        number(box.x) + " x " + number(box.y) + " pixels of a " + std::to_string(_outputWidth) + " x " +
        std::to_string(_outputHeight) + " output, past the " + number(kMostDrawOutputs) +
        " outputs' worth one draw may cover");
    return false;
}

void UiPainter::Fill(const Quad& quad) {
    if (Admit(quad)) _renderer.Draw(0, quad);
}

void UiPainter::DrawPicture(const Asset<Picture>& asset, const Quad& q, const Component& owner) {
    const Picture* picture = asset.Get();
    if (!picture || !Admit(q)) return;
    PictureKey key{picture, 0, 0};
    if (picture->IsVector())
        key = {picture, std::max(1, static_cast<int>(std::lround(q.size.x))),
               std::max(1, static_cast<int>(std::lround(q.size.y)))};
    auto it = _pictures.find(key);
    if (it == _pictures.end()) {
        PictureEntry e;
        e.keep = asset.Shared();
        auto pixels = picture->Rasterize(key.width, key.height);
        if (!pixels) Log(owner.Type().name + " " + owner.GetObject().Path() + ": " + pixels.error().message);
        e.texture = pixels ? _renderer.CreateTexture(*pixels) : 0;
        it = _pictures.emplace(key, std::move(e)).first;
    }
    it->second.used = _paints;
    if (it->second.texture) _renderer.Draw(it->second.texture, q);
}

void UiPainter::DrawLabel(Text& text, const Quad& quad, float ppu) {
    if (!(quad.size.x >= 1 && quad.size.y >= 1)) return;
    if (!std::isfinite(quad.size.x * quad.size.y)) {
        Admit(quad);  // says why nothing is drawn
        return;
    }
    // A label blown up far past the screen is drawn at a bounded size: its texture would
    // otherwise take more memory than the whole frame. It is still no larger than a draw may be.
    const float limit = 4096;
    const double most = kMostDrawOutputs * std::max(_outputWidth, 1) * std::max(_outputHeight, 1);
    const float shrink =
        std::min({1.0f, limit / quad.size.x, limit / quad.size.y,
                  static_cast<float>(std::sqrt(most / (double(quad.size.x) * quad.size.y)))});
    ppu *= shrink;
    int width = std::max(1, static_cast<int>(std::lround(quad.size.x * shrink)));
    int height = std::max(1, static_cast<int>(std::lround(quad.size.y * shrink)));
    TextEntry& e = _texts[HandleKey(text)];
    e.used = _paints;
    bool same = e.texture && e.value == text.Value && e.fonts[0] == text.Font.Get() &&
                e.fonts[1] == text.BoldFont.Get() && e.fonts[2] == text.ItalicFont.Get() &&
                e.fonts[3] == text.BoldItalicFont.Get() && e.fontSize == text.FontSize &&
                e.r == text.Tint.r && e.g == text.Tint.g && e.b == text.Tint.b && e.pixelsPerUnit == ppu &&
                e.alignment == static_cast<int>(text.Alignment) && e.width == width && e.height == height &&
                e.wrap == text.Wrap && e.rich == text.RichText && e.fit == text.BestFit &&
                e.minFontSize == text.MinFontSize && e.textScale == TextScale() &&
                e.visibleLetters == text.VisibleLetters;
    if (!same) {
        auto pixels = _text.Render(text.Faces(), text.Spans(ppu), text.Box(width, height));
        text.CountRaster();
        if (!pixels) {
            Log("Text " + text.GetObject().Path() + ": " + pixels.error().message);
        } else if (e.texture) {
            _renderer.UpdateTexture(e.texture, *pixels);
        } else {
            e.texture = _renderer.CreateTexture(*pixels);
        }
        e.value = text.Value;
        e.fonts[0] = text.Font.Get();
        e.fonts[1] = text.BoldFont.Get();
        e.fonts[2] = text.ItalicFont.Get();
        e.fonts[3] = text.BoldItalicFont.Get();
        e.fontSize = text.FontSize;
        e.r = text.Tint.r, e.g = text.Tint.g, e.b = text.Tint.b;
        e.pixelsPerUnit = ppu;
        e.alignment = static_cast<int>(text.Alignment);
        e.width = width, e.height = height;
        e.wrap = text.Wrap, e.rich = text.RichText, e.fit = text.BestFit;
        e.minFontSize = text.MinFontSize, e.visibleLetters = text.VisibleLetters;
        e.textScale = TextScale();
    }
    Quad q = quad;
    // The label's colour is in its pixels already (runs may have their own); only alpha tints.
    q.tint = Color{1, 1, 1, quad.tint.a};
    if (e.texture && Admit(q)) _renderer.Draw(e.texture, q);
}

void UiPainter::Sweep() {
    std::erase_if(_refused, [&](const auto& entry) { return _paints - entry.second >= kKeepUnused; });
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (_paints - it->second.used >= kKeepUnused) {
            _renderer.DestroyTexture(it->second.texture);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_paints - it->second.used >= kKeepUnused) {
            _renderer.DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
