#pragma once
// An authored curve: keyframes (time, value, in and out tangents) joined by cubic Hermite
// segments, flat before the first key and after the last. Scene files author it as
// {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}; keys are in time
// order. As an animation's easing it is read at the animation's linear progress 0..1.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving it; an infinite tangent holds the value (a step)

    template <class V>
    void Reflect(V& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

struct Curve {
    std::vector<Keyframe> keys;

    template <class V>
    void Reflect(V& v) {
        v.Field("keys", keys);
    }

    // 0 without keys; the first key's value before it, the last key's after it.
    float Evaluate(float time) const;
    bool Empty() const { return keys.empty(); }

    // From (0, 0) to (1, 1) in a straight line.
    static Curve Linear();
};

// Evaluates keys[0..count) (in time order), so that copies kept elsewhere evaluate the same way.
float EvaluateKeys(const Keyframe* keys, size_t count, float time);

}  // namespace engine
