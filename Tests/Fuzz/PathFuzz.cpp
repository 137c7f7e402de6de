// The console's path walker over the game scene, where the most is reflected: the first line of
// the input is a path. Resolving, reading and following a reference never crash and fail with a
// message; walking is read-only apart from the operations a read may call.

#include "Engine/Automation/ConsolePath.h"
#include "Engine/Automation/ConsoleValue.h"
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Game* game = [] {
        auto* g = new fuzz::Game();
        // The scene after the menu is the night itself.
        FUZZ_CHECK(g->world->LoadSceneNow(g->startScene + 1), "the game scene loads");
        FUZZ_CHECK(g->world->Frame(engine::Console::kStep), "the game scene runs a frame");
        return g;
    }();
    std::string_view text = fuzz::Bytes(data, size);
    text = text.substr(0, text.find('\n'));
    auto path = engine::ConsolePath::Resolve(*game->world, text);
    if (!path) {
        FUZZ_CHECK(!path.error().message.empty(), "a path that does not resolve says why");
        game->log.Take();
        return 0;
    }
    if (auto value = path->Get()) (void)engine::ConsoleText(*value);
    if (path->EndsInReference() && path->FollowReference()) {
        FUZZ_CHECK(path->GetObject() != nullptr, "a followed reference lands on an object");
        if (auto value = path->Get()) (void)engine::ConsoleText(*value);
    }
    game->log.Take();
    return 0;
}
