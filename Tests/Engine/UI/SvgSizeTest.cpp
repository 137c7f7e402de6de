#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Engine/UI/UI.h"

namespace {

namespace fs = std::filesystem;

// The picture's own size, as the game's loader reports it and as SDL draws it by itself.
void ExpectSdlsSize(const std::string& svg, const std::string& what) {
    engine::MemoryContent content;
    engine::RegisterUiLoaders(content);
    content.Put("p.svg", svg);
    auto picture = content.Load<engine::Picture>("p.svg");
    ASSERT_TRUE(picture) << what << ": " << picture.error().message;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(drawn, nullptr) << what;
    EXPECT_EQ((*picture)->Width(), drawn->w) << what;
    EXPECT_EQ((*picture)->Height(), drawn->h) << what;
    SDL_FreeSurface(drawn);
}

// A picture is only read at load and drawn later at the size it shows at, so the size it
// reports must be the one SDL would draw it at by itself: every layout is made from it.
TEST(SvgSize, EveryShippedPictureReportsTheSizeSdlDrawsItAt) {
    int checked = 0;
    const fs::path shipped(GUESTLIST_SOURCE_DIR "/Content");
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ExpectSdlsSize(bytes.str(), entry.path().string());
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no pictures found under Content";
}

// Sizes the quick path does not trust: a fraction, a unit, a box only. Each still reports the
// size SDL draws it at.
TEST(SvgSize, OtherDeclarationsAreDrawnToBeMeasured) {
    const std::string rect = R"(<rect width="5" height="5" fill="red"/></svg>)";
    for (const std::string& root :
         {std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20.5" height="10.25">)"),
          std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="2cm">)"),
          std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 33 17">)")}) {
        std::string svg = root;
        svg.append(rect);
        ExpectSdlsSize(svg, root);
    }
}

}  // namespace
