// guestlist-content: checks and mends authored content.
//   guestlist-content check [--content DIR]   reads every scene and record as the game does and
//                                             reports each fault as one line (docs/content.md)
//   guestlist-content fix   [--content DIR]   assigns new guest IDs and writes those files back
//   guestlist-content strings export|import DIR [--content DIR]
//                                             every text as gettext PO files in DIR, one per
//                                             language, and their translations back
// Of records sharing an ID, the copy gets the new one: the file git has not committed yet, else
// the newer file.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Tools/ContentTool/ContentCheck.h"
#include "Tools/ContentTool/GuestFix.h"
#include "Tools/ContentTool/Strings.h"

#ifndef GUESTLIST_DEFAULT_CONTENT
// Used when the build defines no other folder; being relative, it depends on the working
// directory.
#define GUESTLIST_DEFAULT_CONTENT "Content"
#endif

namespace {

int Usage() {
    std::fputs(
        "usage: guestlist-content check|fix [--content DIR]\n"
        "       guestlist-content strings export|import DIR [--content DIR]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "check" && args[0] != "fix" && args[0] != "strings")) return Usage();
    std::string contentDir = GUESTLIST_DEFAULT_CONTENT;
    size_t first = 1;
    std::string stringsVerb, stringsDir;
    if (args[0] == "strings") {
        if (args.size() < 3 || (args[1] != "export" && args[1] != "import")) return Usage();
        stringsVerb = args[1];
        stringsDir = args[2];
        first = 3;
    }
    for (size_t i = first; i < args.size(); ++i) {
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
    // A file size limit then shows as a failed write, not as a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    if (args[0] == "strings") {
        const std::filesystem::path content(contentDir);
        const content::StringsReport report =
            stringsVerb == "export"
                ? content::ExportStrings(content, stringsDir,
                                         content / ".." / "Tools" / "figures" / "guests.json")
                : content::ImportStrings(content, stringsDir);
        for (const auto& line : report.lines)
            std::printf("%s\n", line.c_str());
        for (const auto& error : report.errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        return report.errors.empty() ? 0 : 1;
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
