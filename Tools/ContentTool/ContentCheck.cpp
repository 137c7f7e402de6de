/*
 * Checks a content folder for what would go wrong in play: missing files, broken references,
 * absent texts and voices, characters a font lacks, and too few guests for a run. Checker::Run
 * opens the folder as a headless World and goes through guests, item prices, scenes and loose
 * records, filing faults by file. The walks read the raw JSON, so they can report many faults at
 * once; the engine's loaders then add what the walks do not look at. Shown texts and label fonts
 * are collected on the way, so the glyph check has to come last.
 */
#include "Tools/ContentTool/ContentCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/WebAddress.h"
#include "Engine/Render/FontGlyphs.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/Events/EventSelectTheRight.h"
#include "Scripts/GamePlay/Events/GameEventer.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Guest/GuestMB.h"
#include "Scripts/Localization/Language.h"
#include "Tools/ContentTool/GuestIds.h"
#include "Tools/ContentTool/SceneLimits.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// The shipped languages: every text and voice must exist in each of them.
constexpr std::pair<Language, const char*> kLanguages[] = {{Language::English, "English"},
                                                           {Language::Russian, "Russian"},
                                                           {Language::Spanish, "Spanish"},
                                                           {Language::Portuguese, "Portuguese"},
                                                           {Language::German, "German"}};

// Lists that hold a line's texts: authored empty, they still leave a label or a line blank.
const std::set<std::string> kTextLists = {"Translations", "_translations"};
// CheckGuests demands these lists of each guest by name, even when the key is missing, and leaves
// them out of its general walk so their faults are not reported twice.
const std::set<std::string> kGuestTextLists = {"Titles", "Names", "Purposes", "Places", "Monologues"};

// A list of per-language texts, also when one of its entries has lost its text.
bool IsTextList(const Json& j) {
    // An empty list is not recognised here, which is why lists that must hold texts are also found
    // by key.
    if (!j.is_array() || j.empty()) return false;
    bool anyText = false;
    for (const auto& e : j) {
        // An entry with an Audio key makes it a list of voices, which CheckVoices handles.
        if (!e.is_object() || !e.contains("language") || e.contains("Audio")) return false;
        anyText = anyText || e.contains("translation");
    }
    // One entry with a translation is enough, so a list where only the German text was lost still
    // counts and gets its fault. A list in which no entry has one does not.
    return anyText;
}

// A bound as an author writes it: 1000000000, not 1e+09.
std::string Number(double value) {
    // Below 1e15 a whole double converts to long long exactly. Anything else goes through %g, so
    // 0.25 stays 0.25.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Builds field paths such as Ending.Descriptions; at the top level there is no parent, so no
// leading dot.
std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "." + b;
}

// Good for one run: faults, texts and counts pile up in the members, and Run moves the faults out
// at the end. CheckContent therefore makes a new one for each call.
class Checker {
public:
    // The resolved path is both what the engine's content folder is opened with and the prefix
    // Local removes from messages. The weak form accepts a folder that does not exist instead of
    // throwing.
    explicit Checker(const fs::path& root) : _root(fs::weakly_canonical(root)) {}

    ContentReport Run();

private:
    struct Place {
        std::string file;    // "Scenes/2.json"
        std::string object;  // "/Canvas/Desk"; "/" in a record file
    };

    // Makes one line of the report, such as "Scenes/2.json: /Canvas/Desk: Text.text: ...".
    // CheckScenes searches messages for a file name followed by a colon, so keep that start.
    void Fault(const Place& at, const std::string& field, const std::string& what) {
        _faults[at.file].push_back(at.file + ": " + at.object + ": " + field + ": " + what);
    }
    // An engine message names files by their full path; authors know them by content path.
    std::string Local(std::string message) const {
        // The slash belongs to the prefix, so what remains is a content path like
        // Guests/anna.json. Every occurrence is removed, and the loop ends because each pass
        // shortens the message.
        const std::string prefix = _root.string() + "/";
        for (size_t at; (at = message.find(prefix)) != std::string::npos;)
            message.erase(at, prefix.size());
        return message;
    }

    std::optional<Json> ReadJson(const std::string& file);
    void WalkValue(const Json& j, const Place& at, const std::string& field, bool scene);
    void WalkObject(const Json& j, const std::string& parentPath, const std::string& file);
    void CheckAsset(const std::string& path, const Place& at, const std::string& field);
    void CheckReference(const std::string& ref, const Place& at, const std::string& field);
    void CheckTexts(const Json& list, const Place& at, const std::string& field,
                    const std::string& shownBy = "");
    void CheckGlyphs();
    void CheckVoices(const Json* list, const Place& at, const std::string& field);
    void CheckGuests();
    void CheckScenes();
    void CheckNights(const GamePlayController& controller, const std::string& file);
    void CheckTuning(const GamePlayController::Setting& settings, const Place& at);
    std::set<int> SceneIndices() const;
    bool CheckSceneFile(int index);
    void CheckWebAddresses(const Json& component, const Place& at);
    void CollectPaths(const Json& object, const std::string& parentPath);

    fs::path _root;
    // Borrowed from Run, which sets it once the world exists and clears it before the world is
    // destroyed. The methods that read files or look up objects must run between the two.
    engine::World* _world = nullptr;
    // Looking a file up with [] adds an empty list, so the presence of a file here does not mean
    // it has a fault; test whether its list is empty.
    std::map<std::string, std::vector<std::string>> _faults;  // by file, in file order
    // Refilled for each scene before its components are walked. CheckReference, CheckNights and
    // the scene limits read it for the current scene.
    std::set<std::string> _scenePaths;                        // objects of the scene being read
    // Paths without their "asset:" prefix. Being a set, it counts a clip shared by several lines
    // once.
    std::set<std::string> _clips;
    // A text the player may see, and the label that draws it ("file|/Object/Path"; empty when
    // records fill it in at play: then any face the scenes' labels use may draw it).
    struct Shown {
        Place at;
        std::string field;
        std::string text;
        std::string label;
    };
    // Filled by CheckTexts and WalkObject over the whole run and read at the end by CheckGlyphs.
    std::vector<Shown> _shown;
    // A Text without any font asset still gets an entry, with an empty list, which CheckGlyphs
    // treats like an unknown label.
    std::map<std::string, std::vector<std::string>> _labelFonts;  // by "file|/Object/Path"
    ContentReport _report;
};

// An empty result means the fault has been filed already, so callers just skip the file.
std::optional<Json> Checker::ReadJson(const std::string& file) {
    auto bytes = _world->GetContent()->ReadFile(file);
    if (!bytes) {
        Fault({file, "/"}, "(file)", Local(bytes.error().message));
        return std::nullopt;
    }
    auto parsed = engine::ParseJson(*bytes);
    // A valid JSON value of another kind is refused too, so callers may look up keys without
    // testing for an object.
    if (!parsed || !parsed->is_object()) {
        Fault({file, "/"}, "(file)", parsed ? "not a JSON object" : parsed.error().message);
        return std::nullopt;
    }
    return std::move(*parsed);
}

void Checker::CheckAsset(const std::string& path, const Place& at, const std::string& field) {
    // Comes before any use of the disk, so a path that breaks the engine's rules is not joined to
    // the root and looked up.
    if (engine::Status s = engine::CheckContentPath(path); !s) {
        Fault(at, field, "asset \"" + path + "\": " + s.message());
        return;
    }
    engine::Content& content = *_world->GetContent();
    if (content.Exists(path)) return;
    std::error_code ec;
    // Asks about the link itself rather than its target. A link that leads nowhere is thus there,
    // and gets the engine's reason below instead of "does not exist".
    if (!fs::exists(fs::symlink_status(_root / path, ec))) {
        Fault(at, field, "asset \"" + path + "\" does not exist");
        return;
    }
    // The engine's own reading says why a file that is there cannot be used (a link leading out).
    auto read = content.ReadFile(path);
    Fault(at, field, "asset \"" + path + "\": " + (read ? "is not a file" : Local(read.error().message)));
}

void Checker::CheckReference(const std::string& ref, const Place& at, const std::string& field) {
    // Drops the "@" and whatever follows the colon: "@/Canvas/Shop:Text" becomes "/Canvas/Shop".
    // Without a colon the whole rest is the path.
    std::string path =
        ref.substr(1, ref.find(':') == std::string::npos ? std::string::npos : ref.find(':') - 1);
    // These paths come from the JSON, so a reference within the scene is judged correctly even
    // when the engine could not build it.
    if (_scenePaths.count(path)) return;
    // Otherwise the object must already live in the world under a root that is kept across loads.
    // The parents are climbed because the flag is read from the root; an object under any other
    // root does not count.
    if (const engine::Object* o = _world->FindObject(path)) {
        const engine::Object* root = o;
        while (root->Parent())
            root = root->Parent();
        if (root->IsKeptAcrossLoads()) return;
    }
    Fault(at, field, "\"" + ref + "\" names no object of this scene or of the objects scene 0 keeps");
}

// Goes over the list twice: first to collect the texts for the glyph check, then to demand a text
// in each shipped language. A caller whose record lacks the list passes an empty array and so gets
// one fault per language.
void Checker::CheckTexts(const Json& list, const Place& at, const std::string& field,
                         const std::string& shownBy) {
    if (!list.is_array()) return;  // the loaders report the wrong kind of value
    // Takes every string, also a second entry of the same language, and remembers its index so a
    // glyph fault can point to it.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].is_object() && list[i].contains("translation") && list[i]["translation"].is_string())
            _shown.push_back({at, field + "[" + std::to_string(i) + "].translation",
                              list[i]["translation"].get<std::string>(), shownBy});
    for (const auto& [language, name] : kLanguages) {
        bool found = false;
        for (size_t i = 0; i < list.size() && !found; ++i) {
            const Json& e = list[i];
            if (!e.is_object() || !e.contains("language")) continue;
            // The name is read by the game's own Language reader, so an entry counts for the
            // language the game would take it for. One it cannot read is passed over, and the
            // language then shows up as missing.
            Language read{};
            engine::ReadContext ctx;
            if (!engine::ValueTypeOf<Language>().read(&read, e["language"], ctx) || read != language)
                continue;
            found = true;  // the lookup takes the first entry of a language, so only that one counts
            const Json* text = e.contains("translation") ? &e["translation"] : nullptr;
            // A text of nothing but spaces, tabs and line breaks is blank too. An entry with only
            // a language gives "empty German text" at its index, while no entry at all gives "no
            // German text" for the list.
            bool blank = !text || !text->is_string() ||
                         text->get<std::string>().find_first_not_of(" \t\n") == std::string::npos;
            if (blank)
                Fault(at, field + "[" + std::to_string(i) + "]", std::string("empty ") + name + " text");
        }
        if (!found) Fault(at, field, std::string("no ") + name + " text");
    }
}

// Takes a pointer because null stands for a record without an Audios key; the loop is then skipped
// and every language is reported as missing.
void Checker::CheckVoices(const Json* list, const Place& at, const std::string& field) {
    for (const auto& [language, name] : kLanguages) {
        bool found = false;
        for (size_t i = 0; list && list->is_array() && i < list->size() && !found; ++i) {
            const Json& e = (*list)[i];
            if (!e.is_object() || !e.contains("language")) continue;
            Language read{};
            engine::ReadContext ctx;
            if (!engine::ValueTypeOf<Language>().read(&read, e["language"], ctx) || read != language)
                continue;
            // As with texts, the first entry of a language decides; a later one with a clip does
            // not make up for it.
            found = true;
            const Json* audio = e.contains("Audio") ? &e["Audio"] : nullptr;
            // Only notes the clip. Whether its file exists is checked by WalkValue, which the
            // callers also send over the same entries.
            if (audio && audio->is_string() && audio->get<std::string>().starts_with("asset:"))
                _clips.insert(audio->get<std::string>().substr(6));
            else
                Fault(at, field + "[" + std::to_string(i) + "].Audio",
                      std::string("no ") + name + " voice clip");
        }
        if (!found) Fault(at, field, std::string("no ") + name + " voice clip");
    }
}

// Every value of a record or component: assets, references, texts and spoken lines.
void Checker::WalkValue(const Json& j, const Place& at, const std::string& field, bool scene) {
    // Recurses through the value and builds the field path as it goes. The scene flag is false for
    // record files, where a string starting with "@/" is not treated as a reference.
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.starts_with("asset:"))
            CheckAsset(s.substr(6), at, field);
        else if (scene && s.starts_with("@/"))
            CheckReference(s, at, field);
        return;
    }
    if (j.is_array()) {
        // A text list ends the walk here: its strings are words for the player, not paths to
        // follow.
        if (IsTextList(j)) {
            CheckTexts(j, at, field);
            return;
        }
        for (size_t i = 0; i < j.size(); ++i)
            WalkValue(j[i], at, field + "[" + std::to_string(i) + "]", scene);
        return;
    }
    if (!j.is_object()) return;
    // A character's line: its texts and a voice per language.
    if (j.contains("Translations")) {
        // Only the voices are demanded here. The loop below still goes through all keys, so
        // Translations gets its text check and the clips in Audios their file check.
        ++_report.lines;
        CheckVoices(j.contains("Audios") ? &j["Audios"] : nullptr, at, Join(field, "Audios"));
    }
    for (const auto& [key, value] : j.items()) {
        // Grows into paths such as "_events[1].Character.Monologues[0].Translations". The test on
        // DefaultEnding below looks at the parent's path, so it applies to Descriptions directly
        // inside it.
        const std::string here = Join(field, key);
        // A list that must hold texts is checked even when empty; any other is found by its shape.
        if (kTextLists.count(key) || (key == "Descriptions" && field.ends_with("DefaultEnding")))
            CheckTexts(value, at, here);
        else
            WalkValue(value, at, here, scene);
    }
}

// Lists the paths of a whole scene before WalkObject starts, because a reference may name an
// object that comes later in the file. An object without a name is left out together with its
// children.
void Checker::CollectPaths(const Json& object, const std::string& parentPath) {
    if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) return;
    std::string path = parentPath + "/" + object["name"].get<std::string>();
    _scenePaths.insert(path);
    if (object.contains("children") && object["children"].is_array())
        for (const auto& child : object["children"])
            CollectPaths(child, path);
}

void Checker::WalkObject(const Json& j, const std::string& parentPath, const std::string& file) {
    if (!j.is_object()) return;
    // Unlike CollectPaths, a nameless object is still walked, under "?", so faults inside it and
    // its children are reported.
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?";
    Place at{file, parentPath + "/" + name};
    if (j.contains("components") && j["components"].is_array())
        for (const auto& c : j["components"]) {
            if (!c.is_object()) continue;
            std::string type =
                c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "?";
            // A label's faces draw its own text and the texts a LocalizationText puts in it.
            const std::string label = file + "|" + at.object;
            if (type == "Text") {
                // Made even if the label names no font. CheckGlyphs then sees an empty list and
                // falls back to every face in use.
                auto& fonts = _labelFonts[label];
                for (const char* face : {"font", "boldFont", "italicFont", "boldItalicFont"})
                    if (c.contains(face) && c[face].is_string() &&
                        c[face].get<std::string>().starts_with("asset:"))
                        fonts.push_back(c[face].get<std::string>().substr(6));
                if (c.contains("text") && c["text"].is_string())
                    _shown.push_back({at, "Text.text", c["text"].get<std::string>(), label});
            }
            std::string shownBy;
            if (type == "LocalizationText" && c.contains("_text") && c["_text"].is_string()) {
                // Turns "@/Canvas/Subtitles/Line:Text" into the same key the label is filed under.
                // When the field is missing or is no reference, shownBy stays empty and the texts
                // are checked against every face.
                const std::string ref = c["_text"].get<std::string>();
                if (ref.starts_with("@/")) shownBy = file + "|" + ref.substr(1, ref.find(':') - 1);
            }
            for (const auto& [key, value] : c.items()) {
                // The type is the component's own name, not content to be checked.
                if (key == "type") continue;
                if (kTextLists.count(key))
                    CheckTexts(value, at, type + "." + key, shownBy);
                else
                    WalkValue(value, at, type + "." + key, true);
            }
            // Without texts the label keeps its one authored language.
            if (type == "LocalizationText" && !c.contains("_translations"))
                CheckTexts(Json::array(), at, type + "._translations");
            // Called for every component; it returns at once for anything but a UrlButton.
            CheckWebAddresses(c, at);
        }
    if (j.contains("children") && j["children"].is_array())
        for (const auto& child : j["children"])
            WalkObject(child, at.object, file);
}

// Checks each guest record on its own, then the IDs of all of them together. The game's loader is
// asked last and only about a record with no fault so far, so the same fault is not reported in
// two wordings.
void Checker::CheckGuests() {
    std::vector<std::string> files;
    // With an error code a missing Guests folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_root / "Guests", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back("Guests/" + entry.path().filename().string());
    // Folders are listed in no fixed order; sorting keeps the order of the work and of the
    // collected IDs the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<GuestId> ids;
    for (const auto& file : files) {
        auto json = ReadJson(file);
        if (!json) continue;
        ++_report.guests;
        Place at{file, "/"};
        const Json& j = *json;
        if (auto id = ReadGuestId(j); !id)
            Fault(at, "ID", id.error().message);
        else
            ids.push_back({file, *id, false, 0});
        // An absent list is checked as an empty one, which gives a fault for each shipped
        // language.
        for (const auto& key : kGuestTextLists)
            CheckTexts(j.contains(key) ? j[key] : Json::array(), at, key);
        // The guest's own speech counts as one line. Lines nested deeper are counted by WalkValue.
        ++_report.lines;
        CheckVoices(j.contains("Audios") ? &j["Audios"] : nullptr, at, "Audios");
        // Only an explicit false makes an impostor; a record without the key counts as a true
        // guest.
        bool impostor = j.contains("IsTrue") && j["IsTrue"] == false;
        (impostor ? _report.impostors : _report.trueGuests)++;
        // An impostor's ending without texts would stand for the default one; texts it has are
        // checked below with every other text list.
        const Json* ending = j.contains("Ending") && j["Ending"].is_object() ? &j["Ending"] : nullptr;
        // An empty array is passed to report all languages at once. A list that is present is left
        // to the walk below, or its faults would appear twice.
        if (impostor &&
            !(ending && ending->contains("Descriptions") && IsTextList((*ending)["Descriptions"])))
            CheckTexts(Json::array(), at, "Ending.Descriptions");
        for (const auto& [key, value] : j.items())
            if (!kGuestTextLists.count(key) && key != "Audios") WalkValue(value, at, key, false);
        // The voice entries are walked one at a time, so the list as a whole is not tested for
        // being a text list. CheckVoices has already covered the languages; this pass checks the
        // files.
        for (size_t i = 0; j.contains("Audios") && j["Audios"].is_array() && i < j["Audios"].size(); ++i)
            WalkValue(j["Audios"][i], at, "Audios[" + std::to_string(i) + "]", false);
        // The rest (types, enum names, unknown keys) as the game's own loader reads the record.
        if (_faults[file].empty())
            if (auto loaded = _world->GetContent()->Load<GuestCFG>(file); !loaded)
                _faults[file].push_back(Local(loaded.error().message));
    }
    // Needs the IDs of all records, since a clash shows only between files. It also comes after
    // the loader step above, which is skipped for a file with faults.
    for (const auto& p : CheckGuestIds(ids))
        _faults[p.file].push_back(p.file + ": /: ID: " + p.what);
}

// Works out how many guests a whole run can show and checks that the pool has enough, with enough
// impostors, true guests and types for events. It reads the built controller, so the scene must
// have loaded.
void Checker::CheckNights(const GamePlayController& controller, const std::string& file) {
    Place at{file, controller.GetObject().Path()};
    CheckTuning(controller.Settings(), at);
    // The fields are reached by name through the engine's type information. Each cast must match
    // the field's declared type, as nothing checks it here, and renaming a field means changing
    // its string too.
    const auto& type = engine::TypeOf<GamePlayController>();
    const auto* refs =
        static_cast<const GamePlayController::Ref*>(type.FindField("_refs")->Address(&controller));
    // The name must match letter for letter: its С is the Cyrillic letter, not the Latin C of
    // GuestCFG.
    const auto* pool = static_cast<const std::vector<engine::Asset<GuestCFG>>*>(
        type.FindField("_СFGs")->Address(&controller));
    // The current guest is preferred because its walk time is what the scene runs with; the
    // template stands in when there is none.
    const GuestMB* figure = refs->CurrentGuest ? refs->CurrentGuest.Get() : refs->GuestPref.Get();
    if (!figure) {
        Fault(at, "GamePlayController._refs.GuestPref", "no guest figure, so no walk to bound a night by");
        return;
    }
    // The figure is usually a copy of the template made on creation; the author edits the template.
    const GuestMB* authored = figure;
    // If the figure's path is not in the scene file, it was created on loading and the author
    // cannot find it there, so a fault names the template instead.
    if (refs->GuestPref && !_scenePaths.count(figure->GetObject().Path())) authored = refs->GuestPref.Get();
    const auto& settings = controller.Settings();
    const int perNight = GuestsPerNightBound(settings.SessionTime, figure->Duration);
    // The bound is negative when the walk takes no time. Every check below is built on it, so the
    // method stops here.
    if (perNight < 0) {
        Fault({file, authored->GetObject().Path()}, "GuestMB.Duration",
              "a walk must take some time, or a night shows guests without end");
        return;
    }
    // A negative number of days counts as none, which keeps the products and comparisons below
    // sensible.
    const int nights = std::max(settings.DaysSession, 0);
    _report.runBound = nights * perNight;
    // Each night opens with its own character, read by the night's number.
    const auto* characters =
        static_cast<const std::vector<CharacterCFG>*>(type.FindField("_characterСFGs")->Address(&controller));
    if (static_cast<int>(characters->size()) < nights)
        Fault(at, "GamePlayController._characterСFGs",
              std::to_string(characters->size()) + " night characters for " + std::to_string(nights) +
                  " nights");

    // Empty slots and repeats are reported and left out, so the counts below are of different
    // guests. A guest listed twice adds one to the pool, not two.
    std::set<std::string> seen;
    std::vector<const GuestCFG*> guests;
    for (size_t i = 0; i < pool->size(); ++i) {
        const auto& g = (*pool)[i];
        const std::string field = "GamePlayController._СFGs[" + std::to_string(i) + "]";
        if (!g) {
            Fault(at, field, "empty guest");
            continue;
        }
        if (!seen.insert(g.Path()).second) {
            Fault(at, field, g.Path() + " is in the pool twice");
            continue;
        }
        guests.push_back(g.Get());
    }
    _report.pool = static_cast<int>(guests.size());
    const int impostors =
        static_cast<int>(std::count_if(guests.begin(), guests.end(), [](auto* g) { return !g->IsTrue; }));
    const int trueOnes = _report.pool - impostors;
    // Spells out the figures behind the bound, so the author sees whether to add guests, shorten
    // the night or lengthen the walk.
    char walk[128];
    std::snprintf(walk, sizeof walk, "%g s nights over walks of %g s each way and %g s at the window",
                  settings.SessionTime, figure->Duration, content::kReadingSeconds);
    // The pool must cover the whole run without repeats: 3 nights of at most 5 guests need 15, and
    // a pool of 14 is a fault.
    if (_report.pool < _report.runBound)
        Fault(at, "GamePlayController._СFGs",
              "a run of " + std::to_string(nights) + " nights can show " + std::to_string(_report.runBound) +
                  " guests (" + std::to_string(perNight) + " a night: " + walk + "), the pool holds " +
                  std::to_string(_report.pool));
    // One of each kind per night is the least required, whatever the size of the pool.
    if (impostors < nights)
        Fault(at, "GamePlayController._СFGs",
              std::to_string(impostors) + " impostors in the pool, fewer than one for each of the " +
                  std::to_string(nights) + " nights");
    if (trueOnes < nights)
        Fault(at, "GamePlayController._СFGs",
              std::to_string(trueOnes) + " true guests in the pool, fewer than one for each of the " +
                  std::to_string(nights) + " nights");

    // A select-the-right episode wants a fresh guest of each of its types on every night it runs.
    std::map<GuestCFG::Types, int> wanted;
    // Remembers the first episode found that wants a type, as the place to name in the fault.
    std::map<GuestCFG::Types, std::string> wantedBy;
    for (size_t r = 0; r < _world->RootCount(); ++r)
        for (const GameEventer* eventer : _world->Root(r)->GetComponentsInChildren<GameEventer>(true)) {
            const auto* events = static_cast<const std::vector<GameplayEvent>*>(
                engine::TypeOf<GameEventer>().FindField("_events")->Address(eventer));
            // Per eventer, the first event of a day is the one that counts; a second for the same
            // day is skipped, as is a day outside 1 to nights.
            std::set<int> days;
            for (const auto& e : *events) {
                if (e.Day < 1 || e.Day > nights || !days.insert(e.Day).second) continue;  // never runs
                // Two episodes in one event that want the same type add one to its need, not two.
                std::set<GuestCFG::Types> tonight;
                // An episode is taken to run when the event's start action switches on an object
                // that holds it, itself or further down. Actions of another kind, or that switch
                // something off, are passed over.
                for (const auto& action : e.StartEvent.Actions()) {
                    if (action.kind != engine::AuthoredAction::Kind::SetActive || !action.value) continue;
                    const engine::Object* target = action.object.Get();
                    if (!target) continue;
                    for (const auto* episode : target->GetComponentsInChildren<EventSelectTheRight>(true))
                        for (auto t : episode->Types)
                            if (tonight.insert(t).second)
                                wantedBy.try_emplace(t, episode->GetObject().Path());
                }
                // Adds one per night, so a type wanted on nights 2 and 4 needs two guests of that
                // type in the pool.
                for (auto t : tonight)
                    ++wanted[t];
            }
        }
    for (const auto& entry : wanted) {
        const GuestCFG::Types t = entry.first;
        const int need = entry.second;
        int have = static_cast<int>(
            std::count_if(guests.begin(), guests.end(), [t](auto* g) { return g->Type == t; }));
        if (have >= need) continue;
        // Writes the type by its name, as authors know it from the records. Should the writer give
        // something other than a string, its JSON text is used.
        Json name;
        engine::WriteContext byName;
        byName.enumsAsNames = true;
        engine::ValueTypeOf<GuestCFG::Types>().write(&t, name, byName);
        std::string typeName = name.is_string() ? name.get<std::string>() : name.dump();
        Fault({file, wantedBy[t]}, "EventSelectTheRight.Types",
              typeName + " is wanted on " + std::to_string(need) + " night(s), the pool holds " +
                  std::to_string(have) + " " + typeName + " guest(s)");
    }
}

// The limits live in the settings type as rows of field, minimum and maximum, so a new limit needs
// a row there and no change here.
void Checker::CheckTuning(const GamePlayController::Setting& settings, const Place& at) {
    const auto& type = engine::TypeOf<GamePlayController::Setting>();
    for (const auto& range : GamePlayController::Setting::kRanges) {
        const engine::FieldInfo* field = type.FindField(range.field);
        // A field name the type does not know gives a null value, which the next line skips.
        const Json value = field ? field->Get(&settings) : Json();
        if (!value.is_number()) continue;  // the loader has reported a value of the wrong kind
        const double v = value.get<double>();
        // Both ends belong to the range.
        if (v >= range.min && v <= range.max) continue;
        Fault(at, std::string("GamePlayController._settings.") + range.field,
              Number(v) + " is outside its range, " + Number(range.min) + " to " + Number(range.max));
    }
}

// The scenes the game's own code loads (the bootstrap, the menu, the night), and every other
// entry of Scenes/ named as a scene, so a gap in the numbers hides none of them.
// A character its font lacks shows as a box, and the web build ships its fonts cut down to the
// characters the texts use, so every shown text must be whole in each face that may draw it.
void Checker::CheckGlyphs() {
    // Gathers the faces of the labels in all scenes, for texts whose label is not known. This is
    // why the check must wait until every scene has been walked.
    std::set<std::string> anyFace;
    for (const auto& [label, fonts] : _labelFonts)
        anyFace.insert(fonts.begin(), fonts.end());
    // Both passes below use this same choice, so each face a text is reported against has been
    // asked about that text's characters.
    auto facesOf = [&](const Shown& s) -> std::vector<std::string> {
        auto it = _labelFonts.find(s.label);
        if (it != _labelFonts.end() && !it->second.empty()) return it->second;
        return {anyFace.begin(), anyFace.end()};
    };
    // Each face is asked once, for every character any of its texts holds.
    std::map<std::string, std::u32string> asked;
    for (const auto& s : _shown)
        for (const auto& face : facesOf(s))
            asked[face] += engine::DecodeUtf8(s.text);
    std::map<std::string, std::set<char32_t>> missing;
    for (auto& [face, characters] : asked) {
        // std::unique drops only neighbouring repeats, so the characters must be sorted first.
        std::sort(characters.begin(), characters.end());
        characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
        auto font = _world->GetContent()->Load<engine::Font>(face);
        if (!font) continue;  // the asset's own check names the file
        if (!font->Get()) continue;
        auto lacks = engine::MissingGlyphs(*font->Get(), characters);
        // When the glyph lookup itself fails, nothing is recorded for the face, and no text is
        // faulted over it.
        if (lacks) missing[face].insert(lacks->begin(), lacks->end());
    }
    for (const auto& s : _shown)
        for (const auto& face : facesOf(s)) {
            std::string list;
            // Names each missing character once per text, in the order it first appears. A text
            // that several faces may draw gets a separate fault for each face that lacks
            // something.
            std::set<char32_t> listed;
            for (char32_t c : engine::DecodeUtf8(s.text)) {
                if (!missing[face].count(c) || !listed.insert(c).second) continue;
                char code[16];
                // At least four hex digits, so ß is written U+00DF. Even eight digits fit the
                // buffer.
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                list += (list.empty() ? "" : ", ") + std::string(code);
            }
            if (!list.empty()) Fault(s.at, s.field, "\"" + face + "\" has no glyph for " + list);
        }
}

std::set<int> Checker::SceneIndices() const {
    std::set<int> indices;
    // The scenes the code loads are added whether or not their files exist, so a missing one
    // reaches CheckSceneFile and is reported.
    for (int i = 0; i <= std::max({game::kBootstrapScene, game::kMainMenuScene, game::kGameScene}); ++i)
        indices.insert(i);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_root / "Scenes", ec)) {
        const std::string name = entry.path().filename().string();
        int index = -1;
        // Reads the leading digits only, so "1.json.bak" also gives 1; comparing with the name the
        // engine builds for that number then rejects it. A name without a number, or with one too
        // large for an int, fails here.
        const bool number = std::from_chars(name.data(), name.data() + name.size(), index).ec == std::errc();
        // "1.json" only: the game never asks for "01.json" or "1.json.bak".
        if (number && index >= 0 && engine::SceneFileName(index) == "Scenes/" + name) indices.insert(index);
    }
    return indices;
}

// Whether the scene's file is there to be built. A scene that is missing, a folder or a link
// that leads nowhere would stop the game the moment it is loaded; each is named here.
bool Checker::CheckSceneFile(int index) {
    const std::string file = engine::SceneFileName(index);
    if (_world->GetContent()->Exists(file)) return true;
    const fs::path path = _root / file;
    std::error_code ec;
    std::string what;
    // The questions go from the outside in: is there an entry at all, does its link lead anywhere,
    // and what is at the end. A later answer means something only once the earlier ones are
    // settled.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        what = "does not exist, and the game loads scene " + std::to_string(index);
    } else if (const fs::file_status target = fs::status(path, ec);
               !fs::exists(target) && (!ec || ec == std::errc::no_such_file_or_directory)) {
        what = "is a link to nothing";
    } else if (ec) {
        what = ec == std::errc::too_many_symbolic_link_levels ? "is a link that leads round in a loop"
                                                              : "cannot be followed: " + ec.message();
    } else if (fs::is_directory(target)) {
        what = "is a folder, not a file";
    } else {
        // Something is there and is no folder, yet the engine does not accept it, so the engine's
        // own reading is asked for the reason.
        auto read = _world->GetContent()->ReadFile(file);
        what = read ? "is not a file" : Local(read.error().message);
    }
    Fault({file, "/"}, "(file)", what);
    return false;
}

// A link button's address goes to the player's browser only at the tap, where the device's own
// rule refuses anything but http and https; the same rule refuses it here, before it ships.
void Checker::CheckWebAddresses(const Json& component, const Place& at) {
    // Runs for every component of a scene, so anything that is not a link button leaves here.
    if (!component.contains("type") || component["type"] != "UrlButton") return;
    const Json* url = component.contains("_url") ? &component["_url"] : nullptr;
    if (url && !url->is_string()) return;  // the scene builder reports the wrong kind of value
    // A button without an address is put to the same rule as one with an empty address.
    const std::string address = url ? url->get<std::string>() : "";
    if (engine::Status s = engine::CheckWebAddress(address); !s) {
        constexpr size_t kShown = 100;  // enough to recognise an address; a long one is cut
        const std::string shown = address.size() > kShown ? address.substr(0, kShown) + "..." : address;
        Fault(at, "UrlButton._url", "\"" + shown + "\": " + s.message());
    }
}

// Takes the scenes in rising order within one world. Scene 0 must come first, because later scenes
// may refer to the objects it keeps.
void Checker::CheckScenes() {
    bool nightsChecked = false, sceneFailed = false;
    for (int index : SceneIndices()) {
        const std::string file = engine::SceneFileName(index);
        if (!CheckSceneFile(index)) {
            sceneFailed = true;
            continue;
        }
        // The load comes before the walk, since CheckReference looks in the world for kept
        // objects. The walk runs even if the load failed, as it can name more faults than the one
        // the builder stopped at.
        auto loaded = _world->LoadSceneNow(index);
        auto json = ReadJson(file);
        if (json) {
            _scenePaths.clear();
            if ((*json).contains("objects") && (*json)["objects"].is_array()) {
                // All paths are collected before any object is walked; in a single pass a
                // reference to a later object would look broken.
                for (const auto& o : (*json)["objects"])
                    CollectPaths(o, "");
                for (const auto& o : (*json)["objects"])
                    WalkObject(o, "", file);
            }
        }
        // The builder stops at a scene's first fault; when the walk has found it already, once is enough.
        if (!loaded) {
            const std::string message = Local(loaded.error().message);
            // The builder's message is dropped if this scene already has a fault, or if it names
            // another file that has one. A scene failing over a bad Guests/anna.json is thus not
            // reported on top of the record.
            bool known = !_faults[file].empty();
            for (const auto& [other, lines] : _faults)
                known = known || (!lines.empty() && message.find(other + ":") != std::string::npos);
            if (!known) _faults[file].push_back(message);
            sceneFailed = true;
            continue;
        }
        // Measures the built scene, so it is reached only after a successful load.
        CheckSceneLimits(*_world, _scenePaths,
                         [&](const std::string& object, const std::string& field, const std::string& what) {
                             Fault({file, object}, field, what);
                         });
        // The nights are checked once, for the first controller found; later scenes still get all
        // the checks above.
        if (nightsChecked) continue;
        for (size_t r = 0; r < _world->RootCount() && !nightsChecked; ++r)
            if (const auto* controller = _world->Root(r)->GetComponentInChildren<GamePlayController>(true)) {
                CheckNights(*controller, file);
                nightsChecked = true;
            }
    }
    // A scene that does not load hides its controller; its own fault comes first.
    if (!nightsChecked && !sceneFailed)
        _faults["Scenes"].push_back(
            "Scenes: no scene that loads holds the GamePlayController, so the pool is unchecked");
}

// Sets up the engine, runs the checks in the order they depend on each other, then flattens the
// faults into the report.
ContentReport Checker::Run() {
    // The component types must be known before a scene is loaded, since the builder makes
    // components from the type names in the file.
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    game::RegisterGameComponents();
    engine::Device::Configure({.headless = true, .languageOption = "en"});
    // Keeps settings in memory for the length of the check. It is declared outside the block below
    // so that it outlives the world, and is detached before it goes.
    engine::MemorySettings settings;
    engine::StoredSettings::Use(&settings);
    engine::LogCapture quiet;  // the scenes' own debug lines are not the check's output
    {
        // The loaders are registered while the folder is still at hand, because the world takes
        // ownership of it further down.
        auto folder = std::make_unique<engine::FolderContent>(_root);
        engine::RegisterUiLoaders(*folder);
        engine::RegisterAudioLoader(*folder);
        game::RegisterGameLoaders(*folder);
        engine::World world(std::move(folder));
        _world = &world;
        // Guests come before scenes: CheckScenes needs their faults on file to tell whether a
        // failed load is already explained.
        CheckGuests();
        CheckItemPrices(*world.GetContent(), _root,
                        [&](const std::string& file, const std::string& field, const std::string& what) {
                            Fault({file, "/"}, field, what);
                        });
        CheckScenes();
        // Records and clips that no scene names still ship: their pictures must exist too.
        for (const char* folderName : {"Items", "Clips"}) {
            // A content folder without Items or Clips is allowed; the error code turns it into an
            // empty list.
            std::error_code ec;
            std::vector<std::string> files;
            for (const auto& e : fs::recursive_directory_iterator(_root / folderName, ec))
                if (e.is_regular_file() && e.path().extension() == ".json")
                    files.push_back(e.path().lexically_relative(_root).generic_string());
            std::sort(files.begin(), files.end());
            for (const auto& file : files)
                if (auto json = ReadJson(file))
                    for (const auto& [key, value] : json->items())
                        WalkValue(value, {file, "/"}, key, false);
        }
        // Last of the checks, as it needs every text and label font gathered above, but still
        // inside the block, because it loads fonts through the world.
        CheckGlyphs();
        _world = nullptr;
    }
    engine::StoredSettings::Use(nullptr);
    // The map gives the files in sorted order, and within a file the faults keep the order they
    // were found in. The lines are moved out, so _faults is spent after this.
    for (auto& [file, lines] : _faults)
        for (auto& line : lines)
            _report.faults.push_back(std::move(line));
    _report.clips = static_cast<int>(_clips.size());
    return _report;
}

}  // namespace

// The most guests one night can show. A guest takes a walk in, the reading time and a walk out,
// and one more may start just before time runs out: 60 s with walks of 5 s and 4 s at the window
// gives floor(60 / 14) + 1 = 5. A walk of no length has no bound and gives -1; a night of no
// length still shows one guest.
int GuestsPerNightBound(float sessionSeconds, float walkSeconds, float readSeconds) {
    if (!(walkSeconds > 0)) return -1;
    if (!(sessionSeconds > 0)) return 1;
    // A negative reading time counts as zero, so the divisor stays above zero for any walk that
    // passed the first test.
    return static_cast<int>(std::floor(sessionSeconds / (2 * walkSeconds + std::max(readSeconds, 0.0f)))) + 1;
}

ContentReport CheckContent(const std::filesystem::path& root) {
    return Checker(root).Run();
}

}  // namespace content
