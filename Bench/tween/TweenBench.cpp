// Value animations: a frame step of many running animations against the plain loop that does
// the same easing, and starting and finishing animations once the storage is warm.

#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/common/AllocCounter.h"
#include "Engine/Core/Core.h"
#include "Engine/Tween/Tween.h"

namespace {

class Gauge : public engine::Component {
public:
    float level = 0;
};

constexpr double kStep = 1.0 / 60;

// Targets spread over objects the way scene components are.
std::vector<Gauge*> MakeGauges(engine::World& world, int n) {
    std::vector<Gauge*> gauges;
    gauges.reserve(n);
    engine::Object* root = world.CreateObject("Root");
    for (int i = 0; i < n; ++i)
        gauges.push_back(world.CreateObject("G", root)->AddComponent<Gauge>());
    return gauges;
}

void BM_TweenUpdate(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    auto gauges = MakeGauges(world, n);
    auto& tweens = engine::TweenSystem::Of(world);
    const auto& level = engine::FieldAccess<&Gauge::level>();
    // Long enough never to finish while measured.
    for (int i = 0; i < n; ++i)
        tweens.To(*gauges[i], level, float(i), 1e6f);
    tweens.Advance(kStep);  // first step: start values taken
    long long before = bench::Allocations();
    for (auto _ : state) {
        tweens.Advance(kStep);
        benchmark::ClobberMemory();
    }
    long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(32768);

// The floor: the same easing over a packed array, nothing else.
void BM_BareEaseLoop(benchmark::State& state) {
    struct Bare {
        float start, end, elapsed, duration;
    };
    const int n = static_cast<int>(state.range(0));
    std::vector<Bare> items(n);
    std::vector<float> values(n);
    for (int i = 0; i < n; ++i)
        items[i] = {0, float(i), 0, 1e6f};
    const float dt = float(kStep);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            Bare& b = items[i];
            b.elapsed += dt;
            float t = b.elapsed >= b.duration ? 1.f : b.elapsed / b.duration;
            values[i] = b.start + (b.end - b.start) * engine::EaseValueInline(engine::Ease::OutQuad, t);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareEaseLoop)->Arg(32768);

void BM_TweenCreate(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    auto gauges = MakeGauges(world, 1024);
    auto& tweens = engine::TweenSystem::Of(world);
    const auto& level = engine::FieldAccess<&Gauge::level>();
    int completed = 0;
    auto round = [&] {
        for (int i = 0; i < n; ++i) {
            Gauge* g = gauges[i % gauges.size()];
            tweens.To(*g, level, 1.f, 0.5f).OnComplete([&completed] { ++completed; });
        }
        tweens.Advance(kStep);  // start values
        tweens.Advance(1.0);    // past the end: all complete, storage returns
    };
    round();  // warm-up: the storage grows to n once
    long long before = bench::Allocations();
    for (auto _ : state)
        round();
    long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_tween"] = benchmark::Counter(double(allocs) / double(state.iterations() * n));
    if (completed != n * int(state.iterations() + 1)) state.SkipWithError("not every animation completed");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenCreate)->Arg(65536);

}  // namespace

BENCHMARK_MAIN();
