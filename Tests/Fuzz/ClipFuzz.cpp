// The keyframe clip loader (content files under Clips/). A file either loads or is refused with
// a message naming it; a clip that loads has tracks whose keys run in time order and which
// sample anywhere without trouble.

#include "Engine/Core/Log.h"
#include "Engine/UI/Clip.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string path = "Clips/fuzz.json";
    auto clip = engine::LoadClip(path, std::string(fuzz::Bytes(data, size)));
    if (!clip) {
        FUZZ_CHECK(clip.error().message.starts_with(path + ": "), "a refused clip names its file");
        return 0;
    }
    const engine::Clip& c = **clip;
    FUZZ_CHECK(!c.name.empty(), "a clip has a name");
    for (const engine::ClipTrack& track : c.tracks) {
        FUZZ_CHECK(!track.keys.empty(), "a track has keys");
        for (size_t i = 1; i < track.keys.size(); ++i)
            FUZZ_CHECK(!(track.keys[i].time < track.keys[i - 1].time), "keys run in time order");
        for (float t : {-1.0f, 0.0f, c.length * 0.5f, c.length, c.length + 1.0f, track.keys.back().time})
            (void)track.Sample(t);
    }
    return 0;
}
