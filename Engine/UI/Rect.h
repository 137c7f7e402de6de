#pragma once
// The rectangle of a UI element. Canvas units, y up, origin at the bottom left of the
// 1080 x 1920 reference canvas.
//
// Within the parent's rectangle (the nearest ancestor with a Rect, else the whole canvas) the
// anchors pick two points as fractions of the parent's size; the element's size is the
// distance between them plus `size` (so with equal anchors `size` is simply the size), and its
// pivot sits at the anchors' point for that pivot plus `anchorOffset`. Rotation (degrees,
// about the pivot; z turns in the canvas plane, x and y are kept for animations and ignored
// when drawing) and scale apply to the element and everything below it.

#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/Affine.h"

namespace engine {

class Rect : public Component {
public:
    static constexpr Vec2 kCanvasSize{1080, 1920};

    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchorOffset;
    Vec2 Size{100, 100};
    Vec3 Rotation;
    Vec3 Scale{1, 1, 1};

    template <class V>
    void Reflect(V& v) {
        v.Field("anchorMin", AnchorMin);
        v.Field("anchorMax", AnchorMax);
        v.Field("pivot", Pivot);
        v.Field("anchorOffset", AnchorOffset);
        v.Field("size", Size);
        v.Field("rotation", Rotation);
        v.Field("scale", Scale);
        v.Property("worldPosition", &Rect::WorldPosition, &Rect::SetWorldPosition);
    }

    // The pivot in canvas units; z is carried for callers that keep one and never drawn.
    Vec3 WorldPosition() const;
    // Moves the pivot there by changing anchorOffset (the anchors stay).
    void SetWorldPosition(Vec3 position);
    // Its rotation plus those of the rectangles above it, in degrees (turns in the canvas
    // plane add up; x and y are summed the same way, though never drawn).
    Vec3 WorldRotation() const;
    // Sets its own rotation so that the world rotation becomes `rotation`.
    void SetWorldRotation(Vec3 rotation);
    // Centre of its world rectangle, canvas units.
    Vec2 WorldCenter() const;
    // Its own width and height (stretched anchors included), before any scale.
    Vec2 LocalSize() const;
    // Its size as drawn: the local size times the scale of it and its ancestors.
    Vec2 WorldSize() const;
    // Corners in canvas units: bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> WorldCorners() const;
    bool Contains(Vec2 canvasPoint) const;

    // Local-to-canvas transform (origin at the pivot) and the local size, in one walk up.
    void Resolve(Affine& toCanvas, Vec2& localSize) const;
    Rect* ParentRect() const;

private:
    // The parent's frame: its transform, and its rectangle's corner and size in that frame.
    void ParentFrame(Affine& toCanvas, Vec2& min, Vec2& size) const;
    Vec2 AnchoredPoint(Vec2 parentMin, Vec2 parentSize) const;
    float _z = 0;
};

}  // namespace engine
