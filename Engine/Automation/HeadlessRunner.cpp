#include "Engine/Automation/HeadlessRunner.h"

#include <fstream>
#include <memory>
#include <ostream>

#include "Engine/Audio/Audio.h"
#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/Storage.h"

namespace engine {
namespace {

// The data folder's settings file, or memory when the folder cannot be used (said in the log).
// The clock that names a broken file moved aside is fixed: no wall clock in a headless run.
std::unique_ptr<Settings> OpenSettings(const std::string& dataDir, std::string& note) {
    auto folder = DataFolder(dataDir);
    if (folder) {
        auto file = FileSettings::Open(*folder, [] { return std::time_t(0); });
        if (file) return std::move(*file);
        note = "settings stay in memory: " + file.error().message;
    } else {
        note = "settings stay in memory: " + folder.error().message;
    }
    return std::make_unique<MemorySettings>();
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::istream& input, std::ostream& out) {
    auto startError = [&](const std::string& message) {
        out << "error: 0: " << message << std::endl;
        return 1;
    };
    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script, std::ios::binary);
        if (!script) return startError("cannot read the script " + options.script);
    }

    // Lines logged after the console is gone (the scene's teardown) are not the script's.
    LogCapture teardown;
    auto content = std::make_unique<FolderContent>(options.contentDir);
    RegisterAudioComponents();
    RegisterAudioLoader(*content);
    // Sound: the built-in silent backend, which AudioOutput uses until told otherwise.
    World world(std::move(content));
    if (options.seed) world.Rng().Seed(*options.seed);
    std::string note;
    std::unique_ptr<Settings> settings = OpenSettings(options.dataDir, note);
    HeadlessHost host(world, *settings);
    Console console(world, host);
    if (!note.empty()) Log(note);

    if (Status s = world.LoadSceneNow(0); !s) return startError(s.message());
    if (Status s = world.Frame(Console::kStep); !s) return startError(s.message());
    return console.Run(options.script.empty() ? input : script, out);
}

}  // namespace engine
