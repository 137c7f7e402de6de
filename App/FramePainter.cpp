/*
 * Paints a frame back to front and presents it once, and loads the advertisement's fonts,
 * tolerating their absence.
 */
#include "App/FramePainter.h"

#include "Engine/Core/Content.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Font.h"

namespace app {

void FramePainter::Step(engine::World& world) {
    if (!visible) return;
    _ui.Paint(world);
    _ads.Paint(_overlay.Ad(), _overlay.Banners());
    _renderer.Present();
}

engine::FontFaces AdFonts(engine::World& world) {
    engine::FontFaces faces;
    engine::Content* content = world.GetContent();
    // Without content both faces stay empty.
    if (!content) return faces;
    if (auto regular = content->Load<engine::Font>("Fonts/DejaVuSans.ttf"))
        faces.regular = regular->Shared();
    else
        engine::Log("ads: " + regular.error().message + "; the test advertisement is drawn without text");
    // A missing bold face just stays empty, while a missing regular one is also logged.
    if (auto bold = content->Load<engine::Font>("Fonts/DejaVuSans-Bold.ttf")) faces.bold = bold->Shared();
    return faces;
}

}  // namespace app
