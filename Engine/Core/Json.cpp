#include "Engine/Core/Json.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace engine {

// Growing an object's list must move its entries, never copy them (see JsonObjectMap).
static_assert(std::is_nothrow_move_constructible_v<Json::object_t::value_type>);

size_t JsonTooDeepAt(std::string_view text) {
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inText) {
            // Whatever follows a backslash is passed over, so an escaped quote doesn't end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // 128 open brackets pass; the 129th open at once is reported.
            if (++depth > kJsonMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            // A stray closer can take this below zero; the parser then rejects the text at that
            // bracket.
            --depth;
        }
    }
    return std::string_view::npos;
}

namespace {

// The parser's own tree builder, which also keeps where the text went wrong. Parsing never
// throws: the browser build cannot catch.
class TreeWithPlace : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit TreeWithPlace(Json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        _position = position;
        return json_sax_dom_parser::parse_error(position, token, e);
    }
    // One past the byte the parser stopped at; past the text's end when the text ran out.
    std::size_t Position() const { return _position; }

private:
    std::size_t _position = 0;
};

// "at line L, column C" (from 1, in bytes) of the byte at `index`.
std::string Place(std::string_view text, size_t index) {
    const std::string_view before = text.substr(0, index);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? index + 1 : index - lineStart;
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Result<Json> ParseJson(std::string_view text) {
    if (size_t at = JsonTooDeepAt(text); at != std::string_view::npos)
        return MakeError("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels (at byte " +
                         std::to_string(at) + ")");
    Json j;
    TreeWithPlace tree(j);
    if (Json::sax_parse(text, &tree) && !tree.is_errored()) return j;
    // A text that merely stops short says so by being cut: its end is the only place to name.
    if (tree.Position() == 0 || tree.Position() > text.size()) return MakeError("not valid JSON");
    return MakeError("not valid JSON " + Place(text, tree.Position() - 1));
}

}  // namespace engine
