// The console's line reader and commands over the running game: the input is a script. Every
// line ends in exactly its printed lines or one error, and nothing a script says crashes the
// game. Each input starts from the scene the game starts in, with no stored settings, at normal
// time and with advertisements on their default outcome.

#include <sstream>

#include "FuzzGame.h"

namespace {

// Long runs of frames only make the fuzzer slow: lines asking for more than a few seconds of
// game time are left out of the script.
bool TooLong(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string command, amount;
    words >> command >> amount;
    if (command != "advance" && command != "frames") return false;
    double n = 0;
    try {
        n = std::stod(amount);
    } catch (...) {
        return false;  // not a number: the console refuses it itself
    }
    return !(n <= (command == "advance" ? 3.0 : 180.0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Game* game = new fuzz::Game();
    engine::World& world = *game->world;
    world.Time().scale = 1;
    game->settings.DeleteAll();
    engine::AdStandIn::SetOutcome(engine::AdOutcome::Auto);
    FUZZ_CHECK(world.LoadSceneNow(game->startScene), "the start scene loads again");

    std::string script;
    std::string_view rest = fuzz::Bytes(data, size);
    int lines = 0;
    while (!rest.empty() && lines < 32) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (TooLong(line)) continue;
        script.append(line);
        script.push_back('\n');
        ++lines;
    }

    engine::Console console(world, *game->host);
    std::istringstream in(script);
    std::ostringstream out;
    int status = console.Run(in, out);
    FUZZ_CHECK(status == 0 || status == 1, "a run ends with status 0 or 1");
    const std::string printed = out.str();
    if (status == 1) {
        FUZZ_CHECK(!printed.empty() && printed.back() == '\n', "a failed run ends its last line");
        size_t last = printed.rfind('\n', printed.size() - 2);
        last = last == std::string::npos ? 0 : last + 1;
        FUZZ_CHECK(printed.compare(last, 7, "error: ") == 0, "a failed run ends with its error line");
    }
    game->log.Take();
    return 0;
}
