/*
 * Feeds argument lists to app::ParseOptions and compares the error text, where an empty text means
 * the list was accepted. A separate test then checks that accepted values land in their fields.
 */
#include <gtest/gtest.h>

#include "App/Options.h"

namespace {

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // empty: parses
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class Options : public testing::TestWithParam<OptionCase> {};

// Only the error is compared, so an accepted row says nothing about the values that were parsed.
TEST_P(Options, ParseOrRefuse) {
    auto r = app::ParseOptions(GetParam().args);
    EXPECT_EQ(r.error, GetParam().error);
}

// A number has to use up its whole argument: "12abc" is refused although it starts with 12. "-1"
// is whole but still refused as a count of frames.
const OptionCase kCases[] = {
    {"Nothing", {}, ""},
    {"All", {"--headless", "--content", "C", "--data-dir", "D", "--seed", "7", "--frames", "3"}, ""},
    {"Unknown", {"--fly"}, "unknown option \"--fly\""},
    {"MissingValue", {"--content"}, "--content needs a value"},
    {"LangMissingValue", {"--lang"}, "--lang needs a value"},
    {"SeedNotANumber", {"--seed", "x1"}, "--seed needs a whole number, got \"x1\""},
    {"SeedWithTrailingText", {"--seed", "12abc"}, "--seed needs a whole number, got \"12abc\""},
    {"NegativeFrames", {"--frames", "-1"}, "--frames needs a whole number of frames, got \"-1\""},
    {"TestAdKnownKind", {"--test-ad", "return-to-app"}, ""},
    {"TestAdUnknownKind",
     {"--test-ad", "popup"},
     "--test-ad needs interstitial, rewarded, return-to-app or banner, got \"popup\""},
    {"TestAdMissingValue", {"--test-ad"}, "--test-ad needs a value"},
    {"RendererUnknown", {"--renderer", "vulkan"}, "--renderer needs auto, gpu or software, got \"vulkan\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Options, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OptionCase>& i) {
                             // gtest takes only letters, digits and underscores here and needs
                             // each suffix to be unique in the suite, which limits what a row may
                             // be called.
                             return std::string(i.param.name);
                         });

TEST(OptionsValues, AreKept) {
    auto r = app::ParseOptions({"--headless", "--content", "C", "--data-dir", "D", "--seed", "7", "--frames",
                                "3", "--lang", "ru_RU", "--renderer", "software"});
    // Stops at a refusal, so its error is not buried under mismatched fields.
    ASSERT_TRUE(r.error.empty());
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.contentDir, "C");
    EXPECT_EQ(r.options.dataDir, "D");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.frames, 3);
    EXPECT_EQ(r.options.language, "ru_RU");
    EXPECT_EQ(r.options.drawing, app::Drawing::Software);
}

}  // namespace
