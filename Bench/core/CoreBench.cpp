// Engine core: frame dispatch, scene loading and template copies.

#include <benchmark/benchmark.h>

#include "Bench/common/AllocCounter.h"
#include "Engine/Core/Core.h"

namespace {

// Does a single increment per frame, so BM_FrameUpdate times little besides the dispatch. Speed
// and Peer give the scene loader a number and a reference to fill in; ticks is not reflected.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    float Speed = 1;
    engine::Ref<Ticker> Peer;
    template <class V>
    void Reflect(V& v) {
        v.Field("Speed", Speed);
        v.Field("Peer", Peer);
    }

protected:
    void OnFrame() override { ++ticks; }
};

void BM_FrameUpdate(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    engine::Object* root = world.CreateObject("Root");
    for (int i = 0; i < n; ++i)
        world.CreateObject("T", root)->AddComponent<Ticker>();
    for (int i = 0; i < 3; ++i)
        (void)world.Frame(1.0 / 60);  // warm: update list built, first frames run
    // Read after the warm frames, so their allocations stay out of the figure.
    long long before = bench::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Frame(1.0 / 60));
    long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    // The rate is component updates per second, and inverting it gives seconds per update. If 1000
    // components take 10 microseconds a frame, that is 10 nanoseconds each.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        double(n) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameUpdate)->Arg(1000)->Arg(10000);

// `objects` includes the root: 500 gives Root and 499 children, numbered from 1.
std::string SceneText(int objects) {
    engine::Json scene;
    scene["objects"] = engine::Json::array();
    engine::Json root;
    root["name"] = "Root";
    root["children"] = engine::Json::array();
    for (int i = 1; i < objects; ++i) {
        engine::Json o;
        o["name"] = "Object" + std::to_string(i);
        // Every child refers to Object1, Object1 to itself, so a load has one reference to resolve
        // per child. The type name must match the one BM_SceneLoad registers.
        o["components"] = engine::Json::array(
            {{{"type", "Ticker"}, {"Speed", i * 0.5}, {"Peer", "@/Root/Object1:Ticker"}}});
        root["children"].push_back(std::move(o));
    }
    scene["objects"].push_back(std::move(root));
    return scene.dump();
}

void BM_SceneLoad(benchmark::State& state) {
    engine::RegisterComponent<Ticker>("Ticker");
    auto content = std::make_unique<engine::MemoryContent>();
    content->Put("Scenes/0.json", SceneText(static_cast<int>(state.range(0))));
    engine::World world(std::move(content));
    for (auto _ : state) {
        if (engine::Status s = world.LoadSceneNow(0); !s) state.SkipWithError(s.message().c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneLoad)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_CopyTemplate(benchmark::State& state) {
    engine::World world;
    engine::Object* tmpl = world.CreateObject("Template");
    tmpl->SetActive(false);
    const int n = static_cast<int>(state.range(0));
    Ticker* first = tmpl->AddComponent<Ticker>();
    // Starts at 1 because the template carries the first Ticker itself: n = 50 means 49 parts.
    // Each part points at that first one, so the copied tree holds references within itself.
    for (int i = 1; i < n; ++i) {
        auto* t = world.CreateObject("Part", tmpl)->AddComponent<Ticker>();
        t->Peer = first;
    }
    engine::Object* parent = world.CreateObject("Parent");
    for (auto _ : state) {
        // The timed pass covers a copy's whole life: copying, switching on, destroying and one
        // frame. Without the destroy, Parent would gain a tree per iteration and later passes
        // would run in a larger world.
        engine::Object* copy = world.Copy(*tmpl, parent);
        copy->SetActive(true);
        world.Destroy(copy);
        (void)world.Frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CopyTemplate)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
