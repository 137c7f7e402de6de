#pragma once
// What the fuzz targets share: the game's registrations, a few tiny assets for records to point
// at, a private scratch folder, and a check that stops the run with a message when a property
// the target asserts does not hold (libFuzzer then keeps the input as a finding).

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"

namespace fuzz {

#define FUZZ_CHECK(condition, what)                                                             \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, what); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every component type known and the device headless, once per process.
inline void RegisterGame() {
    static bool done = [] {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        game::RegisterGameComponents();
        engine::Device::Configure({.headless = true, .languageOption = "en"});
        return true;
    }();
    (void)done;
}

// A 1 x 1 PNG, a 2 x 2 SVG and a short silent WAV, under the paths the seed records use.
inline void PutTinyAssets(engine::MemoryContent& content) {
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
        0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    content.Put("Art/a.png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    content.Put("Art/b.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
                "<rect width=\"2\" height=\"1\" fill=\"#f00\"/></svg>");
    // 16-bit mono at 8000 Hz, 8 frames of silence.
    std::string wav = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + 16);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(16);
    wav.append(16, '\0');
    content.Put("Audio/a.wav", wav);
}

// A folder of this process's own under the fastest scratch space there is, emptied on each call.
// The content a record target loads from: the game's loaders over the tiny assets, made once.
inline engine::MemoryContent& RecordContent() {
    static engine::MemoryContent* content = [] {
        RegisterGame();
        auto* c = new engine::MemoryContent();
        PutTinyAssets(*c);
        engine::RegisterUiLoaders(*c);
        engine::RegisterAudioLoader(*c);
        game::RegisterGameLoaders(*c);
        return c;
    }();
    return *content;
}

inline std::filesystem::path ScratchFolder(const char* name) {
    namespace fs = std::filesystem;
    static const fs::path root = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("guestlist-fuzz-" + std::to_string(getpid()));
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(root, ec);
        });
        return true;
    }();
    (void)cleanup;
    fs::path folder = root / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder;
}

}  // namespace fuzz
