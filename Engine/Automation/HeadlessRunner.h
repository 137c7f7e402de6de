#pragma once
// A whole headless run: the world on fixed 1/60 s steps, started as in a window (scene 0
// loaded, its first frame run), then console commands from the script or the given input.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

struct HeadlessOptions {
    std::string contentDir;  // the content folder
    std::string script;      // empty: read commands from the input stream
    std::string dataDir;     // stored settings and saves
    std::string language;    // empty: the game's default
    std::optional<uint64_t> seed;
};

// The exit status: 0 at the end of the commands or on quit, 1 after an error.
int RunHeadless(const HeadlessOptions& options, std::istream& input, std::ostream& out);

}  // namespace engine
