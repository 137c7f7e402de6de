#pragma once
// Which characters a font can draw: the content check finds a text that would show a box.

#include <string>
#include <string_view>

#include "Engine/Core/Result.h"
#include "Engine/Render/Font.h"

namespace engine {

// The characters of `characters` that `font` has no glyph for, in their order. Control
// characters (line breaks, tabs) draw nothing and are never missing.
Result<std::u32string> MissingGlyphs(const Font& font, std::u32string_view characters);

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
