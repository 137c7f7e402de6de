/*
 * Plays a clip by running two things side by side: a clock of its own, advanced in OnFrame by
 * unscaled time, and a backend voice that makes the sound. The clock alone decides when a clip
 * ends or wraps, so a source whose voice is 0 still keeps its timing. Play, Stop and deactivation
 * all release the voice first, so a source never holds two.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Registry.h"
#include "Engine/Core/World.h"

namespace engine {

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>("AudioSource");
}

namespace {
uint64_t CurrentFrame() {
    return World::Current() ? World::Current()->Time().frame : 0;
}
}  // namespace

void AudioSource::SetClip(Asset<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume.value = std::clamp(volume, 0.0f, 1.0f);
    SyncVoice();
}

void AudioSource::SetLoop(bool loop) {
    // A running voice is left alone; OnFrame acts on the new value when the clip's length is
    // reached.
    _loop = loop;
}

void AudioSource::SetPlaying(bool playing) {
    if (playing)
        Play();
    else
        Stop();
}

void AudioSource::Play() {
    ReleaseVoice();
    _state = State::Stopped;
    _time = 0;
    // By now the old sound is already silenced and the time is 0, so a refused Play leaves the
    // source stopped.
    if (!_clip || _clip->Frames() == 0 || !IsActiveAndEnabled()) return;
    _state = State::Playing;
    // The clock starts with the next frame, whenever in this one Play came.
    _startFrame = CurrentFrame();
    _voiceVolume = _volume.value;
    _voiceLoops = _loop;
    _voice = AudioOutput::Backend().Start(_clip.Shared(), _voiceLoops, _voiceVolume);
}

void AudioSource::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    if (_voice) AudioOutput::Backend().Pause(_voice);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    _startFrame = CurrentFrame();
    if (_voice) AudioOutput::Backend().Resume(_voice);
}

void AudioSource::Stop() {
    ReleaseVoice();
    _state = State::Stopped;
    _time = 0;
}

void AudioSource::ReleaseVoice() {
    if (_voice) AudioOutput::Backend().Stop(_voice);
    _voice = 0;
}

void AudioSource::SyncVoice() {
    const float volume = _volume.value;
    if (_voice && volume != _voiceVolume) {
        _voiceVolume = volume;
        AudioOutput::Backend().SetVolume(_voice, volume);
    }
}

void AudioSource::OnFrame() {
    SyncVoice();
    if (_state != State::Playing || _startFrame == CurrentFrame()) return;
    _time += Time::UnscaledDelta();
    const double length = _clip ? _clip->Length() : 0;
    if (_time < length) return;
    // The length test also keeps a zero length away from fmod, which would give NaN.
    if (!_loop || length <= 0) {
        Stop();
        return;
    }
    // Keeps the overshoot: with a 2 s clip, 2.1 becomes 0.1.
    _time = std::fmod(_time, length);
    // A source switched to looping while it played once needs a looping voice for the next pass.
    if (!_voiceLoops) {
        ReleaseVoice();
        _voiceLoops = true;
        _voice = AudioOutput::Backend().Start(_clip.Shared(), true, _voiceVolume);
    }
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
