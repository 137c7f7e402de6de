#pragma once
// The text module: lays out styled runs in a box (wrapping on spaces, alignment) and draws
// them into pixels. Characters the font lacks come out as the font's missing-glyph box.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Result.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/Pixels.h"

namespace engine {

struct TextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    float size = 0;  // pixels
    Color color;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextBox {
    int width = 0, height = 0;  // pixels
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = true;
    // Text that would cross the box is laid out smaller, every run by the same factor, down to
    // `minScale` of its size (0: as small as it takes).
    bool fit = false;
    float minScale = 0;
    // Only the first letters (UTF-8 code points, spaces and line breaks included) are drawn, at
    // the places the whole text puts them; -1 draws them all.
    int visibleLetters = -1;
};

// Where the text came out: the factor its runs were drawn at, the size of its lines in pixels,
// and whether it still crosses the box (a line wider than the box, or the lines taller).
struct TextLayout {
    float scale = 1;
    int width = 0, height = 0;
    int lines = 0;
    bool overflows = false;
};

// The faces of one family. Only `regular` is required; a style whose own file is missing is
// made from the nearest one by slanting or emboldening it.
struct FontFaces {
    std::shared_ptr<const Font> regular, bold, italic, boldItalic;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual Result<Pixels> Render(const FontFaces& fonts, const std::vector<TextSpan>& spans,
                                  const TextBox& box) = 0;
    // The layout Render would draw, without drawing it. A module that cannot tell says so.
    virtual Result<TextLayout> Measure(const FontFaces&, const std::vector<TextSpan>&, const TextBox&) {
        return MakeError("this text module does not measure");
    }
};

// The process's text module (SDL_ttf here).
TextRasterizer& DefaultTextRasterizer();

}  // namespace engine
