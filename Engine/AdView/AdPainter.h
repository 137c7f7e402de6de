#pragma once
// Draws the advertisement stand-in and its banners through a Renderer, over whatever was drawn
// before, with the canvas letterboxed into the output as the game's UI is. The advertisement
// covers the whole output (bars included): dark backdrop, a strip saying what it is for, an
// empty advertisement space with its caption, the countdown or what came of it, and the close
// button once it shows. A banner is a light strip with a dark edge and the same caption, at its
// size and position. The stand-in's own label (its kind and size) is for the console only.
//
// Labels are rasterised once per text and size and kept as textures until a paint does not
// use them; the painter releases them all when it ends. Without a regular face it draws the
// shapes and no text.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/AdView/AdLayout.h"
#include "Engine/Ads/AdPresenter.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRasterizer.h"

namespace engine {

class AdPainter {
public:
    AdPainter(Renderer& renderer, TextRasterizer& text, FontFaces fonts);
    ~AdPainter();
    AdPainter(const AdPainter&) = delete;
    AdPainter& operator=(const AdPainter&) = delete;

    // Banners first, the advertisement (if any) over them. Does not present.
    void Paint(const AdScreen* ad, const std::vector<BannerScreen>& banners);

    // The colours, for whoever checks a picture of them.
    static constexpr Color kBackdrop{0.08f, 0.08f, 0.11f, 1};
    static constexpr Color kCloseButton{0.96f, 0.96f, 0.96f, 1};
    static constexpr Color kRewardEarned{0.16f, 0.62f, 0.30f, 1};
    static constexpr Color kBanner{0.86f, 0.86f, 0.84f, 1};
    static constexpr Color kBannerEdge{0.20f, 0.20f, 0.22f, 1};
    static constexpr Color kSpace{0.16f, 0.16f, 0.21f, 1};
    static constexpr Color kSpaceEdge{0.30f, 0.30f, 0.38f, 1};
    static Color KindColor(AdKind kind);

private:
    struct Label {
        TextureId texture = 0;
        uint64_t used = 0;
        bool failed = false;  // logged once, not tried again while it stays on screen
    };

    void Fill(const AdArea& area, Color color);
    void Write(const AdArea& area, const std::string& text, float size, Color color, bool bold);
    void PaintAd(const AdScreen& ad);
    void PaintBanner(const BannerScreen& banner);

    Renderer& _renderer;
    TextRasterizer& _text;
    FontFaces _fonts;
    Letterbox _box;
    uint64_t _paints = 0;
    // A label is the same texture while its text, size, box and colour stay; compared as
    // values, not formatted into a string at every frame.
    struct LabelKey {
        std::string text;
        float size = 0;
        int width = 0, height = 0;
        float r = 0, g = 0, b = 0;
        bool bold = false;
        bool operator<(const LabelKey& o) const {
            return std::tie(text, size, width, height, r, g, b, bold) <
                   std::tie(o.text, o.size, o.width, o.height, o.r, o.g, o.b, o.bold);
        }
    };
    std::map<LabelKey, Label> _labels;
};

}  // namespace engine
