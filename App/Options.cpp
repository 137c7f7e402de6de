/*
 * Turns the argument list into an options record in one pass from left to right, and holds the
 * usage text. Parsing stops at the first problem and returns its message beside whatever was
 * filled in so far, so a caller must look at the error before using the options. A repeated option
 * overwrites its earlier value.
 */
#include "App/Options.h"

#include <charconv>

namespace app {
namespace {
// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves end short and fails. Empty text, a leading space or plus sign, and a value too
// large for T fail too, as does a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
bool IsTestAdKind(const std::string& kind) {
    return kind == "interstitial" || kind == "rewarded" || kind == "return-to-app" || kind == "banner";
}
}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and leaves i on it, so the loop's own step then passes both:
        // with "--seed 7", i goes from 0 to 1 here and to 2 in the loop. The value is taken as it
        // stands, even if it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag and parsing goes on, so a bad argument after --help still gives an
            // error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--lang") {
            if (!value(o.language)) return r;
        } else if (a == "--seed") {
            // Parsed into a local first: the optional stays empty unless the number is good, which
            // keeps "no seed given" apart from --seed 0.
            uint64_t n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n)) {
                r.error = "--seed needs a whole number, got \"" + v + "\"";
                return r;
            }
            o.seed = n;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return r;
            // The signed type lets "-5" parse, so the sign needs its own test; 0 is accepted.
            if (!ParseNumber(v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames, got \"" + v + "\"";
                return r;
            }
            o.frames = n;
        } else if (a == "--test-ad") {
            if (!value(o.testAd)) return r;
            if (!IsTestAdKind(o.testAd)) {
                r.error = "--test-ad needs interstitial, rewarded, return-to-app or banner, got \"" +
                          o.testAd + "\"";
                return r;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return r;
            if (v == "auto") {
                o.drawing = Drawing::Auto;
            } else if (v == "gpu") {
                o.drawing = Drawing::Gpu;
            } else if (v == "software") {
                o.drawing = Drawing::Software;
            } else {
                r.error = "--renderer needs auto, gpu or software, got \"" + v + "\"";
                return r;
            }
        } else {
            // Names are compared whole, so "--seed=7" and bare words end here too.
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    return r;
}

std::string Usage() {
    return "usage: guestlist [--headless] [--script FILE] [--content DIR] [--data-dir DIR] [--lang CODE]\n"
           "                 [--seed N] [--frames N] [--test-ad KIND] [--renderer HOW] [--verbose]\n"
           "                 [--help] [--version]\n"
           "  --headless      no window and no sound device; fixed 1/60 s frames; reads console\n"
           "                  commands (docs/console.md)\n"
           "  --script FILE   with --headless: the commands (default: standard input)\n"
           "  --content DIR   the content folder (default: the installed game's own)\n"
           "  --data-dir DIR  where saved progress, settings and the window's log (guestlist.log) live\n"
           "  --lang CODE     the player's language instead of the system's (ru, en_GB, Russian, ...)\n"
           "  --seed N        seed of the game's random generator\n"
           "  --frames N      run N frames, then exit\n"
           "  --test-ad KIND  show a test advertisement as soon as it loads: interstitial, rewarded,\n"
           "                  return-to-app or banner\n"
           "  --renderer HOW  how the window draws: gpu (through GL), software (into the window's\n"
           "                  own pixels) or auto (default: software where GL runs on the CPU)\n"
           "  --verbose       the window's debug log also on standard error\n";
}

}  // namespace app
