#pragma once
// A look at the display that Xlib's macros must not reach from the window's code.

struct SDL_Window;

namespace app {

// Whether the window's X display offers direct rendering (DRI3 or DRI2), without which GL can
// only run in Mesa's software rasteriser. Asked of the server, not of GL: a GL context is the
// very cost this avoids.
bool DirectRendering(SDL_Window* window);

}  // namespace app
