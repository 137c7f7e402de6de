#pragma once
// A picture (PNG or SVG) stretched over the element's rectangle, tinted by its colour; with no
// picture, a plain rectangle of that colour. preserveAspect fits the picture inside instead.

#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Engine/UI/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    Asset<engine::Picture> Picture;
    bool PreserveAspect = false;

    template <class V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v.Field("picture", Picture);
        v.Field("preserveAspect", PreserveAspect);
    }

    void Draw(UiPainter& painter, const Placement& at) override;
};

}  // namespace engine
