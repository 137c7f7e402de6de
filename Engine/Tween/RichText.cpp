/*
 * Scans rich text from left to right, taking either a whole tag or one letter at each step.
 * RichTextTagLength alone decides what is a tag, and counting and cutting both step with it and
 * with LetterLength, so a count from one fits the other. No state is kept between calls.
 */
#include "Engine/Tween/RichText.h"

namespace engine {
namespace {

// Changes ASCII letters only and ignores the locale, so bytes of UTF-8 sequences pass through
// unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f');
}
bool IsLetter(char c) {
    return Lower(c) >= 'a' && Lower(c) <= 'z';
}

// Only the first argument is folded; the second must already be in lower case.
bool SameName(std::string_view a, std::string_view lowerName) {
    if (a.size() != lowerName.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != lowerName[i]) return false;
    return true;
}

// Accepts an optional sign, digits with an optional point, and an optional percent sign: "+10",
// ".5" and "50%" pass, while "." and "%" fail for want of a digit.
bool IsSizeValue(std::string_view v) {
    size_t i = 0;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    size_t digits = 0;
    while (i < v.size() && IsDigit(v[i]))
        ++i, ++digits;
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (i < v.size() && IsDigit(v[i]))
            ++i, ++digits;
    }
    if (i < v.size() && v[i] == '%') ++i;
    return digits > 0 && i == v.size();
}

bool IsColorValue(std::string_view v) {
    if (v.empty()) return false;
    if (v[0] == '#') {
        const size_t n = v.size() - 1;
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        for (size_t i = 1; i < v.size(); ++i)
            if (!IsHex(v[i])) return false;
        return true;
    }
    // The word is not looked up, so any run of ASCII letters passes as a colour name.
    for (char c : v)
        if (!IsLetter(c)) return false;
    return true;
}

// Bytes of the UTF-8 code point that starts at text[pos], never past the end.
size_t LetterLength(std::string_view text, size_t pos) {
    // `pos` must be inside the text. A bad lead, a cut sequence or a wrong continuation byte gives
    // 1, so the callers' loops always move forward.
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
    if (pos + n > text.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

size_t RichTextTagLength(std::string_view text, size_t pos) {
    if (pos >= text.size() || text[pos] != '<') return 0;
    const size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view inside = text.substr(pos + 1, close - pos - 1);
    // The '>' found may belong to a later tag. In "a<b <i>" the first '<' is refused here and
    // stays text, and <i> is recognised when the scan gets to it.
    if (inside.find('<') != std::string_view::npos) return 0;
    const bool closing = !inside.empty() && inside[0] == '/';
    if (closing) inside.remove_prefix(1);
    const size_t eq = inside.find('=');
    // Without '=', eq is npos and substr takes the whole rest as the name.
    std::string_view name = inside.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    std::string_view value = hasValue ? inside.substr(eq + 1) : std::string_view();

    bool ok = false;
    if (SameName(name, "b") || SameName(name, "i")) {
        ok = !hasValue;
    } else if (SameName(name, "size")) {
        // An opening tag needs a value and a closing one must not have any, so <size> and
        // </size=40> are both text.
        ok = closing ? !hasValue : hasValue && IsSizeValue(value);
    } else if (SameName(name, "color")) {
        ok = closing ? !hasValue : hasValue && IsColorValue(value);
    }
    // Counts both brackets: <b> at position 0 has close = 2 and gives 3.
    return ok ? close - pos + 1 : 0;
}

size_t RichTextLetterCount(std::string_view text) {
    size_t letters = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (size_t tag = RichTextTagLength(text, pos)) {
            pos += tag;
        } else {
            pos += LetterLength(text, pos);
            ++letters;
        }
    }
    return letters;
}

std::string_view RichTextPrefix(std::string_view text, size_t letters) {
    size_t pos = 0;
    size_t shown = 0;
    while (pos < text.size()) {
        if (size_t tag = RichTextTagLength(text, pos)) {
            pos += tag;
            continue;
        }
        // Tested after the tags, so those that follow the last shown letter are still taken:
        // "<b>ab</b>c" with 2 letters gives "<b>ab</b>", and with 0 gives "<b>".
        if (shown == letters) break;
        pos += LetterLength(text, pos);
        ++shown;
    }
    // The result is a view into the caller's text and is valid only as long as that text is. Tags
    // still open at the cut are not closed.
    return text.substr(0, pos);
}

}  // namespace engine
