/*
 * Carries the per-language texts of the guest and scene JSON out to PO files and back. Both
 * directions start in ReadContent, which parses each file into spans, finds its text lists and
 * names each by a context, the msgctxt tying it to a PO entry. Export adds notes on label sizes
 * and tells, then writes a template and one PO per language. Import checks all PO files first and,
 * only when none has a fault, splices the changed strings into the JSON's own text. Text lists
 * point into their files' spans, so the files must stay in place meanwhile.
 */
#include "Tools/ContentTool/Strings.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "Engine/Device/SystemLanguage.h"
#include "Tools/ContentTool/GuestFix.h"
#include "Tools/ContentTool/Po.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// A JSON value with the byte range it takes in its file, so an edit can replace exactly the
// text of one string and leave every other byte alone.
struct Span {
    // Scalar covers a bare run of characters such as 12, true or null. The run is not checked
    // further; whoever needs it reads its source text through the byte range.
    enum class Kind { Scalar, String, Array, Object } kind = Kind::Scalar;
    // Half-open byte offsets into the file's text, quotes and brackets included: in [1, "ab"] the
    // string has begin 4 and end 8.
    size_t begin = 0, end = 0;
    std::string text;  // a string's decoded text
    // An object's members: keys[i] (starting at keyBegins[i]) holds values[i].
    std::vector<std::string> keys;
    std::vector<size_t> keyBegins;
    std::vector<Span> values;
    std::vector<Span> items;

    // Takes the first member when a key comes twice. A scalar, string or array has no keys, so it
    // answers null and callers need not test the kind first. The pointer goes into this span and
    // is good only as long as the span stays put.
    const Span* Find(std::string_view key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
    // The offset of the key's opening quote. Zero means the key is missing, since an object's
    // brace always stands before its keys.
    size_t KeyBegin(std::string_view key) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return keyBegins[i];
        return 0;
    }
};

// A small recursive reader that records where each value stands, which a parse into plain JSON
// values would lose. The spans it returns hold offsets and decoded copies, so they outlive the
// reader, but the text must outlive the reader itself.
class SpanReader {
public:
    explicit SpanReader(std::string_view text) : _s(text) {}

    // Accepts exactly one value with blanks around it. An empty text fails, and so does anything
    // left over after the value.
    std::optional<Span> Read() {
        auto v = Value(0);
        Skip();
        if (!v || _i != _s.size()) return std::nullopt;
        return v;
    }

private:
    void Skip() {
        while (_i < _s.size() && (_s[_i] == ' ' || _s[_i] == '\n' || _s[_i] == '\r' || _s[_i] == '\t'))
            ++_i;
    }
    // Reads the value at _i and leaves _i just past it, which is what lets the callers look for a
    // comma, colon or bracket next. A fault anywhere returns nullopt through the whole recursion,
    // so a half-read tree never gets out.
    std::optional<Span> Value(int depth) {
        // Bounds the recursion and with it the stack: the root has depth 0, and a value inside
        // more than 200 lists and objects is refused.
        if (depth > 200) return std::nullopt;
        Skip();
        if (_i >= _s.size()) return std::nullopt;
        Span v;
        v.begin = _i;
        const char c = _s[_i];
        if (c == '"') {
            v.kind = Span::Kind::String;
            ++_i;
            // A backslash takes the byte after it along, so an escaped quote does not end the
            // string. The step of two can pass the end of the text, hence the >= in the test
            // below.
            while (_i < _s.size() && _s[_i] != '"')
                _i += _s[_i] == '\\' ? 2 : 1;
            if (_i >= _s.size()) return std::nullopt;
            ++_i;
            // The JSON library decodes the escapes of the quoted slice. With exceptions turned off
            // it gives a discarded value for a bad string, which the is_string test then refuses.
            const auto decoded = nlohmann::json::parse(_s.substr(v.begin, _i - v.begin), nullptr, false);
            if (!decoded.is_string()) return std::nullopt;
            v.text = decoded.get<std::string>();
        } else if (c == '[' || c == '{') {
            const bool object = c == '{';
            v.kind = object ? Span::Kind::Object : Span::Kind::Array;
            ++_i;
            Skip();
            // Empty lists and objects are closed here, because the loop below needs a member at
            // once.
            if (_i < _s.size() && _s[_i] == (object ? '}' : ']')) {
                ++_i;
            } else {
                for (;;) {
                    if (object) {
                        Skip();
                        const size_t keyBegin = _i;
                        // The key is read like any value and must turn out a string. keyBegin was
                        // taken after the blanks, so it marks the opening quote itself.
                        auto key = Value(depth + 1);
                        if (!key || key->kind != Span::Kind::String) return std::nullopt;
                        Skip();
                        if (_i >= _s.size() || _s[_i] != ':') return std::nullopt;
                        ++_i;
                        auto item = Value(depth + 1);
                        if (!item) return std::nullopt;
                        v.keys.push_back(key->text);
                        v.keyBegins.push_back(keyBegin);
                        v.values.push_back(std::move(*item));
                    } else {
                        auto item = Value(depth + 1);
                        if (!item) return std::nullopt;
                        v.items.push_back(std::move(*item));
                    }
                    Skip();
                    if (_i >= _s.size()) return std::nullopt;
                    if (_s[_i] == ',') {
                        ++_i;
                        continue;
                    }
                    if (_s[_i] != (object ? '}' : ']')) return std::nullopt;
                    ++_i;
                    break;
                }
            }
        } else {
            while (_i < _s.size() && std::string_view(",]} \n\r\t").find(_s[_i]) == std::string_view::npos)
                ++_i;
            // An empty run means that a delimiter stands where a value is due, as in [1,] or
            // {"a":}.
            if (_i == v.begin) return std::nullopt;
        }
        v.end = _i;
        return v;
    }

    std::string_view _s;
    size_t _i = 0;
};

// Gives the string with its quotes and escapes, ready to put into a file; letters beyond ASCII
// stay as they are. Strict handling throws on bytes that are not UTF-8, so import tests a
// translation with IsUtf8 before it comes here.
std::string EncodeJson(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

// One list of per-language texts.
struct TextList {
    std::string context;  // "Guests/anna.json:Purposes"
    // Borrowed from the root span of the file that holds this list.
    const Span* list = nullptr;
    // Not empty once ReadContent has kept the list. It is the msgid on export, and import compares
    // the PO's msgid with it.
    std::string english;
    // Notes for the translator, filled in by the export alone.
    std::vector<std::string> comments;
    // The first entry of each language, as the game picks it.
    const Span* Entry(std::string_view language) const {
        // Find is used without a null test because IsTextList lets through only lists whose
        // entries each have a string "language".
        for (const Span& item : list->items)
            if (item.Find("language")->text == language) return &item;
        return nullptr;
    }
};

// A content file with its source text, the spans over that text and the lists found in them. The
// lists point into root, so a copy of this struct would still point into the file it was copied
// from.
struct ContentFile {
    std::string name;  // "Guests/anna.json"
    fs::path path;
    // The exact bytes the spans' offsets count in. Import edits a copy, so the offsets stay right
    // while the splices are built.
    std::string text;
    Span root;
    std::vector<TextList> lists;
};

// Tells a text list from other arrays by its shape alone, whatever field holds it. An empty array
// is not one, so code that has a list may rely on a first entry.
bool IsTextList(const Span& v) {
    if (v.kind != Span::Kind::Array || v.items.empty()) return false;
    for (const Span& item : v.items) {
        if (item.kind != Span::Kind::Object) return false;
        const Span* language = item.Find("language");
        if (!language || language->kind != Span::Kind::String) return false;
        // One foreign member turns the whole array down: an entry with "language", "translation"
        // and "size" makes it plain data, which CollectValue then searches item by item. An entry
        // with "language" alone is fine, and import can give it a text.
        for (size_t i = 0; i < item.keys.size(); ++i)
            if (item.keys[i] != "language" &&
                !(item.keys[i] == "translation" && item.values[i].kind == Span::Kind::String))
                return false;
    }
    return true;
}

// Walks down until it meets a text list and builds the path on the way. A list "Descriptions" in
// the object "Ending" gets the path Ending.Descriptions; inside the third item of an array "Days"
// the path would start with Days[2]. Scalars and strings end the walk without a result.
void CollectValue(const Span& v, const std::string& path, std::vector<TextList>& out) {
    if (IsTextList(v)) {
        TextList list;
        list.context = path;
        list.list = &v;
        out.push_back(std::move(list));
        return;
    }
    if (v.kind == Span::Kind::Object) {
        for (size_t i = 0; i < v.keys.size(); ++i)
            CollectValue(v.values[i], path.empty() ? v.keys[i] : path + "." + v.keys[i], out);
    } else if (v.kind == Span::Kind::Array) {
        for (size_t i = 0; i < v.items.size(); ++i)
            CollectValue(v.items[i], path + "[" + std::to_string(i) + "]", out);
    }
}

// A scene's objects by their path, components by their type.
void CollectObject(const Span& object, const std::string& parent, std::vector<TextList>& out) {
    const Span* name = object.Find("name");
    // The top objects come with an empty parent, so the path starts with a slash. Passport under
    // Canvas gives /Canvas/Passport, and a list in its component PassportMB gets the context
    // /Canvas/Passport:PassportMB._nameStrings.
    const std::string path = parent + "/" + (name ? name->text : "");
    if (const Span* components = object.Find("components"))
        for (const Span& component : components->items) {
            const Span* type = component.Find("type");
            for (size_t i = 0; i < component.keys.size(); ++i)
                if (component.keys[i] != "type")
                    CollectValue(component.values[i],
                                 path + ":" + (type ? type->text : "") + "." + component.keys[i], out);
        }
    if (const Span* children = object.Find("children"))
        for (const Span& child : children->items)
            CollectObject(child, path, out);
}

// Opened in binary so that line ends are not converted and offsets match the bytes on disk. A file
// that cannot be opened gives an empty text, which SpanReader then refuses as JSON.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scene object found by its path ("/Canvas/Passport/Name").
const Span* FindObject(const Span& scene, std::string_view path) {
    const Span* objects = scene.Find("objects");
    const Span* found = nullptr;
    size_t start = 1;
    // Goes down one path part per round. For /Canvas/Passport the first round takes characters 1
    // to 6, "Canvas", and sets start to 8; the next takes "Passport" and moves start past the end.
    // Where siblings share a name, the last one is followed.
    while (objects && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        found = nullptr;
        for (const Span& o : objects->items)
            if (const Span* n = o.Find("name"); n && n->text == part) found = &o;
        if (!found) return nullptr;
        objects = found->Find("children");
        start = end + 1;
    }
    return found;
}

// Copies the value as the file spells it, so 0.50 stays 0.50 and true stays true. A missing value
// shows as a question mark in the translator's note.
std::string Number(const Span* v, const std::string& text) {
    return v ? text.substr(v->begin, v->end - v->begin) : "?";
}

// The box a label draws in, as the scene authors it: its size when it does not stretch, and
// the type size.
std::optional<std::string> DescribeLabel(const ContentFile& scene, const std::string& path) {
    const Span* object = FindObject(scene.root, path);
    if (!object) return std::nullopt;
    const Span *text = nullptr, *rect = nullptr;
    if (const Span* components = object->Find("components"))
        for (const Span& c : components->items) {
            const Span* type = c.Find("type");
            if (type && type->text == "Text") text = &c;
            if (type && type->text == "Rect") rect = &c;
        }
    if (!text) return std::nullopt;
    std::string box = "the label " + path + " in " + scene.name;
    if (rect) {
        const Span* size = rect->Find("size");
        const Span* amin = rect->Find("anchorMin");
        const Span* amax = rect->Find("anchorMax");
        // Both anchors must have x and y, and they are compared as written rather than as numbers.
        auto same = [&](const Span* a, const Span* b) {
            return a && b && a->Find("x") && b->Find("x") && a->Find("y") && b->Find("y") &&
                   Number(a->Find("x"), scene.text) == Number(b->Find("x"), scene.text) &&
                   Number(a->Find("y"), scene.text) == Number(b->Find("y"), scene.text);
        };
        // Equal anchors mean that the label does not stretch, so its size is the box. Otherwise
        // the box follows the parent, and the anchors are given as shares of the parent's width
        // and height.
        if (size && size->Find("x") && same(amin, amax))
            box += ", " + Number(size->Find("x"), scene.text) + " x " + Number(size->Find("y"), scene.text) +
                   " units";
        else if (amin && amax)
            box += ", from " + Number(amin->Find("x"), scene.text) + " to " +
                   Number(amax->Find("x"), scene.text) + " of its parent's width and " +
                   Number(amin->Find("y"), scene.text) + " to " + Number(amax->Find("y"), scene.text) +
                   " of its height";
    }
    const Span* fontSize = text->Find("fontSize");
    box += ", type " + Number(fontSize, scene.text);
    const Span* wrap = text->Find("wrap");
    // A label with no authored "wrap" is described as one line.
    box += wrap && Number(wrap, scene.text) == "true" ? ", wraps" : ", one line";
    return "Limit: must fit " + box +
           "; a longer text is drawn smaller and must stay readable (the text-fit test checks it).";
}

// Which label shows a text: the passport's for a guest's card, the subtitles for every spoken
// line, a scene label's own for a localized label.
std::optional<std::string> LabelOf(const ContentFile& file, const TextList& list, const Span* textRef) {
    // Cuts off the file name up to the first colon. A scene's context has a second colon, which
    // stays: Scenes/2.json:/Canvas/Passport:PassportMB._nameStrings leaves
    // /Canvas/Passport:PassportMB._nameStrings.
    const std::string field = list.context.substr(list.context.find(':') + 1);
    // Tested before the guest card below, since a guest's monologues would otherwise end there
    // without a label.
    if (field.find("Monologues") != std::string::npos) return "/Canvas/Subtitles/Line";
    if (field.ends_with("Ending.Descriptions")) return "/Canvas/Panels/GameOver/Description";
    // The open passport's captions share their line with the guest's value.
    static const std::map<std::string, std::string> kCaptions = {
        {"/Canvas/Passport:PassportMB._nameStrings", "/Canvas/Passport/Name"},
        {"/Canvas/Passport:PassportMB._purposeStrings", "/Canvas/Passport/Purpose"},
        {"/Canvas/Passport:PassportMB._placeStrings", "/Canvas/Passport/Place"}};
    if (auto it = kCaptions.find(field); it != kCaptions.end() && file.name == "Scenes/2.json")
        return it->second;
    if (file.name.starts_with("Guests/")) {
        static const std::map<std::string, std::string> kCard = {{"Titles", "/Canvas/Passport/Title"},
                                                                 {"Names", "/Canvas/Passport/Name"},
                                                                 {"Purposes", "/Canvas/Passport/Purpose"},
                                                                 {"Places", "/Canvas/Passport/Place"}};
        if (auto it = kCard.find(field); it != kCard.end()) return it->second;
        // The other fields of a guest have no known label, and the export writes no size note for
        // them.
        return std::nullopt;
    }
    // A reference such as @/Canvas/Menu/Title:Text loses its @ and everything from the colon on,
    // which leaves the object path /Canvas/Menu/Title for FindObject.
    if (textRef && textRef->kind == Span::Kind::String && textRef->text.starts_with("@/")) {
        const std::string ref = textRef->text.substr(1);
        return ref.substr(0, ref.find(':'));
    }
    return std::nullopt;
}

// The tells from the figures' guest list: for each guest stem, the English description and the
// fields it touches. A tell that quotes a text touches the fields holding it; otherwise the
// fields its kind names.
struct Tell {
    std::string description;
    // Written as in a context after the file name, for example "Purposes", so the export can look
    // a list's field up directly.
    std::set<std::string> fields;
};

std::map<std::string, Tell> ReadTells(const fs::path& file, const std::vector<ContentFile>& files) {
    std::map<std::string, Tell> tells;
    // The tells are optional: a missing file, or one that is not a JSON array, gives an empty map,
    // and the export goes on without these notes.
    if (!fs::exists(file)) return tells;
    const auto guests = nlohmann::json::parse(ReadText(file), nullptr, false);
    if (!guests.is_array()) return tells;
    for (const auto& g : guests) {
        // These tests must come before the lookups below, because operator[] on a constant JSON
        // object must not be given a key that is not there.
        if (!g.is_object() || !g.contains("tell") || !g["tell"].is_object() || !g.contains("stem")) continue;
        const std::string stem = g["stem"].get<std::string>();
        const auto& t = g["tell"];
        const std::string kind = t.value("kind", "");
        Tell tell{t.value("en", ""), {}};
        std::vector<std::string> quoted;
        // Collects what stands between pairs of double quotes: says "Pars" for "Paris" gives Pars
        // and Paris. A last quote without a partner ends the search.
        for (size_t a = tell.description.find('"'); a != std::string::npos;) {
            const size_t b = tell.description.find('"', a + 1);
            if (b == std::string::npos) break;
            quoted.push_back(tell.description.substr(a + 1, b - a - 1));
            a = tell.description.find('"', b + 1);
        }
        for (const ContentFile& f : files) {
            if (f.name != "Guests/" + stem + ".json") continue;
            for (const TextList& list : f.lists) {
                const std::string field = list.context.substr(list.context.find(':') + 1);
                // A quote counts wherever it occurs in the English text, so one tell can mark
                // several fields.
                for (const std::string& q : quoted)
                    if (list.english.find(q) != std::string::npos) tell.fields.insert(field);
            }
        }
        // The kind decides only when no quote was found in the guest's texts. With another kind
        // the set stays empty, and the tell leads to no note.
        if (tell.fields.empty()) {
            if (kind == "card") tell.fields = {"Titles", "Names", "Purposes", "Places"};
            if (kind == "purpose") tell.fields = {"Purposes", "Places"};
            if (kind == "place") tell.fields = {"Places"};
            if (kind == "name") tell.fields = {"Names", "Monologues"};
        }
        tells[stem] = std::move(tell);
    }
    return tells;
}

// Reads both folders whole and fails on the first file that is not valid JSON. Export and import
// both use it, so they agree on the contexts.
engine::Result<std::vector<ContentFile>> ReadContent(const fs::path& root) {
    std::vector<ContentFile> files;
    for (const char* folder : {"Guests", "Scenes"}) {
        std::vector<fs::path> paths;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root / folder, ec))
            if (entry.path().extension() == ".json") paths.push_back(entry.path());
        if (ec) return engine::Error{(root / folder).string() + ": cannot be listed: " + ec.message()};
        // A directory is listed in no set order. Sorting keeps the order of the PO entries the
        // same from one export to the next.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths) {
            ContentFile f;
            f.name = std::string(folder) + "/" + path.filename().string();
            f.path = path;
            f.text = ReadText(path);
            auto root = SpanReader(f.text).Read();
            if (!root) return engine::Error{f.name + ": not valid JSON"};
            f.root = std::move(*root);
            files.push_back(std::move(f));
        }
    }
    // Collected only once every file sits where it stays: the lists point into them.
    for (ContentFile& f : files) {
        std::vector<TextList> lists;
        if (f.name.starts_with("Scenes/")) {
            if (const Span* objects = f.root.Find("objects"))
                for (const Span& o : objects->items)
                    CollectObject(o, "", lists);
        } else {
            CollectValue(f.root, "", lists);
        }
        std::map<std::string, int> seen;
        for (TextList& list : lists) {
            const Span* en = list.Entry("English");
            const Span* text = en ? en->Find("translation") : nullptr;
            // A list without English text is dropped before the numbering below, so it takes no
            // number. Import does not know its context either.
            if (!text || text->text.empty()) continue;  // nothing to translate from
            list.english = text->text;
            list.context = f.name + ":" + list.context;
            // Two lists at one path (siblings of one name): the later ones are numbered.
            if (const int n = ++seen[list.context]; n > 1) list.context += "#" + std::to_string(n);
            f.lists.push_back(std::move(list));
        }
    }
    return files;
}

struct Language {
    std::string name;  // as the content names it: "Portuguese"
    std::string code;  // as the PO file is named: "pt_BR"
};

// Turns a language name into the PO file's name. Beyond the shipped languages it tries the
// two-letter codes from aa to zz and takes the first that the engine maps to this language. An
// empty result means no code was found, and the export then makes no file for the language.
std::string CodeOf(const std::string& name) {
    static const std::map<std::string, std::string> kShipped = {
        {"English", "en"}, {"Russian", "ru"}, {"Spanish", "es"}, {"Portuguese", "pt_BR"}, {"German", "de"}};
    if (auto it = kShipped.find(name); it != kShipped.end()) return it->second;
    for (const auto& e : engine::EnumEntries(engine::SystemLanguage{})) {
        if (e.name != name) continue;
        for (char a = 'a'; a <= 'z'; ++a)
            for (char b = 'a'; b <= 'z'; ++b)
                if (static_cast<int>(engine::LanguageFromLocale(std::string{a, b})) == e.value)
                    return std::string{a, b};
    }
    return "";
}

// The way back from a PO file's name to the language name the content uses. A code the engine does
// not know gives nullopt, which import reports against the file.
std::optional<std::string> NameOfCode(const std::string& code) {
    const engine::SystemLanguage language = engine::LanguageFromLocale(code);
    if (language == engine::SystemLanguage::Unknown) return std::nullopt;
    for (const auto& e : engine::EnumEntries(engine::SystemLanguage{}))
        if (e.value == static_cast<int>(language)) return std::string(e.name);
    return std::nullopt;
}

// The markup and placeholders of a text, which a translation must keep: <b>, </b>, <size=60>,
// {0}, %d, as a sorted list (a translation may reorder them).
std::vector<std::string> Markup(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The closing character that belongs to this opening one, or zero for any other character.
        // An opening one that is never closed counts as plain text.
        const char close = s[i] == '<' ? '>' : s[i] == '{' ? '}' : 0;
        if (close) {
            const size_t end = s.find(close, i + 1);
            if (end != std::string::npos) {
                out.push_back(s.substr(i, end - i + 1));
                i = end;
            }
        } else if (s[i] == '%' && i + 1 < s.size()) {
            // A percent sign takes whatever character follows it, and a percent sign at the very
            // end is ignored. Stepping over the second character keeps %% as one item. Repeats are
            // kept, so a translation must use each item as often as the English does.
            out.push_back(s.substr(i, 2));
            ++i;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Uses the JSON library's own check: dump throws when the string is not valid UTF-8.
bool IsUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : " ") + p;
    return out.empty() ? "none" : out;
}

}  // namespace

// Writes guestlist.pot and one PO per language. Every text comes from the content files; of an
// older PO in the folder only the header is kept, so translations must be imported before a new
// export replaces that file.
StringsReport ExportStrings(const fs::path& contentDir, const fs::path& outDir, const fs::path& tellsFile) {
    StringsReport report;
    auto files = ReadContent(contentDir);
    if (!files) {
        report.errors.push_back(files.error().message);
        return report;
    }
    const auto tells = ReadTells(tellsFile, *files);
    // Stays null when there is no Scenes/2.json. The texts shown in that scene then go without a
    // size note, while localized labels still get theirs from their own scene.
    const ContentFile* gameScene = nullptr;
    for (const ContentFile& f : *files)
        if (f.name == "Scenes/2.json") gameScene = &f;

    std::vector<Language> languages;
    auto add = [&](const std::string& name) {
        for (const Language& l : languages)
            if (l.name == name) return;
        if (std::string code = CodeOf(name); !code.empty()) languages.push_back({name, code});
    };
    // These five get a file even when the content has no text in them yet. The others follow in
    // the order the lists first name them.
    for (const char* name : {"English", "Russian", "Spanish", "Portuguese", "German"})
        add(name);
    for (ContentFile& f : *files)
        for (TextList& list : f.lists) {
            for (const Span& item : list.list->items)
                add(item.Find("language")->text);
            // The label comes from the scene that shows the text.
            const Span* textRef = nullptr;
            if (f.name.starts_with("Scenes/")) {
                const std::string field = list.context.substr(list.context.find(':') + 1);
                const size_t dot = field.rfind('.');
                // Only a "_translations" field has a label of its own: the LocalizationText
                // component on the same object names it in "_text". For other lists textRef stays
                // null, and LabelOf goes by the field.
                if (dot != std::string::npos && field.substr(dot) == "._translations") {
                    const std::string objectPath = field.substr(0, field.find(':'));
                    if (const Span* object = FindObject(f.root, objectPath))
                        if (const Span* components = object->Find("components"))
                            for (const Span& c : components->items)
                                if (const Span* t = c.Find("type"); t && t->text == "LocalizationText")
                                    textRef = c.Find("_text");
                }
            }
            // A localized label is shown in its own scene; everything else in the night's.
            const ContentFile* shownIn = textRef ? &f : gameScene;
            // Two steps, and either may come up empty: LabelOf names the label, and DescribeLabel
            // reads its box in the scene that shows it.
            if (auto label = LabelOf(f, list, textRef); label && shownIn)
                if (auto limit = DescribeLabel(*shownIn, *label)) list.comments.push_back(*limit);
            if (f.name.starts_with("Guests/")) {
                const std::string stem = fs::path(f.name).stem().string();
                const std::string field = list.context.substr(list.context.find(':') + 1);
                if (auto it = tells.find(stem); it != tells.end() && it->second.fields.count(field))
                    list.comments.push_back(
                        "Tell: the impostor shows here: " + it->second.description +
                        " Keep it wrong in a way of your language (a misspelling a reader "
                        "of it notices, a name that still does not match the line).");
            }
        }

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        report.errors.push_back(outDir.string() + ": cannot be made: " + ec.message());
        return report;
    }
    // A file that cannot be written is reported, and the remaining ones are still tried.
    auto write = [&](const fs::path& file, const std::string& text) {
        if (engine::Status s = ReplaceFile(file, text); !s)
            report.errors.push_back(file.string() + ": " + s.message());
        else
            report.lines.push_back(file.string());
    };
    size_t texts = 0;
    std::vector<PoEntry> base;
    for (const ContentFile& f : *files)
        for (const TextList& list : f.lists) {
            // One entry per list, in the order of files and lists. The loop over the languages
            // below counts through the same order, so both must walk the lists alike.
            base.push_back({list.comments, list.context, list.english, "", false, false, 0});
            ++texts;
        }
    // A file exported before keeps its header, which the translator's editor keeps up to date.
    auto header = [&](const fs::path& file, const std::string& code) {
        if (fs::exists(file))
            if (auto old = ReadPo(ReadText(file)); old && !old->empty() && old->front().id.empty() &&
                                                   old->front().context.empty() && !old->front().obsolete)
                return old->front().str;
        return DefaultHeader(code);
    };
    write(outDir / "guestlist.pot", WritePo(base, DefaultHeader("")));
    for (const Language& language : languages) {
        std::vector<PoEntry> entries = base;
        size_t translated = 0, i = 0;
        for (const ContentFile& f : *files)
            for (const TextList& list : f.lists) {
                if (const Span* entry = list.Entry(language.name))
                    if (const Span* text = entry->Find("translation")) {
                        entries[i].str = text->text;
                        translated += !text->text.empty();
                    }
                // Counts for every list, also one that has no entry in this language. Skipping it
                // there would put each later translation under the wrong msgid.
                ++i;
            }
        const fs::path file = outDir / (language.code + ".po");
        // The old header is read while the arguments are made, so before write replaces the file
        // it comes from.
        write(file, WritePo(entries, header(file, language.code)));
        report.lines.push_back(language.code + ": " + std::to_string(translated) + " of " +
                               std::to_string(texts) + " texts translated");
    }
    return report;
}

// Works in two passes: the first checks every PO entry and collects edits, the second writes them.
// All faults of the first pass are reported together, so a translator sees them in one run.
StringsReport ImportStrings(const fs::path& contentDir, const fs::path& poDir) {
    StringsReport report;
    auto files = ReadContent(contentDir);
    if (!files) {
        report.errors.push_back(files.error().message);
        return report;
    }
    // The pointers go into files, which must not grow or be reordered until the edits are written.
    std::map<std::string, std::pair<ContentFile*, const TextList*>> byContext;
    for (ContentFile& f : *files)
        for (const TextList& list : f.lists)
            byContext[list.context] = {&f, &list};

    struct Edit {
        const TextList* list;
        std::string language;
        std::string text;
    };
    // Grouped by content file, so a file is written once with the edits of all languages in it.
    std::map<ContentFile*, std::vector<Edit>> edits;
    std::vector<fs::path> pos;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(poDir, ec))
        if (entry.path().extension() == ".po") pos.push_back(entry.path());
    if (ec) report.errors.push_back(poDir.string() + ": cannot be listed: " + ec.message());
    std::sort(pos.begin(), pos.end());
    std::map<std::string, std::string> languageFiles;
    for (const fs::path& po : pos) {
        const std::string where = po.string();
        const auto language = NameOfCode(po.stem().string());
        if (!language) {
            report.errors.push_back(where + ":1: \"" + po.stem().string() +
                                    "\" names no language of the game");
            continue;
        }
        // Two PO files for one language would both claim the same texts. The paths are sorted, so
        // the first by name is read and the later one is reported.
        if (auto [it, fresh] = languageFiles.emplace(*language, where); !fresh) {
            report.errors.push_back(where + ":1: " + *language + " comes in " + it->second + " already");
            continue;
        }
        auto entries = ReadPo(ReadText(po));
        if (!entries) {
            // "line N: why" becomes "FILE:N: why".
            const std::string& m = entries.error().message;
            const size_t colon = m.find(':');
            report.errors.push_back(where + ":" + m.substr(5, colon - 5) + ":" + m.substr(colon + 1));
            continue;
        }
        std::set<std::string> seen;
        for (const PoEntry& e : *entries) {
            if (e.id.empty() && e.context.empty()) continue;  // the header
            const std::string at = where + ":" + std::to_string(e.line) + ": ";
            // Obsolete entries are passed over before the lookup, as their texts may well be gone
            // from the content.
            if (e.obsolete) continue;
            auto it = byContext.find(e.context);
            if (it == byContext.end()) {
                report.errors.push_back(at + "msgctxt \"" + e.context + "\" names no text of the content");
                continue;
            }
            // Marked as seen even when the entry is fuzzy or empty, so a repeated context is
            // reported whether or not it carries a translation.
            if (!seen.insert(e.context).second) {
                report.errors.push_back(at + "msgctxt \"" + e.context + "\" comes twice");
                continue;
            }
            // A fuzzy or empty entry leaves the content as it is; an empty msgstr does not erase a
            // text already there.
            if (e.fuzzy || e.str.empty()) continue;
            const TextList& list = *it->second.second;
            // The msgid must be the English text the content has now. Otherwise the translation
            // belongs to an earlier wording and is refused.
            if (e.id != list.english) {
                report.errors.push_back(at + "msgid is not the English text of \"" + e.context +
                                        "\" any more; merge the file with a new export (msgmerge)");
                continue;
            }
            // Must stay ahead of the edits: EncodeJson throws on such bytes, which would break off
            // the second pass between files.
            if (!IsUtf8(e.str)) {
                report.errors.push_back(at + "the translation of \"" + e.context + "\" is not UTF-8 text");
                continue;
            }
            // Compared as sorted lists: "<b>{0}</b>" and "{0} <b></b>" agree, while a missing </b>
            // or a second {0} does not.
            if (Markup(e.str) != Markup(e.id)) {
                report.errors.push_back(at + "the translation of \"" + e.context + "\" has the markup " +
                                        Join(Markup(e.str)) + " where the English has " + Join(Markup(e.id)));
                continue;
            }
            // gettext's own rule: a line break at either end where the English has one, and only there.
            const auto breaks = [&](const char* verb, bool front) {
                auto has = [&](const std::string& t) {
                    return !t.empty() && (front ? t.front() : t.back()) == '\n';
                };
                // True when a fault was reported, which makes the caller skip the entry. For the
                // English "Hello\n" the translation "Hallo" is refused at its end.
                if (has(e.str) == has(e.id)) return false;
                report.errors.push_back(
                    at + "the translation of \"" + e.context + "\" " +
                    (has(e.id) ? std::string("does not ") + verb + " with a line break where the English does"
                               : std::string(verb) + "s with a line break where the English does not"));
                return true;
            };
            // The end is tested only when the start is in order, so an entry gets one message at
            // most here.
            if (breaks("start", true) || breaks("end", false)) continue;
            edits[it->second.first].push_back({&list, *language, e.str});
        }
    }
    // One fault in any PO file stops the import here, before a content file is touched.
    if (!report.errors.empty()) return report;

    size_t changed = 0;
    for (auto& [file, fileEdits] : edits) {
        // A replacement of the bytes from begin up to end in the file's original text; equal
        // offsets make it an insertion.
        struct Splice {
            size_t begin, end;
            std::string text;
        };
        std::vector<Splice> splices;
        for (const Edit& edit : fileEdits) {
            const Span& array = *edit.list->list;
            const Span* entry = edit.list->Entry(edit.language);
            const std::string value = EncodeJson(edit.text);
            if (entry) {
                if (const Span* text = entry->Find("translation")) {
                    // Compares decoded texts, so a string that differs only in how it is escaped
                    // is left alone.
                    if (text->text != edit.text) splices.push_back({text->begin, text->end, value});
                } else {
                    // An entry without a text gets one, laid out like its "language" member.
                    const Span& lang = *entry->Find("language");
                    // The entry was found by its "language" member, so the key is there and the
                    // offset is a real one.
                    const size_t keyBegin = entry->KeyBegin("language");
                    const size_t keyEnd = keyBegin + std::string_view("\"language\"").size();
                    // What stands between the opening brace and the first key is taken as the
                    // layout. With a line break in it, the new member goes on its own line at the
                    // same indent; otherwise one space is used.
                    std::string indent = file->text.substr(entry->begin + 1, keyBegin - entry->begin - 1);
                    if (indent.find('\n') == std::string::npos) indent = " ";
                    const std::string colon = file->text.substr(keyEnd, lang.begin - keyEnd);
                    // In {"language": "German"} the insertion after the value is , "translation":
                    // "Hallo", with the colon and its blank copied from the "language" member.
                    splices.push_back({lang.end, lang.end, "," + indent + "\"translation\"" + colon + value});
                }
                continue;
            }
            // A language the list does not have yet: a copy of an entry that has a text, after the last.
            const Span* model = nullptr;
            for (const Span& item : array.items)
                if (!model && item.Find("translation")) model = &item;
            std::string element;
            if (model) {
                const Span& text = *model->Find("translation");
                const Span& lang = *model->Find("language");
                element = file->text.substr(model->begin, model->end - model->begin);
                // Here first is the value that stands later in the file. Replacing from the back
                // keeps the other offset right: in {"language": "English", "translation": "Hi"}
                // the text at 39 is replaced before the language at 13, whatever the new lengths
                // are.
                const auto [first, second] =
                    text.begin > lang.begin ? std::pair{&text, &lang} : std::pair{&lang, &text};
                const std::string firstValue = first == &text ? value : EncodeJson(edit.language);
                const std::string secondValue = second == &text ? value : EncodeJson(edit.language);
                element.replace(first->begin - model->begin, first->end - first->begin, firstValue);
                element.replace(second->begin - model->begin, second->end - second->begin, secondValue);
            } else {
                element = "{\"language\": " + EncodeJson(edit.language) + ", \"translation\": " + value + "}";
            }
            const size_t n = array.items.size();
            std::string separator;
            if (n >= 2) {
                // The comma and blanks between the last two entries are reused, so the new entry
                // is set off as its neighbours are.
                separator = file->text.substr(array.items[n - 2].end,
                                              array.items[n - 1].begin - array.items[n - 2].end);
            } else {
                // One entry alone: on a line of its own like it, or beside it on one line.
                separator = file->text.substr(array.begin + 1, array.items[0].begin - array.begin - 1);
                // With a line break and four spaces after the opening bracket, the separator
                // becomes a comma, that line break and the four spaces.
                separator = separator.find('\n') == std::string::npos ? ", " : "," + separator;
            }
            splices.push_back({array.items[n - 1].end, array.items[n - 1].end, separator + element});
        }
        // The PO files brought nothing new for this content file, so it is not written and does
        // not count as changed.
        if (splices.empty()) continue;
        // From the end back, so earlier offsets hold; inserts at one place keep the PO's order.
        std::stable_sort(splices.begin(), splices.end(),
                         [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
        std::string text = file->text;
        // Two new languages A and B for one list share an offset. Going backwards puts B in first,
        // and A then lands in front of it, so the file reads A, B.
        for (auto it = splices.rbegin(); it != splices.rend(); ++it)
            text.replace(it->begin, it->end - it->begin, it->text);
        // Ends the import at the first file that cannot be replaced. Files written before it keep
        // their new texts, and their lines are in the report.
        if (engine::Status s = ReplaceFile(file->path, text); !s) {
            report.errors.push_back(file->name + ": " + s.message());
            return report;
        }
        report.lines.push_back(file->name + ": " + std::to_string(splices.size()) + " texts written");
        ++changed;
    }
    // Reached only when every PO file was read without a fault, so the number of paths is the
    // number of files read.
    report.lines.push_back(std::to_string(pos.size()) + " PO files read, " + std::to_string(changed) +
                           " content files changed");
    return report;
}

}  // namespace content
