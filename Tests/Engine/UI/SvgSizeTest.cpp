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
        const std::string svg = bytes.str();
        engine::MemoryContent content;
        engine::RegisterUiLoaders(content);
        content.Put("p.svg", svg);
        auto picture = content.Load<engine::Picture>("p.svg");
        ASSERT_TRUE(picture) << entry.path() << ": " << picture.error().message;
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(drawn, nullptr) << entry.path();
        EXPECT_EQ((*picture)->Width(), drawn->w) << entry.path();
        EXPECT_EQ((*picture)->Height(), drawn->h) << entry.path();
        SDL_FreeSurface(drawn);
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
        engine::MemoryContent content;
        engine::RegisterUiLoaders(content);
        content.Put("p.svg", svg);
        auto picture = content.Load<engine::Picture>("p.svg");
        ASSERT_TRUE(picture) << root << ": " << picture.error().message;
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        ASSERT_NE(drawn, nullptr) << root;
        EXPECT_EQ((*picture)->Width(), drawn->w) << root;
        EXPECT_EQ((*picture)->Height(), drawn->h) << root;
        SDL_FreeSurface(drawn);
    }
}

}  // namespace
