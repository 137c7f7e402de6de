#pragma once
// The game's one random generator: seedable, and the same sequence on every platform (it
// uses no standard-library distribution, whose results differ between implementations).

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    // [min, maxExclusive); returns min when the range is empty.
    int Int(int min, int maxExclusive);
    // [min, maxInclusive]
    float Float(float min, float maxInclusive);

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

}  // namespace engine
