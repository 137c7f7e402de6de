/*
 * Asks a briefly opened font face about each code point, and decodes UTF-8 into such code points;
 * SDL_ttf is started here if needed and left running.
 */
#include "Engine/Render/FontGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

Result<std::u32string> MissingGlyphs(const Font& font, std::u32string_view characters) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        return MakeError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // The stream reads font.bytes in place, so the face must close before they go; the 1 makes
    // SDL_ttf close the stream, even on failure.
    TTF_Font* face =
        TTF_OpenFontRW(SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size())), 1, 12);
    if (!face) return MakeError(font.path + ": not a readable font (" + TTF_GetError() + ")");
    std::u32string missing;
    // A repeated missing character is reported each time it occurs.
    for (char32_t c : characters)
        if (c >= 0x20 && c != 0x7F && !TTF_GlyphIsProvided32(face, static_cast<Uint32>(c))) missing += c;
    TTF_CloseFont(face);
    return missing;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        // For E2 82 AC, c goes 0x2, 0x82, 0x20AC, six bits per byte.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not characters either.
        static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        out += valid ? c : U'\uFFFD';
        // Stepping one byte after a failure keeps what follows: E2 82 41 gives two U+FFFD, then
        // 'A'.
        i += valid ? length : 1;
    }
    return out;
}

}  // namespace engine
