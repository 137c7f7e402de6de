/*
 * Advances a 64-bit state by one multiply and add per draw and scrambles the old state into 32
 * bits; the ranged draws are built on top of that.
 */
#include "Engine/Core/Random.h"

namespace engine {

// PCG32 (O'Neill): small state, good statistics, trivially reproducible.
void Random::Seed(uint64_t seed) {
    _state = 0;
    // The increment has to be odd for the state to run through its full period.
    _inc = (seed << 1u) | 1u;
    Next();
    _state += seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ull + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask makes a rotation of 0 shift by 0 rather than by 32, which would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Int(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's unbiased bounded draw.
    uint64_t m = uint64_t(Next()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range: for range 6 it is 4, so draws whose low half is 0 to 3 are
        // repeated to keep every result equally likely.
        uint32_t threshold = -range % range;
        while (low < threshold) {
            m = uint64_t(Next()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::Float(float min, float maxInclusive) {
    // Dividing by 2^32 - 1 makes both ends reachable.
    double u = Next() / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * u);
}

}  // namespace engine
