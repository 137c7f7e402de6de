/*
 * Checks sound output with drivers that need no sound card. Unusable drivers must end in a silent
 * backend and one log line; the disk driver gives real channels, counted as voices start, pause
 * and stop. Each test sets the driver variables before it opens a backend, and a scope guard
 * restores them.
 */
#include "Engine/Audio/SdlAudioBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Log.h"

namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        // Copied before setenv, which may overwrite the storage getenv points into. `_had` tells
        // an unset variable from one set to an empty string.
        if (const char* old = getenv(name)) _old = old, _had = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_had)
            setenv(_name, _old.c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

std::shared_ptr<const engine::AudioClip> ClipOfSeconds(double seconds) {
    // The cast comes before the doubling, so the count is whole stereo frames: 5 seconds gives 5 *
    // kRate frames and twice as many samples.
    return std::make_shared<engine::AudioClip>(
        std::vector<int16_t>(static_cast<size_t>(seconds * engine::AudioClip::kRate) * 2, 1000));
}

TEST(SdlAudioBackend, NoDeviceFallsBackToSilenceWithOneLogLine) {
    // SDL's dummy driver opens but plays to nobody, while an unknown name cannot open; both must
    // end the same way.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        engine::LogCapture log;
        auto backend = engine::AudioOutput::OpenDevice();
        ASSERT_TRUE(backend);
        EXPECT_EQ(backend->Name(), "silent") << driver;
        ASSERT_EQ(log.Lines().size(), 1u) << driver;
        EXPECT_TRUE(log.Contains("no audio device")) << log.Lines()[0];
    }
}

// SDL's disk driver is a real device that writes to a file: enough to see mixing channels.
TEST(SdlAudioBackend, ManyShortSoundsMixOnTheirOwnChannels) {
    std::string out = (std::filesystem::temp_directory_path() / "guestlist-audio-test.raw").string();
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out);
    std::string why;
    auto backend = engine::SdlAudioBackend::Open(why);
    ASSERT_TRUE(backend) << why;
    EXPECT_NE(backend->Name().find("disk"), std::string::npos);

    auto clip = ClipOfSeconds(5);
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(backend->Start(clip, false, 0.5f));
    for (auto v : voices)
        EXPECT_NE(v, 0u);
    EXPECT_EQ(backend->PlayingChannels(), 40);
    EXPECT_GE(backend->ChannelCount(), 40) << "channels grow when sounds overlap";

    backend->SetVolume(voices[0], 0);
    EXPECT_EQ(backend->PlayingChannels(), 40) << "volume 0 keeps the sound going";
    backend->Pause(voices[1]);
    EXPECT_TRUE(backend->IsPaused(voices[1]));
    backend->Resume(voices[1]);
    EXPECT_FALSE(backend->IsPaused(voices[1]));
    backend->Stop(voices[2]);
    backend->Stop(voices[2]);  // twice is harmless
    EXPECT_EQ(backend->PlayingChannels(), 39);
    EXPECT_EQ(backend->Start(std::make_shared<engine::AudioClip>(), false, 1), 0u)
        << "an empty clip plays nothing";
    // Closes the device first, so that nothing still writes to the file being removed.
    backend.reset();
    std::filesystem::remove(out);
}

}  // namespace
