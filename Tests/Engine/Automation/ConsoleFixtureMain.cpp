// The headless runner over the fixture scenes: `guestlist --headless` with the probe registered
// instead of the game. The scenario scripts under Tests/Scenarios/Engine/ run on it.

#include <cstdio>
#include <iostream>

#include "App/Options.h"
#include "App/Platform.h"
#include "Engine/Automation/HeadlessRunner.h"
#include "Tests/Support/Probe.h"

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "console_fixture: %s\n", parsed.error.c_str());
        return 2;
    }
    probe::Register(probe::Report::Log);
    const app::Options& o = parsed.options;
    engine::HeadlessOptions h;
    h.contentDir = o.contentDir.empty() ? GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console" : o.contentDir;
    h.script = o.script;
    h.seed = o.seed;
    return engine::RunHeadless(
        h,
        [&](engine::World& world) {
            probe::RegisterLoaders(*world.GetContent());
            return std::make_shared<app::Platform>(o, world);
        },
        std::cin, std::cout);
}
