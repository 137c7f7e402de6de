#pragma once
// A block of 8-bit RGBA pixels (bytes in the order R, G, B, A; straight alpha), rows top first.

#include <cstdint>
#include <vector>

namespace engine {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace engine
