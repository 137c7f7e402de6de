#pragma once
// Something drawn in an element's rectangle (Image, Text). Its colour tints what it draws;
// the alpha of the groups above it multiplies in. A graphic with catchesTouches on is what a
// tap hits; switching the component off hides it and lets taps through.
//
// Each kind draws itself: the painter works out where (Placement) and calls Draw, which draws
// through the painter's primitives (UiPainter.h). docs/ui.md shows how to add one.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Renderer.h"

namespace engine {

class UiPainter;

// Where a graphic is drawn this frame.
struct Placement {
    // Its rectangle on the output; the tint is its colour times the button look and the
    // groups' alpha.
    Quad quad;
    // Output pixels per canvas unit, along the rectangle's height (scales included).
    float pixelsPerUnit = 1;
};

class Graphic : public Component {
public:
    Color Tint;
    bool CatchesTouches = true;

    // Called in drawing order while the component is on, its object active in the tree and
    // the groups above it leave some alpha.
    virtual void Draw(UiPainter& painter, const Placement& at) = 0;

protected:
    template <class V>
    void ReflectGraphic(V& v) {
        v.Field("color", Tint);
        v.Field("catchesTouches", CatchesTouches);
    }
};

}  // namespace engine
