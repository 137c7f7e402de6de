#pragma once
// Draws the UI of a world through a Renderer: every active object in tree order (children over
// their parents, later siblings over earlier ones), its Graphic in its rectangle, with group
// alpha multiplied down the tree and button looks applied. The canvas is letterboxed into the
// output, and the scene is clipped to it: nothing of the UI is drawn on the bars. As a
// render-stage frame system it draws and presents every frame. It draws rectangles as the
// world's layout step left them (Layout.h).
//
// Each graphic draws itself (Graphic::Draw) with the primitives below. The painter owns the
// textures they make: one per raster picture, one per SVG picture and shown size, one per label
// (made again only when what the label shows changes). Textures not drawn for a while are
// released. A graphic whose draw would cover more than a draw may (DrawFits in Renderer.h) is
// not drawn, and said so once in the log.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Core/Content.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRasterizer.h"
#include "Engine/UI/Button.h"

namespace engine {

class Object;
class Text;
class Graphic;
class Picture;
struct Font;

class UiPainter final : public FrameSystem {
public:
    UiPainter(Renderer& renderer, TextRasterizer& text);
    ~UiPainter() override;
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Paint(World& world);
    void Step(World& world) override;
    const Letterbox& CurrentLetterbox() const { return _box; }
    // The button under the pointer or with the keyboard's focus, drawn highlighted while it is
    // live and not pressed; null for none. The keyboard's focus (`ring`) is also ringed, steady
    // and above the button's own children: a shade alone is easy to lose, and a still ring
    // leaves an idle screen unchanged, so it costs a redraw only when the focus moves.
    void SetHighlighted(Button* button, bool ring = false) {
        _highlighted = Ref<Button>(button);
        _ring = ring && button;
    }
    Button* Highlighted() const { return _highlighted.Get(); }
    // Bars of the scene's own backdrop instead of black (a phone taller than the stage): the
    // first full-stage picture of the canvas, its edges drawn on outwards across the bars, over
    // the canvas colour. Only the backdrop: every control stays on the stage, which takes the
    // taps.
    void SetBackdropInBars(bool on) { _backdropInBars = on; }
    bool HighlightRinged() const { return _ring && _highlighted.Get(); }

    // ---- primitives for Graphic::Draw ----
    // A plain rectangle of the quad's tint.
    void Fill(const Quad& quad);
    // `picture` over the quad (an SVG rasterised at the quad's size); a picture that cannot be
    // rasterised is logged once, naming `owner`, and draws nothing.
    void DrawPicture(const Asset<Picture>& picture, const Quad& quad, const Component& owner);
    // The label over the quad, rasterised at `pixelsPerUnit`; its colour is in its pixels, so
    // only the quad's alpha tints it.
    void DrawLabel(Text& text, const Quad& quad, float pixelsPerUnit);

private:
    struct PictureKey {
        const Picture* picture;
        int width, height;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& k) const {
            return std::hash<const void*>()(k.picture) ^
                   (static_cast<size_t>(k.width) * 31 + k.height) * 0x9e3779b9u;
        }
    };
    struct PictureEntry {
        std::shared_ptr<const Picture> keep;
        TextureId texture = 0;
        uint64_t used = 0;
    };
    struct TextEntry {
        std::string value;
        const Font* fonts[4] = {};
        float fontSize = 0, minFontSize = 0, textScale = 1, r = 0, g = 0, b = 0, pixelsPerUnit = 0;
        int alignment = 0, width = 0, height = 0, visibleLetters = -1;
        bool wrap = false, rich = false, fit = false;
        TextureId texture = 0;
        uint64_t used = 0;
    };

    void PaintObject(Object& o, float alpha);
    bool Admit(const Quad& q);
    void PaintBackdropInBars(Object& canvas, Color background);
    void PaintRing(const Quad& around, float pixelsPerUnit, float alpha);
    void Sweep();

    Renderer& _renderer;
    TextRasterizer& _text;
    Letterbox _box;
    int _outputWidth = 0, _outputHeight = 0;
    const Graphic* _drawing = nullptr;  // the graphic whose Draw is running
    Ref<Button> _highlighted;
    bool _ring = false;
    bool _backdropInBars = false;
    // The backdrop's edges as strips, for the bars: made again when the backdrop changes.
    struct BackdropEdges {
        const Picture* picture = nullptr;
        std::shared_ptr<const Picture> keep;
        bool rows = true;  // the top and bottom edges; false: the left and right ones
        TextureId near = 0, far = 0;
    };
    BackdropEdges _edges;
    // What each kind of component is to the painter, found once per kind rather than by casts
    // per component per frame.
    struct Roles {
        bool group = false, graphic = false, button = false, rect = false;
    };
    const Roles& RolesOf(const Component& c);
    std::unordered_map<const ComponentType*, Roles> _roles;
    uint64_t _paints = 0;
    std::unordered_map<PictureKey, PictureEntry, PictureKeyHash> _pictures;
    std::unordered_map<uint64_t, TextEntry> _texts;
    // Graphics too large to draw (DrawFits), each with the paint that last refused it: said once.
    std::unordered_map<uint64_t, uint64_t> _refused;
};

}  // namespace engine
