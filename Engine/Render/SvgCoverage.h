#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How many whole pictures' worth of area an SVG's shapes cover, as the drawing library pays to
// fill and stroke them: each shape (each subpath of a path) weighs the box its own coordinates
// span, under the transforms on it and its groups, widened by its stroke and clipped to what the
// picture shows, over the area the picture shows; a stroked shape weighs twice. A shape whose
// extent cannot be bounded from its text weighs a whole picture.
double SvgCoveredPictures(std::string_view svg);

// Pixels in one of an SVG length's absolute units ("" and "px" are 1); none for a unit that
// needs more than the length itself (%, em, ex, ...).
std::optional<double> SvgUnitPixels(std::string_view unit);

}  // namespace engine
