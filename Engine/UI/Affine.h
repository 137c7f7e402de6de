#pragma once
// A 2D affine transform in canvas units: p' = (a x + c y + tx, b x + d y + ty).

#include <cmath>
#include <numbers>

#include "Engine/Core/Math.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Counter-clockwise in canvas units (y up).
    static Affine Rotate(float degrees) {
        float r = degrees * std::numbers::pi_v<float> / 180;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A degenerate transform (a zero scale) inverts to one that maps everything far away.
    Affine Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 1e30f, 1e30f};
        float id = 1 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace engine
