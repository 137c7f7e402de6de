#pragma once
// Named easings: each maps linear progress 0..1 onto eased progress, 0 at the start and 1 at
// the end. Back and elastic overshoot in between. The default of every animation is OutQuad.

#include <array>
#include <cmath>
#include <cstdint>

#include "Engine/Core/Reflection.h"

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr auto EnumEntries(Ease) {
    return std::array{
        EnumEntry{"Linear", 0},        EnumEntry{"InSine", 1},     EnumEntry{"OutSine", 2},
        EnumEntry{"InOutSine", 3},     EnumEntry{"InQuad", 4},     EnumEntry{"OutQuad", 5},
        EnumEntry{"InOutQuad", 6},     EnumEntry{"InCubic", 7},    EnumEntry{"OutCubic", 8},
        EnumEntry{"InOutCubic", 9},    EnumEntry{"InQuart", 10},   EnumEntry{"OutQuart", 11},
        EnumEntry{"InOutQuart", 12},   EnumEntry{"InQuint", 13},   EnumEntry{"OutQuint", 14},
        EnumEntry{"InOutQuint", 15},   EnumEntry{"InExpo", 16},    EnumEntry{"OutExpo", 17},
        EnumEntry{"InOutExpo", 18},    EnumEntry{"InCirc", 19},    EnumEntry{"OutCirc", 20},
        EnumEntry{"InOutCirc", 21},    EnumEntry{"InBack", 22},    EnumEntry{"OutBack", 23},
        EnumEntry{"InOutBack", 24},    EnumEntry{"InElastic", 25}, EnumEntry{"OutElastic", 26},
        EnumEntry{"InOutElastic", 27}, EnumEntry{"InBounce", 28},  EnumEntry{"OutBounce", 29},
        EnumEntry{"InOutBounce", 30},
    };
}

namespace detail {
inline float Pow(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i)
        r *= t;
    return r;
}
inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
inline float InPower(float t, int p) {
    return Pow(t, p);
}
inline float OutPower(float t, int p) {
    return 1 - Pow(1 - t, p);
}
inline float InOutPower(float t, int p) {
    return t < 0.5f ? Pow(2.f, p - 1) * Pow(t, p) : 1 - Pow(2 - 2 * t, p) / 2;
}
}  // namespace detail

// Eased progress for linear progress `t` (0..1; values outside are extrapolated by the formula).
float EaseValue(Ease ease, float t);

// The same, with the default easing inlined: every running animation calls it every frame.
inline float EaseValueInline(Ease ease, float t) {
    if (ease == Ease::OutQuad) return 1 - (1 - t) * (1 - t);
    return EaseValue(ease, t);
}

}  // namespace engine
