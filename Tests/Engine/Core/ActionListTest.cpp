#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/UI/UI.h"
#include "Tests/Support/Probe.h"

namespace {

using engine::Json;

// A chain of authored lists as the author wrote it, the one tap or frame that starts it, and what
// comes of it: how often the counting probe ran and the one log line, if any, that refused it.
struct ChainCase {
    const char* name;
    std::string objects;  // the scene's "objects" array
    const char* start;    // a button to click, or "" for the first frame (triggers)
    int counted;          // the probe's count afterwards
    const char* refusal;  // the one refusal line's text, or "" for none
};

// A list of `count` copies of one entry.
std::string Repeat(const std::string& entry, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + entry;
    return list + "]";
}

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

// `Add` on the probe counts one run of the list it sits in.
const ChainCase kChains[] = {
    {"ChainOfThreeButtonsRunsWhole",
     R"([{"name": "Count", "components": [{"type": "Probe"}]},
         {"name": "A", "components": [{"type": "Button", "onClick": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}, {"target": "@/B:Button", "call": "Click"}]}]},
         {"name": "B", "components": [{"type": "Button", "onClick": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}, {"target": "@/C:Button", "call": "Click"}]}]},
         {"name": "C", "components": [{"type": "Button", "onClick": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}]}]}])",
     "/A", 3, ""},
    {"ButtonThatClicksItself",
     R"([{"name": "Count", "components": [{"type": "Probe"}]},
         {"name": "A", "components": [{"type": "Button", "onClick": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}, {"target": "@/A:Button", "call": "Click"}]}]}])",
     "/A", engine::ActionList::kDeepestNesting,
     "action /A:Button.Click: refused: it would start a list inside 8 others"},
    {"TwoButtonsClickingEachOther",
     R"([{"name": "Count", "components": [{"type": "Probe"}]},
         {"name": "A", "components": [{"type": "Button", "onClick": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}, {"target": "@/B:Button", "call": "Click"}]}]},
         {"name": "B", "components": [{"type": "Button", "onClick": [
             {"target": "@/A:Button", "call": "Click"}]}]}])",
     "/A", engine::ActionList::kDeepestNesting / 2, "action /A:Button.Click: refused"},
    {"TriggerThatRunsItself",
     R"([{"name": "Count", "components": [{"type": "Probe"}]},
         {"name": "T", "components": [{"type": "ActionTrigger", "actions": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}, {"target": "@/T:ActionTrigger", "call": "Run"}]}]}])",
     "", engine::ActionList::kDeepestNesting, "action /T:ActionTrigger.Run: refused"},
    // Every entry after the refused one would start the chain again: 3^8 runs, one line each.
    {"ButtonThatClicksItselfThriceStopsWhole",
     R"([{"name": "Count", "components": [{"type": "Probe"}]},
         {"name": "A", "components": [{"type": "Button", "onClick": [
             {"target": "@/Count:Probe", "call": "Add", "arg": 1}, {"target": "@/A:Button", "call": "Click"},
             {"target": "@/A:Button", "call": "Click"}, {"target": "@/A:Button", "call": "Click"}]}]}])",
     "/A", engine::ActionList::kDeepestNesting, "action /A:Button.Click: refused"},
    // No cycle, but 40 x 40 counts from one tap: the chain stops at its call limit, a click of
    // Mid and 40 counts being 41 calls, so in the 25th click of Mid after 15 counts.
    {"FanOutPastTheCallLimit",
     R"([{"name": "Count", "components": [{"type": "Probe"}]},
         {"name": "Mid", "components": [{"type": "Button", "onClick": )" +
         Repeat(R"({"target": "@/Count:Probe", "call": "Add", "arg": 1})", 40) + R"(}]},
         {"name": "Top", "components": [{"type": "Button", "onClick": )" +
         Repeat(R"({"target": "@/Mid:Button", "call": "Click"})", 40) + "}]}]",
     "/Top", 24 * 40 + 15,
     "action /Count:Probe.Add: refused: its chain of action lists already made 1000 calls"},
};

class ActionChain : public testing::TestWithParam<ChainCase> {};

TEST_P(ActionChain, RunsOrIsRefusedOnce) {
    const ChainCase& c = GetParam();
    probe::Register();
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    auto content = std::make_unique<engine::MemoryContent>();
    content->Put("Scenes/0.json", R"({"objects": )" + c.objects + "}");
    engine::World world(std::move(content));
    engine::LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow(0));
    const std::string start = c.start;
    if (!start.empty()) {
        world.FindObject(start)->GetComponent<engine::Button>()->Click();
    } else {
        ASSERT_TRUE(world.Frame(1.0f / 60));
    }
    EXPECT_EQ(world.FindObject("/Count")->GetComponent<probe::Probe>()->Count, c.counted);
    std::string lines;
    int refusals = 0;
    for (const auto& line : log.Lines()) {
        lines += line + "\n";
        refusals += line.find("refused") != std::string::npos;
    }
    EXPECT_EQ(refusals, *c.refusal ? 1 : 0) << lines;
    if (*c.refusal) {
        EXPECT_TRUE(log.Contains(c.refusal)) << lines;
    }

    // A refused chain leaves nothing behind: the next tap starts a chain of its own.
    log.Take();
    if (!start.empty()) {
        world.FindObject(start)->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(world.FindObject("/Count")->GetComponent<probe::Probe>()->Count, 2 * c.counted);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionChain, testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
