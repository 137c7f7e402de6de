// Opening the game scene from a cold start and running its first frame: the shipped content read
// from disk, every picture and record decoded, every clip the scene names loaded, and the clips
// that start playing decoded, as a sound device would need them. The same load with empty
// clips shows what the sounds cost; the goal is at most 1.5 times that.
//
// BM_GameSceneLoad/clips:1 loads the real clips, /clips:0 hands out empty ones. BM_ClipCost
// runs both in alternation and reports their ratio from one run, which shared machines need.
// BM_DecodeEveryClip decodes every shipped clip: what a load that decoded all it names would add.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"

namespace {

std::unique_ptr<engine::Content> ShippedContent(bool decodeClips) {
    auto content = std::make_unique<engine::FolderContent>(std::string(GUESTLIST_SOURCE_DIR) + "/Content");
    engine::RegisterUiLoaders(*content);
    engine::RegisterAudioLoader(*content);
    if (!decodeClips)
        content->SetLoader<engine::AudioClip>(
            [](std::string_view, std::string) -> engine::Result<std::shared_ptr<const engine::AudioClip>> {
                return std::make_shared<const engine::AudioClip>();
            });
    game::RegisterGameLoaders(*content);
    return content;
}

// Plays nothing, but needs the samples of what starts, as the device does.
class DecodingBackend final : public engine::AudioBackend {
public:
    std::string Name() const override { return "decoding"; }
    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, bool, float) override {
        if (clip) benchmark::DoNotOptimize(clip->Samples().data());
        return ++_next;
    }
    void Pause(engine::VoiceId) override {}
    void Resume(engine::VoiceId) override {}
    void Stop(engine::VoiceId) override {}
    void SetVolume(engine::VoiceId, float) override {}

private:
    engine::VoiceId _next = 0;
};

struct Registered {
    Registered() {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        game::RegisterGameComponents();
        engine::Device::Configure({.headless = true, .languageOption = ""});
        engine::StoredSettings::Use(&settings);
        engine::AudioOutput::Use(&backend);
    }
    engine::MemorySettings settings;
    DecodingBackend backend;
};

// Seconds for one cold load of scene 2 and its first frame (a new world, an empty asset cache),
// or a negative number when it fails.
double LoadOnce(bool decodeClips) {
    static Registered registered;
    engine::LogCapture quiet;
    engine::World world(ShippedContent(decodeClips));
    const auto start = std::chrono::steady_clock::now();
    const engine::Status loaded = world.LoadSceneNow(2);
    const bool framed = loaded && world.Frame(1.0 / 60.0);
    const auto end = std::chrono::steady_clock::now();
    if (!framed) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_GameSceneLoad(benchmark::State& state) {
    const bool decodeClips = state.range(0) != 0;
    for (auto _ : state) {
        const double seconds = LoadOnce(decodeClips);
        if (seconds < 0) {
            state.SkipWithError("scene 2 did not load");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_GameSceneLoad)->ArgName("clips")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClipCost(benchmark::State& state) {
    double with = 0, without = 0;
    for (auto _ : state) {
        const double a = LoadOnce(true);
        const double b = LoadOnce(false);
        if (a < 0 || b < 0) {
            state.SkipWithError("scene 2 did not load");
            return;
        }
        with += a;
        without += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["with_clips_ms"] = with / n * 1000;
    state.counters["without_clips_ms"] = without / n * 1000;
    state.counters["ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(BM_ClipCost)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DecodeEveryClip(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::path(GUESTLIST_SOURCE_DIR) / "Content";
    std::vector<std::string> paths;
    if (std::filesystem::is_directory(root / "Audio"))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Audio"))
            if (entry.is_regular_file() && entry.path().extension() == ".ogg")
                paths.push_back(std::filesystem::relative(entry.path(), root).string());
    double seconds = 0;
    for (auto _ : state) {
        engine::FolderContent content(root);
        engine::RegisterAudioLoader(content);
        seconds = 0;
        for (const std::string& path : paths) {
            auto clip = content.Load<engine::AudioClip>(path);
            if (!clip) {
                state.SkipWithError(clip.error().message.c_str());
                return;
            }
            benchmark::DoNotOptimize((*clip)->Samples().data());
            seconds += (*clip)->Length();
        }
    }
    state.counters["clips"] = static_cast<double>(paths.size());
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_DecodeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
