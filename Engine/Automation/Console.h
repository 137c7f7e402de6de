#pragma once
// The automation console: drives a running world one command line at a time, for tests,
// balance checks and demos. docs/console.md is the reference of its commands and paths.
//
// Rules of use:
// - A line holds one command; `#` (at the start, or after a space outside a JSON text) starts
//   a comment. Lines are at most 64 KiB of UTF-8 text.
// - Every command prints exactly one line (dump and log print several, then `end`). A failing
//   command prints `error: LINE: MESSAGE` and ends the run with status 1.
// - Time only moves through advance, frames and load, in fixed 1/60 s steps: no wall clock.
// - The console owns a LogCapture for its lifetime: the debug log goes to `log`, which keeps
//   the newest lines between two `log` commands (kLogKept) and counts the ones it let go.
// - Main thread only, like the world it drives.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Automation/ConsoleHost.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Result.h"

namespace engine {

class World;

class Console {
public:
    static constexpr size_t kMaxLine = 64 * 1024;
    static constexpr double kStep = 1.0 / 60.0;
    // Longer runs are refused rather than left to look like a hang.
    static constexpr int64_t kMaxFramesPerCommand = 1'000'000;
    // A script that never asks for the log must not hold every line it ever wrote.
    static constexpr LogCapture::Bound kLogKept{.lines = 10'000, .bytes = 4 << 20};

    enum class Outcome { Continue, Quit, Failed };

    Console(World& world, ConsoleHost& host);

    // Runs every line of `in`; 0 at the end of input or on quit, 1 after an error.
    int Run(std::istream& in, std::ostream& out);
    // Runs one line (without its newline) and writes what it prints.
    Outcome Execute(std::string_view line, int64_t lineNumber, std::ostream& out);

private:
    class Args;
    using Lines = std::vector<std::string>;
    using Handler = Status (Console::*)(Args&, Lines&);
    struct CommandEntry {
        std::string_view name;
        Handler run;
    };
    static const CommandEntry kCommands[];

    Status RunFrames(int64_t count);
    Status Advance(Args& a, Lines& out);
    Status Frames(Args& a, Lines& out);
    Status Seed(Args& a, Lines& out);
    Status Scene(Args& a, Lines& out);
    Status Load(Args& a, Lines& out);
    Status Get(Args& a, Lines& out);
    Status Set(Args& a, Lines& out);
    Status Call(Args& a, Lines& out);
    Status Tap(Args& a, Lines& out);
    Status TapXY(Args& a, Lines& out);
    Status Expect(Args& a, Lines& out);
    Status Text(Args& a, Lines& out);
    Status Dump(Args& a, Lines& out);
    Status Prefs(Args& a, Lines& out);
    Status PrefsSet(Args& a, Lines& out);
    Status Ads(Args& a, Lines& out);
    Status LogLines(Args& a, Lines& out);
    Status Screenshot(Args& a, Lines& out);
    Status Suspend(Args& a, Lines& out);
    Status Key(Args& a, Lines& out);
    Status Quit(Args& a, Lines& out);

    World& _world;
    ConsoleHost& _host;
    LogCapture _log{kLogKept};
    bool _quit = false;
};

}  // namespace engine
