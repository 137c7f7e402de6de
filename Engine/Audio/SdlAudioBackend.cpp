#include "Engine/Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if GUESTLIST_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
constexpr size_t kChunkCacheSoftLimit = 64;

#if GUESTLIST_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

// A mixer chunk that points into its clip's samples; the clip outlives it.
struct SdlAudioBackend::Chunk {
    std::shared_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& why) {
#if GUESTLIST_HAVE_ALSA
    // SDL reports what went wrong; ALSA's own lines would only repeat it on standard error.
    snd_lib_error_set_handler(QuietAlsa);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        why = driver ? "the dummy audio driver has no device" : "no audio driver";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Clips are decoded to exactly this format; no change is allowed, SDL converts if needed.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer marks a paused channel with the tick count, so a pause in the first millisecond
    // after SDL starts its clock would read as no pause at all.
    while (SDL_GetTicks64() == 0)
        SDL_Delay(1);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->_driver = driver;
    backend->_owners.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    _voices.clear();
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::Name() const {
    return "SDL_mixer (" + _driver + ")";
}

int SdlAudioBackend::FreeChannel() {
    for (size_t ch = 0; ch < _owners.size(); ++ch) {
        int c = static_cast<int>(ch);
        if (_owners[ch] == 0 && !Mix_Playing(c)) return c;
        // A voice that finished by itself leaves its channel to the next sound.
        if (_owners[ch] != 0 && !Mix_Playing(c)) {
            _voices.erase(_owners[ch]);
            _owners[ch] = 0;
            return c;
        }
    }
    int first = static_cast<int>(_owners.size());
    _owners.assign(static_cast<size_t>(Mix_AllocateChannels(first * 2)), 0);
    for (const auto& [id, v] : _voices)
        _owners[static_cast<size_t>(v.channel)] = id;
    return first;
}

void* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = _chunks.find(clip.get()); it != _chunks.end()) return it->second->chunk;
    if (_chunks.size() >= kChunkCacheSoftLimit) {
        // Chunks whose clip only the cache still holds are no longer playing anywhere.
        std::erase_if(_chunks, [](const auto& e) { return e.second->clip.use_count() == 1; });
    }
    auto entry = std::make_shared<Chunk>();
    entry->clip = clip;
    const std::vector<int16_t>& samples = clip->Samples();
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
    entry->chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!entry->chunk) return nullptr;
    _chunks[clip.get()] = entry;
    return entry->chunk;
}

VoiceId SdlAudioBackend::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!clip || clip->Frames() == 0) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return 0;
    int channel = FreeChannel();
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    VoiceId id = _next++;
    _voices[id] = Voice{channel, std::move(clip)};
    _owners[static_cast<size_t>(channel)] = id;
    return id;
}

const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (const Voice* v = Find(voice)) Mix_Pause(v->channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (const Voice* v = Find(voice)) Mix_Resume(v->channel);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const Voice* v = Find(voice);
    if (!v) return;
    int channel = v->channel;
    Mix_HaltChannel(channel);  // synchronous: the mixer is done with the clip's samples
    _owners[static_cast<size_t>(channel)] = 0;
    _voices.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = Find(voice)) Mix_Volume(v->channel, MixVolume(volume));
}

int SdlAudioBackend::PlayingChannels() const {
    return Mix_Playing(-1);
}

bool SdlAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && Mix_Paused(v->channel);
}

}  // namespace engine
