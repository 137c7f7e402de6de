/*
 * Checks a backend that accepts calls before its device exists and passes them on once it opens.
 * The fixture supplies an opener that counts its calls and keeps a pointer to the silent device it
 * made, so tests can compare what was asked of the backend with what the device holds. OpenDevice
 * has to come before any use of OnDevice. Holding is tested as a second state beside each source's
 * own pause: a voice sounds when neither applies.
 */
#include "Engine/Audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include "Engine/Audio/SilentAudioBackend.h"

namespace {

std::shared_ptr<const engine::AudioClip> Clip(size_t frames) {
    return std::make_shared<engine::AudioClip>(std::vector<int16_t>(frames * 2, 7));
}

class DeferredAudioBackendTest : public ::testing::Test {
protected:
    // The opener must not run during construction: `device` and `opens` are declared after the
    // backend, and their initialisers would overwrite what it stored.
    engine::DeferredAudioBackend backend{[this] {
        ++opens;
        auto d = std::make_unique<engine::SilentAudioBackend>();
        device = d.get();
        return d;
    }};
    // Not owned; the device belongs to whoever receives the opener's unique_ptr. Null until the
    // opener has run.
    engine::SilentAudioBackend* device = nullptr;
    int opens = 0;

    // Looks voices up by clip, not by the id the backend gave out, so each voice in a test needs a
    // clip of its own. The pointer leads into the device's map, so it is fetched again after each
    // call.
    const engine::SilentAudioBackend::Voice* OnDevice(const std::shared_ptr<const engine::AudioClip>& clip) {
        for (const auto& [id, v] : device->Voices())
            if (v.clip == clip) return &v;
        return nullptr;
    }
};

TEST_F(DeferredAudioBackendTest, VoicesAskedBeforeTheDeviceOpensStartOnItAsTheyStand) {
    auto music = Clip(100), click = Clip(10), voice = Clip(20), quiet = Clip(30);
    engine::VoiceId m = backend.Start(music, true, 0.5f);
    engine::VoiceId c = backend.Start(click, false, 1);
    engine::VoiceId v = backend.Start(voice, false, 1);
    engine::VoiceId q = backend.Start(quiet, false, 1);
    backend.Stop(c);
    backend.Pause(v);
    backend.SetVolume(q, 0.25f);
    EXPECT_NE(m, c);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(backend.Waiting());

    backend.OpenDevice();
    backend.OpenDevice();
    ASSERT_EQ(opens, 1);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(backend.Waiting());
    // Four voices were started and one was stopped before the device opened, which leaves three.
    EXPECT_EQ(device->Voices().size(), 3u);
    ASSERT_NE(OnDevice(music), nullptr);
    EXPECT_TRUE(OnDevice(music)->loop);
    EXPECT_FLOAT_EQ(OnDevice(music)->volume, 0.5f);
    EXPECT_FALSE(OnDevice(music)->paused);
    EXPECT_EQ(OnDevice(click), nullptr) << "a stopped voice never sounds";
    ASSERT_NE(OnDevice(voice), nullptr);
    EXPECT_TRUE(OnDevice(voice)->paused);
    ASSERT_NE(OnDevice(quiet), nullptr);
    EXPECT_FLOAT_EQ(OnDevice(quiet)->volume, 0.25f);

    // From now on the calls reach the device's voices.
    backend.Resume(v);
    EXPECT_FALSE(OnDevice(voice)->paused);
    backend.SetVolume(m, 0.75f);
    EXPECT_FLOAT_EQ(OnDevice(music)->volume, 0.75f);
    backend.Stop(m);
    EXPECT_EQ(OnDevice(music), nullptr);
    auto late = Clip(5);
    backend.Start(late, false, 1);
    ASSERT_NE(OnDevice(late), nullptr);
    EXPECT_FALSE(OnDevice(late)->paused);
}

TEST_F(DeferredAudioBackendTest, HeldEverythingIsPausedAndReleasedOnlyWhatItsSourceLeftPlaying) {
    backend.OpenDevice();
    auto music = Clip(100), voice = Clip(20), waiting = Clip(30), fresh = Clip(5);
    backend.Start(music, true, 1);
    engine::VoiceId v = backend.Start(voice, false, 1);
    engine::VoiceId w = backend.Start(waiting, false, 1);
    backend.Pause(w);

    backend.SetHeld(true);
    EXPECT_TRUE(OnDevice(music)->paused);
    EXPECT_TRUE(OnDevice(voice)->paused);
    EXPECT_TRUE(OnDevice(waiting)->paused);
    // While held, sources still pause, resume and start; nothing sounds until the release.
    backend.Pause(v);
    backend.Resume(w);
    // The source has resumed this voice, but the hold still applies, so the device must keep it
    // paused until the release.
    EXPECT_TRUE(OnDevice(waiting)->paused);
    backend.Start(fresh, false, 1);
    ASSERT_NE(OnDevice(fresh), nullptr);
    EXPECT_TRUE(OnDevice(fresh)->paused);

    backend.SetHeld(false);
    EXPECT_FALSE(OnDevice(music)->paused);
    EXPECT_TRUE(OnDevice(voice)->paused) << "paused by its source while held";
    EXPECT_FALSE(OnDevice(waiting)->paused) << "resumed by its source while held";
    EXPECT_FALSE(OnDevice(fresh)->paused);
}

TEST_F(DeferredAudioBackendTest, ADeviceOpenedWhileHeldStartsItsVoicesPaused) {
    auto music = Clip(100);
    backend.Start(music, true, 1);
    // The hold comes after Start and before OpenDevice, so the device's first sight of this voice
    // must already include it.
    backend.SetHeld(true);
    backend.OpenDevice();
    ASSERT_NE(OnDevice(music), nullptr);
    EXPECT_TRUE(OnDevice(music)->paused);
    backend.SetHeld(false);
    EXPECT_FALSE(OnDevice(music)->paused);
}

}  // namespace
