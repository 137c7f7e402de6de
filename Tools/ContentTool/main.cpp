// guestlist-content: checks and mends authored content.
//   guestlist-content check [--content DIR]   reads every scene and record as the game does and
//                                             reports each fault as one line (docs/content.md)
//   guestlist-content fix   [--content DIR]   assigns new guest IDs and writes those files back
// Of records sharing an ID, the copy gets the new one: the file git has not committed yet, else
// the newer file.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "Tools/ContentTool/ContentCheck.h"
#include "Tools/ContentTool/GuestFix.h"

#ifndef GUESTLIST_DEFAULT_CONTENT
#define GUESTLIST_DEFAULT_CONTENT "Content"
#endif

namespace {

int Usage() {
    std::fputs("usage: guestlist-content check|fix [--content DIR]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "check" && args[0] != "fix")) return Usage();
    std::string contentDir = GUESTLIST_DEFAULT_CONTENT;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size())
            contentDir = args[++i];
        else
            return Usage();
    }
    if (args[0] == "check") {
        const content::ContentReport report = content::CheckContent(contentDir);
        for (const auto& fault : report.faults)
            std::printf("%s\n", fault.c_str());
        if (!report.faults.empty()) {
            std::fprintf(stderr, "content check failed: %zu faults\n", report.faults.size());
            return 1;
        }
        std::printf(
            "content ok: %d guests (%d true, %d impostors), %d lines, %d clips; the pool holds %d guests, a "
            "run shows at most %d\n",
            report.guests, report.trueGuests, report.impostors, report.lines, report.clips, report.pool,
            report.runBound);
        return 0;
    }
    // A file size limit then shows as a failed write, which leaves the record whole, not as a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    const content::FixReport report = content::FixGuestIds(contentDir);
    for (const auto& line : report.lines)
        std::printf("%s\n", line.c_str());
    if (!report.error.empty()) {
        std::fprintf(stderr, "%s\n", report.error.c_str());
        return 1;
    }
    return 0;
}
