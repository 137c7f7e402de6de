#pragma once
// A sound clip: interleaved 16-bit stereo samples at 44100 Hz.
//
// Loading reads only what the length needs (a WAV is decoded at once, it is already PCM; an
// OGG Vorbis file has its length read from its stream and keeps its compressed bytes). The
// samples are decoded the first time something asks for them and kept for the life of the
// clip, so a scene that names a hundred voices decodes only those it plays, once each. Main
// thread only: the mixer thread reads samples that the main thread decoded before it started
// the voice.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Result.h"

namespace engine {

class Content;

class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    AudioClip() = default;
    // A clip of samples made in memory (generated sounds, tests).
    explicit AudioClip(std::vector<int16_t> samples);

    size_t Frames() const { return _frames; }
    // Seconds.
    double Length() const { return static_cast<double>(_frames) / kRate; }
    // Exactly Frames() × kChannels samples, decoded on first use. A stream that turns out to be
    // damaged past its header decodes as far as it can and is silent after that, with one line
    // in the log naming the clip.
    const std::vector<int16_t>& Samples() const;
    bool IsDecoded() const { return _encoded.empty(); }

private:
    friend Result<std::shared_ptr<const AudioClip>> DecodeAudioClip(std::string_view path, std::string bytes);

    size_t _frames = 0;
    std::string _name;
    // The compressed stream until the samples are decoded; empty afterwards.
    mutable std::string _encoded;
    mutable std::vector<int16_t> _samples;
};

// Reads a WAV (RIFF) or OGG Vorbis file; anything else, or a file whose header is damaged, is
// an error naming the file.
Result<std::shared_ptr<const AudioClip>> DecodeAudioClip(std::string_view path, std::string bytes);

// Lets `content` load Asset<AudioClip> (scene fields "asset:Audio/Click.ogg").
void RegisterAudioLoader(Content& content);

}  // namespace engine
