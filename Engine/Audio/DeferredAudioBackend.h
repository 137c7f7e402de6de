#pragma once
// A backend whose device opens later than the game asks for sound: opening a sound device can
// take longer than drawing the first picture, so the window shows its first frame first and
// opens the device after it. Until then voices are only remembered; when the device opens,
// those still playing start from their beginning (paused ones stay paused). Held, every voice
// is paused on the device, as a phone's game falls silent in the background, and released it
// goes on where it was; what the sources asked meanwhile is kept and applied on release.

#include <functional>
#include <map>
#include <memory>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class DeferredAudioBackend final : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit DeferredAudioBackend(Opener open) : _open(std::move(open)) {}

    std::string Name() const override;
    VoiceId Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    // Opens the device once; later calls do nothing.
    void OpenDevice();
    bool DeviceOpen() const { return _device != nullptr; }
    // Voices asked for that the device has not started yet (before it opened).
    bool Waiting() const { return !_device && !_voices.empty(); }
    void SetHeld(bool held);
    bool Held() const { return _held; }
    // The opened device (null before), for tests and logs.
    AudioBackend* Device() const { return _device.get(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;  // by its source
        float volume = 1;
        VoiceId device = 0;
    };
    void StartOnDevice(Voice& v);

    Opener _open;
    std::unique_ptr<AudioBackend> _device;
    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    bool _opened = false;
    bool _held = false;
};

}  // namespace engine
