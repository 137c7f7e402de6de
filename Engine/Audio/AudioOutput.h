#pragma once
// The one backend that every source plays through. Until the application picks one, it is a
// built-in silent backend. The application keeps ownership of what it passes to Use().

#include <memory>

#include "Engine/Audio/AudioBackend.h"

namespace engine {

class AudioOutput {
public:
    static AudioBackend& Backend();
    // null: back to the built-in silent backend. Sources that are playing keep their old voices
    // until they stop, so switch before anything plays.
    static void Use(AudioBackend* backend);
    // Tries the sound device (SDL_mixer). When none opens (no sound card, a CI machine, the
    // dummy driver), says so in one log line and returns a silent backend instead: the game
    // never fails to start for want of sound.
    static std::unique_ptr<AudioBackend> OpenDevice();
};

}  // namespace engine
