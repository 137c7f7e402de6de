/*
 * Hooks DecodeAudioClip into the content system as the loader for clips.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Core/Content.h"

namespace engine {

void RegisterAudioLoader(Content& content) {
    content.SetLoader<AudioClip>(DecodeAudioClip);
}

}  // namespace engine
