// The text module on SDL_ttf. Faces are opened once per font and pixel size and kept; styles
// (bold, italic) are set on the face before each run is measured or drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "Engine/Render/TextRasterizer.h"

namespace engine {
namespace {

// The unit of line breaking: one run of spaces, one run of other characters, or one line break. A
// piece never crosses a span, so a single face measures and draws all of it. `span` is an index,
// not a pointer, so it stays right when the spans are moved along with the layout.
struct Piece {
    size_t span;
    std::string text;
    bool space = false;
    bool newline = false;
    int width = 0;
};

// The largest text drawn, in pixels: the tallest portrait screen's height over four.
constexpr float kLargestFontPixels = 1024;

// Render and Measure both go through Fit, so a measured layout is the one that would be drawn. Fit
// calls Lay once for each size it tries, and Draw paints the Laid it is given without breaking
// lines again. The face cache lives across calls, and a cached face carries whatever style was set
// last, so Face has to be called again before each use.
class SdlTextRasterizer final : public TextRasterizer {
public:
    // The faces read from the bytes held by `_fonts`. This body runs before the members are
    // destroyed, so the faces are closed while those bytes are still there.
    ~SdlTextRasterizer() override {
        for (auto& [key, face] : _faces)
            TTF_CloseFont(face);
    }

    Result<Pixels> Render(const FontFaces& font, const std::vector<TextSpan>& spans,
                          const TextBox& box) override {
        auto laid = Fit(font, spans, box);
        if (!laid) return laid.error();
        return Draw(*laid, box);
    }

    // `visibleLetters` plays no part here: the layout is that of the whole text even when only
    // some of it is shown.
    Result<TextLayout> Measure(const FontFaces& font, const std::vector<TextSpan>& spans,
                               const TextBox& box) override {
        auto laid = Fit(font, spans, box);
        if (!laid) return laid.error();
        return laid->layout;
    }

private:
    struct Line {
        // `last` is one past the end. Trailing spaces stay in the range although `width` leaves
        // them out.
        size_t first, last;  // piece range
        int width = 0, height = 0, ascent = 0;
    };
    struct Laid {
        std::vector<TextSpan> spans;  // at the size they are drawn
        std::vector<Piece> pieces;
        std::vector<Line> lines;
        TextLayout layout;
        // Points at the caller's FontFaces, which must outlive this layout; Render keeps it by
        // reference across Fit and Draw.
        const FontFaces* font = nullptr;
    };

    // The largest whole pixel size of the first run (the others follow in proportion) that keeps
    // the text inside the box; at the floor it stays at the floor and reports the overflow.
    Result<Laid> Fit(const FontFaces& font, std::vector<TextSpan> spans, const TextBox& box) {
        // A glyph larger than any screen only costs time: a size of 10,000 took half a minute.
        for (auto& s : spans)
            s.size = std::isfinite(s.size) ? std::clamp(s.size, 0.0f, kLargestFontPixels) : 0.0f;
        // The first try is at full size. It is the answer when it fits, when fitting is off, or
        // when there is no span to scale.
        auto full = Lay(font, spans, box, 1);
        if (!full || !box.fit || !full->layout.overflows || spans.empty()) return full;
        // At least 1, because it is the divisor of every scale below.
        const float base = std::max(1.0f, spans.front().size);
        const int top = static_cast<int>(std::lround(base));
        // Rounded up so the size does not drop under `minScale`: a base of 15 with 0.5 gives 7.5,
        // so the floor is 8. A `minScale` of 0 gives 1, the smallest size a face is opened at.
        int low = std::max(1, static_cast<int>(std::ceil(base * std::clamp(box.minScale, 0.0f, 1.0f))));
        // The floor is tried before the search: if even this overflows, no permitted size fits and
        // the search would be wasted.
        auto floor = Lay(font, spans, box, static_cast<float>(low) / base);
        if (!floor || floor->layout.overflows) return floor;
        // `low` fits and `high` does not.
        int high = top;
        Laid best = std::move(*floor);
        // Halves the gap until the two sizes are neighbours, with `best` holding the layout of
        // `low`. From 20 and 40 it tries 30; if that overflows it tries 25, and if 25 fits it goes
        // on between 25 and 30.
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            auto tried = Lay(font, spans, box, static_cast<float>(mid) / base);
            if (!tried) return tried;
            if (tried->layout.overflows) {
                high = mid;
            } else {
                low = mid;
                best = std::move(*tried);
            }
        }
        return best;
    }

    Result<Laid> Lay(const FontFaces& font, const std::vector<TextSpan>& original, const TextBox& box,
                     float scale) {
        // Face falls back to the regular file for any style without one of its own, so nothing can
        // be laid out without it.
        if (!font.regular) return MakeError("no font");
        if (!TTF_WasInit() && TTF_Init() != 0)
            return MakeError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        // Keeps the bytes alive as long as their faces.
        for (const auto* f : {&font.regular, &font.bold, &font.italic, &font.boldItalic})
            if (*f) _fonts[f->get()] = *f;

        Laid out;
        out.font = &font;
        // The scaled sizes travel with the layout, so Draw asks Face for the same pixel sizes that
        // were measured here.
        out.spans = original;
        for (auto& s : out.spans)
            s.size *= scale;
        out.layout.scale = scale;
        const auto& spans = out.spans;
        auto& pieces = out.pieces;
        for (size_t i = 0; i < spans.size(); ++i)
            Split(i, spans[i].text, pieces);
        // Each piece is measured alone, and a line's width is the sum of its pieces. Line breaks
        // keep a width of 0.
        for (auto& p : pieces) {
            if (p.newline) continue;
            TTF_Font* face = Face(font, spans[p.span]);
            if (!face)
                return MakeError(font.regular->path + ": cannot open the font (" + TTF_GetError() + ")");
            TTF_SizeUTF8(face, p.text.c_str(), &p.width, nullptr);
        }

        auto& lines = out.lines;
        Line line{0, 0};
        // Closes the current line before piece `end`. The caller then starts the next one.
        auto finish = [&](size_t end) {
            line.last = end;
            // Trailing spaces do not count for alignment.
            size_t e = end;
            // A word of 20 followed by a space of 5 goes from 25 back to 20. Only the width
            // shrinks; the spaces stay in the line's range and still count as letters when drawn.
            while (e > line.first && pieces[e - 1].space)
                line.width -= pieces[--e].width;
            lines.push_back(line);
        };
        // The height of lines with no pieces in them comes from this size. It is already scaled,
        // so blank lines shrink with the text.
        const float baseSize = spans.empty() ? 16 : spans.front().size;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            // The line break falls between the two ranges and belongs to neither line. A text
            // ending in one therefore gets an empty last line.
            if (p.newline) {
                finish(i);
                line = Line{i + 1, i + 1};
                continue;
            }
            // In a box of 100, a line at 70 takes a word of 30 but not one of 31. The `line.width
            // > 0` test lets a word wider than the box stand on a line of its own; without it an
            // empty line would be added before that word.
            if (box.wrap && !p.space && line.width > 0 && line.width + p.width > box.width) {
                finish(i);
                line = Line{i, i};
            }
            // Applies to the start of the text and after a line break too. Moving `first` along
            // lets several space pieces in a row, from different spans, all be dropped.
            if (p.space && line.width == 0 && i == line.first) {
                line.first = i + 1;  // a wrapped line does not start with a space
                continue;
            }
            line.width += p.width;
        }
        // Runs even when there are no pieces, so a layout has at least one line.
        finish(pieces.size());
        for (auto& l : lines) {
            for (size_t i = l.first; i < l.last; ++i) {
                if (pieces[i].newline) continue;
                // Not null here: the measuring pass has already opened and cached this font at
                // this size.
                TTF_Font* face = Face(font, spans[pieces[i].span]);
                l.height = std::max(l.height, TTF_FontLineSkip(face));
                l.ascent = std::max(l.ascent, TTF_FontAscent(face));
            }
            // A blank line has no piece to take its height from, so it gets that of the regular
            // face at the base size, or the size itself if the face does not open.
            if (l.height == 0) {
                TextSpan plain;
                plain.size = baseSize;
                TTF_Font* face = Face(font, plain);
                l.height = face ? TTF_FontLineSkip(face) : static_cast<int>(baseSize);
                l.ascent = face ? TTF_FontAscent(face) : static_cast<int>(baseSize);
            }
        }
        for (const auto& l : lines) {
            out.layout.height += l.height;
            out.layout.width = std::max(out.layout.width, l.width);
        }
        out.layout.lines = static_cast<int>(lines.size());
        out.layout.overflows = out.layout.width > box.width || out.layout.height > box.height;
        return out;
    }

    Result<Pixels> Draw(const Laid& laid, const TextBox& box) {
        const FontFaces& font = *laid.font;
        const auto& spans = laid.spans;
        const auto& pieces = laid.pieces;
        const int total = laid.layout.height;
        // An empty box still gives a picture of at least one pixel each way.
        const int width = std::max(box.width, 1), height = std::max(box.height, 1);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!target) return MakeError(std::string("cannot make a text surface: ") + SDL_GetError());
        SDL_FillRect(target, nullptr, 0);
        // Letters still to draw; a partly shown text keeps the places of the whole one.
        size_t left = box.visibleLetters < 0 ? SIZE_MAX : static_cast<size_t>(box.visibleLetters);
        // Pieces the line breaking skipped (leading spaces, line breaks) still count as letters.
        size_t next = 0;
        // Takes the letters of pieces that lie in no line off the count. For "a", a line break,
        // then " b" with three letters visible, the break and the space use up the last two and
        // "b" stays hidden. The `min` stops the unsigned count from wrapping below zero.
        auto skipTo = [&](size_t piece) {
            for (; next < piece; ++next)
                left -= std::min(left, Letters(pieces[next]));
        };
        // Negative when the text is taller than the box: 140 in a box of 100 starts at -20 when
        // centred, and BlendOver cuts off the rows outside.
        int y = box.vertical == VAlign::Top      ? 0
                : box.vertical == VAlign::Middle ? (height - total) / 2
                                                 : height - total;
        for (const auto& l : laid.lines) {
            int x = box.horizontal == HAlign::Left     ? 0
                    : box.horizontal == HAlign::Center ? (width - l.width) / 2
                                                       : width - l.width;
            skipTo(l.first);
            for (size_t i = l.first; i < l.last && left > 0; ++i) {
                const Piece& p = pieces[i];
                const size_t letters = Letters(p);
                if (!p.newline && !p.space) {
                    const TextSpan& s = spans[p.span];
                    TTF_Font* face = Face(font, s);
                    SDL_Color c{Channel(s.color.r), Channel(s.color.g), Channel(s.color.b),
                                Channel(s.color.a)};
                    // Only the drawn string is shortened. `x` still moves on by the full width of
                    // the piece, so nothing shifts as more letters appear.
                    const std::string shown = letters <= left ? p.text : Prefix(p.text, left);
                    if (SDL_Surface* run = TTF_RenderUTF8_Blended(face, shown.c_str(), c)) {
                        // Runs sit on the line's common baseline.
                        SDL_Rect at{x, y + l.ascent - TTF_FontAscent(face), run->w, run->h};
                        BlendOver(run, target, at);
                        SDL_FreeSurface(run);
                    }
                }
                left -= std::min(left, letters);
                // Marks the piece as counted, so the next skipTo does not take its letters off
                // twice.
                next = i + 1;
                x += p.width;
            }
            y += l.height;
        }
        Pixels out;
        out.width = width;
        out.height = height;
        // Copies the surface as one block, which relies on each row being exactly width * 4 bytes.
        out.rgba.assign(
            static_cast<const uint8_t*>(target->pixels),
            static_cast<const uint8_t*>(target->pixels) + static_cast<size_t>(width) * height * 4);
        SDL_FreeSurface(target);
        return out;
    }

    // UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) the first byte counts as a
    // letter and the second does not.
    static bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
    static size_t Letters(const Piece& p) {
        // A line break piece has empty text, so it would otherwise count as nothing.
        if (p.newline) return 1;
        return static_cast<size_t>(std::count_if(p.text.begin(), p.text.end(), IsLead));
    }
    // The first `letters` code points of `text`.
    static std::string Prefix(const std::string& text, size_t letters) {
        // Stops at the lead byte after the last wanted letter, so no character is cut in half. For
        // "aéb" and 2 it stops at "b" with i = 3 and returns the three bytes of "aé".
        size_t i = 0, seen = 0;
        for (; i < text.size(); ++i)
            if (IsLead(text[i]) && seen++ == letters) break;
        return text.substr(0, i);
    }

    static Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

    // "a", two spaces, "b" and a line break become four pieces. Only the plain space separates
    // words: a tab or a no-break space stays inside its word, so no line breaks there.
    static void Split(size_t span, const std::string& text, std::vector<Piece>& out) {
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                out.push_back({span, "", false, true});
                ++i;
                continue;
            }
            bool space = text[i] == ' ';
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space)
                ++j;
            out.push_back({span, text.substr(i, j - i), space, false});
            i = j;
        }
    }

    // Straight-alpha "over" into a transparent-or-not target (SDL's own blit darkens the
    // edges of glyphs drawn onto a transparent surface).
    static void BlendOver(SDL_Surface* run, SDL_Surface* target, SDL_Rect at) {
        // The loop reads bytes as red, green, blue, alpha, so the run is first brought to the
        // target's format.
        SDL_Surface* src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_RGBA32, 0);
        if (!src) return;
        for (int sy = 0; sy < src->h; ++sy) {
            int ty = at.y + sy;
            if (ty < 0 || ty >= target->h) continue;
            const Uint8* s = static_cast<const Uint8*>(src->pixels) + sy * src->pitch;
            Uint8* t = static_cast<Uint8*>(target->pixels) + ty * target->pitch;
            for (int sx = 0; sx < src->w; ++sx) {
                int tx = at.x + sx;
                if (tx < 0 || tx >= target->w) continue;
                const Uint8* sp = s + sx * 4;
                Uint8* tp = t + tx * 4;
                float sa = sp[3] / 255.0f, ta = tp[3] / 255.0f;
                // A half-opaque letter over an opaque pixel gives oa = 1 and an even mix of the
                // two colours. Over an empty pixel oa is 0.5 and, after the division by `oa`, the
                // letter's colour comes through unchanged.
                float oa = sa + ta * (1 - sa);
                // Both pixels are fully transparent; going on would divide by zero.
                if (oa <= 0) continue;
                for (int c = 0; c < 3; ++c)
                    tp[c] = static_cast<Uint8>(std::lround((sp[c] * sa + tp[c] * ta * (1 - sa)) / oa));
                tp[3] = static_cast<Uint8>(std::lround(oa * 255));
            }
        }
        SDL_FreeSurface(src);
    }

    // Picks the closest file and has SDL_ttf imitate what that file lacks. Bold italic without a
    // file of its own uses the bold file slanted, else the italic file emboldened, else the
    // regular one with both. Returns null if the face cannot be opened.
    TTF_Font* Face(const FontFaces& fonts, const TextSpan& span) {
        const Font* file = fonts.regular.get();
        bool synthBold = span.bold, synthItalic = span.italic;
        if (span.bold && span.italic && fonts.boldItalic) {
            file = fonts.boldItalic.get();
            synthBold = synthItalic = false;
        } else if (span.bold && fonts.bold) {
            file = fonts.bold.get();
            synthBold = false;
        } else if (span.italic && fonts.italic) {
            file = fonts.italic.get();
            synthItalic = false;
        }
        const Font& font = *file;
        int px = std::max(1, static_cast<int>(std::lround(span.size)));
        // The address is a sound key because `_fonts` keeps the Font alive, so another font cannot
        // turn up at the same address.
        auto key = std::make_tuple(&font, px);
        auto it = _faces.find(key);
        TTF_Font* face = nullptr;
        if (it != _faces.end()) {
            face = it->second;
        } else {
            // The 1 makes SDL_ttf close the memory stream together with the face. The bytes
            // themselves are not copied and stay owned by the Font.
            face = TTF_OpenFontRW(SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size())),
                                  1, px);
            // A failure is not cached, so the next call tries to open the file again.
            if (!face) return nullptr;
            _faces.emplace(key, face);
        }
        int style = (synthBold ? TTF_STYLE_BOLD : 0) | (synthItalic ? TTF_STYLE_ITALIC : 0);
        // Spans with different imitated styles can share one face, so the style is checked on
        // every call, including those that find the face in the cache.
        if (TTF_GetFontStyle(face) != style) TTF_SetFontStyle(face, style);
        return face;
    }

    // Owns the faces, one for each font and pixel size, until the destructor closes them.
    std::map<std::tuple<const Font*, int>, TTF_Font*> _faces;
    std::map<const Font*, std::shared_ptr<const Font>> _fonts;
};

}  // namespace

TextRasterizer& DefaultTextRasterizer() {
    // Never destroyed: faces must outlive every label, and SDL_ttf may already be shut down at exit.
    static auto* rasterizer = new SdlTextRasterizer();
    return *rasterizer;
}

}  // namespace engine
