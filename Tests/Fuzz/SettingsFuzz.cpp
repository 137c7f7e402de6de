// The settings file reader. Whatever the file holds, opening never crashes; a file it cannot use
// is moved aside byte for byte (the player's copy is never lost), and a file it reads survives a
// change, a flush and a second open with every value intact.

#include <fstream>
#include <iterator>

#include "Engine/Core/Log.h"
#include "Engine/Storage/FileSettings.h"
#include "FuzzSupport.h"

namespace {

std::string ReadBack(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string input(fuzz::Bytes(data, size));
    const std::filesystem::path folder = fuzz::ScratchFolder("settings");
    {
        std::ofstream out(folder / engine::FileSettings::kFileName, std::ios::binary);
        out << input;
    }
    auto clock = [] { return std::time_t(0); };
    auto store = engine::FileSettings::Open(folder, clock);
    FUZZ_CHECK(store, "the store opens over any file in a usable folder");
    engine::FileSettings& settings = **store;

    if (!settings.MovedAside().empty()) {
        FUZZ_CHECK(settings.Values().empty(), "a file moved aside leaves the store empty");
        FUZZ_CHECK(ReadBack(settings.MovedAside()) == input, "a file moved aside keeps its bytes");
        FUZZ_CHECK(!std::filesystem::exists(settings.FilePath()), "a file moved aside is gone");
        return 0;
    }
    FUZZ_CHECK(quiet.Lines().empty(), "a file that was read logs nothing");

    auto expected = settings.Values();
    const std::string key = "fuzz \"key\"\n";
    const std::string text = std::string("x\0y\u00e9\\", 6);
    // Inputs stay far below the file's limit, so a small text beside them always fits.
    FUZZ_CHECK(settings.TrySet(key, text), "a small text fits beside a file that was read");
    expected[key] = text;
    FUZZ_CHECK(settings.Flush(), "a flush to a usable folder succeeds");

    auto again = engine::FileSettings::Open(folder, clock);
    FUZZ_CHECK(again, "the store opens again");
    FUZZ_CHECK((*again)->MovedAside().empty(), "a file the store wrote reads back");
    FUZZ_CHECK((*again)->Values() == expected, "every value survives a flush and a second open");
    return 0;
}
