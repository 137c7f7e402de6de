#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "../Engine/Storage/TempFolder.h"
#include "Engine/Core/Json.h"
#include "Tools/ContentTool/GitFiles.h"
#include "Tools/ContentTool/GuestFix.h"
#include "Tools/ContentTool/GuestIds.h"

namespace {

using content::GuestId;

struct IdCase {
    const char* name;
    std::vector<GuestId> guests;         // in file-name order
    std::map<std::string, int> changed;  // file -> its new ID; every other record keeps its own
};

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class FixIds : public testing::TestWithParam<IdCase> {};

// The fixes are applied by index to a local copy, as the tool would do to files. Comparing the map
// catches a wrong choice of record or number, and the final check catches a plan that leaves a
// zero or shared ID behind.
TEST_P(FixIds, TheCopyGetsTheNewId) {
    std::vector<GuestId> guests = GetParam().guests;
    std::map<std::string, int> changed;
    for (const auto& fix : content::PlanGuestIdFixes(guests)) {
        ASSERT_LT(fix.index, guests.size());
        changed[guests[fix.index].file] = fix.id;
        guests[fix.index].id = fix.id;
    }
    EXPECT_EQ(changed, GetParam().changed);
    EXPECT_TRUE(content::CheckGuestIds(guests).empty());
}

constexpr bool kTracked = true, kNew = false;

// The values after the file name are its ID, whether git tracks it, and its time. In
// ThreeShareOneIdTheOriginalKeepsIt, b is tracked and keeps 1 although its time, 900, is the
// latest; a and c then take 2 and 3 in name order. In SharedAndZeroIdsTogether 1 and 3 are in use,
// so a gets 2 and b gets 4.
const IdCase kIdCases[] = {
    {"AllUniqueChangeNothing", {{"a", 5, kNew, 1}, {"b", 2, kNew, 1}, {"c", 9, kNew, 1}}, {}},
    {"ZeroIdsGetTheCounterInNameOrder", {{"a", 0, kNew, 2}, {"b", 0, kNew, 1}}, {{"a", 1}, {"b", 2}}},
    {"CounterSkipsValuesInUse", {{"a", 0, kNew, 1}, {"b", 1, kNew, 1}, {"c", 2, kNew, 1}}, {{"a", 3}}},
    // A copy made with its times kept (cp -p) is older on disk; the history still tells.
    {"UntrackedCopyWithAnEarlierNameAndOlderTime",
     {{"aaron", 4, kNew, 100}, {"anna", 4, kTracked, 200}},
     {{"aaron", 1}}},
    {"UntrackedCopyWithALaterNameAndOlderTime",
     {{"anna", 4, kTracked, 200}, {"zoe", 4, kNew, 100}},
     {{"zoe", 1}}},
    {"BothUntrackedTheNewerGivesWay", {{"a", 4, kNew, 200}, {"b", 4, kNew, 100}}, {{"a", 1}}},
    {"BothTrackedTheNewerGivesWay", {{"a", 4, kTracked, 100}, {"b", 4, kTracked, 200}}, {{"b", 1}}},
    {"SameTimeTheLaterNameGivesWay", {{"a", 4, kNew, 100}, {"b", 4, kNew, 100}}, {{"b", 1}}},
    {"ThreeShareOneIdTheOriginalKeepsIt",
     {{"a", 1, kNew, 300}, {"b", 1, kTracked, 900}, {"c", 1, kNew, 100}},
     {{"a", 2}, {"c", 3}}},
    {"SharedAndZeroIdsTogether",
     {{"a", 0, kNew, 1}, {"b", 3, kNew, 5}, {"c", 3, kTracked, 9}, {"d", 1, kNew, 1}},
     {{"a", 2}, {"b", 4}}},
    {"NoRecords", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FixIds, testing::ValuesIn(kIdCases),
                         [](const testing::TestParamInfo<IdCase>& i) { return std::string(i.param.name); });

TEST(CheckIds, ReportsZeroAndSharedIds) {
    // Tracking and time are left out because the check looks only at IDs. A shared ID yields one
    // problem for each record holding it, naming the other, so two sharers and one zero make
    // three.
    auto problems =
        content::CheckGuestIds({{"Guests/a.json", 0}, {"Guests/b.json", 3}, {"Guests/c.json", 3}});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].what, "zero ID");
    EXPECT_EQ(problems[1].what, "ID 3 also in Guests/c.json");
    EXPECT_EQ(problems[2].what, "ID 3 also in Guests/b.json");
}

// The tool itself over a real repository: the committed guest keeps its ID, the uncommitted copy
// (named later and older on disk, so neither name order nor time would pick it) gets a new one.
TEST(FixTool, TheUncommittedCopyGetsTheNewId) {
    if (!content::RunProgram({"git", "--version"})) GTEST_SKIP() << "git is not on this machine";
    namespace fs = std::filesystem;
    testing_support::TempFolder repo;
    const fs::path guests = repo.Path() / "Content" / "Guests";
    fs::create_directories(guests);
    testing_support::WriteFileText(guests / "anna.json", "{\"ID\": 4, \"IsTrue\": true}\n");
    const std::string dir = repo.Path().string();
    auto git = [&](std::vector<std::string> args) {
        // The folder and the author are passed on each call, so the commit needs neither a changed
        // working directory nor a git identity set up on the machine.
        args.insert(args.begin(),
                    {"git", "-C", dir, "-c", "user.name=Test", "-c", "user.email=test@example.com"});
        return content::RunProgram(args).has_value();
    };
    ASSERT_TRUE(git({"init", "-q"}));
    ASSERT_TRUE(git({"add", "Content"}));
    ASSERT_TRUE(git({"commit", "-q", "-m", "anna"}));
    testing_support::WriteFileText(guests / "zoe.json", "{\"ID\": 4, \"IsTrue\": false}\n");
    // Set explicitly, because two files written moments apart could otherwise carry nearly equal
    // times in either order.
    fs::last_write_time(guests / "zoe.json",
                        fs::last_write_time(guests / "anna.json") - std::chrono::hours(1));

    EXPECT_EQ(content::CommittedFiles(guests), (std::set<std::string>{"anna.json"}));
    auto out =
        content::RunProgram({GUESTLIST_CONTENT_TOOL, "fix", "--content", (repo.Path() / "Content").string()});
    ASSERT_TRUE(out);
    // Numbering starts at 1 and only 4 is taken, so the copy gets 1. The output is compared whole,
    // summary line included.
    EXPECT_EQ(*out, "Guests/zoe.json: ID 1\n2 guest records, 1 given a new ID\n");
    EXPECT_EQ(engine::Json::parse(testing_support::ReadFileText(guests / "anna.json"))["ID"], 4);
    EXPECT_EQ(engine::Json::parse(testing_support::ReadFileText(guests / "zoe.json"))["ID"], 1);
}

TEST(FixTool, OutsideARepositoryNothingCountsAsCommitted) {
    testing_support::TempFolder plain;
    // A folder without a repository and a path that does not exist both give an empty set, so
    // callers need no separate case for either.
    EXPECT_TRUE(content::CommittedFiles(plain.Path()).empty());
    EXPECT_TRUE(content::CommittedFiles(plain.Path() / "missing").empty());
}

namespace fs = std::filesystem;

// A content folder of guest records for the fix, and a folder beside it that is not content.
struct GuestFolder {
    testing_support::TempFolder dir;
    const fs::path content = dir.Path() / "Content";
    const fs::path guests = content / "Guests";
    const fs::path outside = dir.Path() / "Elsewhere";

    GuestFolder() {
        fs::create_directories(guests);
        fs::create_directories(outside);
    }
    static void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        testing_support::WriteFileText(file, text);
    }
    std::set<std::string> GuestEntries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(guests))
            names.insert(e.path().filename().string());
        return names;
    }
};

const std::string kZeroId = "{\"ID\": 0, \"IsTrue\": true}\n";

struct RefusedIdCase {
    const char* name;
    const char* id;   // as written in the record
    const char* why;  // after "content error: Guests/b.json: /: ID: "
};

void PrintTo(const RefusedIdCase& c, std::ostream* os) {
    *os << c.name;
}

class FixRefusesIds : public testing::TestWithParam<RefusedIdCase> {};

// An ID the saved list cannot hold is never read as another number (4294967297 as 1, say):
// the fix stops on it, naming the file and the field, before writing any record.
TEST_P(FixRefusesIds, NamesTheFileAndFieldAndWritesNothing) {
    GuestFolder g;
    g.Put(g.guests / "a.json", kZeroId);
    g.Put(g.guests / "b.json", std::string("{\"ID\": ") + GetParam().id + "}\n");
    const content::FixReport report = content::FixGuestIds(g.content);
    EXPECT_EQ(report.error, std::string("content error: Guests/b.json: /: ID: ") + GetParam().why);
    EXPECT_TRUE(report.lines.empty());
    EXPECT_EQ(testing_support::ReadFileText(g.guests / "a.json"), kZeroId);
}

const RefusedIdCase kRefusedIds[] = {
    {"Negative", "-5", "-5 is outside its range, 1 to 2147483647"},
    {"OnePastTheLargestInt", "2147483648", "2147483648 is outside its range, 1 to 2147483647"},
    {"LargestLong", "9223372036854775807", "9223372036854775807 is outside its range, 1 to 2147483647"},
    {"WrapsToOne", "4294967297", "4294967297 is outside its range, 1 to 2147483647"},
    {"PastALong", "18446744073709551615", "18446744073709551615 is outside its range, 1 to 2147483647"},
    {"Fraction", "1.5", "expected a whole number"},
    {"Text", "\"7\"", "expected a whole number"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FixRefusesIds, testing::ValuesIn(kRefusedIds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixTool, TheLargestIdIsKept) {
    GuestFolder g;
    g.Put(g.guests / "a.json", kZeroId);
    g.Put(g.guests / "b.json", "{\"ID\": 2147483647}\n");
    const content::FixReport report = content::FixGuestIds(g.content);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"Guests/a.json: ID 1", "2 guest records, 1 given a new ID"}));
    EXPECT_EQ(engine::Json::parse(testing_support::ReadFileText(g.guests / "b.json"))["ID"], 2147483647);
}

struct LeadingOutCase {
    const char* name;
    std::function<void(GuestFolder&)> place;  // puts a way out of the folder to Elsewhere/x.json
    const char* file;                         // the record it shows up as
};

void PrintTo(const LeadingOutCase& c, std::ostream* os) {
    *os << c.name;
}

class FixRefusesLinksOut : public testing::TestWithParam<LeadingOutCase> {};

// The game never reads a record through a link that leaves the content folder, so the fix does
// not write through one either: the file out there stays as it was, and so does every record.
TEST_P(FixRefusesLinksOut, NamesTheRecordAndWritesNothing) {
    GuestFolder g;
    g.Put(g.outside / "x.json", kZeroId);
    GetParam().place(g);
    const bool ownFolder = !fs::is_symlink(g.guests);  // then a record of its own beside the way out
    if (ownFolder) g.Put(g.guests / "a.json", kZeroId);
    const content::FixReport report = content::FixGuestIds(g.content);
    const std::string file = GetParam().file;
    EXPECT_EQ(report.error, "content error: " + file + ": /: (file): content path \"" + file +
                                "\" leads outside the content folder");
    EXPECT_TRUE(report.lines.empty());
    EXPECT_EQ(testing_support::ReadFileText(g.outside / "x.json"), kZeroId);
    if (ownFolder) {
        EXPECT_EQ(testing_support::ReadFileText(g.guests / "a.json"), kZeroId);
    }
}

const LeadingOutCase kLeadingOut[] = {
    {"AbsoluteLink", [](GuestFolder& g) { fs::create_symlink(g.outside / "x.json", g.guests / "x.json"); },
     "Guests/x.json"},
    {"RelativeLinkUpAndOut",
     [](GuestFolder& g) { fs::create_symlink("../../Elsewhere/x.json", g.guests / "x.json"); },
     "Guests/x.json"},
    {"LinkToALinkOut",
     [](GuestFolder& g) {
         fs::create_symlink(g.outside / "x.json", g.content / "out.json");
         fs::create_symlink("../out.json", g.guests / "x.json");
     },
     "Guests/x.json"},
    {"GuestsFolderIsALinkOut",
     [](GuestFolder& g) {
         fs::remove_all(g.guests);
         fs::create_symlink(g.outside, g.guests);
     },
     "Guests/x.json"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FixRefusesLinksOut, testing::ValuesIn(kLeadingOut),
                         [](const auto& info) { return std::string(info.param.name); });

// A link that stays inside the folder is the author's own arrangement: the record it names gets
// the ID, and the link stays a link.
TEST(FixTool, ALinkInsideTheFolderIsWrittenThrough) {
    GuestFolder g;
    g.Put(g.content / "Shared/b.json", kZeroId);
    fs::create_symlink("../Shared/b.json", g.guests / "b.json");
    const content::FixReport report = content::FixGuestIds(g.content);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"Guests/b.json: ID 1", "1 guest records, 1 given a new ID"}));
    EXPECT_TRUE(fs::is_symlink(g.guests / "b.json"));
    EXPECT_EQ(engine::Json::parse(testing_support::ReadFileText(g.content / "Shared/b.json"))["ID"], 1);
}

// A disk that fills up in the middle of a record: the kernel refuses the write past a file size
// limit (as on a full disk; SIGXFSZ ignored, as the tool ignores it) and the record stays whole.
TEST(FixTool, AWriteThatFailsHalfwayLeavesTheRecordWhole) {
    GuestFolder g;
    engine::Json record = {{"ID", 0}, {"IsTrue", true}, {"Notes", std::string(64 * 1024, 'x')}};
    const std::string original = record.dump(2) + "\n";
    g.Put(g.guests / "a.json", original);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 16 * 1024;
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const content::FixReport report = content::FixGuestIds(g.content);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(report.error,
              "guestlist-content: Guests/a.json: cannot be written: File too large; the file is as it was");
    const std::string after = testing_support::ReadFileText(g.guests / "a.json");
    EXPECT_EQ(after.size(), original.size());  // the size alone: 64 KB of text would bury the message
    EXPECT_TRUE(after == original);
    EXPECT_EQ(g.GuestEntries(), (std::set<std::string>{"a.json"}));  // no temporary file left behind
}

TEST(FixTool, AReplacedRecordKeepsItsPermissions) {
    GuestFolder g;
    g.Put(g.guests / "a.json", kZeroId);
    fs::permissions(g.guests / "a.json",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(content::FixGuestIds(g.content).error, "");
    EXPECT_EQ(fs::status(g.guests / "a.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(engine::Json::parse(testing_support::ReadFileText(g.guests / "a.json"))["ID"], 1);
}

}  // namespace
