// Rectangles and their draw sizes through the painter, onto SDL's offscreen software renderer
// (the one that makes a scratch surface of a whole draw crossing the output's edge). The bytes
// are a tree of elements, 22 bytes each: a kind (a plain rectangle, an SVG picture, a raster
// picture or a label), the index of its parent among the earlier ones, then size, scale and
// turn as floats, any bit pattern at all. Painted three times, no draw asks the renderer for a
// surface past the few outputs a draw may cover (the run's allocation limit catches one), and
// a graphic that is refused is said once.

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Layout.h"
#include "FuzzSupport.h"

namespace {

constexpr size_t kElementBytes = 22;
constexpr size_t kMostElements = 24;

float FloatAt(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

engine::MemoryContent& DrawContent() {
    static engine::MemoryContent* content = [] {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        auto* c = new engine::MemoryContent();
        fuzz::PutTinyAssets(*c);
        std::ifstream in(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/UI/Fonts/DejaVuSans.ttf", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        c->Put("Fonts/a.ttf", bytes.str());
        engine::RegisterUiLoaders(*c);
        return c;
    }();
    return *content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryContent& content = DrawContent();
    static const auto svg = content.Load<engine::Picture>("Art/b.svg");
    static const auto png = content.Load<engine::Picture>("Art/a.png");
    static const auto font = content.Load<engine::Font>("Fonts/a.ttf");
    FUZZ_CHECK(svg && png && font, "the tiny assets load");
    static auto renderer = engine::SdlRenderer::Offscreen(216, 384);
    FUZZ_CHECK(static_cast<bool>(renderer), "an offscreen renderer starts");

    engine::LogCapture log;
    engine::World world(std::make_unique<engine::MemoryContent>());
    engine::Object* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    std::vector<engine::Object*> elements{canvas};
    for (size_t at = 0; at + kElementBytes <= size && elements.size() <= kMostElements; at += kElementBytes) {
        const uint8_t* e = data + at;
        engine::Object* o =
            engine::CreateObject("E" + std::to_string(elements.size()), elements[e[1] % elements.size()]);
        auto* rect = o->AddComponent<engine::Rect>();
        rect->Size = {FloatAt(e + 2), FloatAt(e + 6)};
        rect->Scale = {FloatAt(e + 10), FloatAt(e + 14), 1};
        rect->Rotation = {0, 0, FloatAt(e + 18)};
        switch (e[0] % 4) {
            case 0:
                o->AddComponent<engine::Image>();
                break;
            case 1:
                o->AddComponent<engine::Image>()->Picture = *svg;
                break;
            case 2:
                o->AddComponent<engine::Image>()->Picture = *png;
                break;
            default: {
                auto* text = o->AddComponent<engine::Text>();
                text->Font = *font;
                text->Value = "Aa";
            }
        }
        elements.push_back(o);
    }
    engine::LayOut(world);
    engine::UiPainter painter(**renderer, engine::DefaultTextRasterizer());
    for (int i = 0; i < 3; ++i)
        painter.Paint(world);
    std::map<std::string, int> refused;
    for (const auto& line : log.Lines())
        if (line.find(": not drawn: ") != std::string::npos)
            FUZZ_CHECK(++refused[line.substr(0, line.find(':'))] == 1,
                       "a graphic too large to draw is said once");
    return 0;
}
