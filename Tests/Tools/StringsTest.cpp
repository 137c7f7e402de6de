// The translators' PO files: written so that gettext's own checker takes them, read as editors
// leave them, and imported back into the content touching nothing but the translations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../Engine/Storage/TempFolder.h"
#include "Tools/ContentTool/GitFiles.h"
#include "Tools/ContentTool/Po.h"
#include "Tools/ContentTool/Strings.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileText;
using testing_support::TempFolder;

// Makes the parent folders first, so a test can write po/de.po into a temp folder that has no po
// folder yet. The namespace on the inner call matters: without it this function would call itself.
void WriteFileText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    testing_support::WriteFileText(file, text);
}

// The root of the source tree, handed in by the build. The tests copy from it into a temp folder
// and work on the copy, because an import writes into the content it is given.
const fs::path kSource = GUESTLIST_SOURCE_DIR;

// Every file of `folder`, by its path under it, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The map sorts by path, so two snapshots compare equal whatever order the folder was listed
    // in. Comparing them shows a changed byte, an added file or a lost one, but not an empty
    // folder, since only regular files are taken.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFileText(entry.path());
    return files;
}

// The shipped texts, copied beside the tells they are described by.
void CopyShipped(const fs::path& root) {
    // The recursive copy below makes the Guests and Scenes folders itself but not the folder above
    // them, so Content must exist first.
    fs::create_directories(root / "Content");
    for (const char* folder : {"Guests", "Scenes"})
        fs::copy(kSource / "Content" / folder, root / "Content" / folder, fs::copy_options::recursive);
    // Copying a single file makes no folders either. This file goes to ExportStrings as its third
    // argument and is the source of the tells in the comments.
    fs::create_directories(root / "Tools/figures");
    fs::copy(kSource / "Tools/figures/guests.json", root / "Tools/figures/guests.json");
}

// Reads and parses a PO file, turning a failure into a failed expectation and an empty list. An
// ASSERT cannot be used in a function that returns a value, so a caller that indexes the result
// has to assert its size first.
std::vector<content::PoEntry> ReadPoFile(const fs::path& file) {
    auto entries = content::ReadPo(ReadFileText(file));
    EXPECT_TRUE(entries) << file << ": " << entries.error().message;
    return entries ? *entries : std::vector<content::PoEntry>{};
}

// Gives the first entry with this context, or null. The pointer leads into the caller's vector, so
// that vector must be a named local that outlives it, not the temporary result of ReadPoFile.
const content::PoEntry* Find(const std::vector<content::PoEntry>& entries, const std::string& context) {
    for (const auto& e : entries)
        if (e.context == context) return &e;
    return nullptr;
}

// A null entry counts as having no such comment, so Find's result can be passed straight in where
// a comment is expected. Where none is expected, check for null first, or a missing entry would
// pass the test.
bool HasComment(const content::PoEntry* e, const std::string& part) {
    if (!e) return false;
    for (const auto& c : e->comments)
        if (c.find(part) != std::string::npos) return true;
    return false;
}

// msgfmt's verdict on a file: its exit status and what it said.
struct Verdict {
    // The value std::system returned, not decoded into an exit code. The tests compare it with 0
    // and print it at most through what was said.
    int status;
    std::string said;
};

// Runs gettext's compiler for its checks alone and throws the compiled catalogue away. The single
// quotes keep a path with spaces in one piece, so the paths must hold no single quote themselves.
// Standard error is joined after standard output has been redirected; in the other order the
// messages would miss the file.
Verdict Msgfmt(const fs::path& file, const fs::path& scratch) {
    const fs::path out = scratch / "msgfmt.txt";
    const std::string command =
        "msgfmt --check -o /dev/null '" + file.string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // The text is read at once, because the next call with the same scratch folder overwrites
    // msgfmt.txt.
    return {status, ReadFileText(out)};
}

// The round trip: exporting and importing with no edit in between must change no byte of the
// content, neither layout nor escapes nor key order.
TEST(Strings, ExportThenImportLeavesTheShippedContentByteForByte) {
    TempFolder dir;
    CopyShipped(dir.Path());
    const fs::path content = dir.Path() / "Content";
    // Taken before the export, so the comparison below catches a write by either step.
    const auto before = Snapshot(content);
    const fs::path po = dir.Path() / "po";
    auto exported = content::ExportStrings(content, po, dir.Path() / "Tools/figures/guests.json");
    ASSERT_TRUE(exported.errors.empty()) << exported.errors.front();
    for (const char* file : {"guestlist.pot", "en.po", "ru.po", "es.po", "pt_BR.po", "de.po"})
        EXPECT_TRUE(fs::exists(po / file)) << file;
    // Taken before the import. The content is proved unchanged by the time of the second export,
    // so a difference then would come from the export itself, for example from how it treats PO
    // files that are already there.
    const auto pos = Snapshot(po);
    auto imported = content::ImportStrings(content, po);
    ASSERT_TRUE(imported.errors.empty()) << imported.errors.front();
    EXPECT_EQ(Snapshot(content), before);
    // And a second export writes the same files again.
    exported = content::ExportStrings(content, po, dir.Path() / "Tools/figures/guests.json");
    ASSERT_TRUE(exported.errors.empty());
    EXPECT_EQ(Snapshot(po), pos);
}

// Compares the exported languages entry by entry, then looks up a few known texts to show that a
// context leads to the right one.
TEST(Strings, EveryShippedTextHasAUniqueContextAndTheLanguagesTheyCarry) {
    TempFolder dir;
    CopyShipped(dir.Path());
    const fs::path po = dir.Path() / "po";
    ASSERT_TRUE(content::ExportStrings(dir.Path() / "Content", po, dir.Path() / "Tools/figures/guests.json")
                    .errors.empty());
    const auto en = ReadPoFile(po / "en.po");
    const auto ru = ReadPoFile(po / "ru.po");
    // A floor, not the exact count: the loops below would pass without checking anything if the
    // export had found next to nothing.
    ASSERT_GT(en.size(), 300u);
    std::set<std::string> contexts;
    // Entry 0 is the PO header, with an empty msgid and no text of the game, so the loops over
    // entries start at 1.
    for (size_t i = 1; i < en.size(); ++i) {
        // The insert reports false when the context is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(contexts.insert(en[i].context).second) << en[i].context;
        // In the English file the translation is the English text itself.
        EXPECT_EQ(en[i].str, en[i].id) << en[i].context;
    }
    // Every shipped language carries every text, entry for entry in the template's order.
    for (const char* file : {"ru.po", "es.po", "pt_BR.po", "de.po"}) {
        // Adds the file's name to any failure inside this loop, as the checks in it print only the
        // context.
        SCOPED_TRACE(file);
        const auto other = ReadPoFile(po / file);
        // Must stop the test on a mismatch: the loop below indexes both lists with the same
        // number.
        ASSERT_EQ(other.size(), en.size());
        for (size_t i = 1; i < en.size(); ++i) {
            EXPECT_EQ(other[i].context, en[i].context);
            EXPECT_EQ(other[i].id, en[i].id) << en[i].context;
            EXPECT_FALSE(other[i].str.empty()) << en[i].context;
        }
    }
    // An impostor's tell comes out misspelt in the language's own way, not as the English.
    const struct {
        const char* file;
        const char* context;
        const char* text;
    } tells[] = {{"es.po", "Guests/fakegosha.json:Titles", "Pase de prenza"},
                 {"pt_BR.po", "Guests/fakevlad.json:Places", "Canal \"Rolê da Noiti\""},
                 {"de.po", "Guests/fakegosha.json:Titles", "Presseauswies"}};
    // The expected texts are misspelt on purpose and must equal the shipped ones letter for
    // letter, so do not correct them here.
    for (const auto& t : tells) {
        // Kept in a local because e points into it.
        const auto entries = ReadPoFile(po / t.file);
        const auto* e = Find(entries, t.context);
        ASSERT_NE(e, nullptr) << t.file << " " << t.context;
        EXPECT_EQ(e->str, t.text) << t.file;
    }
    // Checks both sides of one entry, so a context paired with another field's text would be
    // caught even though the text is not empty.
    const auto* anna = Find(ru, "Guests/anna.json:Purposes");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->id, "Birthday wishes");
    EXPECT_EQ(anna->str, "Поздравить");
    // A scene's label by its object path, a character's line by its list index.
    EXPECT_NE(Find(en, "Scenes/2.json:/Canvas/Shop/List/NameBanner1:LocalizationText._translations"),
              nullptr);
    bool indexed = false;
    for (const auto& e : en)
        indexed |= e.context.find("._events[1].Character.Monologues[0].Translations") != std::string::npos;
    EXPECT_TRUE(indexed) << "no event character's line with its list index";
}

// The exported comments are the translator's only hint of space and of deliberate mistakes, so
// this test checks that they name the label a text is drawn in and mark the tells.
TEST(Strings, CommentsSayWhichBoxALineMustFitAndWhereATellIs) {
    TempFolder dir;
    CopyShipped(dir.Path());
    const fs::path po = dir.Path() / "po";
    ASSERT_TRUE(content::ExportStrings(dir.Path() / "Content", po, dir.Path() / "Tools/figures/guests.json")
                    .errors.empty());
    // Kept as a local for the whole test, since Find hands out pointers into it.
    const auto es = ReadPoFile(po / "es.po");
    EXPECT_TRUE(HasComment(Find(es, "Guests/anna.json:Names"), "/Canvas/Passport/Name"));
    EXPECT_TRUE(HasComment(Find(es, "Guests/anna.json:Monologues"), "/Canvas/Subtitles/Line"));
    EXPECT_TRUE(HasComment(Find(es, "Guests/kostya.json:Ending.Descriptions"),
                           "/Canvas/Panels/GameOver/Description"));
    // The texts belong to /Canvas/Passport, yet the comment must name the child label that shows
    // them.
    EXPECT_TRUE(HasComment(Find(es, "Scenes/2.json:/Canvas/Passport:PassportMB._nameStrings"),
                           "/Canvas/Passport/Name"));
    // Here the size of the box itself is expected. The figures describe the shipped banner, so a
    // change to its size or type has to be followed here.
    EXPECT_TRUE(
        HasComment(Find(es, "Scenes/2.json:/Canvas/Shop/List/NameBanner1:LocalizationText._translations"),
                   "310 x 92 units, type 40, one line"));
    // The rows with false matter as much as those with true: fakevlad has a tell in Places and
    // none in Names, so marking a whole guest instead of the single field would fail.
    const struct {
        const char* context;
        bool tell;
    } cases[] = {
        {"Guests/fakevlad.json:Places", true},   {"Guests/fakevlad.json:Names", false},
        {"Guests/fakegosha.json:Titles", true},  {"Guests/kostya.json:Names", true},
        {"Guests/kostya.json:Monologues", true}, {"Guests/stranger.json:Purposes", true},
        {"Guests/stranger.json:Places", true},   {"Guests/lev.json:Titles", true},
        {"Guests/anna.json:Purposes", false},    {"Guests/oleg.json:Monologues", false},
    };
    for (const auto& c : cases) {
        const auto* e = Find(es, c.context);
        // Needed for the false rows: HasComment answers false for a null entry, so a context that
        // no longer exists would look like a text without a tell.
        ASSERT_NE(e, nullptr) << c.context;
        EXPECT_EQ(HasComment(e, "Tell:"), c.tell) << c.context;
    }
    // The comment quotes the misspelt English itself, so the translator sees what the mistake
    // looks like.
    EXPECT_TRUE(HasComment(Find(es, "Guests/fakevlad.json:Places"), "\"Night Owt\""));
}

// Puts the exported files before gettext itself, a judge that shares no code with the exporter.
TEST(Strings, GettextChecksEveryExportedFileWithoutAWord) {
    // Asked first, so a machine without gettext fails with one line that says what to install
    // rather than with a shell error for each file.
    ASSERT_TRUE(content::RunProgram({"msgfmt", "--version"})) << "msgfmt is missing: run Tools/deps.sh";
    TempFolder dir;
    CopyShipped(dir.Path());
    const fs::path po = dir.Path() / "po";
    ASSERT_TRUE(content::ExportStrings(dir.Path() / "Content", po, dir.Path() / "Tools/figures/guests.json")
                    .errors.empty());
    for (const char* file : {"en.po", "ru.po", "es.po", "pt_BR.po", "de.po"}) {
        const Verdict v = Msgfmt(po / file, dir.Path());
        // Status and output are checked apart, because msgfmt can print a warning and still exit
        // with 0.
        EXPECT_EQ(v.status, 0) << file << ": " << v.said;
        EXPECT_EQ(v.said, "") << file;
    }
    // The template leaves its language empty, which gettext notes but accepts.
    EXPECT_EQ(Msgfmt(po / "guestlist.pot", dir.Path()).status, 0);
}

// Texts that need escapes or several lines come back from a written file as they went in, and
// gettext takes the file.
TEST(Strings, PoTextsSurviveWritingAndReading) {
    // None of these may be empty, since the loop below looks at the first and last character of
    // each. Text 2 is also the one marked fuzzy.
    const std::vector<std::string> texts = {
        "plain",
        "quote \" and backslash \\",
        "two\nlines",
        "ends with a break\n",
        "\nstarts with one",
        "tab\there",
        "<size=60><b>Как играть</b></size>\n\n• Tap.",
        "Pasaporte «válido» — ñ ü ß ã",
    };
    // The msgid is built to match its text's line breaks: text 3 gets "English 3" with a break
    // after it, text 4 gets one before "English 4", and text 0 is plain "English 0".
    std::vector<content::PoEntry> entries;
    // gettext wants a translation to start and end with a line break exactly where the English does.
    for (size_t i = 0; i < texts.size(); ++i)
        entries.push_back({{"a comment", "of two\nlines"},
                           "File.json:Field[" + std::to_string(i) + "]",
                           std::string(texts[i].front() == '\n' ? "\n" : "") + "English " +
                               std::to_string(i) + (texts[i].back() == '\n' ? "\n" : ""),
                           texts[i],
                           i == 2,
                           false,
                           0});
    // The header is passed on its own and comes back as an extra first entry, hence one more entry
    // than texts and the i + 1 below.
    const std::string written = content::WritePo(entries, content::DefaultHeader("es"));
    auto read = content::ReadPo(written);
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_EQ(read->size(), texts.size() + 1);
    EXPECT_EQ(read->front().id, "");
    for (size_t i = 0; i < texts.size(); ++i) {
        const content::PoEntry& e = (*read)[i + 1];
        EXPECT_EQ(e.str, texts[i]);
        EXPECT_EQ(e.context, entries[i].context);
        EXPECT_EQ(e.fuzzy, i == 2);
        // A comment holding a line break comes back as two, because a PO comment ends with its
        // line: two comments go in and three come out.
        EXPECT_EQ(e.comments, (std::vector<std::string>{"a comment", "of two", "lines"}));
    }
    // Our reader would accept a wrong escape that our writer makes in the same wrong way, so
    // gettext reads the same bytes as well.
    TempFolder dir;
    WriteFileText(dir.Path() / "es.po", written);
    const Verdict v = Msgfmt(dir.Path() / "es.po", dir.Path());
    EXPECT_EQ(v.status, 0) << v.said;
    EXPECT_EQ(v.said, "");
}

// A small content folder: a guest whose lists are written in three layouts, and a scene label.
void WriteFixture(const fs::path& content) {
    // Names spreads an entry over four lines, Purposes keeps its list on one line, and Places
    // holds a German entry that has a language but no translation yet. IsTrue is there to show
    // that other fields are left alone.
    WriteFileText(content / "Guests/ann.json",
                  "{\n"
                  "  \"Names\": [\n"
                  "    {\n"
                  "      \"language\": \"English\",\n"
                  "      \"translation\": \"Ann\"\n"
                  "    },\n"
                  "    {\n"
                  "      \"language\": \"Russian\",\n"
                  "      \"translation\": \"Аня\"\n"
                  "    }\n"
                  "  ],\n"
                  "  \"Purposes\": [{\"language\": \"English\", \"translation\": \"Cake\"}],\n"
                  "  \"Places\": [{\"language\": \"English\", \"translation\": \"Home\"}, {\"language\": "
                  "\"German\"}],\n"
                  "  \"IsTrue\": true\n"
                  "}\n");
    // The label's object path, /Canvas/Hint, comes from the nested names. Its text carries markup,
    // which the refusal test further down relies on.
    WriteFileText(
        content / "Scenes/1.json",
        "{\"objects\": [{\"name\": \"Canvas\", \"children\": [{\"name\": \"Hint\", \"components\": [\n"
        "  {\"type\": \"LocalizationText\", \"_translations\": [\n"
        "    {\"language\": \"English\", \"translation\": \"Tap <b>here</b>\"},\n"
        "    {\"language\": \"Russian\", \"translation\": \"Нажми <b>сюда</b>\"}]}]}]}]}\n");
}

// As an editor leaves a file: its own header, references and translator comments, a text
// wrapped over lines, a fuzzy entry, an obsolete one with its previous text.
const char* kEditedGerman =
    "# German translation of Guestlist.\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: Guestlist\\n\"\n"
    "\"PO-Revision-Date: 2026-05-02 10:11+0200\\n\"\n"
    "\"Last-Translator: Jana <jana@example.org>\\n\"\n"
    "\"Language-Team: German\\n\"\n"
    "\"Language: de\\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n"
    "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
    "\"X-Generator: Poedit 3.4\\n\"\n"
    "\n"
    "# Ein kurzer Name.\n"
    "#. Limit: the card\n"
    "#: Guests/ann.json\n"
    "msgctxt \"Guests/ann.json:Names\"\n"
    "msgid \"Ann\"\n"
    "msgstr \"Anne \\\"die\\\" \"\n"
    "\"Große\"\n"
    "\n"
    "#, fuzzy\n"
    "#| msgid \"Pie\"\n"
    "msgctxt \"Guests/ann.json:Purposes\"\n"
    "msgid \"Cake\"\n"
    "msgstr \"Kuchen?\"\n"
    "\n"
    "msgctxt \"Guests/ann.json:Places\"\n"
    "msgid \"Home\"\n"
    "msgstr \"Zuhause\"\n"
    "\n"
    "msgctxt \"Scenes/1.json:/Canvas/Hint:LocalizationText._translations\"\n"
    "msgid \"Tap <b>here</b>\"\n"
    "msgstr \"\"\n"
    "\"<b>Hier</b>\\n\"\n"
    "\"tippen\"\n"
    "\n"
    "#~ msgctxt \"Guests/gone.json:Names\"\n"
    "#~ msgid \"Gone\"\n"
    "#~ msgstr \"Weg\"\n";

// Compares whole files after an import, so a stray change outside the text lists fails too.
TEST(Strings, ImportWritesOnlyTheTranslationsInTheLayoutOfTheirList) {
    TempFolder dir;
    const fs::path content = dir.Path() / "Content";
    WriteFixture(content);
    const fs::path po = dir.Path() / "po";
    // This file has no fuzzy-free text for Purposes, so German must stay out of that list, while
    // the obsolete entry for a guest that does not exist must cause no error.
    WriteFileText(po / "de.po", kEditedGerman);
    // The same Spanish text into a list of each layout.
    WriteFileText(po / "es.po",
                  "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana\"\n\n"
                  "msgctxt \"Guests/ann.json:Purposes\"\nmsgid \"Cake\"\nmsgstr \"Tarta\"\n");
    // Shows that the hand-written fixture is a valid PO file, so a failure further down is the
    // importer's and not the fixture's.
    const Verdict v = Msgfmt(po / "de.po", dir.Path());
    EXPECT_EQ(v.status, 0) << "gettext refuses the fixture: " << v.said;
    const auto report = content::ImportStrings(content, po);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    // New languages go at the end of a list in that list's own layout: four lines each in Names,
    // inline in Purposes. The bare German entry in Places is completed where it stands instead of
    // being added a second time. The German name was wrapped over two lines in the PO file and
    // arrives joined.
    EXPECT_EQ(
        ReadFileText(content / "Guests/ann.json"),
        "{\n"
        "  \"Names\": [\n"
        "    {\n"
        "      \"language\": \"English\",\n"
        "      \"translation\": \"Ann\"\n"
        "    },\n"
        "    {\n"
        "      \"language\": \"Russian\",\n"
        "      \"translation\": \"Аня\"\n"
        "    },\n"
        "    {\n"
        "      \"language\": \"German\",\n"
        "      \"translation\": \"Anne \\\"die\\\" Große\"\n"
        "    },\n"
        "    {\n"
        "      \"language\": \"Spanish\",\n"
        "      \"translation\": \"Ana\"\n"
        "    }\n"
        "  ],\n"
        "  \"Purposes\": [{\"language\": \"English\", \"translation\": \"Cake\"}, {\"language\": "
        "\"Spanish\", "
        "\"translation\": \"Tarta\"}],\n"
        "  \"Places\": [{\"language\": \"English\", \"translation\": \"Home\"}, {\"language\": \"German\", "
        "\"translation\": \"Zuhause\"}],\n"
        "  \"IsTrue\": true\n"
        "}\n");
    // The line break in the German text becomes an escape in the JSON string, and the closing
    // brackets stay on the last entry's line as before.
    EXPECT_EQ(ReadFileText(content / "Scenes/1.json"),
              "{\"objects\": [{\"name\": \"Canvas\", \"children\": [{\"name\": \"Hint\", \"components\": [\n"
              "  {\"type\": \"LocalizationText\", \"_translations\": [\n"
              "    {\"language\": \"English\", \"translation\": \"Tap <b>here</b>\"},\n"
              "    {\"language\": \"Russian\", \"translation\": \"Нажми <b>сюда</b>\"},\n"
              "    {\"language\": \"German\", \"translation\": \"<b>Hier</b>\\ntippen\"}]}]}]}]}\n");
    // Exported again, the texts come back and the editor's header stays.
    ASSERT_TRUE(content::ExportStrings(content, po, dir.Path() / "none.json").errors.empty());
    // The export above was given a none.json that does not exist, which must not count as an
    // error.
    const auto de = ReadPoFile(po / "de.po");
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(de.empty());
    EXPECT_NE(de.front().str.find("Last-Translator: Jana <jana@example.org>"), std::string::npos);
    EXPECT_EQ(Find(de, "Guests/ann.json:Names")->str, "Anne \"die\" Große");
    // The fuzzy draft never reached the content, so the new export has no German text for this
    // entry.
    EXPECT_EQ(Find(de, "Guests/ann.json:Purposes")->str, "");
}

// Each case spoils one PO file in one way and expects one error with its file and line, and a
// content folder left as it was.
TEST(Strings, ImportRefusesAFileThatDoesNotMatchTheContentAndWritesNothing) {
    const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    const struct {
        const char* file;
        std::string po;
        std::string error;  // what the one error line holds after the file's name
    } cases[] = {
        {"es.po", header + "msgctxt \"Guests/ann.json:Nombres\"\nmsgid \"Ann\"\nmsgstr \"Ana\"\n",
         "es.po:4: msgctxt \"Guests/ann.json:Nombres\" names no text of the content"},
        {"es.po",
         header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana\"\n\n"
                  "msgctxt \"Scenes/1.json:/Canvas/Hint:LocalizationText._translations\"\n"
                  "msgid \"Tap <b>here</b>\"\nmsgstr \"Toca aquí\"\n",
         "es.po:8: the translation of \"Scenes/1.json:/Canvas/Hint:LocalizationText._translations\" has the "
         "markup none where the English has </b> <b>"},
        {"es.po",
         header + "msgctxt \"Scenes/1.json:/Canvas/Hint:LocalizationText._translations\"\n"
                  "msgid \"Tap <b>here</b>\"\nmsgstr \"Toca <i>aquí</i>\"\n",
         "es.po:4: the translation of \"Scenes/1.json:/Canvas/Hint:LocalizationText._translations\" has the "
         "markup </i> <i> where the English has </b> <b>"},
        {"es.po", header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana {0}\"\n",
         "es.po:4: the translation of \"Guests/ann.json:Names\" has the markup {0} where the English has "
         "none"},
        {"es.po", header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana\\n\"\n",
         "es.po:4: the translation of \"Guests/ann.json:Names\" ends with a line break where the English "
         "does not"},
        {"es.po", header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Anna\"\nmsgstr \"Ana\"\n",
         "es.po:4: msgid is not the English text of \"Guests/ann.json:Names\" any more"},
        {"es.po", header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana\n",
         "es.po:6: the string is not closed"},
        {"es.po",
         header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana\"\n\n"
                  "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Anita\"\n",
         "es.po:8: msgctxt \"Guests/ann.json:Names\" comes twice"},
        {"es.po", header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana \xC3\"\n",
         "es.po:4: the translation of \"Guests/ann.json:Names\" is not UTF-8 text"},
        {"xx.po", header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Ana\"\n",
         "xx.po:1: \"xx\" names no language of the game"},
    };
    // Every case gets a fresh folder, so no PO file or import of an earlier one can affect it.
    for (const auto& c : cases) {
        TempFolder dir;
        const fs::path content = dir.Path() / "Content";
        WriteFixture(content);
        // Taken after the fixture is written and before the import, so it holds exactly what must
        // survive.
        const auto before = Snapshot(content);
        // A good file beside the bad one is not written either.
        WriteFileText(dir.Path() / "po/de.po",
                      header + "msgctxt \"Guests/ann.json:Names\"\nmsgid \"Ann\"\nmsgstr \"Anne\"\n");
        // The German file is valid and would change Names, so an importer that wrote file by file
        // while checking would be caught by the last comparison.
        WriteFileText(dir.Path() / "po" / c.file, c.po);
        const auto report = content::ImportStrings(content, dir.Path() / "po");
        // Must be exactly one: the good file adds none, and a valid entry ahead of the bad one
        // adds none either. The assert also guards errors[0] below.
        ASSERT_EQ(report.errors.size(), 1u) << c.error;
        const std::string expected = (dir.Path() / "po").string() + "/" + c.error;
        // Compares the start only, so a message may go on after the expected part. A shorter
        // message is simply compared whole and fails.
        EXPECT_EQ(report.errors[0].substr(0, expected.size()), expected) << c.po;
        EXPECT_EQ(Snapshot(content), before) << c.error;
    }
}

// Runs the built tool as its own process, covering the arguments, the printed report and the
// failure result that the tests above bypass.
TEST(Strings, TheToolExportsAndImportsFromTheCommandLine) {
    TempFolder dir;
    CopyShipped(dir.Path());
    const std::string content = (dir.Path() / "Content").string(), po = (dir.Path() / "po").string();
    auto exported =
        content::RunProgram({GUESTLIST_CONTENT_TOOL, "strings", "export", po, "--content", content});
    // From here on exported holds what the tool printed, so it is added to the failure messages.
    ASSERT_TRUE(exported);
    // Each shipped language is reported whole: as many texts translated as the English has.
    const std::string english = "en: ";
    const size_t at = exported->find(english);
    ASSERT_NE(at, std::string::npos) << *exported;
    // Cuts out the number between "en: " and the next space: a line "en: 312 of 312 texts
    // translated" gives "312". It stays a string, because it is put back into the expected lines
    // below.
    const std::string count =
        exported->substr(at + english.size(), exported->find(' ', at + english.size()) - at - english.size());
    ASSERT_GT(std::stoi(count), 300) << *exported;
    for (const char* code : {"en", "ru", "es", "pt_BR", "de"})
        EXPECT_NE(exported->find(std::string(code) + ": " + count + " of " + count + " texts translated"),
                  std::string::npos)
            << code << " in " << *exported;
    EXPECT_TRUE(content::RunProgram({GUESTLIST_CONTENT_TOOL, "strings", "import", po, "--content", content}));
    // Replaces the good Spanish file with one for a guest that does not exist. The import must now
    // fail as a program, so that a script calling it notices.
    WriteFileText(dir.Path() / "po/es.po",
                  "msgctxt \"Guests/nobody.json:Names\"\nmsgid \"X\"\nmsgstr \"Y\"\n");
    EXPECT_FALSE(
        content::RunProgram({GUESTLIST_CONTENT_TOOL, "strings", "import", po, "--content", content}));
}

}  // namespace
