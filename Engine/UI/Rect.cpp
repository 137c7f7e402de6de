/*
 * Turns anchors, pivot, size, rotation and scale into places on the canvas. Resolve recurses
 * through ParentFrame up to the topmost Rect, whose frame is the canvas itself. Positions, sizes,
 * corners and hit tests call it afresh and nothing is cached, so a changed field shows in the next
 * call. The setters go the other way, using the ancestors as they stand at that moment.
 */
#include "Engine/UI/Rect.h"

#include "Engine/Core/Object.h"

namespace engine {

Rect* Rect::ParentRect() const {
    for (Object* p = GetObject().Parent(); p; p = p->Parent())
        if (Rect* r = p->GetComponent<Rect>()) return r;
    return nullptr;
}

Vec3 Rect::WorldRotation() const {
    Vec3 sum = Rotation;
    for (const Rect* p = ParentRect(); p; p = p->ParentRect())
        sum = sum + p->Rotation;
    return sum;
}

void Rect::SetWorldRotation(Vec3 rotation) {
    const Rect* parent = ParentRect();
    Rotation = parent ? rotation - parent->WorldRotation() : rotation;
}

void Rect::ParentFrame(Affine& toCanvas, Vec2& min, Vec2& size) const {
    if (Rect* p = ParentRect()) {
        p->Resolve(toCanvas, size);
        // The parent's transform has its origin at the pivot, so its bottom-left corner lies at
        // minus pivot times size.
        min = {-p->Pivot.x * size.x, -p->Pivot.y * size.y};
        return;
    }
    toCanvas = Affine{};
    min = {0, 0};
    size = kCanvasSize;
}

// Blends between the two anchor points by the pivot; with equal anchors the pivot has no effect
// here.
Vec2 Rect::AnchoredPoint(Vec2 pmin, Vec2 ps) const {
    Vec2 lo{pmin.x + AnchorMin.x * ps.x, pmin.y + AnchorMin.y * ps.y};
    Vec2 hi{pmin.x + AnchorMax.x * ps.x, pmin.y + AnchorMax.y * ps.y};
    return {Lerp(lo.x, hi.x, Pivot.x), Lerp(lo.y, hi.y, Pivot.y)};
}

void Rect::Resolve(Affine& toCanvas, Vec2& localSize) const {
    Affine parent;
    Vec2 pmin, ps;
    ParentFrame(parent, pmin, ps);
    // Anchors 0 and 1 across the 1080 canvas with Size.x -40 give a width of 1040.
    localSize = {(AnchorMax.x - AnchorMin.x) * ps.x + Size.x, (AnchorMax.y - AnchorMin.y) * ps.y + Size.y};
    Vec2 at = AnchoredPoint(pmin, ps) + AnchorOffset;
    // Scale applies first, then rotation, both about the pivot, then the move into the parent's
    // frame.
    toCanvas = parent * Affine::Translate(at) * Affine::Rotate(Rotation.z) * Affine::Scale(Scale.x, Scale.y);
}

Vec3 Rect::WorldPosition() const {
    Affine m;
    Vec2 s;
    Resolve(m, s);
    return {m.tx, m.ty, _z};
}

void Rect::SetWorldPosition(Vec3 position) {
    Affine parent;
    Vec2 pmin, ps;
    ParentFrame(parent, pmin, ps);
    Vec2 local = parent.Inverse().Apply({position.x, position.y});
    // Solves Resolve's placement for the offset, so the pivot lands on the given point.
    AnchorOffset = local - AnchoredPoint(pmin, ps);
    _z = position.z;
}

Vec2 Rect::LocalSize() const {
    Affine m;
    Vec2 s;
    Resolve(m, s);
    return s;
}

std::array<Vec2, 4> Rect::WorldCorners() const {
    Affine m;
    Vec2 s;
    Resolve(m, s);
    Vec2 lo{-Pivot.x * s.x, -Pivot.y * s.y};
    return {m.Apply(lo), m.Apply({lo.x + s.x, lo.y}), m.Apply({lo.x + s.x, lo.y + s.y}),
            m.Apply({lo.x, lo.y + s.y})};
}

Vec2 Rect::WorldCenter() const {
    auto c = WorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

Vec2 Rect::WorldSize() const {
    Affine m;
    Vec2 s;
    Resolve(m, s);
    // The lengths of the transformed axes are the accumulated scales, whatever the rotation.
    return {s.x * std::hypot(m.a, m.b), s.y * std::hypot(m.c, m.d)};
}

bool Rect::Contains(Vec2 p) const {
    Affine m;
    Vec2 s;
    Resolve(m, s);
    // Testing in local space keeps the check a plain box test under rotation; the edges count as
    // inside.
    Vec2 local = m.Inverse().Apply(p);
    float x0 = -Pivot.x * s.x, y0 = -Pivot.y * s.y;
    return local.x >= x0 && local.x <= x0 + s.x && local.y >= y0 && local.y <= y0 + s.y;
}

}  // namespace engine
