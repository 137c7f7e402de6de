#pragma once
// The one drawing interface. Backends: SdlRenderer (a window, or an offscreen surface).
// Coordinates are output pixels, y down.

#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Core/Result.h"
#include "Engine/Render/Pixels.h"

namespace engine {

// 0 is "no texture": a quad drawn with it is a plain rectangle of its tint.
using TextureId = uint32_t;

struct Quad {
    Vec2 center;      // output pixels
    Vec2 size;        // output pixels, before rotation
    float angle = 0;  // degrees, clockwise on the screen, about the centre
    Color tint;       // multiplies the texture; its alpha is the final opacity
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    virtual TextureId CreateTexture(const Pixels& pixels) = 0;
    // Replaces the content; a different size makes a new texture under the same id.
    virtual void UpdateTexture(TextureId texture, const Pixels& pixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void Clear(Color color) = 0;
    // Draws are clipped to `clip` until it is reset with nullptr.
    virtual void SetClip(const ClipRect* clip) = 0;
    virtual void Draw(TextureId texture, const Quad& quad) = 0;
    // Shows the frame (a window); offscreen backends keep it readable.
    virtual void Present() = 0;
    // Shows a frame of which only `changed` differs from the one on screen; a backend that
    // cannot show part of a frame shows all of it.
    virtual void PresentPart(const ClipRect& changed) {
        (void)changed;
        Present();
    }
    virtual Result<Pixels> ReadPixels() = 0;
    // True when what was drawn stays in place from one Present to the next, so that a frame
    // can redraw only the part that changed (under a clip) and show the rest as it was.
    virtual bool KeepsFrame() const { return false; }
};

}  // namespace engine
