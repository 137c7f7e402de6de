#pragma once
// Something drawn in an element's rectangle (Image, Text). Its colour tints what it draws;
// the alpha of the groups above it multiplies in. A graphic with catchesTouches on is what a
// tap hits; switching the component off hides it and lets taps through.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color Tint;
    bool CatchesTouches = true;

protected:
    template <class V>
    void ReflectGraphic(V& v) {
        v.Field("color", Tint);
        v.Field("catchesTouches", CatchesTouches);
    }
};

}  // namespace engine
