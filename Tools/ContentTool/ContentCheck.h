#pragma once
// The whole-content check: every file under a content folder read the way the game reads it
// (the same JSON reader, asset path rules, scene builder and record loaders), and the rules
// that only hold across files: references resolve, every text and spoken line exists in
// English and Russian with its voice, guest IDs are distinct, impostors have endings, and the
// night pool is large enough that a whole run never shows a guest twice.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct ContentReport {
    // One line per fault: "FILE: /Object/Path: field: what is wrong".
    std::vector<std::string> faults;
    int guests = 0;  // guest records in Guests/
    int trueGuests = 0;
    int impostors = 0;
    int lines = 0;     // spoken lines: guest lines and characters' monologue lines
    int clips = 0;     // distinct voice clips those lines name
    int pool = 0;      // distinct guests of the night pool
    int runBound = 0;  // the most guests one run can show
};

// Checks the content folder `root`. Registers the engine's and the game's component types and
// runs the scenes headless over settings held in memory, so nothing the player stored is read.
ContentReport CheckContent(const std::filesystem::path& root);

// The least time a player spends at the window with a guest: reading the passport and hearing
// the line. A player who decides faster can meet a face again once the pool has run empty.
inline constexpr float kReadingSeconds = 4;

// How many guests one night can show at most at a reading pace: a visit is two walks of
// `walkSeconds` (to the window and away) and `readSeconds` at the window, and a new one starts
// only while time is left.
int GuestsPerNightBound(float sessionSeconds, float walkSeconds, float readSeconds = kReadingSeconds);

}  // namespace content
