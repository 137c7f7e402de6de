#pragma once
// A decoded sound: interleaved 16-bit stereo samples at 44100 Hz.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Result.h"

namespace engine {

class Content;

struct AudioClip {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / kChannels; }
    // Seconds.
    double Length() const { return static_cast<double>(Frames()) / kRate; }
};

// Decodes a WAV (RIFF) or OGG Vorbis file; anything else, or a damaged file, is an error.
Result<std::shared_ptr<const AudioClip>> DecodeAudioClip(std::string_view path, std::string bytes);

// Lets `content` load Asset<AudioClip> (scene fields "asset:Audio/Click.ogg").
void RegisterAudioLoader(Content& content);

}  // namespace engine
