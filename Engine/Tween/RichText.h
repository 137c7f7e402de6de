#pragma once
// Letters and tags of rich text, for typing it out letter by letter. The tags are b, i, size
// and color, opening and closing: <b>, </b>, <i>, </i>, <size=40>, </size>, <color=#ff0000>
// (#rgb, #rgba, #rrggbb, #rrggbbaa or a colour name), </color>; names ignore case. Anything else
// that starts with '<' is text: its '<' is a letter. Letters are UTF-8 code points, so typing
// never cuts one in half; a stray byte counts as one letter. Pure functions: any input is safe.

#include <cstddef>
#include <string_view>

namespace engine {

// The length in bytes of the well-formed tag that opens at text[pos], or 0 when none does.
size_t RichTextTagLength(std::string_view text, size_t pos);

// How many letters `text` shows (tags do not count).
size_t RichTextLetterCount(std::string_view text);

// The start of `text` that shows its first `letters` letters, with every tag that comes before
// the next letter (so all of `text` once `letters` reaches the count). Tags are never cut.
std::string_view RichTextPrefix(std::string_view text, size_t letters);

}  // namespace engine
