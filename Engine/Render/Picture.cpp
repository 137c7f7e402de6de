/*
 * Builds pictures of two kinds that differ in one field: `_rasterize` is null for a raster and set
 * for a vector drawing. Rasterize branches on it.
 */
#include "Engine/Render/Picture.h"

namespace engine {

std::shared_ptr<const Picture> Picture::FromPixels(Pixels pixels) {
    auto p = std::make_shared<Picture>();
    p->_width = pixels.width;
    p->_height = pixels.height;
    p->_pixels = std::move(pixels);
    return p;
}

std::shared_ptr<const Picture> Picture::FromSvg(std::string svg, int width, int height,
                                                SvgRasterizer rasterize) {
    auto p = std::make_shared<Picture>();
    p->_svg = std::move(svg);
    p->_width = width;
    p->_height = height;
    p->_rasterize = rasterize;
    return p;
}

Result<Pixels> Picture::Rasterize(int width, int height) const {
    if (!_rasterize) return _pixels;
    // A size of zero or less is raised to one pixel.
    return _rasterize(_svg, std::max(width, 1), std::max(height, 1));
}

}  // namespace engine
