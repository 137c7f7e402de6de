#pragma once
// A renderer in front of the window's that presents a frame only when it differs from the one
// on screen: draws are recorded, and at Present the list is compared with the last presented
// one. A frame that matches (no corner moved by a whole pixel or more, nothing faded, changed text or
// picture) draws and presents nothing, so an idle screen costs only the walk that recorded it. Texture
// changes go through at once and count as a change; Invalidate() forces the next frame (a resize, an exposed
// window, a new output size). When the target keeps its frame, a frame in which only some
// quads moved redraws just the rectangle around their old and new places.

#include <cstdint>
#include <optional>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace app {

class RedrawFilter final : public engine::Renderer {
public:
    explicit RedrawFilter(engine::Renderer& target) : _target(target) {}

    int OutputWidth() const override { return _target.OutputWidth(); }
    int OutputHeight() const override { return _target.OutputHeight(); }
    engine::TextureId CreateTexture(const engine::Pixels& pixels) override;
    void UpdateTexture(engine::TextureId texture, const engine::Pixels& pixels) override;
    void DestroyTexture(engine::TextureId texture) override;
    void Clear(engine::Color color) override;
    void SetClip(const engine::ClipRect* clip) override;
    void Draw(engine::TextureId texture, const engine::Quad& quad) override;
    void Present() override;
    engine::Result<engine::Pixels> ReadPixels() override { return _target.ReadPixels(); }

    void Invalidate() { _changed = true; }
    // Whether the last Present call drew and presented, and how many did in all.
    bool LastPresented() const { return _lastPresented; }
    uint64_t Presented() const { return _presented; }

private:
    enum class OpKind : uint8_t { Clear, Clip, NoClip, Draw };
    struct Op {
        OpKind kind = OpKind::Clear;
        engine::TextureId texture = 0;
        engine::Quad quad;
        engine::ClipRect clip;
        // Within the tolerances of a change that shows.
        bool operator==(const Op& o) const;
    };

    void Replay(const engine::ClipRect* dirty);

    engine::Renderer& _target;
    std::vector<Op> _ops, _shown;
    bool _changed = true;
    bool _lastPresented = false;
    uint64_t _presented = 0;
    int _width = -1, _height = -1;
};

}  // namespace app
