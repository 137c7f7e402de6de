/*
 * Draws banners and the full-screen advertisement as tinted quads with cached text textures on
 * top. Paint fits the canvas into the current output first, and Fill and Write then convert canvas
 * areas to output pixels through that shared box, so they depend on Paint having set it. Each
 * paint has a number; Write stamps the labels it touches with it, and the sweep at the end of
 * Paint drops the labels with an older stamp.
 */
#include "Engine/AdView/AdPainter.h"

#include <cmath>

#include "Engine/Core/Log.h"

namespace engine {

// Renderer and rasterizer are kept by reference and must outlive the painter: the destructor still
// destroys textures through the renderer.
AdPainter::AdPainter(Renderer& renderer, TextRasterizer& text, FontFaces fonts)
    : _renderer(renderer), _text(text), _fonts(std::move(fonts)) {}

AdPainter::~AdPainter() {
    for (auto& [key, label] : _labels)
        if (label.texture) _renderer.DestroyTexture(label.texture);
}

Color AdPainter::KindColor(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return {0.16f, 0.42f, 0.85f, 1};
        case AdKind::Rewarded:
            return {0.90f, 0.60f, 0.10f, 1};
        case AdKind::ReturnToApp:
            return {0.55f, 0.30f, 0.80f, 1};
    }
    return {1, 1, 1, 1};
}

// Texture 0 stands for no picture, so the quad shows the plain tint.
void AdPainter::Fill(const AdArea& area, Color color) {
    Quad q;
    q.center = _box.ToOutput(area.Center());
    q.size = {area.width * _box.scale, area.height * _box.scale};
    q.tint = color;
    _renderer.Draw(0, q);
}

void AdPainter::Write(const AdArea& area, const std::string& text, float size, Color color, bool bold) {
    if (!_fonts.regular || text.empty()) return;
    // Text is rasterised at output pixels, not canvas units, and the quad below has the same
    // whole-pixel size, so the letters are not rescaled.
    int width = static_cast<int>(std::lround(area.width * _box.scale));
    int height = static_cast<int>(std::lround(area.height * _box.scale));
    if (width < 1 || height < 1) return;
    TextSpan span{text, bold, false, size * _box.scale, color};
    // A first use inserts an empty label. A resized output changes the size and box in the key, so
    // text is rendered anew and the old texture goes in the sweep.
    Label& label = _labels[LabelKey{text, span.size, width, height, color.r, color.g, color.b, bold}];
    // Stamped before rendering is tried, so a failed label survives the sweep too and its failure
    // is not logged again at the next paint.
    label.used = _paints;
    if (!label.texture && !label.failed) {
        auto pixels =
            _text.Render(_fonts, {span}, TextBox{width, height, HAlign::Center, VAlign::Middle, true});
        if (!pixels) {
            Log("ads: cannot draw \"" + text + "\": " + pixels.error().message);
            label.failed = true;
        } else {
            label.texture = _renderer.CreateTexture(*pixels);
        }
    }
    if (!label.texture) return;
    Quad q;
    q.center = _box.ToOutput(area.Center());
    q.size = {static_cast<float>(width), static_cast<float>(height)};
    q.tint = Color{1, 1, 1, color.a};
    _renderer.Draw(label.texture, q);
}

void AdPainter::Paint(const AdScreen* ad, const std::vector<BannerScreen>& banners) {
    ++_paints;
    // Fitted anew at each paint to follow a resized window. An output of 540 x 960 gives scale
    // 0.5, so the 600 x 110 badge covers 300 x 55 pixels.
    _box = Letterbox::Fit(static_cast<float>(_renderer.OutputWidth()),
                          static_cast<float>(_renderer.OutputHeight()), AdLayout::kCanvasWidth,
                          AdLayout::kCanvasHeight);
    for (const BannerScreen& b : banners)
        PaintBanner(b);
    if (ad) PaintAd(*ad);
    // A countdown makes a new label every second: let the old ones go.
    for (auto it = _labels.begin(); it != _labels.end();) {
        if (it->second.used == _paints) {
            ++it;
            continue;
        }
        // The texture must go before the entry, which holds its only id.
        if (it->second.texture) _renderer.DestroyTexture(it->second.texture);
        it = _labels.erase(it);
    }
}

void AdPainter::PaintAd(const AdScreen& ad) {
    // Over the bars too: a full-screen advertisement hides the whole game.
    Quad backdrop;
    // Taken from the output itself, not through the letterbox, which would leave the bars
    // uncovered.
    backdrop.center = {_renderer.OutputWidth() / 2.0f, _renderer.OutputHeight() / 2.0f};
    backdrop.size = {static_cast<float>(_renderer.OutputWidth()),
                     static_cast<float>(_renderer.OutputHeight())};
    backdrop.tint = kBackdrop;
    _renderer.Draw(0, backdrop);

    const Color white{1, 1, 1, 1};
    AdArea badge = AdLayout::KindBadge();
    Fill(badge, KindColor(ad.kind));
    Write(badge, AdLayout::KindTitle(ad.kind), 58, white, true);
    AdArea space = AdLayout::Label();
    Fill(space, kSpaceEdge);
    const float edge = 8;
    // Filling the whole area first and this smaller one over it leaves an 8 unit frame: 1000 x 420
    // becomes 984 x 404.
    AdArea inner{space.left + edge, space.bottom + edge, space.width - 2 * edge, space.height - 2 * edge};
    Fill(inner, kSpace);
    Write(inner, AdLayout::kSpaceCaption, 96, white, true);

    AdArea status = AdLayout::Status();
    if (ad.rewardEarned) {
        Fill(status, kRewardEarned);
        Write(status, AdLayout::StatusText(ad), 64, white, true);
    } else {
        Write(status, AdLayout::StatusText(ad), 64, Color{0.85f, 0.85f, 0.88f, 1}, false);
    }

    if (ad.closeButton) {
        AdArea close = AdLayout::CloseButton();
        Fill(close, kCloseButton);
        Write(close, "\u00d7", 120, kBackdrop, true);
    }
}

void AdPainter::PaintBanner(const BannerScreen& banner) {
    AdArea strip = AdLayout::Banner(banner);
    if (strip.width <= 0 || strip.height <= 0) return;
    Fill(strip, kBannerEdge);
    const float edge = 6;
    AdArea inner{strip.left + edge, strip.bottom + edge, strip.width - 2 * edge, strip.height - 2 * edge};
    // A strip of 12 units or less, a banner height of 4, is all edge and has no room for a
    // caption.
    if (inner.width <= 0 || inner.height <= 0) return;
    Fill(inner, kBanner);
    // The label fits the strip: a thin banner gets small letters.
    float size = std::min(48.0f, inner.height * 0.5f);
    // A height of 50 gives a 150 unit strip, 138 inside, and the cap of 48; a height of 20 gives
    // 60, 48 inside, and letters of 24.
    Write(inner, AdLayout::kSpaceCaption, size, kBannerEdge, true);
}

}  // namespace engine
