// The scene-file loader with every component the game registers, over the shipped content (so
// asset fields reach real pictures, fonts, clips and records). A scene either builds whole or is
// refused with one message naming the file.

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World* world = [] {
        fuzz::RegisterGame();
        auto content = std::make_unique<engine::FolderContent>(GUESTLIST_SOURCE_DIR "/Content");
        engine::RegisterUiLoaders(*content);
        engine::RegisterAudioLoader(*content);
        game::RegisterGameLoaders(*content);
        return new engine::World(std::move(content));
    }();
    engine::LogCapture quiet;
    const std::string file = "Scenes/fuzz.json";
    auto built = engine::BuildScene(*world, file, fuzz::Bytes(data, size));
    if (!built) {
        FUZZ_CHECK(built.error().message.starts_with(file + ": "), "a refused scene names its file");
        return 0;
    }
    return 0;
}
