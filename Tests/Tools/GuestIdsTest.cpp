/*
 * Runs guest ID repair at three levels: the planning function on in-memory records, the checker on
 * a small list, and the built tool on files in a temporary git repository. The table cases feed
 * PlanGuestIdFixes, apply its plan to a copy, then pass the result to CheckGuestIds, so planner
 * and checker must agree. The repository test adds what the table cannot show: that commit state
 * is read from git and that the new ID is written back to the right file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "../Engine/Storage/TempFolder.h"
#include "Engine/Core/Json.h"
#include "Tools/ContentTool/GitFiles.h"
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

}  // namespace
