/*
 * Finds the two keys around a time by binary search and blends their values and slopes with the
 * cubic Hermite polynomials. Curve::Evaluate only forwards its keys, so both entry points give the
 * same result.
 */
#include "Engine/Tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float EvaluateKeys(const Keyframe* keys, size_t count, float time) {
    if (count == 0) return 0;
    if (time <= keys[0].time) return keys[0].value;
    if (time >= keys[count - 1].time) return keys[count - 1].value;
    // The first key later than `time`; the segment runs from the key before it.
    const Keyframe* next =
        std::upper_bound(keys, keys + count, time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // Keeps the division below from seeing a zero, negative or NaN span.
    if (!(span > 0)) return b.value;
    // Has to come before the blend, where an infinite tangent times a zero weight would give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by the span. From (0, 0) to (2, 2)
    // with slopes 1, time 1 gives 0.125 * 2 + 0.5 * 2 - 0.125 * 2 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float Curve::Evaluate(float time) const {
    return EvaluateKeys(keys.data(), keys.size(), time);
}

Curve Curve::Linear() {
    Curve c;
    c.keys = {{0, 0, 1, 1}, {1, 1, 1, 1}};
    return c;
}

}  // namespace engine
