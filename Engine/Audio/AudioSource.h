#pragma once
// A sound source: plays one clip at a time, on unscaled time.
//
// Console and scene names: `clip` ("asset:PATH" or null), `volume` (0 to 1, clamped), `loop`,
// `playing` (setting it true plays from the start, false stops) and the read-only `time`
// (seconds into the clip; 0 once stopped, whether by Stop or by reaching the end).

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"

namespace engine {

// A source's volume as scenes and the console write it: anything past 0 to 1 reads as the
// nearer end, as SetVolume clamps.
struct SourceVolume {
    float value = 1;
};

template <>
struct ValueTraits<SourceVolume> : PlainCopy<SourceVolume> {
    static constexpr ValueKind kKind = ValueKind::Float;
    static std::string Name() { return "float"; }
    static Status Read(SourceVolume* dst, const Json& in, ReadContext&) {
        if (!in.is_number()) return MakeError("expected a number, got " + JsonKindName(in));
        const double wide = in.get<double>();
        if (!std::isfinite(wide)) return MakeError("number out of range");
        dst->value = static_cast<float>(std::clamp(wide, 0.0, 1.0));
        return {};
    }
    static void Write(const SourceVolume* src, Json& out, const WriteContext&) {
        out = detail::WidenShortest(src->value);
    }
};

class AudioSource : public Component {
public:
    const Asset<AudioClip>& Clip() const { return _clip; }
    // Stops what is playing: a new clip starts only with Play.
    void SetClip(Asset<AudioClip> clip);
    float Volume() const { return _volume.value; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // From the beginning of the clip, whatever the state. Does nothing without a clip or while
    // the source or its object is switched off.
    void Play();
    // Keeps the position; UnPause goes on from it. Both do nothing unless it makes sense.
    void Pause();
    void UnPause();
    // Back to the beginning, silent.
    void Stop();

    // Sounding now: started, not paused, not past its end.
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    // Seconds into the clip (wraps when looping).
    double PlaybackTime() const { return _time; }

    template <class V>
    void Reflect(V& v) {
        v.Field("clip", _clip);
        v.Field("volume", _volume);
        v.Field("loop", _loop);
        v.Property("playing", &AudioSource::IsPlaying, &AudioSource::SetPlaying);
        v.Property("time", &AudioSource::ShownTime);
        v.Method("Play", &AudioSource::Play);
        v.Method("Pause", &AudioSource::Pause);
        v.Method("UnPause", &AudioSource::UnPause);
        v.Method("Stop", &AudioSource::Stop);
    }

protected:
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };

    void SetPlaying(bool playing);
    // The console shows the time at float precision, as it shows every other number it reads.
    float ShownTime() const { return static_cast<float>(_time); }
    // Brings the backend's voice in line with fields the console or a scene set directly.
    void SyncVoice();
    void ReleaseVoice();

    Asset<AudioClip> _clip;
    SourceVolume _volume;
    bool _loop = false;

    State _state = State::Stopped;
    double _time = 0;
    uint64_t _startFrame = 0;
    VoiceId _voice = 0;
    float _voiceVolume = 1;
    bool _voiceLoops = false;
};

}  // namespace engine
