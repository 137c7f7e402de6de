#pragma once
// The one JSON type of the engine. Object keys keep insertion order, so records written
// through reflection list their fields in declaration order.
//
// Every reader of stored or authored JSON parses through ParseJson: nesting deeper than
// kJsonMaxDepth is refused before a single value is built, so the recursive walks that follow
// (copies, dumps, the scene builder, record readers) never run out of stack.

#include <nlohmann/json.hpp>

#include <string_view>

#include "Engine/Core/Detail/JsonObjectMap.h"
#include "Engine/Core/Result.h"

namespace engine {

using Json = nlohmann::basic_json<detail::JsonObjectMap>;

// Lists and objects inside one another; the game's deepest file uses about twenty.
inline constexpr int kJsonMaxDepth = 128;

// The value of `text`, or an error saying why not: "not valid JSON at line L, column C" (no
// place for a text that stops short) or "nested deeper than 128 levels (at byte N)". Never throws.
Result<Json> ParseJson(std::string_view text);

// The first place where `text` nests deeper than kJsonMaxDepth, or npos. Strings are skipped
// the way the parser reads them, so brackets inside texts do not count.
size_t JsonTooDeepAt(std::string_view text);

}  // namespace engine
