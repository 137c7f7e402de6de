// The sound clip loader (WAV and OGG Vorbis). A file either loads or is refused with a message;
// a clip that loads decodes into exactly as many samples as its length says, whatever its
// stream turns out to hold past the header.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    auto clip = engine::DecodeAudioClip("Audio/fuzz.ogg", std::string(fuzz::Bytes(data, size)));
    if (!clip) {
        FUZZ_CHECK(!clip.error().message.empty(), "a refused clip says why");
        return 0;
    }
    const engine::AudioClip& c = **clip;
    const std::vector<int16_t>& samples = c.Samples();
    FUZZ_CHECK(samples.size() == c.Frames() * engine::AudioClip::kChannels,
               "a clip decodes into exactly its length in samples");
    FUZZ_CHECK(c.IsDecoded(), "a clip asked for its samples is decoded");
    return 0;
}
