#include "App/Headless.h"

#include <iostream>

#include "App/Platform.h"
#include "Engine/Automation/HeadlessRunner.h"

namespace app {

int RunHeadless(const Options& o, const std::string& contentDir) {
    engine::HeadlessOptions h;
    h.contentDir = contentDir;
    h.script = o.script;
    h.seed = o.seed;
    std::ios::sync_with_stdio(false);
    return engine::RunHeadless(
        h, [&](engine::World& world) { return std::make_shared<Platform>(o, world); }, std::cin, std::cout);
}

}  // namespace app
