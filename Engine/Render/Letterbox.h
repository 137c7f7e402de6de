#pragma once
// Shows the reference canvas scaled to fit an output of any size, centred, with bars on the
// sides that do not fit. Canvas units are y up with the origin at the bottom left; output
// pixels are y down with the origin at the top left.

#include <algorithm>
#include <optional>

#include "Engine/Core/Math.h"

namespace engine {

struct Letterbox {
    float canvasWidth = 1080, canvasHeight = 1920;
    float scale = 1;                 // output pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // top-left corner of the canvas in output pixels

    static Letterbox Fit(float outputWidth, float outputHeight, float canvasWidth = 1080,
                         float canvasHeight = 1920) {
        Letterbox l;
        l.canvasWidth = canvasWidth;
        l.canvasHeight = canvasHeight;
        l.scale = std::min(outputWidth / canvasWidth, outputHeight / canvasHeight);
        l.offsetX = (outputWidth - canvasWidth * l.scale) / 2;
        l.offsetY = (outputHeight - canvasHeight * l.scale) / 2;
        return l;
    }
    Vec2 ToOutput(Vec2 canvas) const {
        return {offsetX + canvas.x * scale, offsetY + (canvasHeight - canvas.y) * scale};
    }
    // Empty for a point on the bars: they take no taps.
    std::optional<Vec2> ToCanvas(Vec2 output) const {
        Vec2 c{(output.x - offsetX) / scale, canvasHeight - (output.y - offsetY) / scale};
        if (c.x < 0 || c.y < 0 || c.x > canvasWidth || c.y > canvasHeight) return std::nullopt;
        return c;
    }
};

}  // namespace engine
