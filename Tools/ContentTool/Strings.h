#pragma once
// `guestlist-content strings export|import DIR`: every text of the guest records and the scenes
// as gettext PO files, one per language, for translators and their editors. A text lives in a
// list of {"language", "translation"} entries; its context in the PO file is the file and the
// field path ("Guests/anna.json:Purposes",
// "Scenes/2.json:/Canvas/Shop/Title:LocalizationText._translations"). Import edits only the bytes of the
// translations it changes, so exporting and importing again leaves every file as it was.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct StringsReport {
    std::vector<std::string> lines;   // one per file written, then a summary
    std::vector<std::string> errors;  // "FILE:LINE: what is wrong"; nothing was written if any
};

// Writes DIR/guestlist.pot and DIR/<code>.po for English, Russian, Spanish, Portuguese (pt_BR),
// German and any other language the content carries. `tellsFile` (the figures' guest list)
// says which lines carry an impostor's tell; it may be missing.
StringsReport ExportStrings(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                            const std::filesystem::path& tellsFile);

// Reads every DIR/<code>.po and writes its translations into the content. Fuzzy and obsolete
// entries and empty translations are left out. A PO naming a context the content does not
// have, whose msgid is not the English text any more, or whose translation changes the markup
// (<b>, <size=60>) or a placeholder ({0}, %d) of the English is refused, and then nothing is
// written at all.
StringsReport ImportStrings(const std::filesystem::path& contentDir, const std::filesystem::path& poDir);

}  // namespace content
