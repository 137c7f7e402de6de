// Saving and loading progress: the JSON of a late-run record tree, written and read back, and
// a flush of the settings file (dominated by the two syncs). Allocation figures come from a
// counting operator new: a save should stay within a few kilobytes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "Engine/Storage/FileSettings.h"
#include "Engine/Storage/RecordJson.h"
#include "Tests/Engine/Storage/SampleProgress.h"

namespace {
std::atomic<size_t> g_bytes{0};
std::atomic<size_t> g_allocations{0};
}  // namespace

void* operator new(size_t size) {
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

// Runs the loop and reports heap bytes and allocations per iteration.
template <class F>
void Measured(benchmark::State& state, F&& body) {
    size_t bytes0 = g_bytes, allocs0 = g_allocations;
    for (auto _ : state)
        body();
    double n = static_cast<double>(state.iterations());
    state.counters["heap_bytes_per_op"] = static_cast<double>(g_bytes - bytes0) / n;
    state.counters["allocs_per_op"] = static_cast<double>(g_allocations - allocs0) / n;
}

void BM_ProgressJsonWrite(benchmark::State& state) {
    const sample::Progress progress = sample::LateRunProgress();
    size_t length = 0;
    Measured(state, [&] {
        std::string text = engine::WriteRecordJson(progress);
        length = text.size();
        benchmark::DoNotOptimize(text);
    });
    state.counters["json_bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_ProgressJsonWrite);

void BM_ProgressJsonRead(benchmark::State& state) {
    const std::string text = engine::WriteRecordJson(sample::LateRunProgress());
    Measured(state, [&] {
        auto progress = engine::ReadRecordJson<sample::Progress>(text);
        if (!progress) state.SkipWithError("the save did not read back");
        benchmark::DoNotOptimize(progress);
    });
}
BENCHMARK(BM_ProgressJsonRead);

void BM_SettingsFlush(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "guestlist-bench-XXXXXX").string();
    std::filesystem::path folder = mkdtemp(pattern.data());
    auto store = engine::FileSettings::Open(folder);
    if (!store) {
        state.SkipWithError(store.error().message.c_str());
        return;
    }
    const std::string text = engine::WriteRecordJson(sample::LateRunProgress());
    int n = 0;
    Measured(state, [&] {
        // A changed value each time: an unchanged store skips the write altogether.
        (*store)->Set("Progress", text + std::to_string(n++));
        if (!(*store)->Flush()) state.SkipWithError("flush failed");
    });
    store->reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
