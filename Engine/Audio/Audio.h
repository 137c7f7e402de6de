#pragma once
// Engine/Audio: sound clips (assets) and sound sources (components).
//
// Rules of use:
// - A clip is an immutable asset, decoded once when it loads (WAV or OGG Vorbis) into 16-bit
//   stereo at 44100 Hz, so its length is known before it plays. Register the loader on the
//   content with RegisterAudioLoader(content); scene files then name clips as "asset:PATH".
// - An AudioSource plays one clip at a time on unscaled time: a time scale of 0 does not
//   stop or slow it. A playing source that does not loop stops by itself once its clip's
//   length has passed. Play always starts from the beginning; UnPause goes on from where Pause
//   stopped. Volume 0 is silence, not a stop. Switching the source or its object off stops it.
// - What is heard goes through one AudioBackend (AudioOutput): the SDL_mixer device when one
//   opens, else the silent backend, which keeps the same state and timing. Headless runs and
//   tests always use the silent one. Sources keep their own clock, so both behave the same.
// - The scene tree owns sources; clips are shared; everything runs on the main thread (SDL_mixer
//   mixes on its own thread, which nothing here touches).

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SilentAudioBackend.h"

namespace engine {
// Makes AudioSource known to scene files and the console.
void RegisterAudioComponents();
}  // namespace engine
