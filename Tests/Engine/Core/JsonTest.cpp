/*
 * Feeds texts to the JSON parser and checks what it accepts, how its errors read and how a parsed
 * object behaves when changed. The first two tests walk tables of texts, one for the nesting limit
 * and one for error positions; the third edits a parsed object and checks key order, size and
 * lookup.
 */
#include "Engine/Core/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lists(2) gives [[1]]; the inside text adds no level of its own unless it holds brackets.
std::string Lists(int depth, const std::string& inside = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inside +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(ParseJson, RefusesNestingPastTheLimitBeforeBuildingAnything) {
    struct Row {
        const char* what;
        std::string text;
        const char* error;  // nullptr: parses
    };
    // The limit lies between 128 and 129 levels. Byte 128 counts from 0, so it is the 129th
    // bracket. One object around 127 lists makes 128 levels and passes; around 128 lists it fails.
    // The 500 brackets inside a text would break the limit at once if they were counted.
    const Row rows[] = {
        {"128 lists", Lists(128), nullptr},
        {"129 lists", Lists(129), "nested deeper than 128 levels (at byte 128)"},
        {"objects count as levels", "{\"a\":" + Lists(127) + "}", nullptr},
        {"objects count as levels, one more", "{\"a\":" + Lists(128) + "}", "nested deeper than 128 levels"},
        {"brackets inside a text do not count", Lists(120, "\"" + std::string(500, '[') + "\""), nullptr},
        {"an escaped quote does not end the text", Lists(120, "\"\\\"" + std::string(500, '{') + "\""),
         nullptr},
        {"a deep first value, then a second key",
         "{\"a\":" + Lists(1000000) + ",\"b\":" + Lists(1000000) + "}", "nested deeper than 128 levels"},
        {"not JSON", "{\"a\":", "not valid JSON"},
        {"empty", "", "not valid JSON"},
    };
    for (const Row& r : rows) {
        auto parsed = engine::ParseJson(r.text);
        if (!r.error) {
            EXPECT_TRUE(parsed) << r.what << ": " << parsed.error().message;
            continue;
        }
        ASSERT_FALSE(parsed) << r.what;
        // rfind from position 0 matches only at the start, so a row may leave out the byte
        // position that follows.
        EXPECT_EQ(parsed.error().message.rfind(r.error, 0), 0u) << r.what << ": " << parsed.error().message;
    }
}

// A file of hundreds of lines is mended where it broke: the error names the line and column
// (bytes from 1). A text that stops short has no place but its end.
TEST(ParseJson, NamesTheLineAndColumnWhereTheTextGoesWrong) {
    struct Row {
        const char* what;
        std::string text;
        const char* error;
    };
    // The column is that of the first byte that cannot continue the text. In the third line of the
    // first row, n stands in column 8 and could begin null, so the error falls on the o in column
    // 9. A line end inside a text counts as the last column of its own line: bracket, quote, a,
    // then column 4.
    const Row rows[] = {
        {"a bad word on the third line", "{\n  \"a\": 1,\n  \"b\": nope\n}",
         "not valid JSON at line 3, column 9"},
        {"a comma too many", "[1, 2,]", "not valid JSON at line 1, column 7"},
        {"something after the value", "{}\n\n x", "not valid JSON at line 3, column 2"},
        {"a text that is not UTF-8", "[\"ok\",\n\"\xff\"]", "not valid JSON at line 2, column 2"},
        {"a line end inside a text", "[\"a\nb\"]", "not valid JSON at line 1, column 4"},
        {"cut short", "{\"a\": [1,\n2", "not valid JSON"},
        {"nothing at all", "", "not valid JSON"},
    };
    for (const Row& r : rows) {
        auto parsed = engine::ParseJson(r.text);
        ASSERT_FALSE(parsed) << r.what;
        EXPECT_EQ(parsed.error().message, r.error) << r.what;
    }
}

TEST(ParseJson, ObjectsKeepInsertionOrderThroughGrowthAndErasure) {
    auto parsed = engine::ParseJson(R"({"z":1,"a":{"deep":[1,2,{"x":null}]},"m":"t","b":2})");
    ASSERT_TRUE(parsed);
    engine::Json j = *parsed;
    for (int i = 0; i < 100; ++i)
        j["k" + std::to_string(i)] = i;
    j.erase("m");
    // The first 52 characters reach just past k0: m is gone, b has kept its place before the added
    // keys, and the nested value is untouched.
    EXPECT_EQ(j.dump().substr(0, 52), R"({"z":1,"a":{"deep":[1,2,{"x":null}]},"b":2,"k0":0,"k)");
    EXPECT_EQ(j["k99"], 99);
    // Four parsed keys less m plus 100 added make 103. A missing k99 would have been inserted by
    // the lookup above and also show here.
    EXPECT_EQ(j.size(), 103u);
    EXPECT_TRUE(j.contains("a") && !j.contains("m"));
    EXPECT_THROW((void)j.at("m"), engine::Json::exception);
}

}  // namespace
