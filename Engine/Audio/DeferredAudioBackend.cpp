/*
 * Records every voice under its own id and forwards to a real device once one is open. Because
 * callers hold these ids and not the device's handles, voices started before OpenDevice stay valid
 * after it. A voice sounds only when its source has not paused it and the backend is not held.
 */
#include "Engine/Audio/DeferredAudioBackend.h"

namespace engine {

std::string DeferredAudioBackend::Name() const {
    return _device ? _device->Name() : "not open yet";
}

void DeferredAudioBackend::StartOnDevice(Voice& v) {
    v.device = _device->Start(v.clip, v.loop, v.volume);
    // Start sets the voice sounding, so one that should be silent is paused straight after. A
    // handle of 0 means the device gave no voice.
    if (v.device && (v.paused || _held)) _device->Pause(v.device);
}

VoiceId DeferredAudioBackend::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    VoiceId id = _next++;
    Voice& v = _voices[id] = Voice{std::move(clip), loop, false, volume, 0};
    if (_device) StartOnDevice(v);
    return id;
}

void DeferredAudioBackend::Pause(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.paused = true;
    // While held, the device voice is already paused, so only the flag changes; SetHeld reads it
    // on release.
    if (_device && it->second.device && !_held) _device->Pause(it->second.device);
}

void DeferredAudioBackend::Resume(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.paused = false;
    if (_device && it->second.device && !_held) _device->Resume(it->second.device);
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    if (_device && it->second.device) _device->Stop(it->second.device);
    // Entries leave the map only here, so a voice that ran out on the device stays recorded until
    // it is stopped.
    _voices.erase(it);
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.volume = volume;
    if (_device && it->second.device) _device->SetVolume(it->second.device, volume);
}

void DeferredAudioBackend::OpenDevice() {
    if (_opened) return;
    // Set before the opener runs, so an opener that returns null is not tried again.
    _opened = true;
    _device = _open();
    if (!_device) return;
    for (auto& [id, v] : _voices)
        StartOnDevice(v);
}

void DeferredAudioBackend::SetHeld(bool held) {
    if (held == _held) return;
    _held = held;
    if (!_device) return;
    for (auto& [id, v] : _voices) {
        // A voice paused by its source is skipped both ways, so a release does not set it
        // sounding.
        if (!v.device || v.paused) continue;
        if (held)
            _device->Pause(v.device);
        else
            _device->Resume(v.device);
    }
}

}  // namespace engine
