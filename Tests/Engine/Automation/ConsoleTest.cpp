/*
 * Runs command lines through the console against fixture scenes and checks the exact replies, the
 * exit status and what the console asks of its host. Table cases share a helper that builds a new
 * world, loads scene 0, runs one frame and feeds in the whole script. The later tests mostly call
 * the console line by line and pass the line number themselves, to look at refused sets, mangled
 * lines, huge line numbers, the bounds on kept log lines and paths into optional records. The
 * console is built before the scene loads, so it also gathers the log lines of the start.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Engine/Audio/Audio.h"
#include "Engine/Automation/Console.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"
#include "Tests/Support/Probe.h"

using engine::AdOutcome;
using engine::Console;
using engine::TapOutcome;

namespace {

// Clicks /Menu/Panel and any button it is handed, keeps settings in memory and remembers what
// it was asked.
class FakeHost final : public engine::ConsoleHost {
public:
    // Requests in the order they came, one text each. Preference reads and writes are not listed
    // here; writes show up in `prefs` instead.
    std::vector<std::string> calls;
    std::map<std::string, std::string> prefs;

    // `button` may be null or a component that is no button: `tap Probe` arrives with the probe
    // itself and is recorded as "tap /Menu:Probe". The dynamic_cast gives null in both cases, so
    // such a tap counts as a click only when the target is /Menu/Panel.
    engine::Result<TapOutcome> Tap(engine::Object& target, engine::Component* button) override {
        calls.push_back("tap " + target.Path() + (button ? ":" + button->Type().name : ""));
        const bool clicks = target.Path() == "/Menu/Panel" || dynamic_cast<engine::Button*>(button);
        return clicks ? TapOutcome::Clicked : TapOutcome::Blocked;
    }
    engine::Status TapAt(engine::Vec2 p) override {
        // std::to_string writes six decimals, so a tap at 10 20.5 is recorded as "tapxy 10.000000
        // 20.500000".
        calls.push_back("tapxy " + std::to_string(p.x) + " " + std::to_string(p.y));
        return {};
    }
    engine::Status Screenshot(const std::string& path) override {
        calls.push_back("screenshot " + path);
        return {};
    }
    // A key that was never set gives no value, which the console prints as null; a key set to an
    // empty text gives that text, printed as "\"\"". The table checks both, so the two must stay
    // distinct here.
    std::optional<std::string> Pref(const std::string& key) override {
        auto it = prefs.find(key);
        return it == prefs.end() ? std::nullopt : std::optional(it->second);
    }
    engine::Status SetPref(const std::string& key, const std::string& text) override {
        prefs[key] = text;
        return {};
    }
    // Records the enum's number, which ties the expected texts to the order of its values: `ads
    // close` must arrive as 2 and `ads fail` as 3. Reordering the enum breaks those expectations.
    engine::Status SetAdOutcome(AdOutcome o) override {
        calls.push_back("ads " + std::to_string(static_cast<int>(o)));
        return {};
    }
};

// Builds the content over the fixture folder and hands its ownership to the caller, who gives it
// to the world. Component types and loaders are registered here, before a scene is loaded, because
// the scene names components and assets that could not be made without them. Each call registers
// the component types again, since each test builds its own world in the same process.
std::unique_ptr<engine::Content> FixtureContent() {
    probe::Register(probe::Report::Log);
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    auto content = std::make_unique<engine::FolderContent>(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Console");
    engine::RegisterAudioLoader(*content);
    engine::RegisterUiLoaders(*content);
    probe::RegisterLoaders(*content);
    return content;
}

// What one script left behind, copied out because the host, console and world are gone once the
// helper returns.
struct ScriptRun {
    std::string output;
    // No table case expects -1, so a run that never stored its status cannot pass for one that
    // ended well (0) or failed (1).
    int status = -1;
    std::vector<std::string> calls;
    std::map<std::string, std::string> prefs;
};

// Starts the fixture as the headless runner does (scene 0 and its first frame), then the script.
ScriptRun RunScript(const std::string& script) {
    // Declared before the world, so it is destroyed after it and still catches what the components
    // log while the world is torn down.
    engine::LogCapture quiet;  // the fixture's hooks at teardown
    engine::World world(FixtureContent());
    FakeHost host;
    // Built before scene 0 loads, because the lifecycle case opens with `log` and expects the
    // create, activate and first-frame lines of the start itself. A console made after the load
    // would have missed them.
    Console console(world, host);
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which does not
    // compile in a function that returns a ScriptRun.
    EXPECT_TRUE(world.LoadSceneNow(0));
    // This frame counts: a script that begins with `get Time.frame` reads 1, and so does the frame
    // counter of an enabled probe in the scene.
    EXPECT_TRUE(world.Frame(Console::kStep));
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRun r;
    // Feeds the whole script to one Run call, so the console numbers the lines itself and stops at
    // the first error or at `quit`. That is why the row `quit\nbogus` expects a single ok and
    // status 0.
    r.status = console.Run(in, out);
    r.output = out.str();
    r.calls = host.calls;
    r.prefs = host.prefs;
    return r;
}

// One row of the table below: a script, and the reply and status it must give.
struct Case {
    // Also becomes the test's name once every character but letters and digits is turned into an
    // underscore, so two rows must not differ only in punctuation.
    const char* name;
    // The commands, one per line, the last with or without a newline. Blank lines and comments
    // print nothing but still count: in the row about them `scene#1` is the ninth line, and its
    // error says 9. A script that holds a zero byte needs the string constructor with a length, or
    // the text would end at that byte.
    std::string script;
    // The complete output, with the replies of the commands that ran before an error. Left empty,
    // it means the wording is not fixed here and only the shape of a single first-line error is
    // checked.
    std::string output;
    // 0 when the script ran to its end or to `quit`, 1 when a line failed and stopped it.
    int status = 0;
};

// Five thousand steps from a component to itself, then an index into it.
std::string FarWalk() {
    // The path is 5 + 5000 * 6 + 3 = 30008 bytes, which stays under the console's 64 KiB line
    // bound. The row therefore tests the walk along the path and not the length check.
    std::string path = "Probe";
    for (int i = 0; i < 5000; ++i)
        path += ":Probe";
    // The walk ends on a component, which is not a list, so the index fails only after all the
    // steps were taken.
    return path + "[0]";
}

// Each row starts from a new world, one frame in, where a path that opens with Probe reaches the
// probe on /Menu. Time in "switches and time" goes like this: frame 1 from the start, plus 2 and 1
// makes 4, and 4 steps of 1/60 give Elapsed 0.06666667. With the scale at 0, `advance 1` still
// runs 60 frames, to 64, but adds nothing to Elapsed. `advance 0.01` is less than a step and runs
// one whole frame, to 65; `advance 0` runs none.
const Case kCases[] = {
    {"values of every kind",
     "get Probe.Label\n"
     "get Probe.Speed\n"
     "get /Menu:Probe.State\n"
     "get Probe.Items\n"
     "get Probe.Items[1]\n"
     "get Probe.Nested\n"
     "get Probe.Nested.Tags[0]\n"
     "get Probe.Target\n"
     "get /Menu/Panel:Probe.Other\n"
     "get Probe.Note\n"
     "get /Menu/Keeper:Probe.Target\n"
     "get Probe.Target.name\n"
     "get /Menu/Panel:Probe.Other.Label\n"
     "get Probe.Nested.Link:Probe.Label\n"
     "get /Menu/Panel:Probe:Probe.Label\n"
     "get Probe.object\n"
     "get Probe.object.activeInTree\n"
     "get /Menu/Panel/Hidden.active\n"
     "get /Menu/Panel/Hidden:Probe.Frames\n"
     "get /Menu/Quiet:Probe.enabled\n"
     "get Probe.Frames\n"
     "get Probe.GetCount\n"
     "get Probe.IsBusy\n"
     "get Probe.point\n"
     "get Time.scale\n"
     "get Time.frame\n"
     "scene\n",
     "\"menu\"\n1.5\n\"Calm\"\n[4,5,6]\n5\n{\"Level\":2,\"Weight\":0.5,\"Tags\":[\"a\"],\"Link\":\"@/Menu/"
     "Panel\"}\n"
     "\"a\"\n\"@/Menu/Panel\"\n\"@/Menu:Probe\"\n\"asset:Notes/"
     "hello.txt\"\nnull\n\"Panel\"\n\"menu\"\n\"panel\"\n"
     "\"panel\"\n\"@/Menu\"\ntrue\nfalse\n0\nfalse\n1\n0\nfalse\n{\"x\":0.0,\"y\":0.0}\n1.0\n1\n0\n"},
    {"set, call and expect",
     "set Probe.Speed 0.1\n"
     "get Probe.Speed\n"
     "set Probe.State \"Busy\"\n"
     "get Probe.IsBusy\n"
     "call Probe.SetMood Sleepy\n"
     "expect Probe.State \"Sleepy\"\n"
     "call Probe.SetMood \"Calm\"\n"
     "call Probe.Add 5\n"
     "call Probe.Add 2\n"
     "expect Probe.GetCount 7\n"
     "set Probe.Items[2] 9\n"
     "expect Probe.Items [4, 5, 9]\n"
     "set Probe.Nested.Link null\n"
     "get Probe.Nested.Link\n"
     "set Probe.Target \"@/Menu/Quiet\"\n"
     "get Probe.Target.name\n"
     "set Probe.Other \"@/Menu/Panel:Probe\"\n"
     "get Probe.Other.Label\n"
     "set Probe.point {\"x\": 3, \"y\": 4}\n"
     "set Probe.point.y 7.5\n"
     "get Probe.point\n"
     "set Probe.text \"Play\"\n"
     "text Probe\n"
     "text /Menu\n"
     "text Probe.Label\n"
     "set Probe.Label \"Гость\"\n"
     "get Probe.Label\n"
     "set /Menu/Panel.name \"Board\"\n"
     "get /Menu/Board.name\n",
     "ok\n0.1\nok\ntrue\nok\nok\nok\nok\nok\nok\nok\nok\nok\nnull\nok\n\"Quiet\"\nok\n\"panel\"\nok\nok\n"
     "{\"x\":3.0,\"y\":7.5}\nok\n\"Play\"\n\"Play\"\n\"menu\"\nok\n\"Гость\"\nok\n\"Board\"\n"},
    {"switches and time",
     "set /Menu/Quiet:Probe.enabled true\n"
     "frames 2\n"
     "get /Menu/Quiet:Probe.Frames\n"
     "set /Menu/Panel.active false\n"
     "get /Menu/Panel/Hidden.activeInTree\n"
     "get /Menu/Panel.activeInTree\n"
     "frames 1\n"
     "get /Menu/Panel:Probe.Frames\n"
     "set Time.scale 0\n"
     "advance 1\n"
     "get Probe.Elapsed\n"
     "get Probe.Frames\n"
     "get Time.frame\n"
     "set Time.scale 1\n"
     "advance 0.01\n"
     "get Time.frame\n"
     "advance 0\n"
     "get Time.frame\n",
     "ok\nok\n2\nok\nfalse\nfalse\nok\n3\nok\nok\n0.06666667\n64\n64\nok\nok\n65\nok\n65\n"},
    {"lifecycle through scene loads",
     "log\n"
     "call /Menu/Keeper:Probe.KeepAcross\n"
     "get Probe.Label\n"
     "load 1\n"
     "log\n"
     "scene\n"
     "get /Game:Probe.Label\n"
     "set /Game:Probe.NextScene 2\n"
     "frames 1\n"
     "log\n"
     "scene\n"
     "get /Late:Probe.Target\n"
     "dump\n"
     "get /Menu\n",
     "log: menu create\nlog: menu activate\nlog: keeper create\nlog: keeper activate\nlog: panel create\n"
     "log: panel activate\nlog: quiet create\nlog: menu first\nlog: keeper first\nlog: panel first\nend\n"
     "ok\n\"keeper\"\nok\n"
     "log: menu deactivate\nlog: menu destroy\nlog: panel deactivate\nlog: panel destroy\nlog: quiet "
     "destroy\n"
     "log: game create\nlog: game activate\nlog: board create\nlog: board activate\nend\n"
     "1\n\"game\"\nok\nok\n"
     "log: game first\nlog: board first\nlog: game deactivate\nlog: game destroy\nlog: board deactivate\n"
     "log: board destroy\nlog: late create\nlog: late activate\nend\n"
     "2\n\"@/Keeper\"\nKeeper :Probe\nLate :Probe\nend\n"
     "error: 14: /Menu: no live object at /Menu\n",
     1},
    {"dump of the start scene and of a subtree", "dump\ndump /Menu/Panel\ndump Probe\n",
     "Menu :Probe\n  Keeper :Probe\n  Panel :Probe\n    Hidden (off) :Probe\n  Quiet :Probe(off)\nend\n"
     "Panel :Probe\n  Hidden (off) :Probe\nend\n"
     "Menu :Probe\n  Keeper :Probe\n  Panel :Probe\n    Hidden (off) :Probe\n  Quiet :Probe(off)\nend\n"},
    {"platform commands reach the host",
     "tap /Menu/Panel\ntap Probe\ntapxy 10 20.5\nscreenshot shots/a b.png\nads close\nads auto\n"
     "prefs volume\nprefs-set volume 0.5 and more\nprefs volume\nprefs-set empty\nprefs empty\n",
     "ok\nblocked\nok\nok\nok\nok\nnull\nok\n\"0.5 and more\"\nok\n\"\"\n"},
    {"comments, blank lines and line ends",
     "\n   \n# a comment\nscene # trailing\n\tscene\r\nset Probe.Label \"a #b\"\nget "
     "Probe.Label\n#scene\nscene#1\n",
     "0\n0\nok\n\"a #b\"\nerror: 9: unknown command \"scene#1\"\n", 1},
    {"paths into asset records",
     "get Probe.Hand\n"
     "get Probe.Hand.Title\n"
     "get Probe.Hand.Lines\n"
     "get /Menu/Keeper:Probe.Deck[1].Lines[0]\n"
     "get /Menu/Keeper:Probe.Deck[0]\n"
     "get /Menu/Keeper:Probe.Deck[0].Open\n",
     "\"asset:Cards/ace.json\"\n\"Ace\"\n[\"high\",\"low\"]\n\"high\"\n\"asset:Cards/two.json\"\nfalse\n"},
    {"a set inside an asset record reaches every holder of that asset only",
     "set Probe.Hand.Points 5\n"
     "get /Menu/Keeper:Probe.Deck[1].Points\n"
     "get /Menu/Keeper:Probe.Deck[0].Points\n"
     "set /Menu/Keeper:Probe.Deck[1].Lines[0] \"top\"\n"
     "get Probe.Hand.Lines\n"
     "set Probe.Hand.Open false\n"
     "expect /Menu/Keeper:Probe.Deck[1].Open false\n"
     "get Probe.Hand\n",
     "ok\n5\n2\nok\n[\"top\",\"low\"]\nok\nok\n\"asset:Cards/ace.json\"\n"},
    {"a set of the asset reference itself swaps the record, not its contents",
     "set Probe.Hand \"asset:Cards/two.json\"\n"
     "get Probe.Hand\n"
     "get Probe.Hand.Title\n"
     "get /Menu/Keeper:Probe.Deck[1].Title\n"
     "set Probe.Hand null\n"
     "get Probe.Hand\n",
     "ok\n\"asset:Cards/two.json\"\n\"Two\"\n\"Ace\"\nok\nnull\n"},
    {"taps through references",
     "tap Probe.Target\n"
     "tap /Menu/Panel:Probe.Other\n"
     "load 3\n"
     "tap /Clicks:Probe.Press\n"
     "tap /Clicks:Probe.Other\n",
     "ok\nblocked\nok\nok\nblocked\n"},
    {"text and dump through references",
     "load 3\n"
     "set /Canvas/Open:Probe.text \"Open\"\n"
     "text /Clicks:Probe.Other\n"
     "text /Clicks:Probe.Target\n"
     "dump /Clicks:Probe.Press\n",
     "ok\nok\n\"Open\"\n\"Open\"\nOpen :Rect :Image :Button :Probe\nend\n"},
    {"a sound source's time runs to the clip's decoded end",
     "load 1\n"
     "expect /Game/Music:AudioSource.time 0\n"
     "call /Game/Music:AudioSource.Play\n"
     "advance 0.45\n"
     "get AudioSource.playing\n"
     "expect AudioSource.time 0.45\n"
     "advance 0.1\n"
     "get AudioSource.playing\n"
     "get AudioSource.time\n",
     "ok\nok\nok\nok\ntrue\nok\nok\nfalse\n0.0\n"},
    {"a looping sound source's time wraps",
     "load 1\n"
     "set AudioSource.loop true\n"
     "call AudioSource.Play\n"
     "advance 1.2\n"
     "get AudioSource.playing\n"
     "expect AudioSource.time 0.2\n",
     "ok\nok\nok\nok\ntrue\nok\n"},
    {"quit ends the run", "quit\nbogus\n", "ok\n"},
    {"the last line needs no newline", "scene", "0\n"},
    {"an error stops the run", "bogus\nscene\n", "error: 1: unknown command \"bogus\"\n", 1},

    // Bad arguments, one line each.
    {"get without a path", "get", "error: 1: usage: get PATH\n", 1},
    {"get with extra words", "get Probe.Label x", "error: 1: usage: get PATH\n", 1},
    {"advance without seconds", "advance", "error: 1: usage: advance SECONDS\n", 1},
    {"advance backwards", "advance -1", "error: 1: advance needs zero or more seconds, got \"-1\"\n", 1},
    {"advance words", "advance soon", "error: 1: usage: advance SECONDS\n", 1},
    {"advance forever", "advance 1e9", "error: 1: advance runs at most 1000000 frames at once\n", 1},
    {"frames fractional", "frames 1.5", "error: 1: usage: frames COUNT (a whole number)\n", 1},
    {"frames negative", "frames -1", "error: 1: frames needs 0 to 1000000, got \"-1\"\n", 1},
    {"frames too many", "frames 2000000", "error: 1: frames needs 0 to 1000000, got \"2000000\"\n", 1},
    {"seed words", "seed x", "error: 1: usage: seed N (a whole number)\n", 1},
    {"scene with an argument", "scene 1", "error: 1: usage: scene\n", 1},
    {"load without index", "load", "error: 1: usage: load N (a scene build index)\n", 1},
    {"load negative", "load -1", "error: 1: usage: load N (a scene build index)\n", 1},
    {"set without value", "set Probe.Speed", "error: 1: usage: set PATH JSON\n", 1},
    {"set bad JSON", "set Probe.Speed {oops", "error: 1: not a JSON value: \"{oops\"\n", 1},
    {"set wrong type", "set Probe.Speed \"fast\"", "error: 1: Probe.Speed: expected a number, got a text\n",
     1},
    {"set unknown field", "set Probe.Nope 1",
     "error: 1: Probe.Nope: no field or operation \"Nope\" on Probe\n", 1},
    {"set unknown enum name", "set Probe.State \"Angry\"", "", 1},
    {"set past the end of a list", "set Probe.Items[7] 1",
     "error: 1: Probe.Items[7]: index 7 out of range: Probe.Items holds 3\n", 1},
    {"set read-only", "set /Menu.activeInTree true",
     "error: 1: /Menu.activeInTree: activeInTree is read-only: set active\n", 1},
    {"set an operation", "set Probe.GetCount 1",
     "error: 1: Probe.GetCount: Probe.GetCount is an operation: use call\n", 1},
    {"set a component", "set Probe 1", "error: 1: Probe: Probe is a component: set one of its fields\n", 1},
    {"set an object switch to a number", "set /Menu.active 1",
     "error: 1: /Menu.active: expected true or false, got a number\n", 1},
    {"set a negative time scale", "set Time.scale -1",
     "error: 1: Time.scale: expected a number of zero or more, got -1\n", 1},
    {"set a property part to the wrong kind", "set Probe.point.x \"left\"",
     "error: 1: Probe.point.x: expected a fractional number, got a text\n", 1},
    {"unbalanced open bracket", "get Probe.Items[0",
     "error: 1: Probe.Items[0: unbalanced '[' after Probe.Items: expected digits, then ']'\n", 1},
    {"unbalanced close bracket", "get Probe.Items]",
     "error: 1: Probe.Items]: unbalanced ']' after Probe.Items\n", 1},
    {"index not a number", "get Probe.Items[x]",
     "error: 1: Probe.Items[x]: unbalanced '[' after Probe.Items: expected digits, then ']'\n", 1},
    {"empty index", "get Probe.Items[]", "error: 1: Probe.Items[]: empty index after Probe.Items\n", 1},
    {"index into a non-list", "get Probe.Count[0]", "error: 1: Probe.Count[0]: Probe.Count is not a list\n",
     1},
    {"unknown component type", "get Nobody.x", "error: 1: Nobody.x: unknown component type \"Nobody\"\n", 1},
    {"no such object", "get /Nowhere", "error: 1: /Nowhere: no live object at /Nowhere\n", 1},
    {"empty object name", "get /Menu//Panel", "error: 1: /Menu//Panel: empty object name in /Menu/\n", 1},
    {"name missing after a dot", "get Probe.", "error: 1: Probe.: a name must follow '.' after Probe\n", 1},
    {"unknown type after a colon", "get /Menu:Nope",
     "error: 1: /Menu:Nope: unknown component type \"Nope\"\n", 1},
    {"members of a text", "get Probe.Label.x", "error: 1: Probe.Label.x: Probe.Label (text) has no members\n",
     1},
    {"unknown object member", "get /Menu.size",
     "error: 1: /Menu.size: objects show name, active and activeInTree; no \"size\"\n", 1},
    {"get an operation that needs an argument", "get Probe.Add",
     "error: 1: Probe.Add: Probe.Add needs an argument: use call\n", 1},
    {"get an operation that returns nothing", "get Probe.Ping",
     "error: 1: Probe.Ping: Probe.Ping returns nothing: use call\n", 1},
    {"slash after a type", "get Probe/Menu",
     "error: 1: Probe/Menu: '/' only belongs in a leading /Object path, not after Probe\n", 1},
    {"Time without a member", "get Time",
     "error: 1: Time: Time needs .scale, .time, .unscaledTime, .delta or .frame\n", 1},
    {"call a field", "call Probe.Label", "error: 1: Probe.Label: Probe.Label is not an operation\n", 1},
    {"call with a bad argument", "call Probe.Add x",
     "error: 1: Probe.Add: the argument is not a JSON value: x\n", 1},
    {"call with a wrong argument", "call Probe.Add \"x\"",
     "error: 1: Probe.Add: expected a whole number, got a text\n", 1},
    {"call without the argument", "call Probe.Add", "error: 1: Probe.Add: expects an argument\n", 1},
    {"call with an extra argument", "call Probe.Ping 3", "error: 1: Probe.Ping: takes no argument\n", 1},
    {"tap without a path", "tap", "error: 1: usage: tap PATH\n", 1},
    {"tap a field", "tap Probe.Label", "error: 1: Probe.Label: tap needs a button or an object\n", 1},
    {"tap an empty reference", "tap /Menu/Panel:Probe.Target",
     "error: 1: /Menu/Panel:Probe.Target: /Menu/Panel:Probe.Target is null\n", 1},
    {"a path into an empty asset reference", "get /Menu/Panel:Probe.Hand.Title",
     "error: 1: /Menu/Panel:Probe.Hand.Title: /Menu/Panel:Probe.Hand holds no asset (null)\n", 1},
    {"a field an asset record lacks", "get Probe.Hand.Nope",
     "error: 1: Probe.Hand.Nope: no field or operation \"Nope\" on probe::Card\n", 1},
    {"members of an asset that is not a record", "get Probe.Note.text",
     "error: 1: Probe.Note.text: Probe.Note (asset) has no members\n", 1},
    {"set a wrong type into an asset record", "set Probe.Hand.Points \"many\"",
     "error: 1: Probe.Hand.Points: expected a whole number, got a text\n", 1},
    {"set an asset reference to a record", "set Probe.Hand {\"Title\": \"x\"}",
     "error: 1: Probe.Hand: expected \"asset:PATH\" or null, got {\"Title\":\"x\"}\n", 1},
    {"set an asset that does not exist", "set Probe.Hand \"asset:Cards/none.json\"", "", 1},
    {"set a sound source's time", "load 1\nset AudioSource.time 1",
     "ok\nerror: 2: AudioSource.time: AudioSource.time is read-only\n", 1},
    {"tapxy one number", "tapxy 1", "error: 1: usage: tapxy X Y (canvas units)\n", 1},
    {"tapxy words", "tapxy a b", "error: 1: usage: tapxy X Y (canvas units)\n", 1},
    {"expect a different value", "expect Probe.Count 3", "error: 1: Probe.Count is 0, expected 3\n", 1},
    {"expect a float off by a little", "expect Probe.Speed 1.51",
     "error: 1: Probe.Speed is 1.5, expected 1.51\n", 1},
    {"expect without value", "expect Probe.Count", "error: 1: usage: expect PATH JSON\n", 1},
    {"text of a number", "text Probe.Count", "error: 1: Probe.Count is 0, not a text\n", 1},
    {"dump of a field", "dump Probe.Label",
     "error: 1: Probe.Label: dump shows an object or a component's object\n", 1},
    {"dump with two paths", "dump /Menu /Menu", "error: 1: usage: dump [PATH]\n", 1},
    {"prefs without key", "prefs", "error: 1: usage: prefs KEY\n", 1},
    {"prefs with two keys", "prefs a b", "error: 1: usage: prefs KEY\n", 1},
    {"prefs-set without key", "prefs-set", "error: 1: usage: prefs-set KEY TEXT\n", 1},
    {"ads unknown mode", "ads sometimes", "error: 1: usage: ads complete|close|fail|auto\n", 1},
    {"log with an argument", "log all", "error: 1: usage: log\n", 1},
    {"screenshot without file", "screenshot", "error: 1: usage: screenshot FILE\n", 1},
    {"quit with an argument", "quit now", "error: 1: usage: quit\n", 1},

    // Paths into things that are gone.
    {"an object destroyed this frame", "call /Menu/Panel:Probe.Vanish\nget /Menu/Panel.name\n",
     "ok\nerror: 2: /Menu/Panel.name: no live object at /Menu/Panel\n", 1},
    {"set on a destroyed object", "call /Menu/Panel:Probe.Vanish\nset /Menu/Panel:Probe.Speed 1\n",
     "ok\nerror: 2: /Menu/Panel:Probe.Speed: no live object at /Menu/Panel\n", 1},
    {"a reference to a destroyed object",
     "call /Menu/Panel:Probe.Vanish\nframes 1\nget Probe.Target\nget Probe.Target.name\n",
     "ok\nok\nnull\nerror: 4: Probe.Target.name: Probe.Target is null\n", 1},
    {"a type whose last component is gone", "load 1\nget /Game:Probe.Label\nget Probe.Items[0]\n",
     "ok\n\"game\"\nerror: 3: Probe.Items[0]: index 0 out of range: Probe.Items holds 0\n", 1},
    {"a scene that cannot load", "load 2\n", "", 1},

    // Input that is not a script.
    {"a line over 64 KiB", std::string(Console::kMaxLine + 1, 'x') + "\nscene\n",
     "error: 1: the line is longer than 64 KiB\n", 1},
    {"a comment of exactly 64 KiB", "#" + std::string(Console::kMaxLine - 1, 'x') + "\nscene\n", "0\n"},
    {"JSON nested too deep", "expect Probe.Count " + std::string(30000, '[') + std::string(30000, ']'),
     "error: 1: JSON nested deeper than 64 levels: \"" + std::string(80, '[') + "...\"\n", 1},
    {"JSON nested as deep as allowed", "expect Probe.Items " + std::string(64, '[') + std::string(64, ']'),
     "", 1},
    {"a control byte", "get \x01Probe", "error: 1: the line holds binary data (byte 0x01 at column 5)\n", 1},
    {"a zero byte", std::string("scene\0x", 7),
     "error: 1: the line holds binary data (byte 0x00 at column 6)\n", 1},
    {"bytes that are not UTF-8", "get \xff\xfe", "error: 1: the line is not UTF-8 text\n", 1},
    {"an overlong UTF-8 form", "get \xc0\xaf", "error: 1: the line is not UTF-8 text\n", 1},
    {"a script that opens with a byte-order mark", "\xEF\xBB\xBFscene\nscene\n", "0\n0\n"},
    {"a byte-order mark after the first line is no command", "scene\n\xEF\xBB\xBFscene\n",
     "0\nerror: 2: unknown command \"\xEF\xBB\xBFscene\"\n", 1},

    // Values that would break what reads them later.
    {"set a time scale past the largest float", "set Time.scale 1e39\nget Time.scale\n",
     "error: 1: Time.scale: number out of range: 1e+39\n", 1},
    {"set a time scale just under the largest float", "set Time.scale 3.4e38\nget Time.scale\n",
     "ok\n3.4e+38\n"},
    {"a sound source's volume past its ends reads as the nearer end",
     "load 1\nset AudioSource.volume 2147483648\nget AudioSource.volume\nset AudioSource.volume -1\n"
     "get AudioSource.volume\nset AudioSource.volume 0.25\nget AudioSource.volume\n",
     "ok\nok\n1.0\nok\n0.0\nok\n0.25\n"},

    // Messages quote at most a few hundred bytes of what they were given.
    {"a path of many kilobytes", "get /" + std::string(65000, 'a'),
     "error: 1: /" + std::string(199, 'a') + "...: no live object at /" + std::string(199, 'a') + "...\n", 1},
    {"a member name of many kilobytes", "get Probe." + std::string(65000, 'b'),
     "error: 1: Probe." + std::string(194, 'b') + "...: no field or operation \"" + std::string(200, 'b') +
         "...\" on Probe\n",
     1},
    {"a path that walks far before it fails", "get " + FarWalk(),
     "error: 1: " + FarWalk().substr(0, 200) + "...: " + FarWalk().substr(0, 200) + "... is not a list\n", 1},
};

// gtest finds this overload through the namespace of Case, so it must stay in the same one.
// Without it a failure would dump the raw bytes of the struct; with it the row's name is printed,
// and not scripts of up to 65,000 characters.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own: it only gives the test access to its row, and the world is built anew
// inside RunScript.
class ConsoleScript : public testing::TestWithParam<Case> {};

TEST_P(ConsoleScript, PrintsExactly) {
    const Case& c = GetParam();
    ScriptRun r = RunScript(c.script);
    // Checked apart from the text, since a script can print the right lines and still end with the
    // wrong status.
    EXPECT_EQ(r.status, c.status);
    if (c.output.empty()) {
        // Messages written by the core: one error line on the first line, nothing else.
        EXPECT_TRUE(r.output.starts_with("error: 1: ")) << r.output;
        // One newline in all means that the message did not break into several lines and that no
        // later command ran after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    } else {
        // Long input is compared exactly too. For `get Probe.` followed by 65000 letters, the
        // quoted path is its first 200 bytes, 6 for "Probe." and 194 letters, then "...". The
        // member name is cut on its own, to 200 letters.
        EXPECT_EQ(r.output, c.output);
    }
}

// gtest accepts only letters, digits and underscores in these names and wants each one unique.
// "get with extra words" becomes "get_with_extra_words".
INSTANTIATE_TEST_SUITE_P(Table, ConsoleScript, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast in the loop matters: std::isalnum is undefined for negative values, which a plain
    // char can hold.
    for (char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The table sees only the printed replies, where many commands say just ok. This test looks at the
// other side, at the exact requests the host received and their order.
TEST(Console, PlatformCommandsArriveAsAsked) {
    // File names and preference texts run to the end of the line, so the spaces in `shots/a b.png`
    // and `0.5 and more` must arrive untouched. `load 3` goes to the world and leaves no entry
    // among the host's calls; it is there because the button reference lives in that scene.
    ScriptRun r = RunScript(
        "tap /Menu/Panel\ntap Probe\ntapxy 10 20.5\nscreenshot shots/a b.png\nads close\nads fail\n"
        "prefs-set volume 0.5 and more\n"
        "tap Probe.Target\ntap /Menu/Panel:Probe.Other\nload 3\ntap /Clicks:Probe.Press\n");
    // A reference to a button hands over that button; one to another component, its object.
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"tap /Menu/Panel", "tap /Menu:Probe", "tapxy 10.000000 20.500000",
                                        "screenshot shots/a b.png", "ads 2", "ads 3", "tap /Menu/Panel",
                                        "tap /Menu", "tap /Canvas/Open:Button"}));
    // The text is stored as it was typed, without being read as a number or as JSON.
    EXPECT_EQ(r.prefs, (std::map<std::string, std::string>{{"volume", "0.5 and more"}}));
}

// Seeding again must restart the sequence from its beginning, whatever was drawn in between.
TEST(Console, SameSeedSameDraws) {
    ScriptRun a =
        RunScript("seed 7\nget Probe.Roll\nget Probe.Roll\nseed 7\nget Probe.Roll\nseed 8\nget Probe.Roll\n");
    // Reading by words works because each reply is a single word: ok for a seed, a number for a
    // draw. The variables follow the order of the commands, so a command added to the script needs
    // its own place here.
    std::istringstream lines(a.output);
    std::string ok1, first, second, ok2, again, ok3, other;
    lines >> ok1 >> first >> second >> ok2 >> again >> ok3 >> other;
    // `again` is the first draw after the second `seed 7`, so it must match the first draw after
    // the first one, not the second draw.
    EXPECT_EQ(first, again);
    // Guards the check above: a Roll that gave the same number each time would pass it without any
    // seeding at all.
    EXPECT_NE(first, second);
    EXPECT_NE(first, other);
}

// A set must be all or nothing. The refused values mix good and bad parts, and the reads that
// follow show whether a good part slipped in before the bad one was found.
TEST(Console, FailedSetChangesNothing) {
    engine::LogCapture quiet;
    engine::World world(FixtureContent());
    FakeHost host;
    Console console(world, host);
    ASSERT_TRUE(world.LoadSceneNow(0));
    // All ten replies gather in this one stream, in order, and are compared as a single text at
    // the end. The numbers passed to Execute are what its error lines print.
    std::ostringstream out;
    // The record's first field is good, its second is not: the whole set must be refused.
    EXPECT_EQ(console.Execute(R"(set Probe.Nested {"Level": 5, "Weight": "heavy"})", 1, out),
              Console::Outcome::Failed);
    // 7 is a valid item and "x" is not. The list must still read [4,5,6] afterwards; [7,5,6] would
    // mean that items are written as they are parsed.
    EXPECT_EQ(console.Execute(R"(set Probe.Items [7, "x"])", 2, out), Console::Outcome::Failed);
    EXPECT_EQ(console.Execute("get Probe.Nested", 3, out), Console::Outcome::Continue);
    EXPECT_EQ(console.Execute("get Probe.Items", 4, out), Console::Outcome::Continue);
    // Inside a shared asset record, read back through its other holder.
    EXPECT_EQ(console.Execute(R"(set Probe.Hand.Lines ["a", 3])", 5, out), Console::Outcome::Failed);
    // A whole-number field refuses 1.5 instead of rounding it, so Points must still read 11 below.
    EXPECT_EQ(console.Execute(R"(set Probe.Hand.Points 1.5)", 6, out), Console::Outcome::Failed);
    // The asset cannot be loaded, so the reference must keep the old record: the Title read below
    // still gives "Ace" and not null.
    EXPECT_EQ(console.Execute(R"(set Probe.Hand "asset:Cards/none.json")", 7, out), Console::Outcome::Failed);
    // Probe.Hand and Keeper's Deck[1] refer to the same ace record, so a half-made change through
    // one would show up in the other.
    EXPECT_EQ(console.Execute("get /Menu/Keeper:Probe.Deck[1].Lines", 8, out), Console::Outcome::Continue);
    EXPECT_EQ(console.Execute("get /Menu/Keeper:Probe.Deck[1].Points", 9, out), Console::Outcome::Continue);
    EXPECT_EQ(console.Execute("get Probe.Hand.Title", 10, out), Console::Outcome::Continue);
    std::string text = out.str();
    // This reply depends on where the sources lie on the machine, so the line is only found by its
    // start and then cut out of the text.
    const std::string missing = "error: 7: Probe.Hand: ";
    auto at = text.find(missing);
    // Has to stop the test here, since erasing at npos would throw instead of reporting what was
    // printed.
    ASSERT_NE(at, std::string::npos) << text;
    // The count reaches from the start of the message through its newline, so no blank line is
    // left behind. Nine of the ten replies remain to be compared.
    text.erase(at, text.find('\n', at) + 1 - at);  // names the absolute fixture path
    EXPECT_EQ(text,
              "error: 1: Probe.Nested: .Weight: expected a number, got a text\n"
              "error: 2: Probe.Items: [1]: expected a whole number, got a text\n"
              "{\"Level\":2,\"Weight\":0.5,\"Tags\":[\"a\"],\"Link\":\"@/Menu/Panel\"}\n[4,5,6]\n"
              "error: 5: Probe.Hand.Lines: [1]: expected a text, got a number\n"
              "error: 6: Probe.Hand.Points: expected a whole number, got a fractional number\n"
              "[\"high\",\"low\"]\n11\n\"Ace\"\n");
}

}  // namespace

namespace {

// Mangled versions of good lines: each must give its one output line or one error line, and
// never crash or hang.
TEST(Console, MangledLinesFailCleanly) {
    // Catches the log lines of all 5000 commands and of the teardown, which would otherwise bury a
    // failure.
    engine::LogCapture quiet;
    engine::World world(FixtureContent());
    FakeHost host;
    Console console(world, host);
    ASSERT_TRUE(world.LoadSceneNow(0));
    // Starting points that work as they stand, chosen to cover the syntax: indexes, references,
    // object paths, JSON records, calls and free text. Small edits to them get deeper into the
    // parsers than random bytes, which would mostly fail at the command word.
    const std::vector<std::string> good = {
        "get Probe.Nested.Tags[0]",
        "set Probe.Items[1] 3",
        "get /Menu/Panel:Probe.Other.Label",
        "call Probe.SetMood Busy",
        "expect Probe.point {\"x\": 0, \"y\": 0}",
        "text /Menu:Probe",
        "dump /Menu/Panel",
        "set Probe.Nested {\"Level\": 3, \"Tags\": [\"b\"]}",
        "get Time.scale",
        "prefs-set a b",
        "tap /Menu/Panel",
        "get Probe.Target.object:Probe.Frames",
    };
    // Mostly the characters that mean something in a path or in JSON, plus a few digits and
    // letters, so that an edit often changes the structure of a line. It has no newline, because
    // Execute takes a single line.
    const std::string alphabet = "./:[]#\"{} 0123456789abProbeMnu\\\t,";
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    engine::Random rng(99);
    int failures = 0;
    // One world serves all the lines, so a mangled set that happens to be valid changes what later
    // lines meet. A failure may therefore need the lines before it to show again.
    for (int i = 0; i < 5000; ++i) {
        // Relies on Int leaving out its upper bound; if it were included, the index could run one
        // past the end of the list.
        std::string line = good[rng.Int(0, static_cast<int>(good.size()))];
        // Makes one to three edits.
        for (int edits = rng.Int(1, 4); edits > 0; --edits) {
            // The extra 1 lets `at` equal the line's length, so that an insert can also append at
            // the end.
            size_t at = static_cast<size_t>(rng.Int(0, static_cast<int>(line.size()) + 1));
            char c = alphabet[rng.Int(0, static_cast<int>(alphabet.size()))];
            // Picks 0, 1 or 2: insert a character, erase one, or replace one through the default
            // branch.
            switch (rng.Int(0, 3)) {
                case 0:
                    line.insert(line.begin() + static_cast<std::ptrdiff_t>(at), c);
                    break;
                case 1:
                    // Nothing stands at the end position, so an erase there leaves the line as it
                    // was.
                    if (at < line.size()) line.erase(at, 1);
                    break;
                default:
                    // Without the check, a replacement at the end position would write over the
                    // string's terminator, which is undefined.
                    if (at < line.size()) line[at] = c;
                    break;
            }
        }
        // Mangling can make long runs; time is not what this looks at.
        if (line.find("frames") != std::string::npos || line.find("advance") != std::string::npos) continue;
        std::ostringstream out;
        // The loop index plus one serves as the line number, so each error can be matched to the
        // very line that caused it.
        Console::Outcome o = console.Execute(line, i + 1, out);
        // Edits can leave a line valid, so success is allowed; such a line only has to return.
        if (o == Console::Outcome::Failed) {
            ++failures;
            std::string text = out.str();
            EXPECT_TRUE(text.starts_with("error: " + std::to_string(i + 1) + ": ")) << line << " -> " << text;
            // A single newline also shows that the mangled text quoted in the message did not
            // split it in two.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << line << " -> " << text;
        }
    }
    // At least a fifth of the 5000 lines has to fail, or the checks on error lines above would
    // prove little.
    EXPECT_GT(failures, 1000) << "the mangling should break most lines";
}

}  // namespace

namespace {

// An error names its line however many came before it.
TEST(Console, LineNumbersCountPastTwoBillion) {
    // The line number is an argument of Execute, so the test can jump straight to huge values
    // without feeding in billions of lines.
    engine::LogCapture quiet;
    engine::World world(FixtureContent());
    FakeHost host;
    Console console(world, host);
    ASSERT_TRUE(world.LoadSceneNow(0));
    struct Row {
        int64_t line;
        const char* printed;
    };
    // The largest signed 32-bit number, the one after it, and 2 to the power of 40. Kept in 32
    // bits, the second would typically print as a negative number and the third as 0, because its
    // low 32 bits are all zero.
    const Row rows[] = {
        {2147483647, "error: 2147483647: unknown command \"bogus\"\n"},
        {2147483648, "error: 2147483648: unknown command \"bogus\"\n"},
        {int64_t{1} << 40, "error: 1099511627776: unknown command \"bogus\"\n"},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        EXPECT_EQ(console.Execute("bogus", r.line, out), Console::Outcome::Failed);
        EXPECT_EQ(out.str(), r.printed);
    }
}

// A script that never reads the log must not hold every line it caused: between two `log`
// commands the console keeps the newest lines and says how many it let go.
TEST(Console, LogKeepsTheNewestLinesBetweenTwoReads) {
    // This capture does not keep lines from the console: the `log` commands below still return
    // what is logged while it is alive.
    engine::LogCapture quiet;
    engine::World world(FixtureContent());
    FakeHost host;
    Console console(world, host);
    ASSERT_TRUE(world.LoadSceneNow(0));
    struct Row {
        int logged;
        std::string dropped;  // the first line, when lines were let go
    };
    // Taken from the console's own constant, so the rows follow if the bound changes.
    const size_t kept = Console::kLogKept.lines;
    // Exactly at the bound nothing is dropped, and one line more drops one. For three times the
    // bound plus 7, the bound itself is kept, so twice the bound plus 7 are dropped.
    const Row rows[] = {
        {static_cast<int>(kept), ""},
        {static_cast<int>(kept) + 1, "log: [1 earlier lines dropped]"},
        {static_cast<int>(kept) * 3 + 7, "log: [" + std::to_string(kept * 2 + 7) + " earlier lines dropped]"},
    };
    std::ostringstream drained;
    // Without this read, the lines logged by the scene load would count against the bound in the
    // first row.
    ASSERT_EQ(console.Execute("log", 1, drained), Console::Outcome::Continue);  // the start's own lines
    for (const Row& r : rows) {
        // Names the row in every failure below, since all rows share the same checks.
        SCOPED_TRACE(r.logged);
        for (int i = 0; i < r.logged; ++i)
            engine::Log("line " + std::to_string(i));
        std::ostringstream out;
        ASSERT_EQ(console.Execute("log", 2, out), Console::Outcome::Continue);
        // Split into lines: an optional notice of dropped lines, the kept lines, then "end".
        std::istringstream lines(out.str());
        std::vector<std::string> got;
        for (std::string l; std::getline(lines, l);)
            got.push_back(l);
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), "end");
        // Index of the first kept line: 0 without a notice, 1 with one.
        size_t first = 0;
        if (!r.dropped.empty()) {
            EXPECT_EQ(got[first], r.dropped);
            ++first;
        }
        ASSERT_EQ(got.size() - first - 1, std::min<size_t>(kept, static_cast<size_t>(r.logged)));
        // The newest lines, in order: the last one logged comes last.
        EXPECT_EQ(got[first],
                  "log: line " + std::to_string(r.logged - static_cast<int>(got.size() - first - 1)));
        // The last entry is "end", so the newest line is the one before it.
        EXPECT_EQ(got[got.size() - 2], "log: line " + std::to_string(r.logged - 1));
    }
    // Nothing was logged since the last row was read, so neither old lines nor an old count of
    // dropped ones may come back.
    std::ostringstream again;
    ASSERT_EQ(console.Execute("log", 3, again), Console::Outcome::Continue);
    EXPECT_EQ(again.str(), "end\n") << "a read starts the count afresh";
}

// Long lines count against the bound too: a few huge ones never hold megabytes each.
TEST(Console, LogKeepsNoMoreBytesThanItsBound) {
    engine::LogCapture quiet;
    engine::World world(FixtureContent());
    FakeHost host;
    Console console(world, host);
    ASSERT_TRUE(world.LoadSceneNow(0));
    std::ostringstream drained;
    // Empties the log of the scene load's lines, so that the count of dropped lines below covers
    // only the big ones.
    ASSERT_EQ(console.Execute("log", 1, drained), Console::Outcome::Continue);
    // Just over a third of the byte bound: two such lines fit, and a third goes past it.
    const size_t big = Console::kLogKept.bytes / 3 + 1;  // three of them are past the bound
    // Each line is filled with its own letter, so the output shows which ones stayed. Of the
    // seven, the last two fit, so a to e are dropped and f and g remain.
    for (char c : {'a', 'b', 'c', 'd', 'e', 'f', 'g'})
        engine::Log(std::string(big, c));
    std::ostringstream out;
    ASSERT_EQ(console.Execute("log", 2, out), Console::Outcome::Continue);
    EXPECT_EQ(out.str(), "log: [5 earlier lines dropped]\nlog: " + std::string(big, 'f') +
                             "\nlog: " + std::string(big, 'g') + "\nend\n");
}

// A record held in an optional field, as a night's episode holds its character.
struct Spare : engine::Component {
    // The record has to be made before Level is written, since going through an empty optional is
    // undefined.
    Spare() {
        Held.emplace();
        Held->Level = 3;
    }
    std::optional<probe::Stats> Held;
    // Holds nothing until a row below sets it, so the same field shows both the errors for an
    // empty record and a whole record being put in.
    std::optional<probe::Stats> Empty;
    template <class V>
    void Reflect(V& v) {
        // The names given here are the ones paths use, so `Spare.Held` finds this field by its
        // text and not by the member's C++ name.
        v.Field("Held", Held);
        v.Field("Empty", Empty);
    }
};

TEST(Console, PathsWalkIntoAnOptionalRecordThatHoldsOne) {
    engine::LogCapture quiet;
    // Has to come before the first path that starts with Spare, as the console looks the type up
    // by this name.
    engine::RegisterComponent<Spare>("Spare");
    engine::World world(FixtureContent());
    FakeHost host;
    Console console(world, host);
    ASSERT_TRUE(world.LoadSceneNow(0));
    // No scene file names this component, so it is added by hand once scene 0 is loaded; the scene
    // must have a /Menu object.
    world.FindObject("/Menu")->AddComponent<Spare>();
    struct Row {
        const char* line;
        const char* printed;
    };
    // The rows build on each other and must keep their order: Tags is written in the second and
    // read in the third. The fifth and sixth fail because Empty has no record to walk into, the
    // seventh puts a whole one in, and the eighth reads its Level.
    const Row rows[] = {
        {"get Spare.Held.Level", "3\n"},
        {"set Spare.Held.Tags [\"x\"]", "ok\n"},
        {"get Spare.Held.Tags[0]", "\"x\"\n"},
        {"get Spare.Empty", "null\n"},
        {"get Spare.Empty.Level", "error: 5: Spare.Empty.Level: Spare.Empty is empty\n"},
        {"set Spare.Empty.Level 2", "error: 6: Spare.Empty.Level: Spare.Empty is empty\n"},
        {"set Spare.Empty {\"Level\": 4}", "ok\n"},
        {"get Spare.Empty.Level", "4\n"},
    };
    // Counts the rows from 1, which is why the fifth row expects "error: 5:" and the sixth "error:
    // 6:".
    int64_t line = 0;
    for (const Row& r : rows) {
        std::ostringstream out;
        // The returned outcome is not needed, as the text already tells success from failure.
        // Called line by line, the console goes on after an error, where a whole script would have
        // stopped.
        console.Execute(r.line, ++line, out);
        EXPECT_EQ(out.str(), r.printed) << r.line;
    }
}

}  // namespace
