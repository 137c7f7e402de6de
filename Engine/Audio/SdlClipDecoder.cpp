// Decoding of clips: WAV through SDL, OGG Vorbis through libvorbisfile, both converted to the
// one format every backend plays (16-bit stereo, 44100 Hz) by an SDL audio stream. An OGG file
// is only measured when it loads and decoded when its samples are first asked for.

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {

size_t OutputFrames(uint64_t inFrames, int rate) {
    return static_cast<size_t>((inFrames * AudioClip::kRate + static_cast<uint64_t>(rate) / 2) /
                               static_cast<uint64_t>(rate));
}

Result<std::vector<int16_t>> Convert(SDL_AudioFormat format, int channels, int rate, const void* data,
                                     size_t bytes) {
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                                 AudioClip::kChannels, AudioClip::kRate);
    if (!stream) return MakeError(std::string("cannot convert the samples: ") + SDL_GetError());
    // The resampler holds back the last few milliseconds even after a flush: feed it a tail of
    // silence and keep exactly as many frames as the clip lasts.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    const size_t inFrames = frameBytes > 0 ? bytes / static_cast<size_t>(frameBytes) : 0;
    const size_t outFrames = OutputFrames(inFrames, rate);
    std::vector<char> tail(static_cast<size_t>(frameBytes) * static_cast<size_t>(rate / 10 + 64),
                           format == AUDIO_U8 ? static_cast<char>(0x80) : 0);
    std::vector<int16_t> out;
    // A clip of no samples is a clip of no length, as an OGG file of none is; SDL refuses to be
    // handed nothing.
    if (inFrames == 0) {
        SDL_FreeAudioStream(stream);
        return out;
    }
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
              SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
        int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
        ok = got >= 0;
        if (ok) out.resize(static_cast<size_t>(got) / sizeof(int16_t));
    }
    SDL_FreeAudioStream(stream);
    if (!ok) return MakeError(std::string("cannot convert the samples: ") + SDL_GetError());
    out.resize(std::min(out.size(), outFrames * AudioClip::kChannels));
    return out;
}

// A clip's header may claim anything: a 1 Hz rate turns a second of samples into a day at the
// output rate. Rates outside what any recorder writes, and clips longer than the longest the
// game could play, are refused before a sample is converted.
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;
constexpr uint64_t kLongestFrames = uint64_t{AudioClip::kRate} * 60 * 20;  // twenty minutes

Status CheckShape(int channels, int rate, uint64_t inFrames) {
    if (channels <= 0 || channels > 8)
        return MakeError(std::to_string(channels) + " channels is not a sound");
    if (rate < kLowestRate || rate > kHighestRate)
        return MakeError("a rate of " + std::to_string(rate) + " Hz is outside " +
                         std::to_string(kLowestRate) + " to " + std::to_string(kHighestRate) + " Hz");
    if (OutputFrames(inFrames, rate) > kLongestFrames) return MakeError("longer than twenty minutes");
    return {};
}

uint32_t LittleEndian32(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// A chunk's name as a message shows it: a damaged file's four bytes may be anything, and an
// error line must not carry NULs or control characters.
std::string ChunkName(std::string_view id) {
    std::string out;
    for (char ch : id) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The reader allocates what each chunk header claims before it reads a byte, so a few bytes
// claiming gigabytes would cost gigabytes: a chunk larger than the rest of the file is refused.
Status CheckWavChunks(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return {};  // not ours to judge: the reader says what it is not
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t size = LittleEndian32(bytes, at + 4);
        const uint64_t left = bytes.size() - (at + 8);
        if (size > left)
            return MakeError("its " + ChunkName(std::string_view(bytes).substr(at, 4)) + " chunk claims " +
                             std::to_string(size) + " bytes where " + std::to_string(left) + " are left");
        at += 8 + size + (size & 1);
    }
    return {};
}

Result<std::vector<int16_t>> DecodeWav(const std::string& bytes) {
    if (Status s = CheckWavChunks(bytes); !s)
        return MakeError("not a readable WAV file: " + s.error().message);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &data, &length))
        return MakeError(std::string("not a readable WAV file: ") + SDL_GetError());
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (Status s = CheckShape(wav.channels, wav.freq, frameBytes > 0 ? length / frameBytes : 0); !s) {
        SDL_FreeWAV(data);
        return s.error();
    }
    auto out = Convert(wav.format, wav.channels, wav.freq, data, length);
    SDL_FreeWAV(data);
    return out;
}

struct MemoryReader {
    const std::string* bytes;
    size_t at = 0;
};

size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    size_t want = size * count;
    size_t left = r->bytes->size() - r->at;
    size_t n = want < left ? want : left;
    std::memcpy(dst, r->bytes->data() + r->at, n);
    r->at += n;
    return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                            : static_cast<ogg_int64_t>(r->bytes->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
    r->at = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->at);
}

// What the stream's headers say: enough for the clip's length without decoding a sample.
struct OggShape {
    int channels = 0;
    int rate = 0;
    uint64_t frames = 0;
};

class OggReader {
public:
    explicit OggReader(const std::string& bytes) : _reader{&bytes} {
        ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        _open = ov_open_callbacks(&_reader, &_file, nullptr, 0, callbacks) == 0;
    }
    ~OggReader() {
        if (_open) ov_clear(&_file);
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    bool IsOpen() const { return _open; }
    OggShape Shape() {
        const vorbis_info* info = ov_info(&_file, -1);
        const ogg_int64_t total = ov_pcm_total(&_file, -1);
        return {info ? info->channels : 0, info ? static_cast<int>(info->rate) : 0,
                total > 0 ? static_cast<uint64_t>(total) : 0};
    }
    // Appends the decoded 16-bit PCM; false when the stream breaks off. A gap in the stream
    // (a damaged page) is skipped and decoding goes on after it.
    bool ReadAll(std::string& pcm, size_t limit) {
        char buffer[8192];
        int section = 0;
        long got = 0;
        bool whole = true;
        while ((got = ov_read(&_file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1,
                              &section)) != 0) {
            if (got == OV_HOLE) {
                whole = false;
                continue;
            }
            if (got < 0) return false;
            pcm.append(buffer, static_cast<size_t>(got));
            if (pcm.size() >= limit) break;  // past what the headers promised
        }
        return whole;
    }

private:
    MemoryReader _reader;
    OggVorbis_File _file{};
    bool _open = false;
};

Result<OggShape> ReadOggShape(const std::string& bytes) {
    OggReader reader(bytes);
    if (!reader.IsOpen()) return MakeError("not a readable OGG Vorbis file");
    OggShape shape = reader.Shape();
    if (shape.channels <= 0 || shape.rate <= 0) return MakeError("the OGG Vorbis stream has no sound");
    if (Status s = CheckShape(shape.channels, shape.rate, shape.frames); !s) return s.error();
    return shape;
}

// Whatever the stream holds, converted; `whole` tells whether any of it was lost.
Result<std::vector<int16_t>> DecodeOgg(const std::string& bytes, bool& whole) {
    OggReader reader(bytes);
    if (!reader.IsOpen()) return MakeError("not a readable OGG Vorbis file");
    const OggShape shape = reader.Shape();
    if (shape.channels <= 0 || shape.rate <= 0) return MakeError("the OGG Vorbis stream has no sound");
    if (Status s = CheckShape(shape.channels, shape.rate, shape.frames); !s) return s.error();
    std::string pcm;
    whole = reader.ReadAll(pcm, static_cast<size_t>(shape.frames) * sizeof(int16_t) * shape.channels);
    pcm.resize(pcm.size() - pcm.size() % (sizeof(int16_t) * static_cast<size_t>(shape.channels)));
    return Convert(AUDIO_S16SYS, shape.channels, shape.rate, pcm.data(), pcm.size());
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples)
    : _frames(samples.size() / kChannels), _samples(std::move(samples)) {
    _samples.resize(_frames * kChannels);
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (_encoded.empty()) return _samples;
    std::string encoded = std::move(_encoded);
    _encoded.clear();
    bool whole = true;
    Result<std::vector<int16_t>> decoded = DecodeOgg(encoded, whole);
    if (decoded) _samples = std::move(*decoded);
    if (!decoded || !whole)
        Log(_name + ": the OGG Vorbis stream is damaged; what cannot be decoded plays as silence");
    // The length was promised at load: a short or damaged stream is padded with silence.
    _samples.resize(_frames * kChannels);
    return _samples;
}

Result<std::shared_ptr<const AudioClip>> DecodeAudioClip(std::string_view path, std::string bytes) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::string(path);
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        Result<std::vector<int16_t>> samples = DecodeWav(bytes);
        if (!samples) return samples.error();
        clip->_frames = samples->size() / AudioClip::kChannels;
        clip->_samples = std::move(*samples);
    } else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        Result<OggShape> shape = ReadOggShape(bytes);
        if (!shape) return shape.error();
        clip->_frames = OutputFrames(shape->frames, shape->rate);
        if (clip->_frames > 0) clip->_encoded = std::move(bytes);
    } else {
        return MakeError("not a WAV or OGG Vorbis file");
    }
    return std::shared_ptr<const AudioClip>(std::move(clip));
}

}  // namespace engine
