#include "App/DrawingChoice.h"

namespace app {

bool ChooseSurfaceDrawing(Drawing requested, const DisplayGl& gl) {
    switch (requested) {
        case Drawing::Gpu:
            return false;
        case Drawing::Software:
            return true;
        case Drawing::Auto:
            break;
    }
    if (gl.rendererNamed) return false;
    if (gl.softwareForced) return true;
    // An X server without direct rendering (Xvfb, a plain VNC server, a remote display) gives
    // every GL program Mesa's software rasteriser. Elsewhere GL is trusted to be a card.
    return gl.videoDriver == "x11" && !gl.direct;
}

}  // namespace app
