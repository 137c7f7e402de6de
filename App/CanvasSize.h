#pragma once
// How many pixels a page's canvas holds. The stage is drawn letterboxed at most at its own
// 1080 x 1920 resolution: on a phone of pixel ratio 3 the full ratio would fill a backing store
// larger than the stage, costing fill and upload time for pixels that are only scaled up.

namespace app {

struct CanvasPixels {
    int width = 0, height = 0;
};

// The backing store of a canvas shown at cssWidth x cssHeight CSS pixels on a screen of the
// given pixel ratio: the full ratio unless the stage would then have more pixels than its own.
CanvasPixels FitCanvasPixels(double cssWidth, double cssHeight, double pixelRatio);

}  // namespace app
