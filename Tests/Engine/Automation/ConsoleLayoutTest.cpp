#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"

namespace {

// A script changes the world between frames; its next tap meets the places the next frame
// would draw, not the ones the last frame left.
TEST(ConsoleLayout, ATapAfterACommandMeetsTheNewLayout) {
    engine::RegisterUiComponents();
    engine::World world;
    engine::Input input(world);
    engine::HeadlessHost host(world);
    engine::Console console(world, host);
    engine::Object* list = engine::CreateObject("List");
    auto* rect = list->AddComponent<engine::Rect>();
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 1};
    rect->Size = {};
    auto* grid = list->AddComponent<engine::GridLayout>();
    grid->CellSize = {200, 100};
    grid->Columns = 1;
    std::vector<std::string> clicks;
    std::vector<engine::Connection> connections;
    for (const char* name : {"First", "Second"}) {
        engine::Object* o = engine::CreateObject(name, list);
        o->AddComponent<engine::Rect>();
        o->AddComponent<engine::Image>();
        connections.push_back(
            o->AddComponent<engine::Button>()->Clicked.Connect([&clicks, name] { clicks.push_back(name); }));
    }
    list->Child(0)->SetActive(false);
    ASSERT_TRUE(world.Frame(engine::Console::kStep));
    // The top cell (its centre at 100, 1870) holds Second, until First is switched on.
    std::istringstream in("tapxy 100 1870\nset /List/First.active true\ntapxy 100 1870\n");
    std::ostringstream out;
    EXPECT_EQ(console.Run(in, out), 0) << out.str();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "First"}));
}

}  // namespace
