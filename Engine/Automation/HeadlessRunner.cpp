/*
 * Builds a world from a content folder, loads scene 0, then runs a number of frames, a script or
 * both. The input stream is read when neither is given. The result is 0 on success and 1 after a
 * failed start, frame or command.
 */
#include "Engine/Automation/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"

namespace engine {

int RunHeadless(const HeadlessOptions& options, const HeadlessSetup& setup, std::istream& input,
                std::ostream& out) {
    auto startError = [&](const std::string& message) {
        // Takes the console's error form, with 0 for the line because no command has run yet.
        out << "error: 0: " << message << std::endl;
        return 1;
    };
    std::ifstream script;
    if (!options.script.empty()) {
        std::error_code ec;
        // On some platforms a folder opens as a stream and then reads as empty, which would pass
        // for a script without commands.
        if (std::filesystem::is_directory(options.script, ec))
            return startError("cannot read the script " + options.script + ": it is a folder");
        script.open(options.script, std::ios::binary);
        if (!script) return startError("cannot read the script " + options.script);
    }

    // Lines logged after the console is gone (the scene's teardown) are not the script's.
    LogCapture teardown;
    RegisterUiComponents();
    auto content = std::make_unique<FolderContent>(options.contentDir);
    for (const std::string& folder : options.trustedLinkFolders)
        content->TrustLinksInto(folder);
    RegisterUiLoaders(*content);
    World world(std::move(content));
    if (options.seed) world.Rng().Seed(*options.seed);
    Input taps(world);
    HeadlessHost host(world);
    Console console(world, host);
    // Declared last, so it is released before the console, the host and the world it was set up
    // with.
    std::shared_ptr<void> platform = setup ? setup(world) : nullptr;

    if (Status s = world.LoadSceneNow(0); !s) return startError(s.message());
    if (!options.frames) {
        // One frame runs before the first command.
        if (Status s = world.Frame(Console::kStep); !s) return startError(s.message());
        return console.Run(options.script.empty() ? input : script, out);
    }
    for (int64_t f = 0; f < *options.frames; ++f)
        if (Status s = world.Frame(Console::kStep); !s) return startError(s.message());
    out << "ran " << world.Time().frame << " frames; scene " << world.SceneIndex() << " is loaded"
        << std::endl;
    // With a frame count the input stream is left unread, so without a script the run ends here.
    if (options.script.empty()) return 0;
    return console.Run(script, out);
}

}  // namespace engine
