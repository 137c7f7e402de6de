/*
 * Draws a tinted picture over the quad, or fills the quad when no picture is available.
 */
#include "Engine/UI/Image.h"

#include "Engine/UI/UiPainter.h"

namespace engine {

void Image::Draw(UiPainter& painter, const Placement& at) {
    const engine::Picture* picture = Picture.Get();
    if (!picture) {
        painter.Fill(at.quad);
        return;
    }
    Quad q = at.quad;
    if (PreserveAspect && picture->Width() > 0 && picture->Height() > 0) {
        float aspect = static_cast<float>(picture->Width()) / picture->Height();
        // Only the side that is too long shrinks: a 200 x 100 picture (aspect 2) in a 300 x 100
        // quad gets 200 x 100.
        if (q.size.x / q.size.y > aspect)
            q.size.x = q.size.y * aspect;
        else
            q.size.y = q.size.x / aspect;
    }
    painter.DrawPicture(Picture, q, *this);
}

}  // namespace engine
