/*
 * Checks how rich-text markup is split into styled runs, and how it is stripped to plain text.
 * ParseRichText takes the markup and a base span and returns runs that start from the base style
 * and change what their tags name. A tag that is unknown, malformed or without a partner stays in
 * the text as written, and both functions follow this rule.
 */
#include <gtest/gtest.h>

#include "Engine/UI/RichText.h"

namespace {

using engine::Color;
using engine::TextSpan;

// A run written compactly: text, then flags "b", "i", "bi" or "", size (0: base) and colour.
struct StyledRun {
    std::string text;
    std::string style;
    float size = 0;
    Color color{1, 1, 1, 1};
};

struct RichCase {
    const char* what;
    const char* markup;
    std::vector<StyledRun> runs;
};

TEST(RichText, Parsing) {
    const Color red{1, 0, 0, 1};
    const Color green{0, 0x80 / 255.0f, 0, 1};
    // In the crossed row the italic pair matches, and the bold opening lies outside it and its
    // closing inside, so both bold tags stay as text. Literal tags join the run around them
    // instead of starting a new one.
    const RichCase cases[] = {
        {"plain text is one run", "hello", {{"hello", ""}}},
        {"bold in the middle", "a <b>b</b> c", {{"a ", ""}, {"b", "b"}, {" c", ""}}},
        {"italic", "<i>x</i>", {{"x", "i"}}},
        {"nested bold and italic", "<b>a<i>b</i></b>", {{"a", "b"}, {"b", "bi"}}},
        {"size", "<size=20>s</size>t", {{"s", "", 20}, {"t", ""}}},
        {"colour by hex", "<color=#FF0000>r</color>", {{"r", "", 0, red}}},
        {"colour by name, quoted", "<color=\"red\">r</color>", {{"r", "", 0, red}}},
        {"colour with alpha",
         "<color=#00800080>g</color>",
         {{"g", "", 0, {0, 0x80 / 255.0f, 0, 0x80 / 255.0f}}}},
        {"colour inside size inside bold",
         "<b><size=10><color=#008000>x</color></size></b>",
         {{"x", "b", 10, green}}},
        {"Cyrillic text keeps its bytes", "<b>Привет</b>, мир", {{"Привет", "b"}, {", мир", ""}}},
        {"unclosed tag is shown literally", "<b>bold", {{"<b>bold", ""}}},
        {"closing tag without opening is literal", "a</b>", {{"a</b>", ""}}},
        {"crossed tags: the unmatched pair is literal", "<b>a<i>b</b>c</i>", {{"<b>a", ""}, {"b</b>c", "i"}}},
        {"unknown tag is literal", "<u>x</u>", {{"<u>x</u>", ""}}},
        {"bad size is literal", "<size=big>x</size>", {{"<size=big>x</size>", ""}}},
        {"bad colour is literal", "<color=#12>x</color>", {{"<color=#12>x</color>", ""}}},
        {"a lone bracket", "1 < 2 > 0 <", {{"1 < 2 > 0 <", ""}}},
        {"empty", "", {}},
        {"empty tag pair gives nothing", "<b></b>x", {{"x", ""}}},
    };
    TextSpan base;
    // A base size of 0 makes inherited sizes easy to tell from those set by a tag, and matches the
    // default in StyledRun.
    base.size = 0;
    base.color = Color{1, 1, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto spans = engine::ParseRichText(c.markup, base);
        // The counts must be equal before the loop uses the same index on both lists.
        ASSERT_EQ(spans.size(), c.runs.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            const StyledRun& r = c.runs[i];
            EXPECT_EQ(spans[i].text, r.text) << i;
            EXPECT_EQ(spans[i].bold, r.style.find('b') != std::string::npos) << i;
            EXPECT_EQ(spans[i].italic, r.style.find('i') != std::string::npos) << i;
            EXPECT_EQ(spans[i].size, r.size) << i;
            EXPECT_NEAR(spans[i].color.r, r.color.r, 1e-3) << i;
            EXPECT_NEAR(spans[i].color.g, r.color.g, 1e-3) << i;
            EXPECT_NEAR(spans[i].color.a, r.color.a, 1e-3) << i;
        }
    }
}

TEST(RichText, PlainTextDropsOnlyWellFormedTags) {
    EXPECT_EQ(engine::PlainRichText("<b>a</b><i>b</i> <size=3>c</size>"), "ab c");
    EXPECT_EQ(engine::PlainRichText("<b>a"), "<b>a");
}

TEST(RichText, NeverFailsOnArbitraryBytes) {
    // Every prefix of a tricky markup, and some bytes that are not UTF-8.
    const std::string markup = "<b><i><size=1e9><color=#ffffffff>\xff\xfe<</color></size></i></b><<>>";
    // The end is included, so the loop runs from empty input to the whole markup and cuts each tag
    // at every byte.
    for (size_t n = 0; n <= markup.size(); ++n) {
        auto spans = engine::ParseRichText(markup.substr(0, n), TextSpan{});
        size_t total = 0;
        for (const auto& s : spans)
            total += s.text.size();
        // Parsing may drop tags but must never add or repeat text, so the runs together can't be
        // longer than the input.
        EXPECT_LE(total, n);
    }
}

}  // namespace
