/*
 * Picks a closed formula by easing name and applies it to the progress; the power and bounce
 * shapes come from the helpers in Ease.h. An in-out easing plays the in shape at half size up to
 * 0.5 and the out shape after it, and the two halves meet at 0.5. Input is not clamped in general;
 * only some cases pin their ends.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>

namespace engine {

float EaseValue(Ease ease, float t) {
    constexpr float pi = 3.14159265358979f;
    // back3 - back = 1 makes InBack end at 1, and 1.70158 gives a dip of about a tenth below the
    // start.
    constexpr float back = 1.70158f, back3 = back + 1, back2 = back * 1.525f;
    // Turns the scaled progress into an angle: with 10 * t, a factor of 2 * pi / 3 gives one swing
    // per 0.3 of progress.
    constexpr float elastic = 2 * pi / 3, elastic2 = 2 * pi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(pi * t)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // With power 2, t = 0.25 gives 2 * 0.0625 = 0.125.
            return detail::InOutPower(t, 2);
        case Ease::InCubic:
            return detail::InPower(t, 3);
        case Ease::OutCubic:
            return detail::OutPower(t, 3);
        case Ease::InOutCubic:
            return detail::InOutPower(t, 3);
        case Ease::InQuart:
            return detail::InPower(t, 4);
        case Ease::OutQuart:
            return detail::OutPower(t, 4);
        case Ease::InOutQuart:
            return detail::InOutPower(t, 4);
        case Ease::InQuint:
            return detail::InPower(t, 5);
        case Ease::OutQuint:
            return detail::OutPower(t, 5);
        case Ease::InOutQuint:
            return detail::InOutPower(t, 5);
        case Ease::InExpo:
            // The formula alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to an
            // exact 0.
            return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // At t = 0.5 both branches give 0.5: 1 / 2 and (2 - 1) / 2.
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            // fmax stops the root from turning into NaN when t lies outside -1..1.
            return 1 - std::sqrt(std::fmax(0.f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::fmax(0.f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::fmax(0.f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
        case Ease::InBack:
            return back3 * t * t * t - back * t * t;
        case Ease::OutBack: {
            // Measured back from the end, so this is 1 - InBack(1 - t) written out.
            float u = t - 1;
            return 1 + back3 * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (t < 0.5f) return u * u * ((back2 + 1) * u - back2) / 2;
            // Shifts the second half to run from -1 to 0; at -1 it gives (-1 + 2) / 2 = 0.5, where
            // the first half stopped.
            u -= 2;
            return (u * u * ((back2 + 1) * u + back2) + 2) / 2;
        }
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1; at t = 0
            // a small remainder is left, which the pin above removes.
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * elastic);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * elastic) + 1;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * elastic2) / 2
                            : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125f) * elastic2) / 2 + 1;
        case Ease::InBounce:
            return 1 - detail::OutBounce(1 - t);
        case Ease::OutBounce:
            return detail::OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25, OutBounce(0.5) = 0.765625, so the result is (1 - 0.765625) / 2, about
            // 0.117.
            return t < 0.5f ? (1 - detail::OutBounce(1 - 2 * t)) / 2 : (1 + detail::OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value that matches no enumerator; it behaves as Linear.
    return t;
}

}  // namespace engine
