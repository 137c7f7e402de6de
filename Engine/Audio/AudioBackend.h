#pragma once
// What sources ask of whatever makes the sound. Voices are handles: 0 is no voice, and a
// call on a voice that already ended does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend();
    virtual std::string Name() const = 0;
    // Starts `clip` from its beginning; the backend keeps the clip alive while it plays.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // 0 to 1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
