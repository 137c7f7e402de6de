#include <gtest/gtest.h>

#include "Tools/ContentTool/GuestIds.h"

namespace {

using content::GuestId;

struct IdCase {
    const char* name;
    std::vector<int> before;
    std::vector<int> after;
    std::vector<size_t> changed;
};

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class FixIds : public testing::TestWithParam<IdCase> {};

TEST_P(FixIds, GivesDistinctNonZeroIds) {
    std::vector<GuestId> guests;
    for (size_t i = 0; i < GetParam().before.size(); ++i)
        guests.push_back({"Guests/" + std::to_string(i) + ".json", GetParam().before[i]});
    EXPECT_EQ(content::FixGuestIds(guests), GetParam().changed);
    std::vector<int> after;
    for (const auto& g : guests)
        after.push_back(g.id);
    EXPECT_EQ(after, GetParam().after);
    EXPECT_TRUE(content::CheckGuestIds(guests).empty());
}

const IdCase kIdCases[] = {
    {"AllUnique", {5, 2, 9}, {5, 2, 9}, {}},
    {"NewRecordsGetTheCounter", {0, 0}, {1, 2}, {0, 1}},
    {"DuplicateFirstRenumberedSecondKeeps", {4, 4}, {1, 4}, {0}},
    {"CounterSkipsValuesInUse", {0, 1, 2}, {3, 1, 2}, {0}},
    {"DuplicateAfterAUniqueOne", {7, 3, 3}, {7, 1, 3}, {1}},
    {"Empty", {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FixIds, testing::ValuesIn(kIdCases),
                         [](const testing::TestParamInfo<IdCase>& i) { return std::string(i.param.name); });

TEST(CheckIds, ReportsZeroAndSharedIds) {
    auto problems =
        content::CheckGuestIds({{"Guests/a.json", 0}, {"Guests/b.json", 3}, {"Guests/c.json", 3}});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].what, "zero ID");
    EXPECT_EQ(problems[1].what, "ID 3 also in Guests/c.json");
    EXPECT_EQ(problems[2].what, "ID 3 also in Guests/b.json");
}

}  // namespace
