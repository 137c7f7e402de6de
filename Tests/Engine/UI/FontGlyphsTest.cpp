/*
 * Checks how UTF-8 bytes become code points and which of those a font face cannot draw. One table
 * drives the decoding test; the glyph tests use a real fixture face and bytes that are no font.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Render/FontGlyphs.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// Each byte of a malformed sequence gives its own U+FFFD, so the three-byte surrogate gives three.
// The "a\x80" literal stops before b because the hex escape would take b as another digit.
const DecodeCase kDecode[] = {
    {"Ascii", "Hi!", U"Hi!"},
    {"TwoThreeAndFourBytes", "\xD0\xAF\xE2\x80\x94\xF0\x9F\x8E\x89", U"Я—\U0001F389"},
    {"LoneContinuation",
     "a\x80"
     "b",
     U"a\uFFFD"
     "b"},
    {"CutShort", "\xE2\x80", U"\uFFFD\uFFFD"},
    {"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
    {"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"PastUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheCodePoints) {
    EXPECT_EQ(engine::DecodeUtf8(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Decode, testing::ValuesIn(kDecode),
                         [](const auto& info) { return std::string(info.param.name); });

engine::Font Sans() {
    std::ifstream in(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/UI/Fonts/DejaVuSans.ttf", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return {"Fonts/DejaVuSans.ttf", bytes.str()};
}

TEST(FontGlyphs, NamesOnlyTheCharactersTheFaceLacks) {
    auto missing = engine::MissingGlyphs(Sans(), U"Aя\n\t«一»\U0001F389ё");
    ASSERT_TRUE(missing) << missing.error().message;
    EXPECT_EQ(*missing, U"一\U0001F389");
}

TEST(FontGlyphs, AFileThatIsNoFontIsAnError) {
    // The length is explicit because the bytes start with a NUL, where a plain literal would end:
    // 4 escapes and 10 characters make 14.
    auto missing = engine::MissingGlyphs({"Fonts/Broken.ttf", std::string("\0\1\0\0not a font", 14)}, U"A");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("Fonts/Broken.ttf"), std::string::npos) << missing.error().message;
}

}  // namespace
