// Action lists and button wiring: a scene of buttons and triggers whose authored lists call one
// another, loaded as scene 0, every button clicked and two frames run (the triggers fire). A
// chain that loops, runs too deep or makes too many calls ends with one refusal line, never
// with the stack, and leaves the next chain free to run.

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "FuzzSupport.h"

namespace {

int Refusals(engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Take())
        n += line.find(": refused: ") != std::string::npos;
    return n;
}

void Collect(engine::Object& o, std::vector<engine::Ref<engine::Button>>& buttons, int& triggers) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        if (auto* b = dynamic_cast<engine::Button*>(o.ComponentAt(i))) buttons.emplace_back(b);
        triggers += dynamic_cast<engine::ActionTrigger*>(o.ComponentAt(i)) != nullptr;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Collect(*o.Child(i), buttons, triggers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        return true;
    }();
    (void)registered;
    engine::LogCapture log;
    auto content = std::make_unique<engine::MemoryContent>();
    fuzz::PutTinyAssets(*content);
    engine::RegisterUiLoaders(*content);
    content->Put("Scenes/0.json", std::string(fuzz::Bytes(data, size)));
    engine::World world(std::move(content));
    if (!world.LoadSceneNow(0)) return 0;
    std::vector<engine::Ref<engine::Button>> buttons;
    int triggers = 0;
    for (size_t r = 0; r < world.RootCount(); ++r)
        Collect(*world.Root(r), buttons, triggers);
    log.Take();
    for (const auto& ref : buttons)
        if (engine::Button* button = ref.Get()) {
            button->Click();
            FUZZ_CHECK(Refusals(log) <= 1, "a click's chain is refused at most once");
        }
    // Each trigger's first frame runs its list once; a load it asks for ends the run.
    for (int i = 0; i < 2; ++i) {
        if (!world.Frame(1.0f / 60)) break;
        FUZZ_CHECK(Refusals(log) <= triggers, "a trigger's chain is refused at most once");
    }
    return 0;
}
