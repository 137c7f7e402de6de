// Picture and font loaders on SDL_image. Both decode from the bytes the content layer read, so
// the game never opens a file by itself.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "Engine/Core/Content.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/Picture.h"
#include "Engine/Render/RenderLoaders.h"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

Result<Pixels> SurfacePixels(SDL_Surface* loaded) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return MakeError(std::string("cannot convert the picture: ") + SDL_GetError());
    Pixels p;
    p.width = s->w;
    p.height = s->h;
    p.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(p.rgba.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

Result<Pixels> RasterizeSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) return MakeError(std::string("cannot draw the SVG: ") + IMG_GetError());
    return SurfacePixels(s);
}

Result<std::shared_ptr<const Picture>> LoadPicture(std::string_view path, std::string bytes) {
    // SDL gives no reader for empty bytes, and closing that missing reader crashes.
    if (bytes.empty()) return MakeError(std::string(path) + ": an empty file is not a picture");
    if (EndsWith(path, ".svg")) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* s = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        if (!s) return MakeError(std::string(path) + ": not a readable SVG picture");
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        return Picture::FromSvg(std::move(bytes), w, h, &RasterizeSvg);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return MakeError(std::string(path) + ": not a readable picture (" + IMG_GetError() + ")");
    auto pixels = SurfacePixels(s);
    if (!pixels) return MakeError(std::string(path) + ": " + pixels.error().message);
    return Picture::FromPixels(std::move(*pixels));
}

Result<std::shared_ptr<const Font>> LoadFont(std::string_view path, std::string bytes) {
    // A TrueType or OpenType file starts with one of these tags; anything else would only fail
    // later, when a label first draws.
    static const char* const kTags[] = {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"};
    bool known = false;
    for (const char* tag : kTags)
        if (bytes.size() >= 12 && std::memcmp(bytes.data(), tag, 4) == 0) known = true;
    if (!known) return MakeError(std::string(path) + ": not a TrueType font");
    if (!TTF_WasInit() && TTF_Init() != 0)
        return MakeError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    TTF_Font* probe = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 12);
    if (!probe) return MakeError(std::string(path) + ": not a readable font (" + TTF_GetError() + ")");
    TTF_CloseFont(probe);
    auto f = std::make_shared<Font>();
    f->path = std::string(path);
    f->bytes = std::move(bytes);
    return std::shared_ptr<const Font>(f);
}

}  // namespace

void SetRenderLoaders(Content& content) {
    content.SetLoader<Picture>(&LoadPicture);
    content.SetLoader<Font>(&LoadFont);
}

}  // namespace engine
