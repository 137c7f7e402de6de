/*
 * Draws a world into a fresh offscreen renderer through the registered drawer and saves the
 * result.
 */
#include "Engine/Render/Screenshot.h"

#include "Engine/Render/SdlRenderer.h"

namespace engine {
namespace {
SceneDrawer& Drawer() {
    static SceneDrawer drawer;
    return drawer;
}
}  // namespace

void SetSceneDrawer(SceneDrawer drawer) {
    Drawer() = std::move(drawer);
}

Status RenderScreenshot(World& world, const std::string& pngPath) {
    auto renderer = SdlRenderer::Offscreen(1080, 1920);
    if (!renderer) return renderer.error();
    (*renderer)->Clear(Color{0, 0, 0, 1});
    // With no drawer registered, the PNG is plain opaque black.
    if (Drawer()) Drawer()(world, **renderer);
    return (*renderer)->WritePng(pngPath);
}

}  // namespace engine
