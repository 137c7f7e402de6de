/*
 * Parses JSON text in two passes: a bracket count over the raw bytes that refuses deep nesting,
 * then the library's parser, whose failure comes back as a discarded value and is turned into an
 * error.
 */
#include "Engine/Core/Json.h"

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

Result<Json> ParseJson(std::string_view text) {
    if (size_t at = JsonTooDeepAt(text); at != std::string_view::npos)
        return MakeError("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels (at byte " +
                         std::to_string(at) + ")");
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return MakeError("not valid JSON");
    return j;
}

}  // namespace engine
