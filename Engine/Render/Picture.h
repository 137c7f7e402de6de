#pragma once
// A picture asset: a decoded raster (PNG) or a vector drawing (SVG) kept as its source and
// rasterised at the size it is shown. Pictures are decoded once and shared; the drawing code
// caches textures per picture and per shown size.

#include <memory>
#include <string>

#include "Engine/Core/Result.h"
#include "Engine/Render/Pixels.h"

namespace engine {

class Picture {
public:
    using SvgRasterizer = Result<Pixels> (*)(const std::string& svg, int width, int height);

    static std::shared_ptr<const Picture> FromPixels(Pixels pixels);
    static std::shared_ptr<const Picture> FromSvg(std::string svg, int width, int height,
                                                  SvgRasterizer rasterize);

    // The natural size in pixels (an SVG's own width and height).
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsVector() const { return _rasterize != nullptr; }
    // The raster, or an SVG drawn at width x height. A raster ignores the size asked for.
    Result<Pixels> Rasterize(int width, int height) const;
    const Pixels& Raster() const { return _pixels; }

private:
    Pixels _pixels;
    std::string _svg;
    int _width = 0, _height = 0;
    SvgRasterizer _rasterize = nullptr;
};

}  // namespace engine
