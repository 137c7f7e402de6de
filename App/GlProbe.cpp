/*
 * Asks the X server whether it lists DRI3 or DRI2, and answers true whenever the question cannot
 * be put: another window system, no libX11, no query function.
 */
#include "App/GlProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace app {

bool DirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version and fails if it is not filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL has libX11 loaded already; it is looked up, not linked.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = true;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                 query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    // Only after the last call through query, which points into this library.
    SDL_UnloadObject(x11);
    return direct;
#else
    (void)window;
    return true;
#endif
}

}  // namespace app
