/*
 * Routes sound to one backend: the one set by Use, or a built-in silent one while that pointer is
 * null.
 */
#include "Engine/Audio/AudioOutput.h"

#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Audio/SilentAudioBackend.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {
AudioBackend* g_backend = nullptr;
SilentAudioBackend& BuiltInSilence() {
    static SilentAudioBackend silence;
    return silence;
}
}  // namespace

AudioBackend& AudioOutput::Backend() {
    return g_backend ? *g_backend : BuiltInSilence();
}

void AudioOutput::Use(AudioBackend* backend) {
    g_backend = backend;
}

std::unique_ptr<AudioBackend> AudioOutput::OpenDevice() {
    std::string why;
    // The device is only returned, not selected: the caller keeps it alive and passes it to Use.
    if (auto device = SdlAudioBackend::Open(why)) return device;
    Log("sound: no audio device (" + why + "); the game plays silently");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
