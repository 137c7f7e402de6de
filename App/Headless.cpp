#include "App/Headless.h"

#include <iostream>

#include "App/ContentFolder.h"
#include "App/Platform.h"
#include "Engine/Automation/HeadlessRunner.h"
#include "Scripts/Game.h"

namespace app {

int RunHeadless(const Options& o, const std::string& contentDir) {
    engine::HeadlessOptions h;
    h.contentDir = contentDir;
    h.script = o.script;
    h.seed = o.seed;
    h.frames = o.frames;
    h.trustedLinkFolders = {SystemFontFolder()};
    std::ios::sync_with_stdio(false);
    return engine::RunHeadless(
        h,
        [&](engine::World& world) {
            // The game's data assets (guest records) load the same headless as in the window.
            if (engine::Content* content = world.GetContent()) game::RegisterGameLoaders(*content);
            return std::make_shared<Platform>(o, world);
        },
        std::cin, std::cout);
}

}  // namespace app
