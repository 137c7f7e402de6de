#include "App/RedrawFilter.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
// A quad none of whose corners is a whole output pixel away from where it was last drawn does
// not count as moved: a slow sway of a fraction of a pixel a frame is presented once it has
// gone a pixel, not every frame. Every present copies the whole frame to the window, which
// on a software driver costs far more than drawing a small rectangle.
constexpr float kPixel = 1.0f, kShade = 1.0f / 255;
constexpr float kRadiansPerDegree = 3.14159265f / 180;

bool Near(float a, float b, float within) {
    return a - b <= within && b - a <= within;
}
// How far the farthest corner of `a` is from the same corner of `b`.
float CornerShift(const engine::Quad& a, const engine::Quad& b) {
    const float ca = std::cos(a.angle * kRadiansPerDegree), sa = std::sin(a.angle * kRadiansPerDegree);
    const float cb = std::cos(b.angle * kRadiansPerDegree), sb = std::sin(b.angle * kRadiansPerDegree);
    float most = 0;
    for (float ux : {-0.5f, 0.5f})
        for (float uy : {-0.5f, 0.5f}) {
            const float ax = ux * a.size.x, ay = uy * a.size.y, bx = ux * b.size.x, by = uy * b.size.y;
            const float dx = (a.center.x + ax * ca - ay * sa) - (b.center.x + bx * cb - by * sb);
            const float dy = (a.center.y + ax * sa + ay * ca) - (b.center.y + bx * sb + by * cb);
            most = std::max(most, dx * dx + dy * dy);
        }
    return std::sqrt(most);
}
bool Same(const engine::Color& a, const engine::Color& b) {
    return Near(a.r, b.r, kShade) && Near(a.g, b.g, kShade) && Near(a.b, b.b, kShade) &&
           Near(a.a, b.a, kShade);
}
}  // namespace

bool RedrawFilter::Op::operator==(const Op& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case OpKind::Clear:
            return Same(quad.tint, o.quad.tint);
        case OpKind::Clip:
            return clip.x == o.clip.x && clip.y == o.clip.y && clip.width == o.clip.width &&
                   clip.height == o.clip.height;
        case OpKind::NoClip:
            return true;
        case OpKind::Draw:
            return texture == o.texture && CornerShift(quad, o.quad) < kPixel && Same(quad.tint, o.quad.tint);
    }
    return false;
}

engine::TextureId RedrawFilter::CreateTexture(const engine::Pixels& pixels) {
    // A new texture may take the id of one destroyed earlier: the same draw list would then
    // show other pixels.
    _changed = true;
    return _target.CreateTexture(pixels);
}

void RedrawFilter::UpdateTexture(engine::TextureId texture, const engine::Pixels& pixels) {
    _changed = true;
    _target.UpdateTexture(texture, pixels);
}

void RedrawFilter::DestroyTexture(engine::TextureId texture) {
    _target.DestroyTexture(texture);
}

void RedrawFilter::Clear(engine::Color color) {
    Op op;
    op.kind = OpKind::Clear;
    op.quad.tint = color;
    _ops.push_back(op);
}

void RedrawFilter::SetClip(const engine::ClipRect* clip) {
    Op op;
    op.kind = clip ? OpKind::Clip : OpKind::NoClip;
    if (clip) op.clip = *clip;
    _ops.push_back(op);
}

void RedrawFilter::Draw(engine::TextureId texture, const engine::Quad& quad) {
    Op op;
    op.kind = OpKind::Draw;
    op.texture = texture;
    op.quad = quad;
    _ops.push_back(op);
}

namespace {

engine::ClipRect Bounds(const engine::Quad& q, int pad) {
    // A turned quad stays within the circle through its corners.
    float hx = q.size.x / 2, hy = q.size.y / 2;
    if (q.angle != 0) hx = hy = std::sqrt(hx * hx + hy * hy);
    int x0 = static_cast<int>(std::floor(q.center.x - hx)) - pad,
        y0 = static_cast<int>(std::floor(q.center.y - hy)) - pad;
    int x1 = static_cast<int>(std::ceil(q.center.x + hx)) + pad,
        y1 = static_cast<int>(std::ceil(q.center.y + hy)) + pad;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Empty(const engine::ClipRect& r) {
    return r.width <= 0 || r.height <= 0;
}

engine::ClipRect Union(const engine::ClipRect& a, const engine::ClipRect& b) {
    if (Empty(a)) return b;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::ClipRect Intersect(const engine::ClipRect& a, const engine::ClipRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void RedrawFilter::Present() {
    const int w = _target.OutputWidth(), h = _target.OutputHeight();
    if (w != _width || h != _height) _changed = true;
    _width = w, _height = h;
    const engine::ClipRect output{0, 0, w, h};
    // With a frame that stays, only the quads that changed are drawn again, with all that lies
    // under and over them, inside the rectangle around their old and new places.
    bool whole = _changed || _ops.size() != _shown.size();
    engine::ClipRect dirty;
    std::vector<size_t> changed;
    if (!whole) {
        for (size_t i = 0; i < _ops.size() && !whole; ++i) {
            if (_ops[i] == _shown[i]) continue;
            if (_ops[i].kind != OpKind::Draw) whole = true;
            // Two pixels more for the linear filter's reach.
            dirty = Union(dirty, Union(Bounds(_ops[i].quad, 2), Bounds(_shown[i].quad, 2)));
            changed.push_back(i);
        }
        dirty = Intersect(dirty, output);
    }
    // Changes wholly off the output show nothing: they are taken as shown.
    if (!whole && Empty(dirty))
        for (size_t i : changed)
            _shown[i] = _ops[i];
    _lastPresented = whole || !Empty(dirty);
    if (!_lastPresented) {
        _ops.clear();
        return;
    }
    whole = whole || !_target.KeepsFrame();
    if (whole) {
        Replay(nullptr);
        _shown.swap(_ops);
        _target.Present();
    } else {
        Replay(&dirty);
        // What lay outside the rectangle still shows as it was drawn before.
        for (size_t i : changed)
            _shown[i] = _ops[i];
        _target.PresentPart(dirty);
    }
    ++_presented;
    _changed = false;
    _ops.clear();
}

void RedrawFilter::Replay(const engine::ClipRect* dirty) {
    bool hidden = false;  // under a clip that misses the dirty rectangle
    auto clipTo = [&](const engine::ClipRect& c) {
        engine::ClipRect r = dirty ? Intersect(c, *dirty) : c;
        // An empty clip would switch clipping off: the draws under it are skipped instead.
        hidden = Empty(r);
        if (!hidden) _target.SetClip(&r);
    };
    if (dirty) clipTo(*dirty);
    for (const Op& op : _ops) {
        switch (op.kind) {
            case OpKind::Clear:
                if (!dirty) {
                    _target.Clear(op.quad.tint);
                } else if (!hidden) {
                    engine::Quad all;
                    all.center = {_width / 2.0f, _height / 2.0f};
                    all.size = {static_cast<float>(_width), static_cast<float>(_height)};
                    all.tint = op.quad.tint;
                    all.tint.a = 1;
                    _target.Draw(0, all);
                }
                break;
            case OpKind::Clip:
                clipTo(op.clip);
                break;
            case OpKind::NoClip:
                if (dirty) {
                    clipTo(*dirty);
                } else {
                    hidden = false;
                    _target.SetClip(nullptr);
                }
                break;
            case OpKind::Draw:
                // A quad clear of the rectangle would draw nothing, but the backend would still
                // scale, or turn, all of its picture to find that out.
                if (!hidden && (!dirty || !Empty(Intersect(Bounds(op.quad, 1), *dirty))))
                    _target.Draw(op.texture, op.quad);
                break;
        }
    }
    if (dirty) _target.SetClip(nullptr);
}

}  // namespace app
