#pragma once
// A whole headless run: the world on fixed 1/60 s steps, started as in a window (scene 0
// loaded, its first frame run), then console commands from the script or the given input.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

struct HeadlessOptions {
    std::string contentDir;  // the content folder
    std::string script;      // empty: read commands from the input stream
    std::optional<uint64_t> seed;
    std::vector<std::string> trustedLinkFolders;  // see FolderContent::TrustLinksInto
    // Set: the run plays until this many frames have run (the start frame is the first), says
    // so on the output and ends; commands come only from the script, after those frames.
    std::optional<int64_t> frames;
};

// Sets up the platform services of the run around the new world, before scene 0 loads; what it
// returns lives until the run ends.
using HeadlessSetup = std::function<std::shared_ptr<void>(World& world)>;

// The exit status: 0 at the end of the commands or on quit, 1 after an error.
int RunHeadless(const HeadlessOptions& options, const HeadlessSetup& setup, std::istream& input,
                std::ostream& out);

}  // namespace engine
