/*
 * Checks two static helpers of Tool: picking a translation from a list and shuffling a list in
 * place. The lookup runs from a table of cases that share English as the fallback, so the rows
 * walk down one order of choice: target language, then English, then the first entry, then a fixed
 * message. The shuffle draws from the generator of the World the test creates, so the test seeds
 * that generator to compare draws and orders.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Scripts/GamePlay/Tools/Tool.h"

namespace {

Translation Entry(Language l, std::optional<std::string> text) {
    return Translation{l, std::move(text)};
}

struct LookupCase {
    const char* name;
    std::vector<Translation> list;
    Language target;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(TextLookup, PicksTheEntry) {
    EXPECT_EQ(Tool::CheckedLanguageOrDefault(GetParam().list, GetParam().target, Language::English),
              GetParam().expected);
}

const LookupCase kLookups[] = {
    {"TargetFound", {Entry(Language::English, "A"), Entry(Language::Russian, "B")}, Language::Russian, "B"},
    {"FallsBackToEnglish",
     {Entry(Language::English, "A"), Entry(Language::Russian, "B")},
     Language::German,
     "A"},
    {"EnglishItself", {Entry(Language::English, "A"), Entry(Language::Russian, "B")}, Language::English, "A"},
    {"OnlyRussianGivesTheFirstEntry", {Entry(Language::Russian, "B")}, Language::German, "B"},
    {"FirstOfTwoMatches",
     {Entry(Language::Russian, "B1"), Entry(Language::Russian, "B2")},
     Language::Russian,
     "B1"},
    {"EmptyTargetTextIsKept",
     {Entry(Language::English, "A"), Entry(Language::Russian, "")},
     Language::Russian,
     ""},
    {"EmptyEnglishTextCountsAsText",
     {Entry(Language::Russian, "B"), Entry(Language::English, "")},
     Language::German,
     ""},
    {"EnglishWithoutTextPassesToFirst",
     {Entry(Language::Russian, "B"), Entry(Language::English, std::nullopt)},
     Language::German,
     "B"},
    {"NothingAnywhere",
     {Entry(Language::Russian, std::nullopt)},
     Language::German,
     "Translation not available"},
    {"EmptyList", {}, Language::Russian, "Translation not available"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextLookup, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<LookupCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(MixList, SmallListsDrawNothingAndShufflesArePermutations) {
    engine::World world;
    world.Rng().Seed(5);
    std::vector<int> empty, one{7};
    // The first value that seed 5 yields; the world's generator still gives it after both calls
    // only if neither used up a draw.
    uint32_t before = engine::Random(5).Next();
    Tool::MixList(empty);
    Tool::MixList(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(world.Rng().Next(), before) << "no draw for 0 or 1 elements";

    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> two{1, 2};
        Tool::MixList(two);
        ASSERT_TRUE(two == (std::vector<int>{1, 2}) || two == (std::vector<int>{2, 1}));
        // A fair shuffle swaps about 1000 of 2000 pairs with a standard deviation near 22, so the
        // bounds of 800 and 1200 catch a bias and not bad luck.
        swapped += two[0] == 2;
    }
    EXPECT_GT(swapped, 800);
    EXPECT_LT(swapped, 1200);

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto& same = Tool::MixList(many);
    EXPECT_EQ(&same, &many) << "shuffles in place and returns the same list";
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    world.Rng().Seed(99);
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    Tool::MixList(a);
    // The seed is set again because the first shuffle moved the generator on.
    world.Rng().Seed(99);
    std::vector<int> b{1, 2, 3, 4, 5, 6, 7, 8};
    Tool::MixList(b);
    EXPECT_EQ(a, b) << "seeded shuffles repeat";
}

}  // namespace
