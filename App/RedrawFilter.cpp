#include "App/RedrawFilter.h"

namespace app {
namespace {
// Closer than this to what is on screen does not count as a change: a slow sway moving a
// hundredth of a pixel a frame is presented a few times a second instead of every frame.
constexpr float kPixel = 0.25f, kDegree = 0.2f, kShade = 1.0f / 255;

bool Near(float a, float b, float within) {
    return a - b <= within && b - a <= within;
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
            return texture == o.texture && Near(quad.center.x, o.quad.center.x, kPixel) &&
                   Near(quad.center.y, o.quad.center.y, kPixel) && Near(quad.size.x, o.quad.size.x, kPixel) &&
                   Near(quad.size.y, o.quad.size.y, kPixel) && Near(quad.angle, o.quad.angle, kDegree) &&
                   Same(quad.tint, o.quad.tint);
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

void RedrawFilter::Present() {
    const int w = _target.OutputWidth(), h = _target.OutputHeight();
    if (w != _width || h != _height) _changed = true;
    _width = w, _height = h;
    _lastPresented = _changed || _ops != _shown;
    if (_lastPresented) {
        for (const Op& op : _ops) {
            switch (op.kind) {
                case OpKind::Clear:
                    _target.Clear(op.quad.tint);
                    break;
                case OpKind::Clip:
                    _target.SetClip(&op.clip);
                    break;
                case OpKind::NoClip:
                    _target.SetClip(nullptr);
                    break;
                case OpKind::Draw:
                    _target.Draw(op.texture, op.quad);
                    break;
            }
        }
        _target.Present();
        ++_presented;
        _shown.swap(_ops);
        _changed = false;
    }
    _ops.clear();
}

}  // namespace app
