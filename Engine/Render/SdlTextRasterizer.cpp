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

struct Piece {
    size_t span;
    std::string text;
    bool space = false;
    bool newline = false;
    int width = 0;
};

class SdlTextRasterizer final : public TextRasterizer {
public:
    ~SdlTextRasterizer() override {
        for (auto& [key, face] : _faces)
            TTF_CloseFont(face);
    }

    Result<Pixels> Render(const FontFaces& font, const std::vector<TextSpan>& spans,
                          const TextBox& box) override {
        if (!font.regular) return MakeError("no font");
        if (!TTF_WasInit() && TTF_Init() != 0)
            return MakeError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        // Keeps the bytes alive as long as their faces.
        for (const auto* f : {&font.regular, &font.bold, &font.italic, &font.boldItalic})
            if (*f) _fonts[f->get()] = *f;

        std::vector<Piece> pieces;
        for (size_t i = 0; i < spans.size(); ++i)
            Split(i, spans[i].text, pieces);
        for (auto& p : pieces) {
            if (p.newline) continue;
            TTF_Font* face = Face(font, spans[p.span]);
            if (!face)
                return MakeError(font.regular->path + ": cannot open the font (" + TTF_GetError() + ")");
            TTF_SizeUTF8(face, p.text.c_str(), &p.width, nullptr);
        }

        // Lines: [first, last) piece ranges with their widths and heights.
        struct Line {
            size_t first, last;
            int width = 0, height = 0, ascent = 0;
        };
        std::vector<Line> lines;
        Line line{0, 0};
        auto finish = [&](size_t end) {
            line.last = end;
            // Trailing spaces do not count for alignment.
            size_t e = end;
            while (e > line.first && pieces[e - 1].space)
                line.width -= pieces[--e].width;
            lines.push_back(line);
        };
        const float baseSize = spans.empty() ? 16 : spans.front().size;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            if (p.newline) {
                finish(i);
                line = Line{i + 1, i + 1};
                continue;
            }
            if (box.wrap && !p.space && line.width > 0 && line.width + p.width > box.width) {
                finish(i);
                line = Line{i, i};
            }
            if (p.space && line.width == 0 && i == line.first) {
                line.first = i + 1;  // a wrapped line does not start with a space
                continue;
            }
            line.width += p.width;
        }
        finish(pieces.size());
        for (auto& l : lines) {
            for (size_t i = l.first; i < l.last; ++i) {
                if (pieces[i].newline) continue;
                TTF_Font* face = Face(font, spans[pieces[i].span]);
                l.height = std::max(l.height, TTF_FontLineSkip(face));
                l.ascent = std::max(l.ascent, TTF_FontAscent(face));
            }
            if (l.height == 0) {
                TextSpan plain;
                plain.size = baseSize;
                TTF_Font* face = Face(font, plain);
                l.height = face ? TTF_FontLineSkip(face) : static_cast<int>(baseSize);
                l.ascent = face ? TTF_FontAscent(face) : static_cast<int>(baseSize);
            }
        }
        int total = 0;
        for (const auto& l : lines)
            total += l.height;

        const int width = std::max(box.width, 1), height = std::max(box.height, 1);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!target) return MakeError(std::string("cannot make a text surface: ") + SDL_GetError());
        SDL_FillRect(target, nullptr, 0);
        int y = box.vertical == VAlign::Top      ? 0
                : box.vertical == VAlign::Middle ? (height - total) / 2
                                                 : height - total;
        for (const auto& l : lines) {
            int x = box.horizontal == HAlign::Left     ? 0
                    : box.horizontal == HAlign::Center ? (width - l.width) / 2
                                                       : width - l.width;
            for (size_t i = l.first; i < l.last; ++i) {
                const Piece& p = pieces[i];
                if (p.newline) continue;
                if (!p.space) {
                    const TextSpan& s = spans[p.span];
                    TTF_Font* face = Face(font, s);
                    SDL_Color c{Channel(s.color.r), Channel(s.color.g), Channel(s.color.b),
                                Channel(s.color.a)};
                    if (SDL_Surface* run = TTF_RenderUTF8_Blended(face, p.text.c_str(), c)) {
                        // Runs sit on the line's common baseline.
                        SDL_Rect at{x, y + l.ascent - TTF_FontAscent(face), run->w, run->h};
                        BlendOver(run, target, at);
                        SDL_FreeSurface(run);
                    }
                }
                x += p.width;
            }
            y += l.height;
        }
        Pixels out;
        out.width = width;
        out.height = height;
        out.rgba.assign(
            static_cast<const uint8_t*>(target->pixels),
            static_cast<const uint8_t*>(target->pixels) + static_cast<size_t>(width) * height * 4);
        SDL_FreeSurface(target);
        return out;
    }

private:
    static Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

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
                float oa = sa + ta * (1 - sa);
                if (oa <= 0) continue;
                for (int c = 0; c < 3; ++c)
                    tp[c] = static_cast<Uint8>(std::lround((sp[c] * sa + tp[c] * ta * (1 - sa)) / oa));
                tp[3] = static_cast<Uint8>(std::lround(oa * 255));
            }
        }
        SDL_FreeSurface(src);
    }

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
        auto key = std::make_tuple(&font, px);
        auto it = _faces.find(key);
        TTF_Font* face = nullptr;
        if (it != _faces.end()) {
            face = it->second;
        } else {
            face = TTF_OpenFontRW(SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size())),
                                  1, px);
            if (!face) return nullptr;
            _faces.emplace(key, face);
        }
        int style = (synthBold ? TTF_STYLE_BOLD : 0) | (synthItalic ? TTF_STYLE_ITALIC : 0);
        if (TTF_GetFontStyle(face) != style) TTF_SetFontStyle(face, style);
        return face;
    }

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
