#pragma once
// The one drawing interface. Backends: SdlRenderer (a window, or an offscreen surface).
// Coordinates are output pixels, y down.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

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

// The size of the upright box around a quad as it is turned on the output.
inline Vec2 DrawnBox(const Quad& q) {
    const float radians = q.angle * std::numbers::pi_v<float> / 180;
    const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const float w = std::abs(q.size.x), h = std::abs(q.size.y);
    return {w * c + h * s, w * s + h * c};
}

// Whether one draw stays within what a draw may ask of a renderer: its box (above) covers at
// most kMostDrawOutputs outputs' worth of pixels, and no side of it is longer than that many
// times the output's longer side. A software renderer makes a surface of a whole draw's size
// when the draw crosses the edge of the output (and one more to turn it), so a picture blown
// up far past the screen would ask for gigabytes; the largest the game draws is its background,
// one output. False for a size that is not a finite number.
inline constexpr float kMostDrawOutputs = 4;
inline bool DrawFits(const Quad& q, int outputWidth, int outputHeight) {
    const Vec2 box = DrawnBox(q);
    const double longest = kMostDrawOutputs * std::max({outputWidth, outputHeight, 1});
    const double most = kMostDrawOutputs * std::max(outputWidth, 1) * std::max(outputHeight, 1);
    return box.x <= longest && box.y <= longest && double(box.x) * box.y <= most;
}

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
