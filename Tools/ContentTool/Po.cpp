/*
 * Turns lists of PoEntry into PO text and back. WritePo puts each string through WriteString,
 * which splits it at line breaks and escapes the pieces. ReadPo goes line by line, gathering one
 * entry in `current` until something shows that the next one begins, and leaves quoted parts to
 * Unquote, which understands more escapes than Escape writes. The header gets no special treatment
 * when read: it comes back as an ordinary entry with an empty id.
 */
#include "Tools/ContentTool/Po.h"

#include <cctype>

namespace content {

namespace {

// Bytes other than these five pass through unchanged, so UTF-8 text stays readable in the file.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A text with line breaks goes one line of the file per line of the text, as editors write it.
void WriteString(std::string& out, std::string_view keyword, std::string_view s) {
    out += keyword;
    const size_t firstBreak = s.find('\n');
    // A break only at the very end does not split the text: "Hi\n" stays on the keyword's line,
    // while "a\nb" becomes an empty string followed by "a\n" and "b".
    if (firstBreak == std::string_view::npos || firstBreak + 1 == s.size()) {
        out += " \"" + Escape(s) + "\"\n";
        return;
    }
    out += " \"\"\n";
    for (size_t start = 0; start < s.size();) {
        size_t end = s.find('\n', start);
        // The break stays with the piece it ends, so joining the pieces gives the text back. A
        // text that ends in a break leaves no empty piece after it.
        end = end == std::string_view::npos ? s.size() : end + 1;
        out += "\"" + Escape(s.substr(start, end - start)) + "\"\n";
        start = end;
    }
}

engine::Error At(int line, const std::string& why) {
    return engine::Error{"line " + std::to_string(line) + ": " + why};
}

// The text of one quoted string, `s` starting at its opening quote.
engine::Result<std::string> Unquote(std::string_view s, int line) {
    // A keyword with nothing after it arrives here as an empty view and is refused, as is a lone
    // quote.
    if (s.size() < 2 || s.front() != '"') return At(line, "expected a quoted string");
    std::string out;
    size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash as the last character leaves the loop with `i` at the end, which is reported
        // below as a string that is not closed.
        if (++i == s.size()) break;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case '\'':
                out += '\'';
                break;
            case '?':
                out += '?';
                break;
            case 'x': {
                size_t n = 0;
                int value = 0;
                // Takes two digits at most, so \x414 is 'A' followed by a plain '4'. The cast to
                // unsigned char is needed because isxdigit is undefined for negative values.
                while (n < 2 && i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
                    const char d = s[++i];
                    // Setting bit 0x20 turns 'A' to 'F' into lower case. For \x4A the value goes
                    // from 4 to 4 * 16 + 10 = 74, which is 'J'.
                    value = value * 16 +
                            (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : (d | 0x20) - 'a' + 10);
                    ++n;
                }
                if (n == 0) return At(line, "\\x without hex digits");
                out += static_cast<char>(value);
                break;
            }
            default:
                if (s[i] >= '0' && s[i] <= '7') {
                    // One to three octal digits: \101 goes 1, 8, 65, which is 'A'. A value above
                    // 255 keeps only its low eight bits in the cast.
                    int value = s[i] - '0';
                    for (int n = 1; n < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++n)
                        value = value * 8 + (s[++i] - '0');
                    out += static_cast<char>(value);
                    break;
                }
                return At(line, std::string("unknown escape \\") + s[i]);
        }
    }
    if (i >= s.size()) return At(line, "the string is not closed");
    for (size_t j = i + 1; j < s.size(); ++j)
        if (s[j] != ' ' && s[j] != '\t' && s[j] != '\r') return At(line, "text after the closing quote");
    return out;
}

// The carriage return is taken off the end only, which is what lets files with CRLF line ends be
// read. The result is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Every header line ends in a break, so WriteString puts each on its own line of the file. Any
// language but the two tested below, the empty one included, gets the two-form rule.
std::string DefaultHeader(std::string_view language) {
    // No text of the game has plural forms; the line is there for editors that ask for it.
    std::string plural = "nplurals=2; plural=(n != 1);";
    if (language == "ru")
        plural =
            "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? "
            "1 : 2);";
    if (language == "pt_BR") plural = "nplurals=2; plural=(n > 1);";
    return "Project-Id-Version: Guestlist\n"
           "PO-Revision-Date: \n"
           "Last-Translator: \n"
           "Language-Team: \n"
           "Language: " +
           std::string(language) +
           "\n"
           "MIME-Version: 1.0\n"
           "Content-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: 8bit\n"
           "Plural-Forms: " +
           plural + "\n";
}

std::string WritePo(const std::vector<PoEntry>& entries, std::string_view header) {
    std::string out;
    WriteString(out, "msgid", "");
    WriteString(out, "msgstr", header);
    for (const PoEntry& e : entries) {
        out += "\n";
        for (const std::string& comment : e.comments) {
            size_t start = 0;
            // A comment of several lines stays a comment on each of them.
            for (size_t end; (end = comment.find('\n', start)) != std::string::npos; start = end + 1)
                out += "#. " + comment.substr(start, end - start) + "\n";
            // The loop writes only what stands before a break, so the last or only line is written
            // here: "a\nb" gives "#. a" in the loop and "#. b" here.
            out += "#. " + comment.substr(start) + "\n";
        }
        if (e.fuzzy) out += "#, fuzzy\n";
        // Written even when the context is empty; ReadPo gives an entry without msgctxt the same
        // empty context.
        WriteString(out, "msgctxt", e.context);
        WriteString(out, "msgid", e.id);
        WriteString(out, "msgstr", e.str);
    }
    return out;
}

engine::Result<std::vector<PoEntry>> ReadPo(std::string_view text) {
    std::vector<PoEntry> entries;
    PoEntry current;
    bool started = false;           // a keyword of `current` has been read
    std::string* target = nullptr;  // where continuation strings go
    std::string keyword;
    bool haveId = false, haveStr = false;
    // Closes the entry being read, and does nothing when no keyword has been seen. Comments at the
    // end of the file with no entry after them are therefore dropped without an error.
    auto finish = [&]() -> engine::Result<bool> {
        if (!started) return true;
        if (!haveId || !haveStr) return At(current.line, "an entry needs both msgid and msgstr");
        entries.push_back(std::move(current));
        current = PoEntry{};
        started = haveId = haveStr = false;
        // Without this, a stray quoted line after a finished entry would be added to the fresh
        // `current` instead of being refused.
        target = nullptr;
        return true;
    };
    int lineNo = 0;
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        // A byte order mark can only stand at the start of the file; left in place, it would
        // become part of the first keyword.
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        bool obsolete = false;
        if (line.starts_with("#~")) {
            obsolete = true;
            // With the marker gone, the line goes through the same steps as a live one,
            // continuation strings included.
            line = Trim(line.substr(2));
            if (line.starts_with("|")) continue;  // an obsolete entry's previous text
        }
        // A blank line does not close an entry: `target` is kept, so a quoted line after it still
        // continues the string.
        if (line.empty()) {
            if (end >= text.size()) break;
            continue;
        }
        if (!obsolete && line.front() == '#') {
            // Comments and flags open the next entry.
            if (started && haveStr) {
                // Only a complete entry is closed here. A comment between msgctxt and msgstr stays
                // with the entry around it, and one before the first keyword waits in `current`
                // while `started` is false.
                if (auto r = finish(); !r) return r.error();
            }
            if (line.starts_with("#,")) {
                // Matches anywhere in the line, so "#, c-format, fuzzy" counts too. Translator
                // notes, source references and other "#" lines fall through and are skipped.
                if (line.find("fuzzy") != std::string_view::npos) current.fuzzy = true;
            } else if (line.starts_with("#.")) {
                current.comments.emplace_back(Trim(line.substr(2)));
            }
            continue;
        }
        if (line.front() == '"') {
            if (!target) return At(lineNo, "a string outside any msgid, msgstr or msgctxt");
            auto s = Unquote(line, lineNo);
            if (!s) return s.error();
            *target += *s;
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        keyword = std::string(line.substr(0, space));
        const std::string_view rest = space == std::string_view::npos ? "" : Trim(line.substr(space));
        if (keyword == "msgid_plural" || keyword.starts_with("msgstr["))
            return At(lineNo, "plural forms are not used by the game's texts");
        if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgstr")
            return At(lineNo, "unknown keyword \"" + keyword + "\"");
        // A new msgctxt, or a msgid after a finished entry, begins the next entry.
        if ((keyword == "msgctxt" || keyword == "msgid") && haveStr) {
            // Waiting for msgstr matters: the msgid that follows a msgctxt must join that entry,
            // not open another.
            if (auto r = finish(); !r) return r.error();
        }
        if (!started) {
            started = true;
            current.line = lineNo;
        }
        if (obsolete) current.obsolete = true;
        auto s = Unquote(rest, lineNo);
        if (!s) return s.error();
        if (keyword == "msgctxt") {
            if (haveId) return At(lineNo, "msgctxt after msgid");
            current.context = *s;
            target = &current.context;
        } else if (keyword == "msgid") {
            if (haveId) return At(lineNo, "a second msgid in one entry");
            haveId = true;
            current.id = *s;
            target = &current.id;
        } else {
            if (!haveId) return At(lineNo, "msgstr before msgid");
            if (haveStr) return At(lineNo, "a second msgstr in one entry");
            haveStr = true;
            current.str = *s;
            target = &current.str;
        }
    }
    if (started && !haveStr) return At(current.line, "an entry needs both msgid and msgstr");
    // No later keyword closes the last entry, so it is added here.
    if (auto r = finish(); !r) return r.error();
    return entries;
}

}  // namespace content
