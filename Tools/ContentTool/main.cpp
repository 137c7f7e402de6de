// guestlist-content: checks and mends authored content.
//   guestlist-content check [--content DIR]   reads every scene and record as the game does and
//                                             reports each fault as one line (docs/content.md)
//   guestlist-content fix   [--content DIR]   assigns new guest IDs and writes those files back
// Of records sharing an ID, the copy gets the new one: the file git has not committed yet, else
// the newer file.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Tools/ContentTool/ContentCheck.h"
#include "Tools/ContentTool/GitFiles.h"
#include "Tools/ContentTool/GuestIds.h"

#ifndef GUESTLIST_DEFAULT_CONTENT
// Used when the build defines no other folder; being relative, it depends on the working
// directory.
#define GUESTLIST_DEFAULT_CONTENT "Content"
#endif

namespace fs = std::filesystem;

namespace {

// The whole parsed record is kept beside its path, so that a fix can change the ID and write the
// other fields back with it.
struct GuestFile {
    fs::path path;
    engine::Json json;
};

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
        // A trailing --content without a folder falls through to the usage message; if the option
        // is repeated, the last folder wins.
        if (args[i] == "--content" && i + 1 < args.size())
            contentDir = args[++i];
        else
            return Usage();
    }
    if (args[0] == "check") {
        const content::ContentReport report = content::CheckContent(contentDir);
        // Faults go to standard output and their count to standard error, so the list can be piped
        // on its own.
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
    fs::path folder = fs::path(contentDir) / "Guests";
    std::vector<GuestFile> files;
    // If the folder cannot be opened, the iterator starts at its end and the loop is skipped,
    // which leaves the error for the test after it.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back({entry.path(), {}});
    if (ec) {
        std::fprintf(stderr, "guestlist-content: %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified, while the planner expects file-name order; sorting makes the
    // new IDs the same from run to run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });

    const std::set<std::string> committed = content::CommittedFiles(folder);
    std::vector<content::GuestId> ids;
    // Every record is read and checked before any is written, so a malformed one stops the run
    // with no file changed. `ids` grows in step with `files`, which lets one index serve both.
    for (auto& f : files) {
        std::ifstream in(f.path);
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off: bad syntax yields a discarded value, tested
        // below.
        f.json = engine::Json::parse(text.str(), nullptr, false);
        std::string name = "Guests/" + f.path.filename().string();
        if (f.json.is_discarded() || !f.json.is_object()) {
            std::fprintf(stderr, "content error: %s: /: (file): not a JSON object\n", name.c_str());
            return 1;
        }
        // A record without an ID stays at 0, which the planner treats as needing a new one.
        int id = 0;
        if (f.json.contains("ID")) {
            if (!f.json["ID"].is_number_integer()) {
                std::fprintf(stderr, "content error: %s: /: ID: expected a whole number\n", name.c_str());
                return 1;
            }
            id = f.json["ID"].get<int>();
        }
        // Git names files relative to the folder, so the lookup takes the bare file name, without
        // the "Guests/" prefix used in messages.
        const std::string leaf = f.path.filename().string();
        auto modified = fs::last_write_time(f.path, ec);
        ids.push_back({name, id, committed.count(leaf) > 0, ec ? 0 : modified.time_since_epoch().count()});
    }

    auto fixes = content::PlanGuestIdFixes(ids);
    // For example, a committed a.json with ID 3, an uncommitted b.json also with 3 and a c.json
    // with 0: a.json keeps 3, b.json gets 1 and c.json gets 2. Records that keep their ID are not
    // rewritten.
    for (const auto& [i, newId] : fixes) {
        engine::Json& j = files[i].json;
        j["ID"] = newId;
        std::ofstream out(files[i].path, std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "guestlist-content: cannot write %s\n", files[i].path.c_str());
            return 1;
        }
        std::printf("%s: ID %d\n", ids[i].file.c_str(), newId);
    }
    std::printf("%zu guest records, %zu given a new ID\n", ids.size(), fixes.size());
    return 0;
}
