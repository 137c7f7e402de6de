/*
 * Ties the toolkit to the engine: component types under their registered names, a scene drawer
 * that lays out and then paints a world, and asset loaders per content set.
 */
#include "Engine/UI/UI.h"

#include "Engine/Core/Content.h"
#include "Engine/Core/Registry.h"
#include "Engine/Render/RenderLoaders.h"
#include "Engine/Render/Screenshot.h"

namespace engine {

void RegisterUiComponents() {
    RegisterComponent<Rect>("Rect");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<Group>("Group");
    RegisterComponent<GridLayout>("GridLayout");
    RegisterComponent<ClipPlayer>("ClipPlayer");
    SetSceneDrawer([](World& world, Renderer& renderer) {
        // Between frames the rectangles may have changed since the last layout step.
        LayOut(world);
        // Lives for one drawing: its destructor releases the textures it made, so labels are
        // rasterised afresh each call.
        UiPainter painter(renderer, DefaultTextRasterizer());
        // Paint rather than Step, which would also present the frame.
        painter.Paint(world);
    });
}

void RegisterUiLoaders(Content& content) {
    SetRenderLoaders(content);
    content.SetLoader<Clip>(&LoadClip);
}

}  // namespace engine
