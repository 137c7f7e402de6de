#pragma once
// Sound through SDL_mixer: one mixer channel per playing voice, more channels allocated when
// many short sounds overlap. SDL types stay inside the .cpp.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the audio device; null (with the reason in `why`) when there is none. The dummy
    // driver counts as none: it plays into nothing on a clock of its own.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string Name() const override;
    VoiceId Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

    // Mixer channels that are sounding now (paused ones included).
    int PlayingChannels() const;
    bool IsPaused(VoiceId voice) const;
    int ChannelCount() const { return static_cast<int>(_owners.size()); }

private:
    struct Voice {
        int channel = -1;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Chunk;

    SdlAudioBackend() = default;
    int FreeChannel();
    void* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    const Voice* Find(VoiceId voice) const;

    std::string _driver;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _owners;  // per channel: the voice on it, 0 for none
    std::unordered_map<const AudioClip*, std::shared_ptr<Chunk>> _chunks;
    VoiceId _next = 1;
};

}  // namespace engine
