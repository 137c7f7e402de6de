/*
 * Runs a text script against a running game: reads commands line by line, carries each out on the
 * world or through the host, and writes plain text replies. Run collects the bytes of a line,
 * Execute checks and cleans it, finds the command in kCommands and calls its handler with the
 * remaining words. A handler returns a failed Status or pushes reply lines, which Execute prints
 * only on success. The first failure ends the script with exit code 1, so later commands can count
 * on the earlier ones having worked. Handlers that take a path resolve it anew through
 * ConsolePath, and no resolved path is kept between commands.
 */
#include "Engine/Automation/Console.h"

#include <exception>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "Engine/Automation/ConsolePath.h"
#include "Engine/Automation/ConsoleValue.h"
#include "Engine/Core/AppState.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Layout.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only blanks and tabs separate words. Other control characters never reach the word splitting,
// because Execute refuses the line first.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Where a byte that should not be in a script line sits, or npos.
size_t FindBinary(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass for a control character. Bytes from 0x80 up are let through here and judged by
        // IsUtf8.
        auto b = static_cast<unsigned char>(s[i]);
        if ((b < 0x20 && b != '\t') || b == 0x7F) return i;
    }
    return std::string_view::npos;
}

// Decodes each character to its code point instead of only checking the byte pattern, because some
// well-formed patterns are still not valid UTF-8.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length. A stray continuation byte (0x80 to 0xBF)
        // or a byte from 0xF8 up gives 0 and is refused, as is a character cut off by the end of
        // the line.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point that needs each length, indexed by that length; entry 0 only
        // fills the slot. The bytes C0 80 decode to 0 with length 2, below 0x80, so this overlong
        // form is refused. Surrogates and values past 0x10FFFF are refused too.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Cuts a comment: `#` at the start or after a space, outside a quoted JSON text.
std::string_view StripComment(std::string_view s) {
    JsonQuoteScanner scan;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // The scanner is asked first so that it is handed each character up to the cut; testing
        // for '#' first would hide the quotes from it. In `set P "a # b" # note` only the second
        // '#' cuts, and in `a#b` none does.
        if (scan.Outside(c) && c == '#' && (i == 0 || IsSpace(s[i - 1]))) return s.substr(0, i);
    }
    return s;
}

// Returns a view into the caller's bytes, so the result lives no longer than they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Quoted user input in a message, kept short.
std::string Quote(std::string_view s) {
    constexpr size_t kShown = 80;
    std::string out = "\"";
    out += s.substr(0, kShown);
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

// Replies are read line by line, so a line break inside a value or an error text would look like
// another reply.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// True only if the entire text is one number: "12x" fails, though `out` may already hold 12.
// std::from_chars ignores the locale and takes no leading blank or plus sign, and no minus for
// unsigned types. For floating types it accepts "inf" and "nan", so callers check for finite
// values themselves.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A path as a message names it: hostile scripts send paths of many kilobytes.
Error AtPath(std::string_view path, const Error& e) {
    return MakeError(TextForError(path) + ": " + e.message);
}

}  // namespace

// The words of one command line.
class Console::Args {
public:
    // Holds a view of the line and copies nothing, so the words are valid only while the line is.
    explicit Args(std::string_view rest) : _rest(rest) {}
    // Returns an empty view when no word is left, which the commands take as a missing argument.
    std::string_view Word() {
        _rest = Trim(_rest);
        size_t end = 0;
        while (end < _rest.size() && !IsSpace(_rest[end]))
            ++end;
        std::string_view w = _rest.substr(0, end);
        _rest.remove_prefix(end);
        return w;
    }
    // Takes everything left with its inner blanks, so JSON or a file name with spaces arrives
    // whole. Nothing remains for a later call.
    std::string_view Rest() {
        std::string_view r = Trim(_rest);
        _rest = {};
        return r;
    }
    bool AtEnd() const { return Trim(_rest).empty(); }

private:
    std::string_view _rest;
};

// Names are matched exactly, case included. Execute does not stop at the first match, so a name
// listed twice would run the later entry.
const Console::CommandEntry Console::kCommands[] = {
    {"advance", &Console::Advance}, {"frames", &Console::Frames}, {"seed", &Console::Seed},
    {"scene", &Console::Scene},     {"load", &Console::Load},     {"get", &Console::Get},
    {"set", &Console::Set},         {"call", &Console::Call},     {"tap", &Console::Tap},
    {"tapxy", &Console::TapXY},     {"expect", &Console::Expect}, {"text", &Console::Text},
    {"dump", &Console::Dump},       {"prefs", &Console::Prefs},   {"prefs-set", &Console::PrefsSet},
    {"ads", &Console::Ads},         {"log", &Console::LogLines},  {"screenshot", &Console::Screenshot},
    {"suspend", &Console::Suspend}, {"key", &Console::Key},       {"quit", &Console::Quit},
};

Console::Console(World& world, ConsoleHost& host) : _world(world), _host(host) {}

// Returns 0 at the end of the input or after `quit`, and 1 at the first failed command or
// unreadable line.
int Console::Run(std::istream& in, std::ostream& out) {
    // The buffer is read directly because the stream's own read functions catch exceptions and
    // only set a flag; this way the reason reaches the handler below.
    std::streambuf* buf = in.rdbuf();
    if (!buf) return 0;
    std::string line;
    // A script piped in for days can pass two billion lines.
    for (int64_t number = 1;; ++number) {
        line.clear();
        int c = EOF;
        // `any` tells an empty line, which is skipped, from the end of the input, which ends the
        // run.
        bool any = false, tooLong = false;
        try {
            while ((c = buf->sbumpc()) != EOF) {
                any = true;
                if (c == '\n') break;
                // Tested before the byte is added, so a line of exactly kMaxLine bytes still
                // passes and one more byte fails. It also bounds the memory taken by input without
                // line breaks.
                if (line.size() >= kMaxLine) {
                    tooLong = true;
                    break;
                }
                line.push_back(static_cast<char>(c));
            }
        } catch (const std::exception& e) {
            // A file buffer throws on a failed read (the input is a folder, an I/O error).
            out << "error: " << number << ": the commands cannot be read: " << OneLine(e.what()) << std::endl;
            return 1;
        }
        if (!any) return 0;
        // An editor's byte-order mark opens the file, not the first command.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        if (tooLong) {
            out << "error: " << number << ": the line is longer than 64 KiB" << std::endl;
            return 1;
        }
        Outcome o = Execute(line, number, out);
        if (o == Outcome::Failed) return 1;
        // A last line without a line break is still executed; the run then ends here without
        // reading past the end again.
        if (o == Outcome::Quit || c == EOF) return 0;
    }
}

// Order matters: the line is checked as a whole before its comment is cut, so binary data or bad
// UTF-8 inside a comment also fails it. A line left empty is no command and gives no reply.
Console::Outcome Console::Execute(std::string_view line, int64_t lineNumber, std::ostream& out) {
    auto fail = [&](const std::string& message) {
        out << "error: " << lineNumber << ": " << OneLine(message) << std::endl;
        return Outcome::Failed;
    };
    // The carriage return of a Windows line end has to go first, or FindBinary would refuse the
    // line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLine) return fail("the line is longer than 64 KiB");
    if (size_t at = FindBinary(line); at != std::string_view::npos) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(line[at]));
        // The column counts bytes from 1: a bad byte right after "get" is at index 3 and reported
        // as column 4.
        return fail("the line holds binary data (byte " + std::string(hex) + " at column " +
                    std::to_string(at + 1) + ")");
    }
    if (!IsUtf8(line)) return fail("the line is not UTF-8 text");
    // The comment goes before the trim, as cutting `scene # x` leaves a blank at the end.
    line = Trim(StripComment(line));
    if (line.empty()) return Outcome::Continue;

    Args args(line);
    std::string_view name = args.Word();
    const CommandEntry* command = nullptr;
    for (const auto& c : kCommands)
        if (c.name == name) command = &c;
    if (!command) return fail("unknown command " + Quote(name));

    // Collected first and printed only on success, so a failing command answers with its error
    // line alone.
    Lines lines;
    if (Status s = (this->*command->run)(args, lines); !s) return fail(s.message());
    for (const auto& l : lines)
        out << OneLine(l) << '\n';
    // Flushed per command, so a program that waits for the reply before sending its next line is
    // not left hanging.
    out.flush();
    // Looked at only after printing, so `quit` still gets its "ok".
    return _quit ? Outcome::Quit : Outcome::Continue;
}

// ---- time ----

Status Console::RunFrames(int64_t count) {
    // Stops at the first frame that fails; the frames before it have already changed the world.
    for (int64_t i = 0; i < count; ++i)
        if (Status s = _world.Frame(kStep); !s) return s;
    return {};
}

Status Console::Advance(Args& a, Lines& out) {
    std::string_view text = a.Word();
    double seconds = 0;
    if (!ParseWhole(text, seconds) || !a.AtEnd()) return MakeError("usage: advance SECONDS");
    // "inf" and "nan" parse as numbers, so they have to be turned away here.
    if (!std::isfinite(seconds) || seconds < 0)
        return MakeError("advance needs zero or more seconds, got " + Quote(text));
    // Part of a frame counts as a whole one. The small subtraction absorbs rounding in the
    // division: a quotient of 60.0000000001 would otherwise run 61 frames instead of 60. Zero
    // seconds runs none.
    double frames = std::ceil(seconds / kStep - 1e-9);
    // Compared as a double, before the cast below: converting a value too large for int64_t is
    // undefined.
    if (frames > static_cast<double>(kMaxFramesPerCommand))
        return MakeError("advance runs at most " + std::to_string(kMaxFramesPerCommand) + " frames at once");
    if (Status s = RunFrames(static_cast<int64_t>(frames)); !s) return s;
    out.push_back("ok");
    return {};
}

Status Console::Frames(Args& a, Lines& out) {
    int64_t n = 0;
    std::string_view text = a.Word();
    if (!ParseWhole(text, n) || !a.AtEnd()) return MakeError("usage: frames COUNT (a whole number)");
    if (n < 0 || n > kMaxFramesPerCommand)
        return MakeError("frames needs 0 to " + std::to_string(kMaxFramesPerCommand) + ", got " +
                         Quote(text));
    if (Status s = RunFrames(n); !s) return s;
    out.push_back("ok");
    return {};
}

Status Console::Seed(Args& a, Lines& out) {
    uint64_t n = 0;
    // Parsed as unsigned, so a negative seed gets the usage message and does not wrap round.
    if (!ParseWhole(a.Word(), n) || !a.AtEnd()) return MakeError("usage: seed N (a whole number)");
    _world.Rng().Seed(n);
    out.push_back("ok");
    return {};
}

Status Console::Scene(Args& a, Lines& out) {
    if (!a.AtEnd()) return MakeError("usage: scene");
    out.push_back(std::to_string(_world.SceneIndex()));
    return {};
}

Status Console::Load(Args& a, Lines& out) {
    int n = 0;
    if (!ParseWhole(a.Word(), n) || n < 0 || !a.AtEnd())
        return MakeError("usage: load N (a scene build index)");
    _world.LoadScene(n);
    // Loading also runs one frame, so the clock moves on by kStep, and an error in that frame
    // fails the command.
    if (Status s = RunFrames(1); !s) return s;
    out.push_back("ok");
    return {};
}

// ---- values ----

Status Console::Get(Args& a, Lines& out) {
    std::string_view path = a.Word();
    if (path.empty() || !a.AtEnd()) return MakeError("usage: get PATH");
    auto p = ConsolePath::Resolve(_world, path);
    if (!p) return AtPath(path, p.error());
    auto v = p->Get();
    if (!v) return AtPath(path, v.error());
    out.push_back(ConsoleText(*v));
    return {};
}

Status Console::Set(Args& a, Lines& out) {
    std::string_view path = a.Word();
    std::string_view text = a.Rest();
    if (path.empty() || text.empty()) return MakeError("usage: set PATH JSON");
    Json value;
    // The value is parsed before the path is resolved, so malformed JSON is reported first and
    // leaves the world untouched.
    if (Status s = ParseConsoleJson(std::string(text), value); !s)
        return MakeError(s.message() + ": " + Quote(text));
    auto p = ConsolePath::Resolve(_world, path);
    if (!p) return AtPath(path, p.error());
    if (Status s = p->Set(value); !s) return AtPath(path, s.error());
    out.push_back("ok");
    return {};
}

Status Console::Call(Args& a, Lines& out) {
    std::string_view path = a.Word();
    std::string arg(a.Rest());
    if (path.empty()) return MakeError("usage: call PATH [ARG]");
    auto p = ConsolePath::Resolve(_world, path);
    if (!p) return AtPath(path, p.error());
    // A null pointer stands for no argument. The argument is handed on as raw text, not parsed
    // here.
    auto r = p->Call(arg.empty() ? nullptr : &arg);
    if (!r) return AtPath(path, r.error());
    out.push_back("ok");
    return {};
}

Status Console::Expect(Args& a, Lines& out) {
    std::string_view path = a.Word();
    std::string_view text = a.Rest();
    if (path.empty() || text.empty()) return MakeError("usage: expect PATH JSON");
    Json expected;
    if (Status s = ParseConsoleJson(std::string(text), expected); !s)
        return MakeError(s.message() + ": " + Quote(text));
    auto p = ConsolePath::Resolve(_world, path);
    if (!p) return AtPath(path, p.error());
    auto v = p->Get();
    if (!v) return AtPath(path, v.error());
    // A mismatch is a failed command like any other, so it ends the script with exit code 1; this
    // is how a script asserts.
    if (!ConsoleEqual(*v, expected))
        return MakeError(TextForError(path) + " is " + ConsoleText(*v) + ", expected " +
                         ConsoleText(expected));
    out.push_back("ok");
    return {};
}

Status Console::Text(Args& a, Lines& out) {
    std::string_view path = a.Word();
    if (path.empty() || !a.AtEnd()) return MakeError("usage: text PATH");
    auto p = ConsolePath::Resolve(_world, path);
    if (!p) return AtPath(path, p.error());
    // Followed first, so the checks below see what the field refers to and not the field.
    if (p->EndsInReference())
        if (Status s = p->FollowReference(); !s) return AtPath(path, s.error());
    // A label, or an object with one: whatever reflects `text`.
    if (p->GetKind() == ConsolePath::Kind::Object || p->GetKind() == ConsolePath::Kind::Component) {
        Object* o = p->GetObject();
        Component* label = p->GetComponent();
        if (!label) {
            // The first live component whose type has a `text` field wins, in component order.
            for (size_t i = 0; i < o->ComponentCount() && !label; ++i) {
                Component* c = o->ComponentAt(i);
                if (c->IsAlive() && c->Type().Info().FindField("text")) label = c;
            }
        }
        // Also catches a path that names a component itself, which skipped the search above.
        if (!label || !label->Type().Info().FindField("text"))
            return MakeError(TextForError(path) + ": shows no text");
        // The text is read through a second path. For an object at P with a component of type
        // Label this gives `P:Label.text`; if P already leads to a component, only `.text` is
        // added.
        std::string inner = std::string(path) + (p->GetComponent() ? "" : ":" + label->Type().name) + ".text";
        auto q = ConsolePath::Resolve(_world, inner);
        if (!q) return AtPath(path, q.error());
        p = std::move(q);
    }
    auto v = p->Get();
    if (!v) return AtPath(path, v.error());
    if (!v->is_string()) return MakeError(TextForError(path) + " is " + ConsoleText(*v) + ", not a text");
    out.push_back(ConsoleText(*v));
    return {};
}

// ---- the tree ----

namespace {
// Writes parents before children, two blanks per level. An object that is switched off, with a
// disabled Button on it, reads `Menu (off) :Button(off)`. A dead object is left out together with
// its children.
void DumpTree(const Object& o, int depth, std::vector<std::string>& out) {
    if (!o.IsAlive()) return;
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += o.Name();
    if (!o.ActiveSelf()) line += " (off)";
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component* c = o.ComponentAt(i);
        if (!c->IsAlive()) continue;
        line += " :" + c->Type().name;
        if (!c->Enabled()) line += "(off)";
    }
    out.push_back(std::move(line));
    for (size_t i = 0; i < o.ChildCount(); ++i)
        DumpTree(*o.Child(i), depth + 1, out);
}
}  // namespace

Status Console::Dump(Args& a, Lines& out) {
    std::string_view path = a.Word();
    if (!a.AtEnd()) return MakeError("usage: dump [PATH]");
    if (path.empty()) {
        // Two passes over the roots: first those kept across scene loads, then the rest, each
        // group in root order.
        for (bool kept : {true, false})
            for (size_t i = 0; i < _world.RootCount(); ++i)
                if (_world.Root(i)->IsKeptAcrossLoads() == kept) DumpTree(*_world.Root(i), 0, out);
    } else {
        auto p = ConsolePath::Resolve(_world, path);
        if (!p) return AtPath(path, p.error());
        if (p->EndsInReference())
            if (Status s = p->FollowReference(); !s) return AtPath(path, s.error());
        if (p->GetKind() != ConsolePath::Kind::Object && p->GetKind() != ConsolePath::Kind::Component)
            return MakeError(TextForError(path) + ": dump shows an object or a component's object");
        // For a component the object that holds it is shown, with its children.
        DumpTree(*p->GetObject(), 0, out);
    }
    // The length of a dump varies, so this line tells the reader where the reply stops.
    out.push_back("end");
    return {};
}

// ---- the platform ----

Status Console::Tap(Args& a, Lines& out) {
    std::string_view path = a.Word();
    if (path.empty() || !a.AtEnd()) return MakeError("usage: tap PATH");
    auto p = ConsolePath::Resolve(_world, path);
    if (!p) return AtPath(path, p.error());
    // Noted before the reference is followed, because the choice of target below depends on how
    // the path got there.
    const bool referenced = p->EndsInReference();
    if (referenced)
        if (Status s = p->FollowReference(); !s) return AtPath(path, s.error());
    if (p->GetKind() != ConsolePath::Kind::Object && p->GetKind() != ConsolePath::Kind::Component)
        return MakeError(TextForError(path) + ": tap needs a button or an object");
    Component* button = p->GetComponent();
    // A field that references a label or a controller names a thing on screen, so the tap goes
    // to its object; written out as `:Type`, a component that is not a button stays a mistake.
    if (referenced && button && !dynamic_cast<Button*>(button)) button = nullptr;
    // With a null button the host is given only the object and settles the target itself.
    auto r = _host.Tap(*p->GetObject(), button);
    if (!r) return AtPath(path, r.error());
    // A blocked tap is an answer, not a failure: the script goes on.
    out.push_back(*r == TapOutcome::Clicked ? "ok" : "blocked");
    return {};
}

Status Console::TapXY(Args& a, Lines& out) {
    float x = 0, y = 0;
    // The operands of || run left to right, so the first word is x and the second y.
    if (!ParseWhole(a.Word(), x) || !ParseWhole(a.Word(), y) || !a.AtEnd() || !std::isfinite(x) ||
        !std::isfinite(y))
        return MakeError("usage: tapxy X Y (canvas units)");
    if (Status s = _host.TapAt({x, y}); !s) return s;
    out.push_back("ok");
    return {};
}

Status Console::Prefs(Args& a, Lines& out) {
    std::string key(a.Word());
    if (key.empty() || !a.AtEnd()) return MakeError("usage: prefs KEY");
    auto v = _host.Pref(key);
    // A key without a value answers null and does not fail the script.
    out.push_back(v ? ConsoleText(Json(*v)) : "null");
    return {};
}

Status Console::PrefsSet(Args& a, Lines& out) {
    std::string key(a.Word());
    // Stored as typed, without JSON parsing, so quotes stay part of the text. Leaving the text out
    // sets an empty one.
    std::string text(a.Rest());
    if (key.empty()) return MakeError("usage: prefs-set KEY TEXT");
    if (Status s = _host.SetPref(key, text); !s) return s;
    out.push_back("ok");
    return {};
}

Status Console::Ads(Args& a, Lines& out) {
    std::string_view mode = a.Word();
    if (!a.AtEnd()) return MakeError("usage: ads complete|close|fail|auto");
    // Has no starting value: each branch below either sets it or returns, and a new branch must do
    // the same. A missing mode ends in the usage message.
    AdOutcome outcome;
    if (mode == "complete")
        outcome = AdOutcome::Complete;
    else if (mode == "close")
        outcome = AdOutcome::Close;
    else if (mode == "fail")
        outcome = AdOutcome::Fail;
    else if (mode == "auto")
        outcome = AdOutcome::Auto;
    else
        return MakeError("usage: ads complete|close|fail|auto");
    if (Status s = _host.SetAdOutcome(outcome); !s) return s;
    out.push_back("ok");
    return {};
}

Status Console::LogLines(Args& a, Lines& out) {
    if (!a.AtEnd()) return MakeError("usage: log");
    // Read before the lines are taken, and put first because the dropped lines are older than
    // those that follow.
    if (uint64_t dropped = _log.Dropped())
        out.push_back("log: [" + std::to_string(dropped) + " earlier lines dropped]");
    for (auto& line : _log.Take())
        out.push_back("log: " + line);
    out.push_back("end");
    return {};
}

Status Console::Screenshot(Args& a, Lines& out) {
    // Takes the rest of the line, so the file name may contain blanks.
    std::string path(a.Rest());
    if (path.empty()) return MakeError("usage: screenshot FILE");
    if (Status s = _host.Screenshot(path); !s) return s;
    out.push_back("ok");
    return {};
}

Status Console::Suspend(Args& a, Lines& out) {
    if (!a.AtEnd()) return MakeError("usage: suspend");
    AppState::Suspended().Raise();
    out.push_back("ok");
    return {};
}

Status Console::Key(Args& a, Lines& out) {
    std::string_view name = a.Word();
    if (!a.AtEnd()) return MakeError("usage: key back|left|right");
    AppKey key;
    if (name == "back")
        key = AppKey::Back;
    else if (name == "left")
        key = AppKey::Left;
    else if (name == "right")
        key = AppKey::Right;
    else
        return MakeError("usage: key back|left|right");
    // A key may tap a button: like a tap, it meets what the commands before it changed.
    LayOut(_world);
    AppState::KeyPressed().Raise(key);
    out.push_back("ok");
    return {};
}

Status Console::Quit(Args& a, Lines& out) {
    if (!a.AtEnd()) return MakeError("usage: quit");
    // Only sets the flag; Execute prints the reply and then reports Quit, on which Run returns 0.
    _quit = true;
    out.push_back("ok");
    return {};
}

}  // namespace engine
