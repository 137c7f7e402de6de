#pragma once
// Helpers of the JSON writers in this module; not for use elsewhere.

#include <string>
#include <string_view>

namespace engine::detail {

// Appends `text` as a JSON string, escaped exactly as the engine's Json type writes it
// (UTF-8 kept, invalid UTF-8 replaced), without copying it into a Json value first.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine::detail
