/*
 * Keeps every started voice in a map under its own new id and records pauses, volume changes and
 * removal there, making no sound. Calls for an id that is not in the map change nothing and report
 * nothing.
 */
#include "Engine/Audio/SilentAudioBackend.h"

namespace engine {

VoiceId SilentAudioBackend::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    VoiceId id = _next++;
    _voices[id] = Voice{std::move(clip), loop, false, volume};
    return id;
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    _voices.erase(voice);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

}  // namespace engine
