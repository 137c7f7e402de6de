#pragma once
// Which of SDL's renderers the window draws with. GL through a graphics card draws a frame
// for almost nothing; GL on Mesa's software rasteriser costs a context of about 100 ms and
// 70 MiB at start and a whole-frame copy at every present, where SDL's software renderer
// drawing into the window's own pixels starts at once and sends only the changed rectangle.

#include <string>

#include "App/Options.h"

namespace app {

// What the window found out about GL on its display.
struct DisplayGl {
    std::string videoDriver;      // SDL's: "x11", "wayland", ...
    bool rendererNamed = false;   // SDL_RENDER_DRIVER names a renderer: SDL's choice stands
    bool softwareForced = false;  // LIBGL_ALWAYS_SOFTWARE asks Mesa for its rasteriser
    bool direct = true;           // the X display offers direct rendering (DRI2 or DRI3)
};

// True: SDL's software renderer into the window's surface; false: SDL's default (GL).
bool ChooseSurfaceDrawing(Drawing requested, const DisplayGl& gl);

}  // namespace app
