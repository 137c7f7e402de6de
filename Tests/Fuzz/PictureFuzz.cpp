// The picture loader, through the content layer as the game loads pictures: the same bytes as a
// raster file and as an SVG. Each either loads or is refused with a message naming the file; a
// picture that loads has a positive size and draws at a small size into exactly that many pixels.

#include "Engine/Core/Log.h"
#include "Engine/Render/Picture.h"
#include "FuzzSupport.h"

namespace {

void LoadAs(const std::string& path, std::string_view bytes) {
    engine::MemoryContent content;
    engine::RegisterUiLoaders(content);
    content.Put(path, std::string(bytes));
    auto picture = content.Load<engine::Picture>(path);
    if (!picture) {
        FUZZ_CHECK(picture.error().message.starts_with(path + ": "), "a refused picture names its file");
        return;
    }
    const engine::Picture& p = *(*picture).Get();
    FUZZ_CHECK(p.Width() > 0 && p.Height() > 0, "a loaded picture has a size");
    if (!p.IsVector()) {
        const engine::Pixels& raster = p.Raster();
        FUZZ_CHECK(raster.width == p.Width() && raster.height == p.Height(),
                   "a raster is its picture's size");
        FUZZ_CHECK(raster.rgba.size() == static_cast<size_t>(raster.width) * raster.height * 4,
                   "a raster holds four bytes a pixel");
        return;
    }
    // SDL_image keeps the drawing's own proportions inside the size asked for, so one side may
    // come out shorter, and it rounds a side up by a pixel at most; the painter stretches the
    // texture over its quad either way.
    auto drawn = p.Rasterize(17, 9);
    if (!drawn) return;
    FUZZ_CHECK(drawn->width > 0 && drawn->width <= 18 && drawn->height > 0 && drawn->height <= 10,
               "an SVG draws within the size asked for");
    FUZZ_CHECK(drawn->rgba.size() == static_cast<size_t>(drawn->width) * drawn->height * 4,
               "a drawing holds four bytes a pixel");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    LoadAs("Art/fuzz.png", fuzz::Bytes(data, size));
    LoadAs("Art/fuzz.svg", fuzz::Bytes(data, size));
    return 0;
}
