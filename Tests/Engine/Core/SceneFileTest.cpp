/*
 * Loads scenes from in-memory JSON into a World and checks the tree that results, the order of the
 * component hooks and the exact message when a scene is refused. A test puts scene texts under
 * their index, loads one, then compares objects, fields and the event list that the probes share.
 * LoadSceneNow outside a frame acts at once, while a load asked for during a frame waits for its
 * end and, where a gate is set, for the gate's yes. Two further tests use real folders to check
 * which symbolic links a content folder follows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Tests/Support/Probe.h"

using engine::MemoryContent;
using engine::World;
using probe::Probe;

namespace {

// Gives a test a fresh World over an in-memory content store. The World owns the store and
// `_content` only borrows it, so that pointer is good for as long as `_world` lives.
class SceneFile : public testing::Test {
protected:
    void SetUp() override {
        // Registration and the event list belong to the process, not to the fixture. This runs
        // before each test, so registering has to bear repetition, and without the clear a test
        // would also see the hooks logged by the one before it.
        probe::Register();
        probe::Events().clear();
        auto content = std::make_unique<MemoryContent>();
        // Taken before the move, which leaves `content` empty.
        _content = content.get();
        _world = std::make_unique<World>(std::move(content));
    }
    // Stores the text under the path that a load of this index reads, such as Scenes/1.json for 1.
    // Broken text may be put here too, since it is the load that reports it.
    void Put(int index, const std::string& json) { _content->Put(engine::SceneFileName(index), json); }

    MemoryContent* _content = nullptr;
    std::unique_ptr<World> _world;
};

// One scene covers the field kinds together: numbers, an enum by its name, a list, a nested
// struct, references to an object and to a component, and an asset.
TEST_F(SceneFile, LoadsTreeFieldsReferencesAndAssets) {
    _content->Put("Notes/hello.txt", "hello");
    // Child and Other stand later in the text than the references to them, so these can be
    // resolved only after the whole tree has been built.
    Put(0, R"({"objects": [
        {"name": "Root", "components": [
            {"type": "Probe", "Label": "root", "Speed": 2.5, "Count": -3, "State": "Busy", "Items": [4, 5],
             "Nested": {"Level": 9, "Tags": ["x"], "Link": "@/Root/Child"},
             "Other": "@/Root/Child:Probe", "Target": "@/Other", "Note": "asset:Notes/hello.txt"}],
         "children": [
            {"name": "Child", "active": false, "components": [{"type": "Probe", "Label": "child", "enabled": false}]}]},
        {"name": "Other"}]})");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    EXPECT_EQ(_world->SceneIndex(), 0);
    auto* root = _world->FindObject("/Root")->GetComponent<Probe>();
    auto* child = _world->FindObject("/Root/Child")->GetComponent<Probe>();
    ASSERT_TRUE(root && child);
    // 2.5 has an exact binary form, so plain equality is enough for the float.
    EXPECT_EQ(root->Speed, 2.5f);
    EXPECT_EQ(root->Count, -3);
    EXPECT_EQ(root->State, probe::Mood::Busy);
    EXPECT_EQ(root->Items, (std::vector<int>{4, 5}));
    EXPECT_EQ(root->Nested.Level, 9);
    // `Link` reaches the child as an object, while `Other` reaches the Probe on that same child
    // through the `:Probe` suffix.
    EXPECT_EQ(root->Nested.Link.Get(), _world->FindObject("/Root/Child"));
    EXPECT_EQ(root->Other.Get(), child);
    EXPECT_EQ(root->Target.Get(), _world->FindObject("/Other"));
    ASSERT_TRUE(root->Note);
    EXPECT_EQ(root->Note->text, "hello");
    // The child is off twice, by `active` on its object and `enabled` on its component. It is
    // still built, can be found by path and serves as a reference target.
    EXPECT_FALSE(child->Enabled());
    EXPECT_EQ(probe::Joined(), "root.create root.activate") << "the inactive child gets no hooks";
}

// Execution order outranks place in the tree: B's early component comes before A's, though A is
// listed first. The other two keep the order of the text, and a component gets its create and
// activate together before the next one is created.
TEST_F(SceneFile, EarlyExecutionOrderIsCreatedFirst) {
    Put(0, R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "Label": "a"}]},
        {"name": "B", "components": [{"type": "EarlyProbe", "Label": "entry"}],
         "children": [{"name": "C", "components": [{"type": "Probe", "Label": "c"}]}]}]})");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    EXPECT_EQ(probe::Joined(), "entry.create entry.activate a.create a.activate c.create c.activate");
}

// Boot is marked to be kept and Menu is not, so one load shows both fates: Boot survives as a
// reference target for the new scene, while Menu is deactivated and destroyed before Game is
// created.
TEST_F(SceneFile, LoadAtEndOfFrameKeepsKeptObjectsAndDestroysTheRest) {
    Put(0, R"({"objects": [{"name": "Boot", "components": [{"type": "Probe", "Label": "boot"}]},
                           {"name": "Menu", "components": [{"type": "Probe", "Label": "menu"}]}]})");
    Put(1,
        R"({"objects": [{"name": "Game", "components": [{"type": "Probe", "Label": "game", "Target": "@/Boot"}]}]})");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    _world->FindObject("/Boot")->KeepAcrossLoads();
    auto* menu = _world->FindObject("/Menu")->GetComponent<Probe>();
    // The request comes from a component of the scene about to go. Destroying that scene on the
    // spot would remove the component while its own callback is still running.
    menu->onFrame = [&](Probe&) { _world->LoadScene(1); };
    // Drops the hooks of the first load, so the string compared below holds the events of a single
    // frame.
    probe::Events().clear();
    ASSERT_TRUE(_world->Frame(0.1));
    EXPECT_EQ(_world->SceneIndex(), 1);
    EXPECT_EQ(probe::Joined(),
              "boot.first boot.frame menu.first menu.frame menu.deactivate menu.destroy game.create "
              "game.activate")
        << "the load waits for the end of the frame";
    EXPECT_NE(_world->FindObject("/Boot"), nullptr);
    EXPECT_EQ(_world->FindObject("/Menu"), nullptr);
    auto* game = _world->FindObject("/Game")->GetComponent<Probe>();
    EXPECT_EQ(game->Target.Get(), _world->FindObject("/Boot")) << "kept objects can be referenced";
}

// A gate that says no postpones a load without cancelling it: the old scene keeps running and the
// request stays pending until a frame in which the gate says yes.
TEST_F(SceneFile, AGatedLoadWaitsAskedForUntilItsSceneIsReady) {
    Put(0, R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "Label": "menu"}]}]})");
    Put(1, R"({"objects": [{"name": "Game", "components": [{"type": "Probe", "Label": "game"}]}]})");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    bool ready = false;
    std::vector<int> asked;
    // This lambda and the one below refer to locals of the test body, but the World belongs to the
    // fixture and outlives them. Frames may therefore run only inside the body.
    _world->SetSceneGate([&](int index) {
        asked.push_back(index);
        return ready;
    });
    bool tapped = false;
    _world->FindObject("/Menu")->GetComponent<Probe>()->onFrame = [&](Probe&) {
        // Asks a single time. Without the flag each frame would make a new request, and the test
        // could not tell whether the World remembers the first one.
        if (!tapped) _world->LoadScene(1);
        tapped = true;
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(_world->Frame(0.1));
    EXPECT_EQ(_world->SceneIndex(), 0) << "not ready: the menu stays";
    EXPECT_EQ(_world->PendingScene(), 1) << "and the game is still asked for";
    // One question per frame, though LoadScene ran once: the second and third come from the
    // request that stayed pending.
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 1}));
    ready = true;
    ASSERT_TRUE(_world->Frame(0.1));
    EXPECT_EQ(_world->SceneIndex(), 1);
    EXPECT_EQ(_world->PendingScene(), -1);
    EXPECT_NE(_world->FindObject("/Game"), nullptr);
}

// One refused scene: `name` becomes the test's suffix, `text` is stored as scene 1, and `error` is
// the whole message, compared for equality rather than searched for.
struct BadScene {
    std::string name;
    std::string text;
    std::string error;
};

// `depth` lists around `inner`: [[[...inner...]]].
std::string Nested(int depth, const std::string& inner = "0") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// An object A whose children nest `depth` levels below it.
std::string DeepChildren(int depth) {
    std::string text;
    // Each step adds 27 bytes and opens two levels, an object and its list. The opening
    // `{"objects": [` takes 13 bytes and two levels, so 63 steps reach level 128 after 13 + 63 *
    // 27 = 1714 bytes. The next brace is level 129, hence the byte in the expected message.
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "C", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return R"({"objects": [)" + text + "]}";
}

// Builds a scene with one Probe on /A and one field set. `value` goes in as raw JSON, so a text
// must bring its own quotes. With `Target` the value starts at byte 70, five levels deep; 123 more
// brackets reach level 128, and the one at byte 70 + 123 = 193 is refused.
std::string ProbeWith(const std::string& field, const std::string& value) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", ")" + field + "\": " + value +
           "}]}]}";
}

// GoogleTest finds this by argument lookup and uses it wherever it prints a parameter. It keeps
// the output to the row's name, since the deep rows have texts of hundreds of thousands of bytes.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture with a row as parameter, so each row starts from its own World.
class BadSceneFile : public SceneFile, public testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneFile, StopsWithOneLineAndChangesNothing) {
    // Makes the path in the row without the `asset:` prefix a real file, so that the missing
    // prefix is the reason for the refusal.
    _content->Put("Notes/a.txt", "a");
    // A live scene to compare against: after the failed load it must still be current, with its
    // one root in place and no hook run. It also gives one row an /Old that exists in the World
    // but not in the new scene, which still counts as dangling.
    Put(0, R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "Label": "old"}]}]})");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    probe::Events().clear();
    Put(1, GetParam().text);
    engine::Status s = _world->LoadSceneNow(1);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), GetParam().error);
    EXPECT_EQ(s.message().find('\n'), std::string::npos);
    EXPECT_EQ(_world->SceneIndex(), 0);
    EXPECT_EQ(_world->RootCount(), 1u);
    EXPECT_NE(_world->FindObject("/Old"), nullptr);
    EXPECT_EQ(probe::Joined(), "") << "nothing of the bad scene ran, nothing of the old one stopped";
}

// Messages read as file, object path, place inside the object, then reason; `(file)` stands for a
// fault of the text as a whole. The last three rows quote a wrong value cut to 200 characters plus
// dots: Nested(100) is 201 long and loses one bracket, and Nested(120) is 241 long, leaving 120 +
// 1 + 79.
const BadScene kBadScenes[] = {
    {"NotJson", "{\"objects\": [", "Scenes/1.json: /: (file): not valid JSON"},
    {"NoObjects", "{}", "Scenes/1.json: /: objects: expected a list of objects"},
    {"UnknownSceneKey", R"({"objects": [], "extra": 1})", "Scenes/1.json: /: extra: unknown key"},
    {"ObjectWithoutName", R"({"objects": [{"active": true}]})",
     "Scenes/1.json: /: objects[0].name: expected a non-empty name"},
    {"UnknownComponent",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
     "Scenes/1.json: /A/B: components[0].type: unknown component type \"Nope\""},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Sped": 1}]}]})",
     "Scenes/1.json: /A: Sped: unknown field of Probe"},
    {"WrongValueType", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Speed": "fast"}]}]})",
     "Scenes/1.json: /A: Speed: expected a number, got a text"},
    {"WrongNestedType",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Nested": {"Tags": [1]}}]}]})",
     "Scenes/1.json: /A: Nested.Tags[0]: expected a text, got a number"},
    {"BadEnum", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "State": "Asleep"}]}]})",
     "Scenes/1.json: /A: State: expected one of Calm, Busy, Sleepy, got \"Asleep\""},
    {"DanglingReference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Target": "@/A/Gone"}]}]})",
     "Scenes/1.json: /A: Target: dangling reference: no object at /A/Gone"},
    {"ReferenceToMissingComponent",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Other": "@/B"}]}, {"name": "B"}]})",
     "Scenes/1.json: /A: Other: dangling reference: no probe::Probe on /B"},
    {"ReferenceToOldScene",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Target": "@/Old"}]}]})",
     "Scenes/1.json: /A: Target: dangling reference: no object at /Old"},
    {"AssetOutsideContent",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Note": "asset:../secret.txt"}]}]})",
     "Scenes/1.json: /A: Note: content path \"../secret.txt\" leaves or skips a folder"},
    {"AbsoluteAsset",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Note": "asset:/etc/passwd"}]}]})",
     "Scenes/1.json: /A: Note: content path \"/etc/passwd\" is absolute"},
    {"MissingAsset",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Note": "asset:Notes/b.txt"}]}]})",
     "Scenes/1.json: /A: Note: Notes/b.txt: no such file"},
    {"NotAnAssetText",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Note": "Notes/a.txt"}]}]})",
     "Scenes/1.json: /A: Note: expected \"asset:PATH\" or null, got \"Notes/a.txt\""},
    {"BadActionMethod",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "OnPing": [{"target": "@/A:Probe", "call": "Pong"}]}]}]})",
     "Scenes/1.json: /A: OnPing[0]: call: Probe has no operation Pong"},
    {"BadActionArgument",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "OnPing": [{"target": "@/A:Probe", "call": "Add", "arg": "x"}]}]}]})",
     "Scenes/1.json: /A: OnPing[0]: arg: expected a whole number, got a text"},
    {"NumberOutOfRange",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Count": 99999999999}]}]})",
     "Scenes/1.json: /A: Count: number out of range"},
    // A float field takes no number that only a double can hold: it would become infinity.
    {"FloatPastTheLargest", ProbeWith("Speed", "1e308"), "Scenes/1.json: /A: Speed: number out of range"},
    {"NegativeFloatPastTheLargest", ProbeWith("Speed", "-3.5e38"),
     "Scenes/1.json: /A: Speed: number out of range"},
    {"ReferenceWithTrailingSlash", ProbeWith("Target", R"("@/A/")"),
     "Scenes/1.json: /A: Target: a reference path has an empty part: \"@/A/\""},
    {"ReferenceWithEmptyPart", ProbeWith("Target", R"("@/A//A")"),
     "Scenes/1.json: /A: Target: a reference path has an empty part: \"@/A//A\""},
    {"NameIsANumber", R"({"name": 5, "objects": []})", "Scenes/1.json: /: name: expected a text"},
    {"NameIsAList", R"({"name": ["x"], "objects": []})", "Scenes/1.json: /: name: expected a text"},
    // Nesting is refused while parsing, before any walk over it could run out of stack.
    {"ChildrenTwentyThousandDeep", DeepChildren(20000),
     "Scenes/1.json: /: (file): nested deeper than 128 levels (at byte 1714)"},
    {"ValueHundredThousandDeep", ProbeWith("Target", Nested(100000)),
     "Scenes/1.json: /: (file): nested deeper than 128 levels (at byte 193)"},
    // Within the limit, a deep wrong value still makes a short message.
    {"DeepValueAsReference", ProbeWith("Target", Nested(100)),
     "Scenes/1.json: /A: Target: expected a reference \"@/Path\" or null, got " + std::string(100, '[') +
         "0" + std::string(99, ']') + "..."},
    {"DeepValueAsAsset", ProbeWith("Note", Nested(120)),
     "Scenes/1.json: /A: Note: expected \"asset:PATH\" or null, got " + std::string(120, '[') + "0" +
         std::string(79, ']') + "..."},
    {"DeepValueAsEnum", ProbeWith("State", Nested(100)),
     "Scenes/1.json: /A: State: expected one of Calm, Busy, Sleepy, got " + std::string(100, '[') + "0" +
         std::string(99, ']') + "..."},
};

// The row's name ends up in the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFile, testing::ValuesIn(kBadScenes),
                         [](const testing::TestParamInfo<BadScene>& i) { return i.param.name; });

// The path shows up twice because the content's own message, which names the file, is placed
// behind the usual prefix.
TEST_F(SceneFile, MissingSceneFileIsAnError) {
    engine::Status s = _world->LoadSceneNow(7);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message(), "Scenes/7.json: /: (file): Scenes/7.json: no such file");
}

TEST_F(SceneFile, FailedLoadDuringAFrameIsReportedByTheFrame) {
    Put(0, R"({"objects": [{"name": "A"}]})");
    Put(1, "not json");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    // Outside a frame LoadScene only leaves a request. The text is read when the next Frame
    // carries it out, so the failure comes back from there and the old scene stays.
    _world->LoadScene(1);
    engine::Status s = _world->Frame(0.1);
    EXPECT_FALSE(s);
    EXPECT_FALSE(_world->SceneError());
    EXPECT_NE(_world->FindObject("/A"), nullptr);
}

TEST(FolderContent, RefusesLinksThatLeaveTheFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("guestlist-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Art");
    // A sibling whose full path begins with the root's own path, so comparing the two as plain
    // text would take it for something inside.
    fs::create_directories(root.string() + "-outside");
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before anything reads it.
    std::ofstream(root.string() + "-outside/secret.txt") << "secret";
    std::ofstream(root / "Art/inside.txt") << "inside";
    fs::create_symlink(root.string() + "-outside/secret.txt", root / "Art/link.txt");
    fs::create_symlink(root / "Art/inside.txt", root / "Art/ok-link.txt");

    engine::FolderContent content(root);
    auto inside = content.ReadFile("Art/inside.txt");
    ASSERT_TRUE(inside);
    EXPECT_EQ(*inside, "inside");
    EXPECT_TRUE(content.ReadFile("Art/ok-link.txt")) << "a link that stays inside is fine";
    auto out = content.ReadFile("Art/link.txt");
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().message, "content path \"Art/link.txt\" leads outside the content folder");
    // The path would end at an inside file, yet a `..` part is refused whatever it leads to.
    EXPECT_FALSE(content.ReadFile("Art/../Art/inside.txt"));
    fs::remove_all(root);
    fs::remove_all(root.string() + "-outside");
}

// An installed game's fonts are links to the system's copy: those lead only into the folder
// trusted for them, and every other way out stays shut.
TEST(FolderContent, TrustedFoldersOpenOnlyThemselves) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("guestlist-trust-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* f : {"Content/Fonts", "fonts", "fonts-other", "secret"})
        fs::create_directories(base / f);
    std::ofstream(base / "fonts/Sans.ttf") << "sans";
    std::ofstream(base / "fonts-other/Sans.ttf") << "other";
    std::ofstream(base / "secret/key.txt") << "key";
    fs::create_symlink(base / "fonts/Sans.ttf", base / "Content/Fonts/Sans.ttf");
    fs::create_symlink(base / "fonts-other/Sans.ttf", base / "Content/Fonts/Near.ttf");
    // The link keeps its target as written, with the `..` in it. The text begins with the trusted
    // folder, but following it ends in `secret`, so the decision has to rest on the resolved path.
    fs::create_symlink(base / "fonts/../secret/key.txt", base / "Content/Fonts/Back.ttf");

    engine::FolderContent untrusted(base / "Content");
    EXPECT_FALSE(untrusted.ReadFile("Fonts/Sans.ttf")) << "nothing is trusted unless said";
    engine::FolderContent content(base / "Content");
    content.TrustLinksInto(base / "fonts");
    auto sans = content.ReadFile("Fonts/Sans.ttf");
    ASSERT_TRUE(sans) << sans.error().message;
    EXPECT_EQ(*sans, "sans");
    // A folder whose name starts like the trusted one, and a way back out of it, stay outside.
    for (const char* path : {"Fonts/Near.ttf", "Fonts/Back.ttf"}) {
        auto out = content.ReadFile(path);
        ASSERT_FALSE(out) << path;
        EXPECT_EQ(out.error().message,
                  "content path \"" + std::string(path) + "\" leads outside the content folder");
    }
    fs::remove_all(base);
}

}  // namespace

namespace {
// LoadSceneNow does not act at once when called from inside a frame: it reports success, the old
// objects stay until the frame is over, and the switch has happened by the time Frame returns.
TEST_F(SceneFile, LoadAskedForInsideAFrameWaitsForItsEnd) {
    Put(0, R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Label": "a"}]}]})");
    Put(1, R"({"objects": [{"name": "B"}]})");
    ASSERT_TRUE(_world->LoadSceneNow(0));
    auto* a = _world->FindObject("/A")->GetComponent<Probe>();
    bool sawOldScene = false;
    a->onFrame = [&](Probe&) {
        // On failure ASSERT returns from the lambda alone; the test body goes on and fails at its
        // later checks.
        ASSERT_TRUE(_world->LoadSceneNow(1));
        sawOldScene = _world->FindObject("/A") != nullptr;
    };
    ASSERT_TRUE(_world->Frame(0.1));
    EXPECT_TRUE(sawOldScene);
    EXPECT_EQ(_world->SceneIndex(), 1);
    EXPECT_NE(_world->FindObject("/B"), nullptr);
}
}  // namespace
