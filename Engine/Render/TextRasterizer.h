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
};

// The process's text module (SDL_ttf here).
TextRasterizer& DefaultTextRasterizer();

}  // namespace engine
