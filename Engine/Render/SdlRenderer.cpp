#include "Engine/Render/SdlRenderer.h"

#include "Engine/Core/RegularFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Texture* MakeTexture(SDL_Renderer* r, const Pixels& p) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       std::max(p.width, 1), std::max(p.height, 1));
    if (!t) return nullptr;
    if (!p.Empty()) SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// What the kept turns may hold in all, and the largest one worth keeping: a turn larger than
// that would push out the others before its angle came back.
constexpr size_t kTurnBytes = 24u << 20, kLargestTurn = kTurnBytes / 96;
constexpr float kTurnStep = 0.5f;  // degrees

size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(width) * height * 4;
}

}  // namespace

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::ForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_window = window;
    r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->_renderer) {
        r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        r->_software = true;
    }
    if (!r->_renderer) return MakeError(std::string("cannot create a renderer: ") + SDL_GetError());
    if (Status s = r->Init(); !s) return s.error();
    return r;
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::ForWindowSurface(SDL_Window* window) {
    // Otherwise SDL's first look at the window's surface opens a GL context of its own to
    // choose between GL and the display's shared memory, which costs what this path saves.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_window = window;
    // By its index: SDL_RENDER_DRIVER would otherwise win over the flag.
    int software = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers() && software < 0; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, "software") == 0) software = i;
    }
    if (software < 0) return MakeError("SDL has no software renderer");
    r->_renderer = SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE);
    if (!r->_renderer) return MakeError(std::string("cannot create a software renderer: ") + SDL_GetError());
    r->_software = true;
    r->_windowSurface = true;
    if (Status s = r->Init(); !s) return s.error();
    return r;
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Offscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->_surface) return MakeError(std::string("cannot create an offscreen surface: ") + SDL_GetError());
    r->_renderer = SDL_CreateSoftwareRenderer(r->_surface);
    r->_software = true;
    if (!r->_renderer) return MakeError(std::string("cannot create a software renderer: ") + SDL_GetError());
    if (Status s = r->Init(); !s) return s.error();
    return r;
}

Status SdlRenderer::Init() {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Pixels white{1, 1, {255, 255, 255, 255}};
    _white = MakeTexture(_renderer, white);
    if (!_white) return MakeError(std::string("cannot create a texture: ") + SDL_GetError());
    return {};
}

bool SdlRenderer::KeepFrame() {
#if !SDL_VERSION_ATLEAST(2, 26, 0)
    return false;
#endif
    if (!_window) return false;
    if (_windowSurface) return true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        return false;
    return FitFrame();
}

// The frame texture follows the output's size; a new one starts black (the next frame is a
// full one anyway: the size changed).
bool SdlRenderer::FitFrame() {
    int w = 0, h = 0;
    OutputSize(w, h);
    if (_frame && w == _frameWidth && h == _frameHeight) return true;
    if (_frame) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_frame);
        _frame = nullptr;
    }
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1),
                               std::max(h, 1));
    if (!_frame) return false;
    SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    // Copied pixel for pixel: a filtered copy costs a software driver a third more per present.
    SDL_SetTextureScaleMode(_frame, SDL_ScaleModeNearest);
    _frameWidth = w, _frameHeight = h;
    SDL_SetRenderTarget(_renderer, _frame);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, turn] : _turns)
        SDL_DestroyTexture(turn.texture);
    if (_frame) SDL_DestroyTexture(_frame);
    for (SDL_Texture* t : _textures)
        if (t) SDL_DestroyTexture(t);
    if (_white) SDL_DestroyTexture(_white);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

// With the frame texture as the target, SDL reports the texture's size; the window's pixels
// are what the frame must match.
void SdlRenderer::OutputSize(int& w, int& h) const {
    w = h = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (_frame && _window) {
        SDL_GetWindowSizeInPixels(_window, &w, &h);
        return;
    }
#endif
    SDL_GetRendererOutputSize(_renderer, &w, &h);
}

int SdlRenderer::OutputWidth() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return h;
}

TextureId SdlRenderer::CreateTexture(const Pixels& pixels) {
    SDL_Texture* t = MakeTexture(_renderer, pixels);
    if (!t) return 0;
    if (!_free.empty()) {
        TextureId id = _free.back();
        _free.pop_back();
        _textures[id - 1] = t;
        return id;
    }
    _textures.push_back(t);
    return static_cast<TextureId>(_textures.size());
}

SDL_Texture* SdlRenderer::NativeTexture(TextureId texture) const {
    if (texture == 0 || texture > _textures.size()) return nullptr;
    return _textures[texture - 1];
}

void SdlRenderer::UpdateTexture(TextureId texture, const Pixels& pixels) {
    SDL_Texture* t = NativeTexture(texture);
    if (!t) return;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    ForgetTurns(texture);
    if (w != std::max(pixels.width, 1) || h != std::max(pixels.height, 1)) {
        SDL_DestroyTexture(t);
        _textures[texture - 1] = MakeTexture(_renderer, pixels);
        return;
    }
    if (!pixels.Empty()) SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    SDL_Texture* t = NativeTexture(texture);
    if (!t) return;
    SDL_DestroyTexture(t);
    ForgetTurns(texture);
    _textures[texture - 1] = nullptr;
    _free.push_back(texture);
}

void SdlRenderer::Clear(Color c) {
    if (_frame) FitFrame();
    SDL_SetRenderDrawColor(_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderClear(_renderer);
}

void SdlRenderer::SetClip(const ClipRect* clip) {
    if (!clip) {
        _clip.reset();
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    _clip = *clip;
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderer::Draw(TextureId texture, const Quad& q) {
    SDL_Texture* t = texture ? NativeTexture(texture) : _white;
    if (!t || q.tint.a <= 0 || q.size.x <= 0 || q.size.y <= 0) return;
    // The painter says why it draws nothing past this; other callers draw what they measured.
    // Within it the turned copies below and SDL's own scratch surfaces stay a few outputs large.
    int outputWidth = 0, outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    if (!DrawFits(q, outputWidth, outputHeight)) return;
    SDL_SetTextureColorMod(t, Channel(q.tint.r), Channel(q.tint.g), Channel(q.tint.b));
    SDL_SetTextureAlphaMod(t, Channel(q.tint.a));
    SDL_FRect dst{q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y};
    // Into the window's own pixels a plain rectangle is a fill, many times cheaper than
    // stretching the one-pixel texture over it (offscreen, the stretch stays: screenshots are
    // compared byte for byte).
    if (_windowSurface && t == _white && q.angle == 0) {
        SDL_SetRenderDrawColor(_renderer, Channel(q.tint.r), Channel(q.tint.g), Channel(q.tint.b),
                               Channel(q.tint.a));
        // Opaque, it is written, not blended: the same pixels at a fraction of the cost.
        SDL_SetRenderDrawBlendMode(_renderer, q.tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    // The software blitter scales the clipped part of the source, and of a one-pixel source
    // nothing is left: a solid quad that crosses the clip would vanish whole. Its colour is the
    // same everywhere, so it is cut to the clip here instead.
    if (_software && _clip && t == _white && q.angle == 0) {
        const auto x = static_cast<float>(_clip->x), y = static_cast<float>(_clip->y);
        const float left = std::max(dst.x, x), top = std::max(dst.y, y);
        const float right = std::min(dst.x + dst.w, x + static_cast<float>(_clip->width));
        const float bottom = std::min(dst.y + dst.h, y + static_cast<float>(_clip->height));
        if (right <= left || bottom <= top) return;
        dst = {left, top, right - left, bottom - top};
    }
    if (q.angle != 0 && _windowSurface && t != _white)
        if (const Turn* turn = TurnOf(texture, t, q)) {
            SDL_SetTextureColorMod(turn->texture, Channel(q.tint.r), Channel(q.tint.g), Channel(q.tint.b));
            SDL_SetTextureAlphaMod(turn->texture, Channel(q.tint.a));
            const auto w = static_cast<float>(turn->width), h = static_cast<float>(turn->height);
            SDL_FRect at{q.center.x - w / 2, q.center.y - h / 2, w, h};
            SDL_RenderCopyF(_renderer, turn->texture, nullptr, &at);
            return;
        }
    if (q.angle == 0)
        SDL_RenderCopyF(_renderer, t, nullptr, &dst);
    else
        SDL_RenderCopyExF(_renderer, t, nullptr, &dst, q.angle, nullptr, SDL_FLIP_NONE);
}

const SdlRenderer::Turn* SdlRenderer::TurnOf(TextureId id, SDL_Texture* source, const Quad& q) {
    const TurnKey key{id, static_cast<int>(std::lround(q.size.x)), static_cast<int>(std::lround(q.size.y)),
                      static_cast<int>(std::lround(q.angle / kTurnStep))};
    if (auto it = _turns.find(key); it != _turns.end()) {
        it->second.used = ++_turnClock;
        return &it->second;
    }
    const float angle = static_cast<float>(key.halfDegrees) * kTurnStep,
                radians = angle * std::numbers::pi_v<float> / 180;
    const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const int w = static_cast<int>(std::ceil(key.width * c + key.height * s)) + 2;
    const int h = static_cast<int>(std::ceil(key.width * s + key.height * c)) + 2;
    const size_t bytes = PixelBytes(w, h);
    if (bytes > kLargestTurn) return nullptr;
    while (_turnBytes + bytes > kTurnBytes && !_turns.empty())
        DropTurn(std::min_element(_turns.begin(), _turns.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        }));
    SDL_Texture* turned =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!turned) return nullptr;
    // Turned as SDL would turn it straight into the window, but onto clear pixels and copied
    // as it is, alpha and all; the tint and the blend come when it is drawn.
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(turned, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(_renderer, turned);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_FRect dst{(static_cast<float>(w) - key.width) / 2, (static_cast<float>(h) - key.height) / 2,
                  static_cast<float>(key.width), static_cast<float>(key.height)};
    const bool drawn =
        SDL_RenderCopyExF(_renderer, source, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE) == 0;
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(_renderer, nullptr);
    SetClip(_clip ? &*_clip : nullptr);
    if (!drawn) {
        SDL_DestroyTexture(turned);
        return nullptr;
    }
    _turnBytes += bytes;
    return &(_turns[key] = Turn{turned, w, h, ++_turnClock});
}

void SdlRenderer::ForgetTurns(TextureId id) {
    for (auto it = _turns.lower_bound(TurnKey{id, INT_MIN, INT_MIN, INT_MIN});
         it != _turns.end() && it->first.texture == id;)
        it = DropTurn(it);
}

std::map<SdlRenderer::TurnKey, SdlRenderer::Turn>::iterator SdlRenderer::DropTurn(
    std::map<TurnKey, Turn>::iterator turn) {
    SDL_DestroyTexture(turn->second.texture);
    _turnBytes -= PixelBytes(turn->second.width, turn->second.height);
    return _turns.erase(turn);
}

void SdlRenderer::Present() {
    if (!_window) return;
    if (_frame) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
    if (_frame) SDL_SetRenderTarget(_renderer, _frame);
}

void SdlRenderer::PresentPart(const ClipRect& changed) {
    if (!_windowSurface) {
        Present();
        return;
    }
    // The draws land in the window's surface; only the changed rectangle goes to the display.
    SDL_RenderFlush(_renderer);
    SDL_Rect r{changed.x, changed.y, changed.width, changed.height};
    if (SDL_UpdateWindowSurfaceRects(_window, &r, 1) != 0) SDL_UpdateWindowSurface(_window);
}

Result<Pixels> SdlRenderer::ReadPixels() {
    Pixels p;
    p.width = OutputWidth();
    p.height = OutputHeight();
    p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4) != 0)
        return MakeError(std::string("cannot read the frame: ") + SDL_GetError());
    return p;
}

Status SdlRenderer::WritePng(const std::string& path) {
    auto pixels = ReadPixels();
    if (!pixels) return pixels.error();
    // Opaque output: the frame is what the player sees, with no see-through corners.
    for (size_t i = 3; i < pixels->rgba.size(); i += 4)
        pixels->rgba[i] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels->rgba.data(), pixels->width, pixels->height,
                                                        32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return MakeError(std::string("cannot wrap the frame: ") + SDL_GetError());
    // Encoded in memory first: the PNG writer does not notice a full disk or a file that takes no
    // writes, so the file itself is written where every failure is seen.
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return MakeError(std::string("cannot encode the frame: ") + SDL_GetError());
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    int rc = IMG_SavePNG_RW(s, rw, /*freedst=*/1);
    SDL_FreeSurface(s);
    if (rc != 0) return MakeError(path + ": cannot be written: " + IMG_GetError());
    if (Status w = WriteRegularFile(path, png); !w) return MakeError(path + ": " + w.message());
    return {};
}

}  // namespace engine
