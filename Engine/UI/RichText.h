#pragma once
// Rich-text markup of labels: <b>..</b>, <i>..</i>, <size=N>..</size> (canvas units),
// <color=#RRGGBB>..</color> (also #RRGGBBAA, #RGB and the names white, black, red, green,
// blue, yellow, grey). Tags nest. A tag that is unknown, badly formed, closes something that
// is not open, or is never closed is shown literally, as typed.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/TextRasterizer.h"

namespace engine {

// Splits `text` into runs of one style, starting from `base`. Adjacent runs differ in style.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextSpan& base);
// The text as shown, tags removed (and malformed ones kept).
std::string PlainRichText(std::string_view text);

}  // namespace engine
