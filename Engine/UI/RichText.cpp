/*
 * Parses label markup in two passes. Tokenize cuts the source into plain pieces and well-formed
 * tags, then pairs opening tags with closing ones. ParseRichText walks the tokens with a stack of
 * styles: matched tags push or pop a style and everything else is appended as text in the current
 * one. PlainRichText joins the same runs, so both agree on which tags are shown literally.
 */
#include "Engine/UI/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Size, Color };

// One piece of the source. Tokens cover the text in order without gaps, so an unmatched tag can be
// shown by copying its range.
struct Token {
    size_t begin = 0, end = 0;  // in the source
    bool tag = false;           // a well-formed tag (else plain text)
    bool closing = false;
    TagKind kind = TagKind::Bold;
    float size = 0;
    Color color;
    bool matched = false;
};

std::optional<Color> ParseColor(std::string_view v) {
    // Strips one pair of equal quotes; the length check keeps a lone quote from counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {{"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},
                                   {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},
                                   {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
                                   {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& n : kNames)
        if (v == n.name) return n.c;
    if (v.empty() || v[0] != '#') return std::nullopt;
    v.remove_prefix(1);
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    // Every digit is checked before the conversions below, which would otherwise compute with -1.
    for (char ch : v)
        if (hex(ch) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return (hex(v[i]) * 16 + hex(v[i + 1])) / 255.0f; };
    // A short digit over 15 equals the doubled digit over 255: 8 / 15 is the same as 136 / 255, or
    // 88 in hex.
    if (v.size() == 3) return Color{hex(v[0]) / 15.0f, hex(v[1]) / 15.0f, hex(v[2]) / 15.0f, 1};
    if (v.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
    if (v.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
    return std::nullopt;
}

// A tag at text[at] ('<'), or nothing when what follows is not one we know.
std::optional<Token> ParseTag(std::string_view text, size_t at) {
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(at + 1, close - at - 1);
    Token t;
    t.begin = at;
    t.end = close + 1;
    t.tag = true;
    if (body.starts_with('/')) {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "b")
            t.kind = TagKind::Bold;
        else if (body == "i")
            t.kind = TagKind::Italic;
        else if (body == "size")
            t.kind = TagKind::Size;
        else if (body == "color")
            t.kind = TagKind::Color;
        else
            return std::nullopt;
        return t;
    }
    if (body == "b") {
        t.kind = TagKind::Bold;
    } else if (body == "i") {
        t.kind = TagKind::Italic;
    } else if (body.starts_with("size=")) {
        std::string_view v = body.substr(5);
        if (v.ends_with("px")) v.remove_suffix(2);
        float size = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a number, so "12pt" is refused while "12px" has lost its suffix
        // above. Writing !(size > 0) also refuses NaN.
        if (ec != std::errc() || end != v.data() + v.size() || !(size > 0) || size > 10000)
            return std::nullopt;
        t.kind = TagKind::Size;
        t.size = size;
    } else if (body.starts_with("color=")) {
        auto c = ParseColor(body.substr(6));
        if (!c) return std::nullopt;
        t.kind = TagKind::Color;
        t.color = *c;
    } else {
        return std::nullopt;
    }
    return t;
}

Token PlainToken(size_t begin, size_t end) {
    Token t;
    t.begin = begin;
    t.end = end;
    return t;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        auto tag = ParseTag(text, i);
        // Not a tag, so the scan goes on with the next character. In "a < b <b>c</b>" the first
        // '<' reaches to the first '>' and fails, yet the real tag inside that stretch is still
        // found.
        if (!tag) continue;
        if (plain < i) tokens.push_back(PlainToken(plain, i));
        tokens.push_back(*tag);
        // The loop's increment then lands on the first character after the tag.
        i = tag->end - 1;
        plain = tag->end;
    }
    if (plain < text.size()) tokens.push_back(PlainToken(plain, text.size()));
    // Pair the tags; whatever stays unpaired is shown as typed.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.tag) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, const TextSpan& base) {
    std::vector<TextSpan> spans;
    // The bottom entry is the base style. Matched tags come in nested pairs, so the pops never
    // remove it.
    std::vector<TextSpan> styles{base};
    styles.back().text.clear();
    auto append = [&](std::string_view piece) {
        const TextSpan& style = styles.back();
        if (!spans.empty()) {
            TextSpan& last = spans.back();
            // Text in an unchanged style joins the previous run, so "a</b>b" with its stray tag is
            // one run, not three. Comparing all four style fields keeps neighbouring runs
            // different.
            if (last.bold == style.bold && last.italic == style.italic && last.size == style.size &&
                last.color == style.color) {
                last.text.append(piece);
                return;
            }
        }
        TextSpan s = style;
        s.text = std::string(piece);
        spans.push_back(std::move(s));
    };
    for (const Token& t : Tokenize(text)) {
        std::string_view source = text.substr(t.begin, t.end - t.begin);
        if (!t.tag || !t.matched) {
            append(source);
        } else if (t.closing) {
            styles.pop_back();
        } else {
            // Copies the current style and changes one property, so an inner tag keeps what the
            // outer ones set.
            TextSpan s = styles.back();
            if (t.kind == TagKind::Bold) s.bold = true;
            if (t.kind == TagKind::Italic) s.italic = true;
            if (t.kind == TagKind::Size) s.size = t.size;
            if (t.kind == TagKind::Color) s.color = t.color;
            styles.push_back(std::move(s));
        }
    }
    return spans;
}

std::string PlainRichText(std::string_view text) {
    std::string out;
    // The base style does not matter here, since only the text is used.
    for (const TextSpan& s : ParseRichText(text, TextSpan{}))
        out += s.text;
    return out;
}

}  // namespace engine
