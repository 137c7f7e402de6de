/*
 * Builds a miniature game in memory, writes it to a temporary folder and runs the content check
 * over it. The unchanged game must pass; a long table of cases then breaks one thing at a time and
 * expects the fault to be named once, with its file, object and field. The miniature is tuned to
 * the edge, with just enough guests, impostors and night characters for its nights, so one small
 * change is enough to bring out a fault. Further tests hold the check's own tables against the
 * game's types, try the bound on guests per night with plain numbers, and run the command line
 * tool as a separate program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "../Engine/Storage/TempFolder.h"
#include "Engine/Core/Json.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Tools/ContentTool/ContentCheck.h"
#include "Tools/ContentTool/GitFiles.h"
#include "Tools/ContentTool/SceneLimits.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// English and Russian first, as the shipped files list them, then the other shipped languages.
const char* const kFurtherLanguages[] = {"Spanish", "Portuguese", "German"};

// Gives five entries in a fixed order, and the cases below rely on it when they erase by position:
// 0 English, 1 Russian, 2 Spanish, 3 Portuguese, 4 German.
Json Texts(const std::string& en, const std::string& ru) {
    Json texts = Json::array(
        {{{"language", "English"}, {"translation", en}}, {{"language", "Russian"}, {"translation", ru}}});
    for (const char* language : kFurtherLanguages)
        texts.push_back({{"language", language}, {"translation", std::string(language) + ": " + en}});
    return texts;
}

// Keeps the order of Texts. The further languages share one clip each across the whole game, which
// with the two passed in makes the five clips the report counts.
Json Voices(const std::string& en, const std::string& ru) {
    Json voices = Json::array({{{"language", "English"}, {"Audio", "asset:" + en}},
                               {{"language", "Russian"}, {"Audio", "asset:" + ru}}});
    for (const char* language : kFurtherLanguages)
        voices.push_back(
            {{"language", language}, {"Audio", "asset:Audio/" + std::string(language) + ".wav"}});
    return voices;
}

// The type does not decide whether a guest is an impostor, isTrue does. Only an impostor needs
// ending texts, so a true guest passes with the empty list.
Json Guest(int id, const char* type, bool isTrue) {
    Json g = {{"ID", id},
              {"View", "asset:Art/a.svg"},
              {"ViewGuest", "asset:Art/a.svg"},
              {"Titles", Texts("Passport", "Паспорт")},
              {"Names", Texts("Ann", "Аня")},
              {"Purposes", Texts("Cake", "Торт")},
              {"Places", Texts("Here", "Тут")},
              {"Monologues", Texts("Hi!", "Привет!")},
              {"Audios", Voices("Audio/en.wav", "Audio/ru.wav")},
              {"Ending", {{"Descriptions", Json::array()}, {"Sprite", nullptr}, {"AudioClip", nullptr}}},
              {"Type", type},
              {"IsTrue", isTrue}};
    if (!isTrue) g["Ending"]["Descriptions"] = Texts("Oops.", "Ой.");
    return g;
}

// One spoken line, its texts and its clips side by side; every language has to be present in both
// halves.
Json Line(const std::string& en, const std::string& ru) {
    return {{"Translations", Texts(en, ru)}, {"Audios", Voices("Audio/en.wav", "Audio/ru.wav")}};
}

// A whole game in miniature that passes: a bootstrap that keeps itself, a night scene whose
// two nights of 4 s over walks of 2 s show at most 2 guests each, so 4 distinct guests suffice,
// two of them impostors, one of them the blogger the first night's episode wants, and an empty
// third scene where the game's code expects one.
struct Fixture {
    // Edited, replaced or erased by a case before anything is on disk; what is left when Write
    // runs is what the check sees.
    std::map<std::string, Json> json;  // content path -> document
    // Link path to target. The target is stored as given, so a relative one is resolved from the
    // folder the link lies in.
    std::map<std::string, fs::path> links;
    std::map<std::string, fs::path> copies;  // content path -> a file copied there
    // Folders made where the check expects a file. The document of the same path has to be erased
    // first, because a folder cannot be made over a file.
    std::set<std::string> folders;
    std::map<std::string, std::string> files;  // content path -> text, for anything not JSON

    Fixture() {
        // Two objects to refer to from the next scene: Boot carries the component that keeps it
        // across loads, Loose does not, so a reference to Loose from the night scene finds
        // nothing.
        json["Scenes/0.json"] = {
            {"name", "Boot"},
            {"objects", Json::array({{{"name", "Boot"}, {"components", Json::array({{{"type", "Initer"}}})}},
                                     {{"name", "Loose"}}})}};
        // Pick starts inactive and is switched on by the first night's event, so its wanted type
        // counts for that night only because the check follows the event's actions. The label's
        // trigger points at the Boot object of scene 0, which passes because that object is kept.
        Json canvas = {
            {"name", "Canvas"},
            {"components", Json::array({{{"type", "Canvas"}}, {{"type", "Rect"}}})},
            {"children",
             Json::array(
                 {{{"name", "GuestPref"},
                   {"components",
                    Json::array(
                        {{{"type", "Rect"}},
                         {{"type", "Image"}, {"picture", "asset:Art/a.svg"}},
                         {{"type", "GuestMB"}, {"View", "@/Canvas/GuestPref:Image"}, {"Duration", 2}}})}},
                  {{"name", "Pick"},
                   {"active", false},
                   {"components",
                    Json::array({{{"type", "Rect"}},
                                 {{"type", "EventSelectTheRight"}, {"Types", Json::array({"Bloger"})}}})}},
                  {{"name", "Label"},
                   {"components",
                    Json::array({{{"type", "Rect"}},
                                 {{"type", "Text"}},
                                 {{"type", "LocalizationText"},
                                  {"_text", "@/Canvas/Label:Text"},
                                  {"_translations", Texts("Night", "Ночь")}},
                                 {{"type", "ActionTrigger"},
                                  {"delay", 100},
                                  {"actions", Json::array({{{"target", "@/Boot:Initer"},
                                                            {"call", "OnInitialized"}}})}}})}}})}};
        // A visit is a 2 s walk in, 4 s at the window and a 2 s walk out. In a night of 8 s visits
        // can start at 0 and 8, so two nights show up to 4 guests, exactly the pool. The two night
        // characters are likewise one for each night.
        Json controller = {
            {"type", "GamePlayController"},
            {"_settings",
             {{"SessionTime", 8},
              {"DaysSession", 2},
              {"DefaultEnding", {{"Descriptions", Texts("The end.", "Конец.")}}}}},
            {"_refs", {{"GuestPref", "@/Canvas/GuestPref:GuestMB"}, {"Window", "@/Canvas:Rect"}}},
            {"_СFGs", Json::array({"asset:Guests/g1.json", "asset:Guests/g2.json", "asset:Guests/g3.json",
                                   "asset:Guests/g4.json"})},
            {"_characterСFGs",
             Json::array(
                 {{{"Sprite", "asset:Art/a.svg"}, {"Monologues", Json::array({Line("One.", "Раз.")})}},
                  {{"Sprite", "asset:Art/a.svg"}, {"Monologues", Json::array({Line("Two.", "Два.")})}}})}};
        // Day counts from one, so 1 is the first night and 3 already lies past the last.
        Json eventer = {
            {"type", "GameEventer"},
            {"_events",
             Json::array(
                 {{{"Day", 1},
                   {"Character",
                    {{"Sprite", "asset:Art/a.svg"},
                     {"Monologues", Json::array({Line("Hello.", "Привет.")})}}},
                   {"StartEvent", Json::array({{{"target", "@/Canvas/Pick"}, {"setActive", true}}})}}})}};
        // The order matters: the canvas must stay third, because the helpers and several cases
        // reach it as objects[2].
        json["Scenes/1.json"] = {
            {"name", "Night"},
            {"objects", Json::array({{{"name", "Controller"}, {"components", Json::array({controller})}},
                                     {{"name", "Events"}, {"components", Json::array({eventer})}},
                                     canvas})}};
        json["Scenes/2.json"] = {{"name", "Rest"}, {"objects", Json::array()}};
        // The only guest of the type the episode wants. With g2 the pool has two true guests and
        // with g3 and g4 two impostors, one of each kind for every night, so turning a single
        // guest round is a fault.
        json["Guests/g1.json"] = Guest(1, "Bloger", true);
        json["Guests/g2.json"] = Guest(2, "Girl", true);
        json["Guests/g3.json"] = Guest(3, "Boy", false);
        json["Guests/g4.json"] = Guest(4, "Enemy", false);
        // A record that no scene mentions; it shows that the check reads item files on their own
        // account.
        json["Items/Banners/0.json"] = {{"Sprite", "asset:Art/a.svg"}, {"Price", 0}};
    }

    // Indexing the map would quietly create an empty document once the scene is erased, so a case
    // that needs the scene's parts takes them before erasing it.
    Json& Scene() { return json["Scenes/1.json"]; }
    // Looks through the top level first and then the direct children of the canvas, no deeper, and
    // only in the night scene.
    Json& Object(const std::string& name) {
        for (auto& o : Scene()["objects"])
            if (o["name"] == name) return o;
        for (auto& o : Scene()["objects"][2]["children"])
            if (o["name"] == name) return o;
        // Throwing makes a mistyped name fail the test; a silent fallback would leave a case that
        // breaks nothing.
        throw std::runtime_error("no object " + name);
    }
    // Returns the first component of that type as a reference into the document, so a change
    // through it is a change of the fixture. Adding to the array around it can move the elements
    // and leave the reference dangling.
    Json& Component(const std::string& object, const std::string& type) {
        for (auto& c : Object(object)["components"])
            if (c["type"] == type) return c;
        throw std::runtime_error("no component " + type);
    }

    // Writes in a set order: the assets, the documents, then links, copies and folders, and plain
    // texts last, so that a text wins over anything written earlier at its path.
    void Write(const fs::path& root) const {
        const std::string svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" "
            "height=\"4\"/></svg>";
        Put(root / "Art/a.svg", svg);
        Put(root / "Audio/en.wav", Wav());
        Put(root / "Audio/ru.wav", Wav());
        for (const char* language : kFurtherLanguages)
            Put(root / ("Audio/" + std::string(language) + ".wav"), Wav());
        for (const auto& [path, doc] : json)
            Put(root / path, doc.dump(1));
        // Makes no parent folders, so a link can only go where something was written before, such
        // as Art or Scenes. The target need not exist, which the cases with a dead link and a loop
        // depend on.
        for (const auto& [path, target] : links)
            fs::create_symlink(target, root / path);
        for (const auto& [path, source] : copies) {
            fs::create_directories((root / path).parent_path());
            // Refuses to overwrite, like the links above, so a fixture is written once into a
            // fresh folder.
            fs::copy_file(source, root / path);
        }
        for (const auto& path : folders)
            fs::create_directories(root / path);
        for (const auto& [path, text] : files)
            Put(root / path, text);
    }

private:
    static void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        testing_support::WriteFileText(file, text);
    }
    // A tenth of a second of a quiet square wave: 16-bit mono at 22050 Hz.
    static std::string Wav() {
        // 2205 samples at 22050 a second are 0.1 s, and at two bytes each 4410 bytes of sound.
        const uint32_t samples = 2205, rate = 22050, bytes = samples * 2;
        std::string w;
        // WAV numbers go lowest byte first, and the cast keeps the low eight bits of each shift:
        // 22050 becomes 0x22, 0x56, 0, 0.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                w.push_back(static_cast<char>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            w.push_back(static_cast<char>(v));
            w.push_back(static_cast<char>(v >> 8));
        };
        w += "RIFF";
        // The size of everything after this number: 4 bytes for WAVE, 24 for the format chunk, 8
        // for the data header and the samples, 4446 in all.
        u32(36 + bytes);
        w += "WAVEfmt ";
        // Length of the format chunk that follows: format 1, which is plain PCM, then one channel,
        // the sample rate, bytes a second, bytes a sample and bits a sample. The fields must agree
        // with each other or a decoder may refuse the clip.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        w += "data";
        u32(bytes);
        // The sign flips every 50 samples, a wave of 100 samples or about 220 Hz. Casting -3000 to
        // unsigned keeps its two's complement bits, which is how the format stores a negative
        // sample.
        for (uint32_t i = 0; i < samples; ++i)
            u16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
        return w;
    }
};

// The folder is the caller's and must be empty, because files of an earlier fixture would stay and
// be checked along with the new ones.
content::ContentReport Check(const Fixture& f, const testing_support::TempFolder& dir) {
    f.Write(dir.Path() / "Content");
    return content::CheckContent(dir.Path() / "Content");
}

// Joins the faults into one text, so that comparing with an empty string prints all of them when
// the comparison fails.
std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults)
        all += f + "\n";
    return all;
}

// Also pins down the starting point of the broken cases: were the miniature itself at fault, they
// would prove little.
TEST(ContentCheck, TheMiniatureGamePassesWithItsCounts) {
    testing_support::TempFolder dir;
    auto report = Check(Fixture(), dir);
    EXPECT_EQ(Lines(report.faults), "");
    EXPECT_EQ(report.guests, 4);
    EXPECT_EQ(report.trueGuests, 2);
    EXPECT_EQ(report.impostors, 2);
    EXPECT_EQ(report.lines, 7);  // four guests, two night characters and the event character
    // Distinct files, not uses: one each for the five languages, however many guests and
    // characters speak with them.
    EXPECT_EQ(report.clips, 5);
    EXPECT_EQ(report.pool, 4);
    // Two nights of two guests. It equals the pool, so one guest more for any night is already too
    // many.
    EXPECT_EQ(report.runBound, 4);
}

struct BrokenCase {
    const char* name;
    // Gets a fresh fixture and changes it before it is written.
    std::function<void(Fixture&)> breakIt;
    std::string expected;  // what one fault line holds
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// A button on the canvas that opens `url` (no address at all when it is null).
void AddLinkButton(Fixture& f, const Json& url) {
    Json link = {{"type", "UrlButton"}, {"_button", "@/Canvas/Link:Button"}};
    // Leaves the field out altogether rather than writing null, so the button keeps its own
    // default, which the check reports as an empty address.
    if (!url.is_null()) link["_url"] = url;
    // Appended behind the existing children, whose order therefore stays as it was.
    f.Scene()["objects"][2]["children"].push_back(
        {{"name", "Link"}, {"components", Json::array({{{"type", "Rect"}}, {{"type", "Button"}}, link})}});
}

// A button on `object` whose click clicks the button on `target`.
void AddClicks(Fixture& f, const std::string& object, const std::string& target) {
    // Gives a button to `object` only. The target needs one of its own, so a loop of two takes two
    // calls, one in each direction.
    f.Object(object)["components"].push_back(
        {{"type", "Button"},
         {"onClick", Json::array({{{"target", "@" + target + ":Button"}, {"call", "Click"}}})}});
}

// The label draws with a real face (DejaVu Sans: Latin, Cyrillic, no CJK).
void GiveTheLabelAFont(Fixture& f) {
    // The font is copied from the test fixtures because the check reads the real glyphs out of the
    // file; the macro and the path are joined into one string when compiling.
    f.copies["Fonts/Sans.ttf"] = GUESTLIST_SOURCE_DIR "/Tests/Fixtures/UI/Fonts/DejaVuSans.ttf";
    f.Component("Label", "Text")["font"] = "asset:Fonts/Sans.ttf";
}

TEST(ContentCheck, TextsWholeInTheirFontPass) {
    Fixture f;
    GiveTheLabelAFont(f);
    // Quotes, a dash, a line break, a tab and a check mark: the break and the tab are no missing
    // glyphs, although a font need not hold any for them.
    f.Component("Label", "Text")["text"] = "«Ночь» — 1\n\t✓";
    testing_support::TempFolder dir;
    EXPECT_EQ(Lines(Check(f, dir).faults), "");
}

// Each row breaks one rule of the miniature game; exactly one fault line holds the expected text.
const BrokenCase kBroken[] = {
    {"LabelTranslationWithAGlyphItsFontLacks",
     [](Fixture& f) {
         GiveTheLabelAFont(f);
         // One of the two characters stands here twice, and the fault still lists it once.
         f.Component("Label", "LocalizationText")["_translations"][1]["translation"] = "Ночь 一 夜 一";
     },
     "Scenes/1.json: /Canvas/Label: LocalizationText._translations[1].translation: \"Fonts/Sans.ttf\" has no "
     "glyph for U+4E00, U+591C"},
    {"LabelTextWithAGlyphItsFontLacks",
     [](Fixture& f) {
         GiveTheLabelAFont(f);
         // Four bytes for a single code point beyond the 16-bit range, so the text has to be read
         // as whole code points for the fault to name U+1F389.
         f.Component("Label", "Text")["text"] = "Night \xF0\x9F\x8E\x89";
     },
     "Scenes/1.json: /Canvas/Label: Text.text: \"Fonts/Sans.ttf\" has no glyph for U+1F389"},
    {"RecordTextWithAGlyphNoLabelFontHas",
     [](Fixture& f) {
         GiveTheLabelAFont(f);
         // A record names no font itself, so its text is held against the fonts of the labels, and
         // here there is only the one.
         f.json["Guests/g2.json"]["Names"][0]["translation"] = "Ann 夜";
     },
     "Guests/g2.json: /: Names[0].translation: \"Fonts/Sans.ttf\" has no glyph for U+591C"},
    {"MissingPicture", [](Fixture& f) { f.json["Guests/g1.json"]["View"] = "asset:Art/none.svg"; },
     "Guests/g1.json: /: View: asset \"Art/none.svg\" does not exist"},
    {"PathWithDots",
     [](Fixture& f) { f.Component("GuestPref", "Image")["picture"] = "asset:Art/../Art/a.svg"; },
     "Scenes/1.json: /Canvas/GuestPref: Image.picture: asset \"Art/../Art/a.svg\""},
    {"LinkLeavingTheFolder",
     [](Fixture& f) {
         // The path inside the content looks like any other; only following the link shows that it
         // ends outside.
         f.links["Art/out.svg"] = "/etc/hostname";
         f.json["Items/Banners/0.json"]["Sprite"] = "asset:Art/out.svg";
     },
     "Items/Banners/0.json: /: Sprite: asset \"Art/out.svg\": content path \"Art/out.svg\" leads outside the "
     "content folder"},
    {"PictureTooDearToDraw",
     [](Fixture& f) {
         // Thirty rectangles the size of the picture cover it about thirty times over, while the
         // file itself stays tiny. The fault is about the cost of drawing, not about bytes.
         std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)";
         for (int i = 0; i < 30; ++i)
             svg += R"(<rect width="4" height="4"/>)";
         f.files["Art/heavy.svg"] = svg + "</svg>";
         f.Component("GuestPref", "Image")["picture"] = "asset:Art/heavy.svg";
     },
     "Art/heavy.svg: its shapes cover 30.2 times its area"},
    {"ReferenceToNothing",
     [](Fixture& f) { f.Component("Label", "LocalizationText")["_text"] = "@/Canvas/Nope:Text"; },
     "Scenes/1.json: /Canvas/Label: LocalizationText._text: \"@/Canvas/Nope:Text\" names no object"},
    {"ReferenceToABootObjectThatIsNotKept",
     [](Fixture& f) { f.Component("Label", "ActionTrigger")["actions"][0]["target"] = "@/Loose"; },
     "Scenes/1.json: /Canvas/Label: ActionTrigger.actions[0].target: \"@/Loose\" names no object"},
    {"GuestNameWithoutRussian", [](Fixture& f) { f.json["Guests/g2.json"]["Names"].erase(1); },
     "Guests/g2.json: /: Names: no Russian text"},
    {"GuestWithoutPlace", [](Fixture& f) { f.json["Guests/g2.json"].erase("Places"); },
     "Guests/g2.json: /: Places: no English text"},
    {"BlankLabel",
     [](Fixture& f) { f.Component("Label", "LocalizationText")["_translations"][0]["translation"] = " "; },
     "Scenes/1.json: /Canvas/Label: LocalizationText._translations[0]: empty English text"},
    {"LabelWithoutTexts", [](Fixture& f) { f.Component("Label", "LocalizationText").erase("_translations"); },
     "Scenes/1.json: /Canvas/Label: LocalizationText._translations: no Russian text"},
    {"CharacterLineWithoutRussian",
     [](Fixture& f) {
         // Lines inside a scene follow the same language rule as the guest files, and the fault
         // gives the whole path down to the list.
         f.Component("Events", "GameEventer")["_events"][0]["Character"]["Monologues"][0]["Translations"]
             .erase(1);
     },
     "Scenes/1.json: /Events: GameEventer._events[0].Character.Monologues[0].Translations: no Russian text"},
    {"DefaultEndingWithoutRussian",
     [](Fixture& f) {
         f.Component("Controller", "GamePlayController")["_settings"]["DefaultEnding"]["Descriptions"].erase(
             1);
     },
     "Scenes/1.json: /Controller: GamePlayController._settings.DefaultEnding.Descriptions: no Russian text"},
    {"GuestWithoutRussianVoice", [](Fixture& f) { f.json["Guests/g1.json"]["Audios"].erase(1); },
     "Guests/g1.json: /: Audios: no Russian voice clip"},
    {"GuestWithoutSpanishVoice", [](Fixture& f) { f.json["Guests/g1.json"]["Audios"].erase(2); },
     "Guests/g1.json: /: Audios: no Spanish voice clip"},
    {"GuestWithoutGermanVoice", [](Fixture& f) { f.json["Guests/g2.json"]["Audios"].erase(4); },
     "Guests/g2.json: /: Audios: no German voice clip"},
    {"CharacterLineWithoutPortugueseVoice",
     [](Fixture& f) {
         f.Component("Events", "GameEventer")["_events"][0]["Character"]["Monologues"][0]["Audios"].erase(3);
     },
     "Scenes/1.json: /Events: GameEventer._events[0].Character.Monologues[0].Audios: no Portuguese voice "
     "clip"},
    {"GuestNameWithoutSpanish", [](Fixture& f) { f.json["Guests/g2.json"]["Names"].erase(2); },
     "Guests/g2.json: /: Names: no Spanish text"},
    {"GuestLineWithoutPortuguese", [](Fixture& f) { f.json["Guests/g3.json"]["Monologues"].erase(3); },
     "Guests/g3.json: /: Monologues: no Portuguese text"},
    {"LabelWithoutGerman",
     [](Fixture& f) { f.Component("Label", "LocalizationText")["_translations"].erase(4); },
     "Scenes/1.json: /Canvas/Label: LocalizationText._translations: no German text"},
    {"EmptyGermanText",
     [](Fixture& f) { f.json["Guests/g4.json"]["Ending"]["Descriptions"][4]["translation"] = ""; },
     "Guests/g4.json: /: Ending.Descriptions[4]: empty German text"},
    {"CharacterLineWithAnEmptyClip",
     [](Fixture& f) {
         // The entry stays and only its clip is null, so the fault points at this entry; an entry
         // missing altogether is reported on the list, as in the cases before.
         f.Component("Events",
                     "GameEventer")["_events"][0]["Character"]["Monologues"][0]["Audios"][1]["Audio"] =
             nullptr;
     },
     "Scenes/1.json: /Events: GameEventer._events[0].Character.Monologues[0].Audios[1].Audio: no Russian "
     "voice clip"},
    {"VoiceClipFileMissing",
     [](Fixture& f) { f.json["Guests/g4.json"]["Audios"][0]["Audio"] = "asset:Audio/gone.wav"; },
     "Guests/g4.json: /: Audios[0].Audio: asset \"Audio/gone.wav\" does not exist"},
    {"SharedId", [](Fixture& f) { f.json["Guests/g2.json"]["ID"] = 1; },
     "Guests/g2.json: /: ID: ID 1 also in Guests/g1.json"},
    {"ZeroId", [](Fixture& f) { f.json["Guests/g3.json"].erase("ID"); }, "Guests/g3.json: /: ID: zero ID"},
    {"ImpostorEndingOnlyInEnglish",
     [](Fixture& f) { f.json["Guests/g4.json"]["Ending"]["Descriptions"].erase(1); },
     "Guests/g4.json: /: Ending.Descriptions: no Russian text"},
    {"ImpostorWithoutEnding",
     [](Fixture& f) { f.json["Guests/g3.json"]["Ending"]["Descriptions"] = Json::array(); },
     "Guests/g3.json: /: Ending.Descriptions: no English text"},
    {"LongerNights",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_settings"]["SessionTime"] = 16; },
     "Scenes/1.json: /Controller: GamePlayController._СFGs: a run of 2 nights can show 6 guests (3 a night: "
     "16 s nights over walks of 2 s each way and 4 s at the window), the pool holds 4"},
    {"FasterWalks",  // 12 s nights hold two visits of 2 s walks, three of 1 s walks
     [](Fixture& f) {
         // A visit now takes 1 + 4 + 1 s and can start at 0, 6 and 12, three a night and six in
         // two nights against a pool of four. With 2 s walks the starts are 0 and 8, so the longer
         // night alone would still pass.
         f.Component("Controller", "GamePlayController")["_settings"]["SessionTime"] = 12;
         f.Component("GuestPref", "GuestMB")["Duration"] = 1;
     },
     "GamePlayController._СFGs: a run of 2 nights can show 6 guests"},
    {"MoreNights",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_settings"]["DaysSession"] = 3; },
     "GamePlayController._СFGs: a run of 3 nights can show 6 guests"},
    {"MoneyBelowItsRange",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_settings"]["Forfeit"] = -5; },
     "Scenes/1.json: /Controller: GamePlayController._settings.Forfeit: -5 is outside its range, 0 to "
     "1000000000"},
    {"NightsBelowTheirRange",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_settings"]["DaysSession"] = 0; },
     "Scenes/1.json: /Controller: GamePlayController._settings.DaysSession: 0 is outside its range, 1 to "
     "100"},
    {"StockAboveItsRange",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_settings"]["StartTreats"] = 1000; },
     "Scenes/1.json: /Controller: GamePlayController._settings.StartTreats: 1000 is outside its range, 0 to "
     "999"},
    {"PercentAboveItsRange",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_settings"]["ChanceTreat"] = 100.5; },
     "Scenes/1.json: /Controller: GamePlayController._settings.ChanceTreat: 100.5 is outside its range, 0 to "
     "100"},
    {"SecondsBelowTheirRange",
     [](Fixture& f) {
         // Minus half a second: a number with a fraction is held against its range as it is, not
         // rounded to zero first.
         f.Component("Controller", "GamePlayController")["_settings"]["MonologueDelay"] = -0.5;
     },
     "Scenes/1.json: /Controller: GamePlayController._settings.MonologueDelay: -0.5 is outside its range, 0 "
     "to 60"},
    {"WalksWithoutTime", [](Fixture& f) { f.Component("GuestPref", "GuestMB")["Duration"] = 0; },
     "Scenes/1.json: /Canvas/GuestPref: GuestMB.Duration: a walk must take some time"},
    {"NightWithoutItsCharacter",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_characterСFGs"].erase(1); },
     "Scenes/1.json: /Controller: GamePlayController._characterСFGs: 1 night characters for 2 nights"},
    {"TextEntryWithoutItsText",
     [](Fixture& f) {
         // The Russian entry is there but has no translation field, which counts as an empty text
         // and not as a missing language. Spanish, Portuguese and German are absent too; faults
         // about them do not disturb the case, which counts only lines holding its own text.
         f.json["Guests/g1.json"]["Ending"]["Descriptions"] =
             Json::array({{{"language", "English"}, {"translation", "Bye."}}, {{"language", "Russian"}}});
     },
     "Guests/g1.json: /: Ending.Descriptions[1]: empty Russian text"},
    {"TooFewImpostors", [](Fixture& f) { f.json["Guests/g4.json"]["IsTrue"] = true; },
     "GamePlayController._СFGs: 1 impostors in the pool, fewer than one for each of the 2 nights"},
    {"TooFewTrueGuests", [](Fixture& f) { f.json["Guests/g2.json"] = Guest(2, "Girl", false); },
     "GamePlayController._СFGs: 1 true guests in the pool, fewer than one for each of the 2 nights"},
    {"GuestTwiceInThePool",
     [](Fixture& f) { f.Component("Controller", "GamePlayController")["_СFGs"][3] = "asset:Guests/g1.json"; },
     "GamePlayController._СFGs[3]: Guests/g1.json is in the pool twice"},
    {"EpisodeWantsATypeThePoolLacks",
     [](Fixture& f) { f.Component("Pick", "EventSelectTheRight")["Types"] = Json::array({"Meme"}); },
     "Scenes/1.json: /Canvas/Pick: EventSelectTheRight.Types: Meme is wanted on 1 night(s), the pool holds 0 "
     "Meme guest(s)"},
    {"EpisodeOnBothNights",
     [](Fixture& f) {
         // A reference to the array itself, not to one of its events, so it stays good when the
         // array grows in the next step.
         auto& events = f.Component("Events", "GameEventer")["_events"];
         // The copy brings the same start actions along, so the episode is switched on both nights
         // and wants a guest of its type each time, while the pool has one.
         events.push_back(events[0]);
         events[1]["Day"] = 2;
     },
     "EventSelectTheRight.Types: Bloger is wanted on 2 night(s), the pool holds 1 Bloger guest(s)"},
    {"SceneFieldTheBuilderRefuses", [](Fixture& f) { f.Component("GuestPref", "GuestMB")["Speedy"] = 3; },
     "Speedy"},
    {"GuestFieldTheLoaderRefuses", [](Fixture& f) { f.json["Guests/g1.json"]["Type"] = "Alien"; }, "Alien"},
    {"NegativeId", [](Fixture& f) { f.json["Guests/g2.json"]["ID"] = -5; },
     "Guests/g2.json: /: ID: -5 is outside its range, 1 to 2147483647"},
    {"IdPastAnInt", [](Fixture& f) { f.json["Guests/g2.json"]["ID"] = 4294967297u; },
     "Guests/g2.json: /: ID: 4294967297 is outside its range, 1 to 2147483647"},
    {"BootstrapSceneMissing", [](Fixture& f) { f.json.erase("Scenes/0.json"); },
     "Scenes/0.json: /: (file): does not exist, and the game loads scene 0"},
    {"SceneTheGameLoadsMissing", [](Fixture& f) { f.json.erase("Scenes/2.json"); },
     "Scenes/2.json: /: (file): does not exist, and the game loads scene 2"},
    {"SceneIsAFolder",
     [](Fixture& f) {
         // Erased first, or Write would put a file there and then fail to make the folder over it.
         f.json.erase("Scenes/2.json");
         f.folders.insert("Scenes/2.json");
     },
     "Scenes/2.json: /: (file): is a folder, not a file"},
    {"SceneLinkInALoop",
     [](Fixture& f) {
         f.json.erase("Scenes/1.json");
         // The target is resolved from Scenes, so the link names itself and following it never
         // ends.
         f.links["Scenes/1.json"] = "1.json";
     },
     "Scenes/1.json: /: (file): is a link that leads round in a loop"},
    {"SceneLinkToNothing",
     [](Fixture& f) {
         f.json.erase("Scenes/2.json");
         // Differs from an erased scene: the link exists and its target does not, and the fault
         // has to say which of the two it is.
         f.links["Scenes/2.json"] = "gone.json";
     },
     "Scenes/2.json: /: (file): is a link to nothing"},
    {"SceneLinkLeavingTheFolder",
     [](Fixture& f) {
         f.json.erase("Scenes/2.json");
         f.links["Scenes/2.json"] = "/etc/hostname";
     },
     "Scenes/2.json: /: (file): content path \"Scenes/2.json\" leads outside the content folder"},
    // The scenes after a broken one are still read: the fault of the fourth is found behind the third.
    {"SceneBehindABrokenOne",
     [](Fixture& f) {
         f.json.erase("Scenes/2.json");
         f.folders.insert("Scenes/2.json");
         // Scene 3 is not among the scenes whose absence is a fault, yet it is read once it lies
         // in the folder.
         f.json["Scenes/3.json"] = {
             {"name", "Extra"},
             {"objects",
              Json::array(
                  {{{"name", "Sign"},
                    {"components", Json::array({{{"type", "Rect"}},
                                                {{"type", "Image"}, {"picture", "asset:Art/no.svg"}}})}}})}};
     },
     "Scenes/3.json: /Sign: Image.picture: asset \"Art/no.svg\" does not exist"},
    {"LinkButtonToAFile", [](Fixture& f) { AddLinkButton(f, "file:///etc/passwd"); },
     "Scenes/1.json: /Canvas/Link: UrlButton._url: \"file:///etc/passwd\": only http and https addresses are "
     "opened"},
    {"LinkButtonToAScript", [](Fixture& f) { AddLinkButton(f, "javascript:alert(1)"); },
     "Scenes/1.json: /Canvas/Link: UrlButton._url: \"javascript:alert(1)\": only http and https"},
    {"LinkButtonWithoutAHost", [](Fixture& f) { AddLinkButton(f, "https:///etc/passwd"); },
     "Scenes/1.json: /Canvas/Link: UrlButton._url: \"https:///etc/passwd\": the address has no host"},
    {"LinkButtonWithoutAnAddress", [](Fixture& f) { AddLinkButton(f, nullptr); },
     "Scenes/1.json: /Canvas/Link: UrlButton._url: \"\": the address is empty"},
    {"ButtonThatClicksItself", [](Fixture& f) { AddClicks(f, "Label", "/Canvas/Label"); },
     "Scenes/1.json: /Canvas/Label: Button.onClick[0]: a chain of action lists that calls itself: "
     "/Canvas/Label:Button.Click runs this list again"},
    {"TwoButtonsClickingEachOther",
     [](Fixture& f) {
         // The guest's button clicks the label's and the label's clicks the guest's. The fault
         // tells the way round as seen from the guest's list, through the label and back.
         AddClicks(f, "GuestPref", "/Canvas/Label");
         AddClicks(f, "Label", "/Canvas/GuestPref");
     },
     "Scenes/1.json: /Canvas/GuestPref: Button.onClick[0]: a chain of action lists that calls itself: "
     "/Canvas/Label:Button.Click -> /Canvas/GuestPref:Button.Click runs this list again"},
    {"TriggerThatRunsItselfInTheFirstScene",
     [](Fixture& f) {
         // The trigger is added to Boot, the first object of scene 0, so loops are looked for
         // outside the night scene as well.
         f.json["Scenes/0.json"]["objects"][0]["components"].push_back(
             {{"type", "ActionTrigger"},
              {"actions", Json::array({{{"target", "@/Boot:ActionTrigger"}, {"call", "Run"}}})}});
     },
     "Scenes/0.json: /Boot: ActionTrigger.actions[0]: a chain of action lists that calls itself: "
     "/Boot:ActionTrigger.Run runs this list again"},
    {"ChainDeeperThanTheGameRuns",
     [](Fixture& f) {
         // Nine buttons, each clicking the next. The ninth has an empty list, since there is no
         // tenth to click, but it still counts as a link of the chain, one more than the eight
         // that run.
         for (int i = 1; i <= 9; ++i) {
             Json button = {{"type", "Button"}, {"onClick", Json::array()}};
             if (i < 9)
                 button["onClick"].push_back(
                     {{"target", "@/Canvas/Step" + std::to_string(i + 1) + ":Button"}, {"call", "Click"}});
             f.Scene()["objects"][2]["children"].push_back(
                 {{"name", "Step" + std::to_string(i)},
                  {"components", Json::array({{{"type", "Rect"}}, button})}});
         }
     },
     "Scenes/1.json: /Canvas/Step1: Button.onClick: starts a chain of 9 action lists, one inside the other; "
     "the game runs 8"},
    {"ScaleThatAsksForGigabytes",
     [](Fixture& f) {
         // Only x is given, so the height keeps its scale of one: a rectangle of 100 by 100 units
         // becomes 500000 by 100.
         f.Component("GuestPref", "Rect")["scale"] = {{"x", 5000}};
     },
     "Scenes/1.json: /Canvas/GuestPref: Rect.scale: drawn 500000 x 100 units with the scales above it, past "
     "the "
     "4 canvases' worth one draw may cover"},
    {"ParentScaleBlowsUpAChild",
     [](Fixture& f) {
         // The second component of the canvas is its Rect. The child has no scale of its own and
         // is still the one named, since scales multiply down the tree; the minus mirrors it and
         // does not make it smaller, so 100 times 50000 gives 5000000.
         f.Scene()["objects"][2]["components"][1]["scale"] = {{"x", -50000}};
     },
     "Scenes/1.json: /Canvas/GuestPref: Rect.scale: drawn 5000000 x 100 units"},
    {"EventRewardPastTheWallet",
     [](Fixture& f) { f.Component("Events", "GameEventer")["_events"][0]["Reward"] = 2147483647; },
     "Scenes/1.json: /Events: GameEventer._events[0].Reward: 2147483647 is outside its range, 0 to "
     "1000000000"},
    {"EventForfeitBelowZero",
     [](Fixture& f) { f.Component("Events", "GameEventer")["_events"][0]["Forfeit"] = -1; },
     "Scenes/1.json: /Events: GameEventer._events[0].Forfeit: -1 is outside its range, 0 to 1000000000"},
    {"EpisodeAwardPastTheWallet",
     [](Fixture& f) { f.Component("Pick", "EventSelectTheRight")["Award"] = 1000000001; },
     "Scenes/1.json: /Canvas/Pick: EventSelectTheRight.Award: 1000000001 is outside its range"},
    {"VariantPricePastTheWallet", [](Fixture& f) { f.json["Items/Banners/0.json"]["Price"] = 2147483647; },
     "Items/Banners/0.json: /: Price: 2147483647 is outside its range, 0 to 1000000000"},
    {"NestedPastTheLimit",
     [](Fixture& f) {
         // Every turn wraps the value in one more array, so 200 turns go well past the 128 levels
         // a document may have.
         Json deep = "x";
         for (int i = 0; i < 200; ++i)
             deep = Json::array({deep});
         f.json["Items/Banners/0.json"]["Unused"] = deep;
     },
     "Items/Banners/0.json: /: (file): nested deeper than 128 levels"},
};

class BrokenContent : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, NamesTheFault) {
    Fixture f;
    GetParam().breakIt(f);
    testing_support::TempFolder dir;
    auto report = Check(f, dir);
    const std::string all = Lines(report.faults);
    // Counts lines that contain the text, so a case may give just the telling part, and other
    // faults caused by the same break are allowed.
    size_t found = 0;
    for (const auto& line : report.faults)
        found += line.find(GetParam().expected) != std::string::npos;
    EXPECT_EQ(found, 1u) << all;  // once: a fault reported twice is noise an author has to read
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The addresses a link button may open, as the device opens them.
TEST(ContentCheck, LinkButtonsToTheWebPass) {
    // The third address has its scheme in capitals, which is valid because schemes do not depend
    // on case.
    for (const char* url :
         {"https://example.org/guestlist", "http://example.org", "HTTPS://example.org/a?b=c"}) {
        // A new fixture each time; otherwise the buttons of earlier addresses would pile up in the
        // scene.
        Fixture f;
        AddLinkButton(f, url);
        testing_support::TempFolder dir;
        EXPECT_EQ(Lines(Check(f, dir).faults), "") << url;
    }
}

// A row naming no number of the settings (a field renamed) would check nothing.
TEST(ContentCheck, EveryTuningRangeHoldsANumberOfTheSettingsWithItsDefault) {
    const GamePlayController::Setting defaults;
    const auto& type = engine::TypeOf<GamePlayController::Setting>();
    for (const auto& range : GamePlayController::Setting::kRanges) {
        const engine::FieldInfo* field = type.FindField(range.field);
        // Stops here because the next line goes through the pointer; the number check below stops
        // for the same reason, as reading a double out of anything else would throw.
        ASSERT_NE(field, nullptr) << range.field;
        const Json value = field->Get(&defaults);
        ASSERT_TRUE(value.is_number()) << range.field;
        // Whole numbers and fractions are both compared as doubles, with both ends of the range
        // allowed.
        EXPECT_GE(value.get<double>(), range.min) << range.field;
        EXPECT_LE(value.get<double>(), range.max) << range.field;
    }
}

// A row naming no whole-number field of its type (a field renamed) would check nothing.
TEST(ContentCheck, EveryMoneyFieldIsAWholeNumberOfItsType) {
    for (const content::MoneyField& money : content::kMoneyFields) {
        const engine::TypeInfo& type = money.owner();
        const engine::FieldInfo* field = type.FindField(money.field);
        ASSERT_NE(field, nullptr) << type.name << "." << money.field;
        // Exactly a whole number: a field turned into a fraction would still be found by name, so
        // the name alone is not enough.
        EXPECT_EQ(field->type->kind, engine::ValueKind::Int) << type.name << "." << money.field;
    }
}

// Where an episode of a night that never comes wants a type, nobody needs that type.
TEST(ContentCheck, AnEventPastTheLastNightWantsNothing) {
    Fixture f;
    // The miniature has two nights, so day 3 never comes.
    f.Component("Events", "GameEventer")["_events"][0]["Day"] = 3;
    // The pool holds no guest of this type, so a fault would appear if the event still counted.
    f.Component("Pick", "EventSelectTheRight")["Types"] = Json::array({"Meme"});
    testing_support::TempFolder dir;
    EXPECT_EQ(Lines(Check(f, dir).faults), "");
}

struct BoundCase {
    // Seconds: the night, one walk and the reading of the passport. A visit holds two walks, in
    // and out.
    float session, walk, read;
    // Guests in one night, or -1 when there is no bound.
    int guests;
};

TEST(ContentCheck, GuestsPerNightBound) {
    // The night divided by the length of a visit, rounded down, plus the first guest, who comes at
    // 0. For 60 s, walks of 2 s and 4 s of reading that is 60 / 8 = 7.5, so 7 + 1 = 8. A walk of
    // no time gives -1 even when there is reading time.
    const BoundCase cases[] = {
        {60, 2, 0, 16},  // a visit starting every 4 s: at 0, 4, ..., 60 at the very latest
        {59.9f, 2, 0, 15}, {4, 2, 0, 2},   {3.9f, 2, 0, 1}, {0, 2, 0, 1},  // the first guest still comes
        {60, 2, 4, 8},                      // reading the passport: a visit every 8 s
        {60, 2, -1, 16},   {60, 0, 4, -1},  // a negative reading time adds nothing; no walk is unbounded
    };
    for (const auto& c : cases)
        EXPECT_EQ(content::GuestsPerNightBound(c.session, c.walk, c.read), c.guests)
            << c.session << " s, " << c.walk << " s";
}

// Runs the built tool in a process of its own, so its arguments, output and exit code are tested
// and not just the function behind it.
TEST(CheckTool, ExitsZeroWithTheSummaryAndOneWithTheFaults) {
    testing_support::TempFolder dir;
    Fixture().Write(dir.Path() / "Content");
    const std::string folder = (dir.Path() / "Content").string();
    auto ok = content::RunProgram({GUESTLIST_CONTENT_TOOL, "check", "--content", folder});
    ASSERT_TRUE(ok);
    // The whole output is compared, so a change to the wording of the summary has to be made here
    // too.
    EXPECT_EQ(*ok,
              "content ok: 4 guests (2 true, 2 impostors), 7 lines, 5 clips; the pool holds 4 guests, a run "
              "shows at most 4\n");
    // The guests and characters all refer to this clip, so the folder that has just passed must
    // now fail.
    fs::remove(dir.Path() / "Content/Audio/ru.wav");
    EXPECT_FALSE(content::RunProgram({GUESTLIST_CONTENT_TOOL, "check", "--content", folder}));
}

}  // namespace
