#pragma once
// The few lines of the gettext PO format the translators' files need: entries with a context,
// comments, flags and obsolete (#~) entries, strings split over lines, C escapes. Plural forms
// are refused: no text of the game has them.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Result.h"

namespace content {

struct PoEntry {
    std::vector<std::string> comments;  // "#." lines, for the translator
    std::string context;                // msgctxt
    std::string id;                     // msgid; empty for the header
    std::string str;                    // msgstr
    bool fuzzy = false;
    bool obsolete = false;
    int line = 0;  // where the entry's first keyword stands, counted from 1
};

// The header a new file of `language` ("es", "pt_BR"; empty for the template) starts with.
std::string DefaultHeader(std::string_view language);

// The whole file: the header entry first (msgid "", msgstr `header`), then `entries` in order.
std::string WritePo(const std::vector<PoEntry>& entries, std::string_view header);

// Reads a PO file as editors leave it. An error names the line: "line 12: ...".
engine::Result<std::vector<PoEntry>> ReadPo(std::string_view text);

}  // namespace content
