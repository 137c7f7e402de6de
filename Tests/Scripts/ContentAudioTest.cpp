#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/Game.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAudioPrefix = "asset:Audio/";
// The quietest clip we ship (the footsteps, mostly the pauses between steps) sits near
// -20 dBFS; a voice that espeak-ng failed to speak or a gain slip lands far below -60.
constexpr double kRmsFloorDb = -40;
// What every player downloads: effects, music, and the English and Russian voices.
constexpr uintmax_t kBudgetBytes = 4u << 20;
// The voices of each further language, which only a player of that language needs.
constexpr uintmax_t kLanguageBudgetBytes = 1280u << 10;
constexpr std::string_view kFurtherVoices[] = {"-es.ogg", "-pt-br.ogg", "-de.ogg"};
// Every clip leaves the audio tool at one loudness with its peaks under -1 dBFS, so nothing
// clips when it plays and a verdict does not shout over a voice.
constexpr double kPeakCeilingDb = -1;
constexpr double kLoudnessDb = -18;
constexpr double kLoudnessSpreadDb = 1.5;

// A file that cannot be opened gives an empty string, not an error; the JSON parser then throws on
// it. Binary mode keeps clip bytes from being changed as line endings.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every "asset:Audio/..." anywhere in a JSON value, so a clip named by a new field is covered
// without touching this test.
void CollectClips(const nlohmann::json& value, std::set<std::string>& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Only "asset:" is cut: "asset:Audio/a.wav" becomes "Audio/a.wav", a path relative
        // to kContent.
        if (text.rfind(kAudioPrefix, 0) == 0) out.insert(text.substr(std::string_view("asset:").size()));
    } else if (value.is_structured()) {
        // Iterating an object visits its values, so a clip path used as a key is not collected.
        for (const auto& item : value)
            CollectClips(item, out);
    }
}

std::set<std::string> ClipsNamedByContent() {
    std::set<std::string> clips;
    for (const auto& entry : fs::recursive_directory_iterator(kContent))
        if (entry.path().extension() == ".json")
            CollectClips(nlohmann::json::parse(ReadFile(entry.path())), clips);
    return clips;
}

// Loudness relative to a full scale of 32768, over the samples of all channels together. An rms of
// about 3277 gives -20 dB; the -40 floor is an rms of about 328.
double RmsDb(const engine::AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.Samples())
        sum += static_cast<double>(s) * s;
    // The divisor is at least 1, so an empty clip gives 0 instead of 0/0. Silence then returns
    // -1000, because the logarithm of 0 has no finite value.
    double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(clip.Samples().size(), 1))) / 32768.0;
    return rms > 0 ? 20 * std::log10(rms) : -1000;
}

double PeakDb(const engine::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.Samples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak > 0 ? 20 * std::log10(peak / 32768.0) : -1000;
}

// Mean power of the 50 ms windows above -50 dBFS, as the audio tool levels them: the pauses
// in a line or between footsteps do not count as quietness.
double LoudnessDb(const engine::AudioClip& clip) {
    const size_t window = engine::AudioClip::kRate / 20 * engine::AudioClip::kChannels;
    const auto& samples = clip.Samples();
    double sum = 0;
    size_t loud = 0;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        double power = 0;
        for (size_t i = start; i < start + window; ++i)
            power += (samples[i] / 32768.0) * (samples[i] / 32768.0);
        power /= static_cast<double>(window);
        if (power > 1e-5) {
            sum += power;
            ++loud;
        }
    }
    return loud ? 10 * std::log10(sum / static_cast<double>(loud)) : -1000;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function.
// After a failure the result is null, and the caller has to check it.
std::shared_ptr<const engine::AudioClip> Decode(const std::string& path) {
    auto clip = engine::DecodeAudioClip(path, ReadFile(kContent / path));
    EXPECT_TRUE(clip) << path << ": " << clip.error().message;
    return clip ? *clip : nullptr;
}

TEST(ContentAudio, EveryNamedClipExistsDecodesAndIsHeardAtOneLoudnessWithoutClipping) {
    std::set<std::string> clips = ClipsNamedByContent();
    ASSERT_FALSE(clips.empty()) << "the shipped scenes name their sounds";
    // Clips nothing names yet (the menu's music) still have to play once something does.
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "Audio"))
        if (entry.is_regular_file()) clips.insert(fs::relative(entry.path(), kContent).generic_string());
    for (const std::string& path : clips) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::is_regular_file(kContent / path)) << "named but missing";
        auto clip = Decode(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.03);
        EXPECT_GE(RmsDb(*clip), kRmsFloorDb);
        EXPECT_LE(PeakDb(*clip), kPeakCeilingDb);
        EXPECT_NEAR(LoudnessDb(*clip), kLoudnessDb, kLoudnessSpreadDb);
    }
}

TEST(ContentAudio, EveryGuestLineHasAVoiceInEachOfItsLanguages) {
    for (const auto& entry : fs::directory_iterator(kContent / "Guests")) {
        SCOPED_TRACE(entry.path().filename().string());
        auto guest = nlohmann::json::parse(ReadFile(entry.path()));
        // As sets, several lines in one language count once. Comparing them for equality catches
        // both a translated language without a voice and a voice without a translated line.
        std::set<std::string> spoken, voiced;
        for (const auto& line : guest["Monologues"])
            if (line.value("translation", "") != "") spoken.insert(line["language"]);
        for (const auto& audio : guest["Audios"])
            if (audio["Audio"].is_string()) voiced.insert(audio["language"]);
        EXPECT_EQ(voiced, spoken);
    }
}

TEST(ContentAudio, AudioFolderStaysWithinItsBudget) {
    uintmax_t shared = 0;
    std::map<std::string_view, uintmax_t> further;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "Audio")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const auto* language = std::find_if(std::begin(kFurtherVoices), std::end(kFurtherVoices),
                                            [&](std::string_view end) { return name.ends_with(end); });
        if (language == std::end(kFurtherVoices))
            shared += entry.file_size();
        else
            further[*language] += entry.file_size();
    }
    EXPECT_LE(shared, kBudgetBytes);
    for (std::string_view language : kFurtherVoices) {
        EXPECT_GT(further[language], 0u) << "no voices ending " << language;
        EXPECT_LE(further[language], kLanguageBudgetBytes) << language;
    }
}

// The night scene's sound player, as the game scene is loaded.
class NightSound : public game_world::ShippedGame {
protected:
    // The scene index is checked only after the frame that follows the click. If an assertion
    // fails here, gtest skips the test body, so the tests can use pooler without a null check.
    void SetUp() override {
        Start();
        ASSERT_TRUE(world->LoadSceneNow(0));
        ASSERT_TRUE(world->Frame(kStep));
        world->FindObject("/Canvas/Play/NewGame")->GetComponent<engine::Button>()->Click();
        ASSERT_TRUE(world->Frame(kStep));
        ASSERT_EQ(world->SceneIndex(), 2);
        ASSERT_TRUE(world->Frame(kStep));
        pooler = world->FindObject("/Audio/Player")->GetComponent<AudioPooler>();
        ASSERT_NE(pooler, nullptr);
    }
    engine::AudioSource* Source(const std::string& name) {
        return world->FindObject("/Audio/" + name)->GetComponent<engine::AudioSource>();
    }

    AudioPooler* pooler = nullptr;
};

TEST_F(NightSound, PhonePlaysATrackAndAButtonClicks) {
    engine::AudioSource* phone = Source("Phone");
    EXPECT_TRUE(phone->IsPlaying()) << "the night opens with music";
    EXPECT_NE(std::find(pooler->AudioClipsPhone.begin(), pooler->AudioClipsPhone.end(), phone->Clip()),
              pooler->AudioClipsPhone.end());
    EXPECT_FLOAT_EQ(phone->Volume(), pooler->PhoneVolume);

    engine::AudioSource* buttons = Source("Buttons");
    EXPECT_FALSE(buttons->IsPlaying());
    // No frame runs between the click and the checks, so the click itself has to start the sound.
    world->FindObject("/Canvas/Hud/Pause")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(buttons->IsPlaying());
    EXPECT_EQ(buttons->Clip(), pooler->Click);
}

TEST_F(NightSound, FootstepsLoopWithoutAClickAtTheWrap) {
    ASSERT_TRUE(pooler->Step);
    // The length check below keeps the two short edges from making up the whole clip, which would
    // leave no middle to compare them with.
    const engine::AudioClip& step = *pooler->Step.Get();
    ASSERT_GT(step.Frames(), 1000u);
    EXPECT_TRUE(Source("Steps")->Loop());
    // The last few milliseconds run straight into the first ones: both must be near silence,
    // or every wrap cracks.
    const size_t edge = engine::AudioClip::kRate / 200 * engine::AudioClip::kChannels;
    int peak = 0, edgePeak = 0;
    for (size_t i = 0; i < step.Samples().size(); ++i) {
        // Widened to int, where 32768, the magnitude of the lowest 16-bit sample, fits.
        int s = std::abs(static_cast<int>(step.Samples()[i]));
        peak = std::max(peak, s);
        if (i < edge || i >= step.Samples().size() - edge) edgePeak = std::max(edgePeak, s);
    }
    // Integer division and a strict comparison: a peak of 10000 allows edges up to 199. A silent
    // clip fails, since 0 is not less than 0.
    EXPECT_LT(edgePeak, peak / 50) << "edges " << edgePeak << " against a peak of " << peak;
}

}  // namespace
