#pragma once
// Command-line options of the game binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// How the window draws: `Auto` picks by the display (see ChooseSurfaceDrawing).
enum class Drawing { Auto, Gpu, Software };

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;    // the window's debug log also on standard error
    std::string contentDir;  // empty: the built-in default
    std::string dataDir;     // empty: the platform default
    std::string script;      // headless: console commands; empty: standard input
    std::string language;    // --lang: a locale code or language name; empty: the system's
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::string testAd;  // --test-ad: interstitial, rewarded, return-to-app or banner; empty: none
    Drawing drawing = Drawing::Auto;  // --renderer
};

struct ParsedOptions {
    Options options;
    std::string error;  // non-empty: print it with the usage and exit 2
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
