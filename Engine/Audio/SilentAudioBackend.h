#pragma once
// The backend with no device: it only remembers its voices, so tests can see what sources
// asked for. Timing lives in the sources, so silence keeps the same clip lengths and states.

#include <map>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        float volume = 1;
    };

    std::string Name() const override { return "silent"; }
    VoiceId Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    const std::map<VoiceId, Voice>& Voices() const { return _voices; }

private:
    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
};

}  // namespace engine
