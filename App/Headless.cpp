#include "App/Headless.h"

#include <iostream>

#include "Engine/Automation/HeadlessRunner.h"

namespace app {

int RunHeadless(const Options& o, const std::string& contentDir) {
    engine::HeadlessOptions h;
    h.contentDir = contentDir;
    h.script = o.script;
    h.dataDir = o.dataDir;
    h.language = o.language;
    h.seed = o.seed;
    std::ios::sync_with_stdio(false);
    return engine::RunHeadless(h, std::cin, std::cout);
}

}  // namespace app
