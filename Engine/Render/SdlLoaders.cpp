// Picture and font loaders on SDL_image. Both decode from the bytes the content layer read, so
// the game never opens a file by itself.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "Engine/Core/Content.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/Picture.h"
#include "Engine/Render/RenderLoaders.h"
#include "Engine/Render/SvgCoverage.h"

namespace engine {
namespace {

// Only `s` is lowered, so `tail` must be given in lower case: "A.SVG" ends with ".svg", but
// nothing ends with ".SVG".
bool EndsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// A picture's header may claim any size, and decoding allocates it all: 40,000 pixels square
// is 6 GB from a 200 KB file. Sizes are read from the header first and refused past these.
constexpr int kLargestSide = 8192;
// 16,777,216 pixels, or 64 MiB at four bytes each. Both limits are needed: 8192 x 2048 just
// passes, while 8192 x 8192 has allowed sides but four times the allowed pixels.
constexpr long long kMostPixels = 4096LL * 4096;

// The sizes are doubles so that the product of two huge header values cannot overflow an integer.
// The message caps them at 1e15 because converting a double too large for long long is undefined.
// It starts with a verb, so callers put the subject in front.
Status CheckSize(double width, double height) {
    if (!(width <= kLargestSide && height <= kLargestSide && width * height <= kMostPixels))
        return MakeError("declares " + std::to_string(static_cast<long long>(std::min(width, 1e15))) + " x " +
                         std::to_string(static_cast<long long>(std::min(height, 1e15))) +
                         " pixels; a picture may have at most " + std::to_string(kLargestSide) +
                         " on a side and " + std::to_string(kMostPixels) + " in all");
    return {};
}

// What one picture's decoding may ask of SDL in one block: its pixels at four bytes each, with
// room for a row's alignment.
constexpr size_t kLargestBlock = static_cast<size_t>(kMostPixels) * 4 + (64u << 10);

// SDL_image allocates what a picture says it holds, and only a header that a decoder agrees
// with can be measured beforehand: SVG text names no size until it is parsed, and a file may
// carry one format's header and another's body. While a picture decodes, SDL's allocator
// (the one SDL_image's decoders and their surfaces use) refuses any block past kLargestBlock,
// so what is actually decoded is held to the cap whatever the file claims. Other callers of
// SDL (its audio thread among them) pass through untouched, hence the atomics.
class DecodeBudget {
public:
    DecodeBudget() {
        Install();
        _refused.store(false);
        _limit.store(kLargestBlock);
    }
    ~DecodeBudget() { _limit.store(0); }
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;
    // True when the decoding asked for a block past the cap (and so failed).
    bool Refused() const { return _refused.load(); }

private:
    static void Install() {
        static const bool installed = [] {
            SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
            return SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, _free) == 0;
        }();
        (void)installed;
    }
    static bool Allowed(size_t bytes) {
        const size_t limit = _limit.load();
        if (limit == 0 || bytes <= limit) return true;
        _refused.store(true);
        return false;
    }
    static void* SDLCALL Malloc(size_t size) { return Allowed(size) ? _malloc(size) : nullptr; }
    static void* SDLCALL Calloc(size_t count, size_t size) {
        const bool fits = size == 0 || count <= SIZE_MAX / size;
        return fits && Allowed(count * size) ? _calloc(count, size) : nullptr;
    }
    static void* SDLCALL Realloc(void* block, size_t size) {
        return Allowed(size) ? _realloc(block, size) : nullptr;
    }

    static inline SDL_malloc_func _malloc = nullptr;
    static inline SDL_calloc_func _calloc = nullptr;
    static inline SDL_realloc_func _realloc = nullptr;
    static inline SDL_free_func _free = nullptr;
    static inline std::atomic<size_t> _limit{0};
    static inline std::atomic<bool> _refused{false};
};

std::string RefusedMessage() {
    return "decodes to more than " + std::to_string(kMostPixels) + " pixels, the most a picture may have";
}

// The parts of an SVG its reader works through, counted as the reader finds them (a tag runs
// from '<' to the next '>'; one opening with '/', '?' or '!' is no element) and each run of
// digits as a number: drawing time grows with both, and a picture that holds more than any of
// the game's own many times over is refused before it is drawn at all.
constexpr size_t kMostSvgElements = 1000;
constexpr size_t kMostSvgNumbers = 20000;

struct SvgCounts {
    size_t elements = 0, numbers = 0;
};

SvgCounts CountSvg(std::string_view svg) {
    SvgCounts n;
    bool inTag = false, startOfTag = false, inDigits = false;
    for (char c : svg) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inDigits) ++n.numbers;
        inDigits = digit;
        if (!inTag) {
            if (c == '<') inTag = startOfTag = true;
            continue;
        }
        if (c == '>') {
            if (startOfTag) startOfTag = false;  // "<>" holds nothing
            inTag = false;
            continue;
        }
        if (startOfTag && !std::isspace(static_cast<unsigned char>(c))) {
            if (c != '/' && c != '?' && c != '!') ++n.elements;
            startOfTag = false;
        }
    }
    return n;
}

Status CheckSvgCounts(std::string_view svg) {
    const SvgCounts n = CountSvg(svg);
    if (n.elements > kMostSvgElements)
        return MakeError("has " + std::to_string(n.elements) + " elements; an SVG picture may have at most " +
                         std::to_string(kMostSvgElements));
    if (n.numbers > kMostSvgNumbers)
        return MakeError("has " + std::to_string(n.numbers) + " numbers; an SVG picture may have at most " +
                         std::to_string(kMostSvgNumbers));
    return {};
}

// Counts alone let a thousand shapes over the whole canvas through, each filled pixel by pixel:
// seconds at full screen. What the shapes cover is weighed in whole pictures; at full screen
// (1080 x 1920) a picture's worth takes some 15 to 30 ms to fill, so this bound keeps the worst
// accepted picture near 0.3 s, and twice what the game's busiest picture covers.
constexpr double kMostSvgPictures = 10;

Status CheckSvgCoverage(std::string_view svg) {
    const double covered = SvgCoveredPictures(svg);
    if (covered > kMostSvgPictures) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", std::min(covered, 1e9));
        return MakeError(std::string("its shapes cover ") + text +
                         " times its area; an SVG picture may cover at most " +
                         std::to_string(static_cast<int>(kMostSvgPictures)));
    }
    return {};
}

// The caller must have checked that `b` reaches past the last byte read. Going through uint8_t
// keeps a byte such as 0xFF from being sign-extended into the higher bits.
uint32_t Big32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
uint32_t Little32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
uint32_t Big16(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 8) | uint32_t(uint8_t(b[at + 1]));
}
uint32_t Little16(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8);
}

using Decoder = SDL_Surface* (*)(SDL_RWops*);

struct Declared {
    double width = 0, height = 0;
    Decoder decode = nullptr;  // the one decoder of the format whose header was measured
};

Declared Of(double width, double height, Decoder decode) {
    return {width, height, decode};
}

// The size a raster picture's header declares, for the formats the game reads, and that
// format's decoder: the bytes are decoded as what was measured, never as whatever other format
// they may also look like. An error for any other format (or a header too short to say), so
// nothing is decoded unmeasured.
Result<Declared> DeclaredSize(const std::string& b) {
    auto startsWith = [&](std::string_view tag) {
        return b.size() >= tag.size() && b.compare(0, tag.size(), tag) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n")) {
        if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0)
            return MakeError("not a readable picture (no PNG header)");
        return Of(Big32(b, 16), Big32(b, 20), &IMG_LoadPNG_RW);
    }
    // The system's GIF reader frees memory it never allocated on some damaged files (a fuzzer
    // found one), and the game ships none: a GIF is refused before anything reads it.
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return MakeError("not a readable picture (GIF is not read: use PNG or SVG)");
    if (startsWith("BM")) {
        if (b.size() < 26) return MakeError("not a readable picture (no BMP header)");
        if (Little32(b, 14) == 12) return Of(Little16(b, 18), Little16(b, 20), &IMG_LoadBMP_RW);
        const auto w = static_cast<int32_t>(Little32(b, 18)), h = static_cast<int32_t>(Little32(b, 22));
        return Of(std::fabs(double(w)), std::fabs(double(h)), &IMG_LoadBMP_RW);
    }
    if (startsWith("\xFF\xD8")) {
        // The first frame header (SOFn) gives the size; markers before it are skipped by length.
        size_t at = 2;
        while (at + 4 <= b.size()) {
            if (uint8_t(b[at]) != 0xFF) break;
            const uint8_t marker = uint8_t(b[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const size_t length = Big16(b, at + 2);
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > b.size()) break;
                return Of(Big16(b, at + 7), Big16(b, at + 5), &IMG_LoadJPG_RW);
            }
            if (length < 2) break;
            at += 2 + length;
        }
        return MakeError("not a readable picture (no JPEG frame header)");
    }
    return MakeError("not a readable picture (only PNG, JPEG and BMP are read, and SVG by its name)");
}

// The size the root <svg> element declares, as SDL_image will draw it (96 dots an inch); none
// when it says nothing measurable (the drawing library then uses its own default).
std::optional<std::pair<double, double>> SvgDeclaredSize(const std::string& svg) {
    size_t at = 0;
    for (;;) {
        at = svg.find("<svg", at);
        if (at == std::string::npos) return std::nullopt;
        if (at + 4 < svg.size() && (std::isspace(uint8_t(svg[at + 4])) || svg[at + 4] == '>')) break;
        at += 4;
    }
    const size_t end = svg.find('>', at);
    const std::string tag = svg.substr(at, end == std::string::npos ? std::string::npos : end - at);
    auto attribute = [&](const std::string& name) -> std::optional<std::string> {
        for (size_t p = tag.find(name); p != std::string::npos; p = tag.find(name, p + 1)) {
            if (p == 0 || !std::isspace(uint8_t(tag[p - 1]))) continue;
            size_t q = p + name.size();
            while (q < tag.size() && std::isspace(uint8_t(tag[q])))
                ++q;
            if (q >= tag.size() || tag[q] != '=') continue;
            ++q;
            while (q < tag.size() && std::isspace(uint8_t(tag[q])))
                ++q;
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
            const size_t close = tag.find(tag[q], q + 1);
            if (close == std::string::npos) return std::nullopt;
            return tag.substr(q + 1, close - q - 1);
        }
        return std::nullopt;
    };
    auto length = [](const std::string& text) -> std::optional<double> {
        char* rest = nullptr;
        const double v = std::strtod(text.c_str(), &rest);
        if (rest == text.c_str()) return std::nullopt;
        std::string unit(rest);
        while (!unit.empty() && std::isspace(uint8_t(unit.back())))
            unit.pop_back();
        if (unit == "%") return std::nullopt;
        // Relative units at the drawing library's default font; anything else as plain pixels.
        const double perUnit = unit == "em" ? 16 : unit == "ex" ? 8 : SvgUnitPixels(unit).value_or(1);
        return std::fabs(v) * perUnit;
    };
    std::optional<double> width, height;
    if (auto w = attribute("width")) width = length(*w);
    if (auto h = attribute("height")) height = length(*h);
    if (auto box = attribute("viewBox"); box && (!width || !height)) {
        std::string numbers = *box;
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        double x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(numbers.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) == 4) {
            if (!width) width = std::fabs(w);
            if (!height) height = std::fabs(h);
        }
    }
    if (!width && !height) return std::nullopt;
    return std::pair<double, double>(width.value_or(0), height.value_or(0));
}

// The decoded surface as RGBA pixels; a surface past the size cap is refused, whatever its file
// declared.
Result<Pixels> SurfacePixels(SDL_Surface* loaded) {
    if (Status c = CheckSize(loaded->w, loaded->h); !c) {
        const int w = loaded->w, h = loaded->h;
        SDL_FreeSurface(loaded);
        return MakeError("decodes to " + std::to_string(w) + " x " + std::to_string(h) +
                         " pixels; a picture may have at most " + std::to_string(kLargestSide) +
                         " on a side and " + std::to_string(kMostPixels) + " in all");
    }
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
    if (Status s = CheckSize(width, height); !s) return MakeError("cannot draw the SVG: it " + s.message());
    DecodeBudget budget;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s)
        return MakeError("cannot draw the SVG: " + (budget.Refused() ? RefusedMessage() : IMG_GetError()));
    return SurfacePixels(s);
}

Result<std::shared_ptr<const Picture>> LoadPicture(std::string_view path, std::string bytes) {
    // SDL gives no reader for empty bytes, and closing that missing reader crashes.
    if (bytes.empty()) return MakeError(std::string(path) + ": an empty file is not a picture");
    if (EndsWith(path, ".svg")) {
        if (Status c = CheckSvgCounts(bytes); !c) return MakeError(std::string(path) + ": " + c.message());
        if (Status c = CheckSvgCoverage(bytes); !c) return MakeError(std::string(path) + ": " + c.message());
        const auto declared = SvgDeclaredSize(bytes);
        if (declared) {
            if (Status s = CheckSize(declared->first, declared->second); !s)
                return MakeError(std::string(path) + ": " + s.message());
        }
        // Whole pixel sizes are the size SDL draws the picture at; with one, the picture is only
        // read here, drawn a pixel small. Drawn at its own size it would cost the start a raster
        // as large as the screen for every background, and the size it shows at comes later.
        const bool sized = declared && declared->first >= 1 && declared->second >= 1 &&
                           declared->first == std::floor(declared->first) &&
                           declared->second == std::floor(declared->second);
        // Without one, SDL draws it at its own size to measure it, under the budget: a drawing that
        // names no size may still be enormous.
        DecodeBudget budget;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* s = sized ? IMG_LoadSizedSVG_RW(rw, 1, 1) : IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        if (!s && budget.Refused()) return MakeError(std::string(path) + ": " + RefusedMessage());
        if (!s) return MakeError(std::string(path) + ": not a readable SVG picture");
        int w = sized ? static_cast<int>(declared->first) : s->w,
            h = sized ? static_cast<int>(declared->second) : s->h;
        SDL_FreeSurface(s);
        if (Status c = CheckSize(w, h); !c) return MakeError(std::string(path) + ": " + c.message());
        return Picture::FromSvg(std::move(bytes), w, h, &RasterizeSvg);
    }
    auto declared = DeclaredSize(bytes);
    if (!declared) return MakeError(std::string(path) + ": " + declared.error().message);
    if (Status c = CheckSize(declared->width, declared->height); !c)
        return MakeError(std::string(path) + ": " + c.message());
    DecodeBudget budget;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = declared->decode(rw);
    SDL_RWclose(rw);
    if (!s && budget.Refused()) return MakeError(std::string(path) + ": " + RefusedMessage());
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
    // Compares exactly four bytes with memcmp, because the first tag contains zero bytes that
    // would end a string comparison. Files under 12 bytes match no tag.
    for (const char* tag : kTags)
        if (bytes.size() >= 12 && std::memcmp(bytes.data(), tag, 4) == 0) known = true;
    if (!known) return MakeError(std::string(path) + ": not a TrueType font");
    // SDL_ttf is started by the first font loaded, and later loads find it running.
    if (!TTF_WasInit() && TTF_Init() != 0)
        return MakeError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Opened once at 12 points only to prove that the file is readable. The face reads from
    // `bytes` while open, so it is closed before they are moved into the asset.
    TTF_Font* probe = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 12);
    if (!probe) return MakeError(std::string(path) + ": not a readable font (" + TTF_GetError() + ")");
    TTF_CloseFont(probe);
    auto f = std::make_shared<Font>();
    f->path = std::string(path);
    f->bytes = std::move(bytes);
    return std::shared_ptr<const Font>(f);
}

}  // namespace

// Registers one loader per asset type; each receives the path, used for messages and the file
// type, and the whole file's bytes.
void SetRenderLoaders(Content& content) {
    content.SetLoader<Picture>(&LoadPicture);
    content.SetLoader<Font>(&LoadFont);
}

}  // namespace engine
