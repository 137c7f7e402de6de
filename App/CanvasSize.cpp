#include "App/CanvasSize.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Letterbox.h"

namespace app {

CanvasPixels FitCanvasPixels(double cssWidth, double cssHeight, double pixelRatio) {
    if (cssWidth <= 0 || cssHeight <= 0 || pixelRatio <= 0) return {};
    const engine::Letterbox stage;
    // CSS pixels per stage pixel, letterboxed.
    const double fit = std::min(cssWidth / stage.canvasWidth, cssHeight / stage.canvasHeight);
    const double ratio = std::min(pixelRatio, 1 / fit);
    // Never below one CSS pixel per pixel: the page would blur its own text and edges.
    const double scale = std::max(ratio, std::min(pixelRatio, 1.0));
    return {std::max(1, static_cast<int>(std::lround(cssWidth * scale))),
            std::max(1, static_cast<int>(std::lround(cssHeight * scale)))};
}

}  // namespace app
