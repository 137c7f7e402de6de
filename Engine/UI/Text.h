#pragma once
// A text label: TTF font, size in canvas units, colour, alignment, wrapping inside the
// element's rectangle, optional rich-text markup (RichText.h). The drawing code rasterises a
// label again only when something it shows changes (text, style, rectangle or output scale);
// RasterCount() tells how often that happened.

#include <string>

#include "Engine/Core/Content.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/TextRasterizer.h"
#include "Engine/UI/Graphic.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
constexpr auto EnumEntries(TextAlignment) {
    return std::array{EnumEntry{"TopLeft", 0},    EnumEntry{"Top", 1},    EnumEntry{"TopRight", 2},
                      EnumEntry{"Left", 3},       EnumEntry{"Center", 4}, EnumEntry{"Right", 5},
                      EnumEntry{"BottomLeft", 6}, EnumEntry{"Bottom", 7}, EnumEntry{"BottomRight", 8}};
}

// The reader's text size, one factor for the whole game (1 as authored; the options offer about
// 1.3 and 1.6). Every label that fits itself to its box (BestFit) is laid out that many times
// its authored size and shrinks back only as far as its box needs; a label with BestFit off keeps
// its size. Values outside [1, 2] are clamped.
void SetTextScale(float scale);
float TextScale();

class Text : public Graphic {
public:
    std::string Value;
    Asset<engine::Font> Font;
    // Faces for <b> and <i>; without them the regular face is emboldened or slanted.
    Asset<engine::Font> BoldFont, ItalicFont, BoldItalicFont;
    float FontSize = 40;
    TextAlignment Alignment = TextAlignment::TopLeft;
    bool Wrap = true;
    bool RichText = true;
    // Text that would cross the rectangle is drawn smaller (never below `minFontSize`, 0: no
    // floor) rather than clipped; text that fits is drawn as authored.
    bool BestFit = true;
    float MinFontSize = 0;
    // Only the first letters are drawn, where the whole text places them (typing); -1 all.
    int VisibleLetters = -1;

    template <class V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v.Field("text", Value);
        v.Field("font", Font);
        v.Field("boldFont", BoldFont);
        v.Field("italicFont", ItalicFont);
        v.Field("boldItalicFont", BoldItalicFont);
        v.Field("fontSize", FontSize);
        v.Field("alignment", Alignment);
        v.Field("wrap", Wrap);
        v.Field("richText", RichText);
        v.Field("bestFit", BestFit);
        v.Field("minFontSize", MinFontSize);
        v.Field("visibleLetters", VisibleLetters);
    }

    // What the label shows: the text without its markup.
    std::string ShownText() const;
    // The styled runs for a label drawn at `pixelsPerUnit`, the reader's text size included.
    std::vector<TextSpan> Spans(float pixelsPerUnit) const;
    TextBox Box(int width, int height) const;
    // The text as far as it is revealed, markup included (all of it when VisibleLetters is -1).
    std::string VisibleValue() const;
    // How many letters the label shows when whole: what VisibleLetters counts.
    int LetterCount() const;
    FontFaces Faces() const {
        return {Font.Shared(), BoldFont.Shared(), ItalicFont.Shared(), BoldItalicFont.Shared()};
    }

    void Draw(UiPainter& painter, const Placement& at) override;

    int RasterCount() const { return _rasterCount; }
    void CountRaster() { ++_rasterCount; }

private:
    int _rasterCount = 0;
};

}  // namespace engine
