/*
 * Checks how marked-up text is counted and cut so that it can be shown letter by letter. A table
 * pins the letter count and one prefix for hand-picked strings, and a seeded random run then holds
 * the two functions against each other on strings joined from tag fragments. The last test asks
 * for the byte length of a tag at a given position.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Engine/Core/Random.h"
#include "Engine/Tween/RichText.h"

namespace {

using engine::RichTextLetterCount;
using engine::RichTextPrefix;

struct LetterCase {
    const char* what;
    std::string_view text;
    size_t letters;
    size_t shown;
    std::string_view prefix;
};

TEST(RichText, TagsAppearWholeAndLettersCount) {
    const LetterCase cases[] = {
        {"plain", "abc", 3, 2, "ab"},
        {"nothing shown keeps leading tags", "<b>Hi</b>", 2, 0, "<b>"},
        {"bold, one letter", "<b>Hi</b>", 2, 1, "<b>H"},
        {"all letters bring the closing tag", "<b>Hi</b>", 2, 2, "<b>Hi</b>"},
        {"colour", "<color=#ff0000>red</color>!", 4, 1, "<color=#ff0000>r"},
        {"colour before the next letter", "<color=#ff0000>red</color>!", 4, 3, "<color=#ff0000>red</color>"},
        {"colour by name and short hex", "<color=red>a</color><color=#f00a>b</color>", 2, 1,
         "<color=red>a</color><color=#f00a>"},
        {"size", "<size=40>A</size>b", 2, 1, "<size=40>A</size>"},
        {"size with fraction and percent", "<size=1.5>x</size><size=80%>y</size>", 2, 2,
         "<size=1.5>x</size><size=80%>y</size>"},
        {"nested", "<b><i>xy</i></b>", 2, 1, "<b><i>x"},
        {"names ignore case", "<B>x</B>", 1, 1, "<B>x</B>"},
        {"more than there is shows everything", "<i>ab</i>", 2, 10, "<i>ab</i>"},
        {"a lone '<' is a letter", "a<b", 3, 2, "a<"},
        {"a heart is letters", "I <3 you", 8, 4, "I <3"},
        {"space after '<' is no tag", "< b>", 4, 1, "<"},
        {"unknown tag is letters", "<u>x</u>", 8, 3, "<u>"},
        {"value on a plain tag", "<b=1>x", 6, 2, "<b"},
        {"colour without value", "<color=>x", 9, 7, "<color="},
        {"five hex digits", "<color=#ff00f>x", 15, 1, "<"},
        {"size that is no number", "<size=big>x", 11, 6, "<size="},
        {"empty closing tag", "</>x", 4, 2, "</"},
        {"unterminated tag", "<color=#ff0000", 14, 1, "<"},
        {"angle brackets around a tag", "<<b>>", 2, 1, "<<b>"},
        {"closing tag with value", "</size=3>", 9, 9, "</size=3>"},
        {"Cyrillic letters are whole", "Привет", 6, 2, "Пр"},
        {"Cyrillic inside tags", "<b>Да</b>", 2, 1, "<b>Д"},
        {"stray bytes count one each", "\xff\xfe", 2, 1, "\xff"},
        {"truncated code point", "a\xd0", 2, 2, "a\xd0"},
        {"empty", "", 0, 3, ""},
    };
    // A tag standing before the next letter already belongs to the prefix. The coloured word red
    // with an exclamation mark after it has 4 letters, so asking for 3 returns the closing tag as
    // well and stops before the mark.
    for (const LetterCase& c : cases) {
        EXPECT_EQ(RichTextLetterCount(c.text), c.letters) << c.what;
        EXPECT_EQ(RichTextPrefix(c.text, c.shown), c.prefix) << c.what;
    }
}

// Whatever the input, a prefix is the start of the text, shows exactly the letters asked for,
// grows with them, and ends on a letter or a tag boundary.
TEST(RichText, AnyInputGivesConsistentPrefixes) {
    engine::Random rng(7);
    const std::string_view pieces[] = {"<",    ">",     "/",    "=",        "#",           "b", "i",
                                       "size", "color", "40",   "ff0000",   " ",           "x", "Ж",
                                       "\xd0", "<b>",   "</b>", "<size=4>", "<color=#abc>"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int parts = rng.Int(0, 12);
        // Pieces are joined blindly, so tags also form by chance from single characters, and the
        // lone lead byte can land before anything. The bound passed is the array size, which
        // relies on Int leaving its upper end out.
        for (int p = 0; p < parts; ++p)
            text += pieces[rng.Int(0, int(std::size(pieces)))];
        const size_t letters = RichTextLetterCount(text);
        size_t previous = 0;
        // One step beyond the count covers asking for more letters than exist, where min below
        // holds the expectation at letters.
        for (size_t n = 0; n <= letters + 1; ++n) {
            std::string_view prefix = RichTextPrefix(text, n);
            ASSERT_EQ(prefix, std::string_view(text).substr(0, prefix.size())) << text;
            // Counting the prefix afresh catches a cut inside a tag, because the torn tag would
            // then count as letters of its own.
            ASSERT_EQ(RichTextLetterCount(prefix), std::min(n, letters)) << text << " n=" << n;
            ASSERT_GE(prefix.size(), previous) << text;
            previous = prefix.size();
        }
        // Asking for exactly the count must bring trailing tags too, not stop after the last
        // letter.
        ASSERT_EQ(RichTextPrefix(text, letters), text);
    }
}

TEST(RichText, TagLengthOnlyAtAWellFormedTag) {
    EXPECT_EQ(engine::RichTextTagLength("x<b>", 1), 3u);
    EXPECT_EQ(engine::RichTextTagLength("x<b>", 0), 0u);
    // Seven bytes up to the equals sign, seven for the hash and its digits and one for the closing
    // bracket make 15.
    EXPECT_EQ(engine::RichTextTagLength("<color=#ff0000>", 0), 15u);
    EXPECT_EQ(engine::RichTextTagLength("<b", 0), 0u);
    EXPECT_EQ(engine::RichTextTagLength("<b>", 7), 0u);
}

}  // namespace
