// Headless frames per second through the console: a scene of 300 objects with a little game
// logic each, no screenshots. One item is one frame.

#include <benchmark/benchmark.h>

#include <sstream>

#include "Engine/Ads/AdFrameSystem.h"
#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/Input.h"

namespace {

// Waits out a period on scaled time, then draws, like a guest's patience or a spawn timer.
class Pacer : public engine::Component {
public:
    float Period = 0.5f;
    int Draws = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("Period", Period);
        v.Field("Draws", Draws);
    }

protected:
    void OnFrame() override {
        _elapsed += engine::Time::Delta();
        if (_elapsed >= Period) {
            _elapsed -= Period;
            Draws += engine::RandomInt(0, 3);
        }
    }

private:
    float _elapsed = 0;
};

// 30 groups of 9 children, each with its pacer: 300 objects.
std::string SceneText() {
    engine::Json objects = engine::Json::array();
    for (int g = 0; g < 30; ++g) {
        engine::Json group{
            {"name", "Group" + std::to_string(g)},
            {"components", engine::Json::array({{{"type", "Pacer"}, {"Period", 0.25 + g * 0.05}}})},
            {"children", engine::Json::array()}};
        for (int c = 0; c < 9; ++c)
            group["children"].push_back(
                {{"name", "Item" + std::to_string(c)},
                 {"components", engine::Json::array({{{"type", "Pacer"}, {"Period", 0.1 + c * 0.1}}})}});
        objects.push_back(std::move(group));
    }
    return engine::Json{{"objects", objects}}.dump();
}

void RunFrames(benchmark::State& state, int framesPerCommand) {
    engine::RegisterComponent<Pacer>("Pacer");
    auto content = std::make_unique<engine::MemoryContent>();
    content->Put(engine::SceneFileName(0), SceneText());
    engine::AdFrameSystem ads;  // outlives the world that steps it
    engine::World world(std::move(content));
    // The frame systems of a headless run: taps (idle here) and the ad stand-in.
    engine::Input input(world);
    world.AddSystem(engine::FrameStage::Input, &ads);
    engine::HeadlessHost host(world);
    engine::Console console(world, host);
    if (!world.LoadSceneNow(0) || !world.Frame(engine::Console::kStep)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    const std::string command = "frames " + std::to_string(framesPerCommand);
    std::ostringstream out;
    for (auto _ : state) {
        if (console.Execute(command, 1, out) != engine::Console::Outcome::Continue) {
            state.SkipWithError(out.str().c_str());
            return;
        }
        out.str({});
    }
    state.SetItemsProcessed(state.iterations() * framesPerCommand);
    // Shows that the logic ran: every pacer draws about once per period.
    int draws = 0;
    for (auto* p : world.FindObject("/Group0")->GetComponentsInChildren<Pacer>())
        draws += p->Draws;
    state.counters["group0_draws"] = draws;
}

void BM_HeadlessFrame(benchmark::State& state) {
    RunFrames(state, 1);
}
BENCHMARK(BM_HeadlessFrame);

// Five nights of play (about ten minutes of game time) in one command.
void BM_HeadlessFiveNights(benchmark::State& state) {
    RunFrames(state, 36000);
}
BENCHMARK(BM_HeadlessFiveNights)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
