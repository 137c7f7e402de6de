#pragma once
// The picture of a frame in a window or a browser page: the game's UI, then the test
// advertisement and banners over it, then present; nothing while it cannot be seen. AdFonts
// gives the advertisement its faces from the game's content (without them it is drawn
// unlabelled).

#include "Engine/AdView/AdView.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UiPainter.h"

namespace app {

class FramePainter final : public engine::FrameSystem {
public:
    FramePainter(engine::Renderer& renderer, engine::UiPainter& ui, engine::AdPainter& ads,
                 const engine::AdOverlay& overlay)
        : _renderer(renderer), _ui(ui), _ads(ads), _overlay(overlay) {}
    void Step(engine::World& world) override;
    // False while minimised: the frame is not drawn at all.
    bool visible = true;

private:
    engine::Renderer& _renderer;
    engine::UiPainter& _ui;
    engine::AdPainter& _ads;
    const engine::AdOverlay& _overlay;
};

engine::FontFaces AdFonts(engine::World& world);

}  // namespace app
