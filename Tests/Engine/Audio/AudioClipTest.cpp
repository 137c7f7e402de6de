#include "Engine/Audio/AudioClip.h"

#include <gtest/gtest.h>

#include "Engine/Core/Content.h"
#include "Engine/Core/Log.h"
#include "Tests/Engine/Audio/ClipFixtures.h"

namespace {

using clip_fixtures::MakeOgg;
using clip_fixtures::MakeWav;
using clip_fixtures::WavSamples;

TEST(AudioClip, DecodesWavAndOggToStereo44100WithTheirLength) {
    struct Row {
        const char* path;
        std::string bytes;
        double seconds;
    };
    // The seconds are the generator's frame count over its rate, whatever the channels: 11025 /
    // 22050 = 0.5 and 12000 / 48000 = 0.25.
    const Row rows[] = {
        {"Audio/mono22050.wav", MakeWav(22050, 1, 11025), 0.5},
        {"Audio/stereo44100.wav", MakeWav(44100, 2, 4410), 0.1},
        {"Audio/bytes8000.wav", MakeWav(8000, 1, 2000, WavSamples::UInt8), 0.25},
        {"Audio/float48000.wav", MakeWav(48000, 2, 48000, WavSamples::Float32), 1.0},
        {"Audio/mono44100.ogg", MakeOgg(44100, 1, 33075), 0.75},
        {"Audio/stereo48000.ogg", MakeOgg(48000, 2, 12000), 0.25},
    };
    engine::MemoryContent content;
    engine::RegisterAudioLoader(content);
    for (const Row& r : rows)
        content.Put(r.path, r.bytes);
    for (const Row& r : rows) {
        auto clip = content.Load<engine::AudioClip>(r.path);
        ASSERT_TRUE(clip) << r.path << ": " << clip.error().message;
        EXPECT_NEAR((*clip)->Length(), r.seconds, 0.002) << r.path;
        // The length read at load is the length the decode gives.
        const size_t frames = (*clip)->Frames();
        // Two samples per frame even for the mono sources, so a clip's samples are always
        // interleaved stereo here.
        EXPECT_EQ((*clip)->Samples().size(), frames * 2) << r.path;
        EXPECT_TRUE((*clip)->IsDecoded()) << r.path;
        int16_t loudest = 0;
        for (int16_t s : (*clip)->Samples())
            loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
        // A tone at half scale: not silence, not clipped.
        EXPECT_GT(loudest, 12000) << r.path;
        EXPECT_LT(loudest, 22000) << r.path;
    }
    // Decoded once: a second load is the same shared clip.
    EXPECT_EQ(content.Load<engine::AudioClip>("Audio/mono44100.ogg")->Get(),
              content.Load<engine::AudioClip>("Audio/mono44100.ogg")->Get());
}

// `ogg` with the rate in its first header set to `rate`, the page's checksum made good again.
std::string WithOggRate(std::string ogg, uint32_t rate) {
    // Byte 26 of an Ogg page counts its segments, and a table of their sizes follows the 27 fixed
    // bytes. With one segment of 30 bytes the page is 27 + 1 + 30 = 58 bytes long and the rate
    // starts at byte 40. The casts to unsigned char keep sizes of 128 and up from turning
    // negative.
    const size_t segments = static_cast<unsigned char>(ogg[26]);
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i)
        length += static_cast<unsigned char>(ogg[27 + i]);
    const size_t rateAt = 27 + segments + 12;  // after "\x01vorbis", the version and the channels
    for (int i = 0; i < 4; ++i)
        ogg[rateAt + i] = static_cast<char>((rate >> (8 * i)) & 0xFF);
    // The checksum is defined over the page with its own four bytes set to zero, so they are
    // cleared before the sum and filled in after it. With a stale checksum, a reader that verifies
    // pages would reject this one before it ever looked at the rate.
    for (int i = 22; i < 26; ++i)
        ogg[i] = 0;
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(ogg[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        ogg[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return ogg;
}

std::string WithDataChunkSize(std::string wav, uint32_t size) {
    // The four bytes after the chunk's name hold its size, lowest byte first. The first "data" in
    // the file is taken, so the text must occur in it and not earlier than the chunk itself.
    const size_t at = wav.find("data") + 4;
    for (int i = 0; i < 4; ++i)
        wav[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return wav;
}

// `wav` with one more chunk after its data: `id`, claiming `size` bytes it does not have.
std::string WithChunk(std::string wav, const std::string& id, uint32_t size) {
    wav += id;
    for (int i = 0; i < 4; ++i)
        wav.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    return wav;
}

TEST(AudioClip, DamagedOrForeignFilesAreErrorsNamingTheFile) {
    std::string wav = MakeWav(22050, 1, 2000);
    std::string ogg = MakeOgg(44100, 1, 4000);
    struct Row {
        const char* path;
        std::string bytes;
        const char* inMessage;
    };
    const Row rows[] = {
        {"Audio/empty.wav", "", "not a WAV or OGG Vorbis file"},
        {"Audio/picture.wav", "\x89PNG\r\n\x1a\n0000", "not a WAV or OGG Vorbis file"},
        {"Audio/header-only.wav", wav.substr(0, 20), "WAV"},
        {"Audio/cut.ogg", ogg.substr(0, 40), "OGG Vorbis"},
        // Headers that would ask for gigabytes of samples: refused before any is converted.
        {"Audio/slow.wav", MakeWav(1, 1, 2000), "a rate of 1 Hz is outside"},
        {"Audio/slow.ogg", WithOggRate(ogg, 1), "a rate of 1 Hz is outside"},
        {"Audio/fast.ogg", WithOggRate(ogg, 2000000), "a rate of 2000000 Hz is outside"},
        {"Audio/long.wav", MakeWav(4000, 1, 4000 * 60 * 21), "longer than twenty minutes"},
        // A few hundred bytes whose data chunk claims 4 GB: refused before the reader allocates.
        {"Audio/claims.wav", WithDataChunkSize(wav, 0xFFFFFF00u), "data chunk claims 4294967040 bytes"},
        // A damaged chunk's name is bytes of any kind: the message shows them escaped.
        {"Audio/garbled.wav", WithChunk(wav, std::string("\0\x01\\\x7f", 4), 0xFFFF0000u),
         "its \\x00\\x01\\x5C\\x7F chunk claims 4294901760 bytes"},
    };
    engine::MemoryContent content;
    engine::RegisterAudioLoader(content);
    for (const Row& r : rows)
        content.Put(r.path, r.bytes);
    for (const Row& r : rows) {
        auto clip = content.Load<engine::AudioClip>(r.path);
        ASSERT_FALSE(clip) << r.path;
        EXPECT_NE(clip.error().message.find(r.path), std::string::npos) << clip.error().message;
        EXPECT_NE(clip.error().message.find(r.inMessage), std::string::npos) << clip.error().message;
        for (char c : clip.error().message)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << r.path << ": a control byte in the message";
    }
}

// A clip of no samples loads as a clip of no length, WAV or OGG alike, in every sample format.
TEST(AudioClip, ClipsOfNoSamplesLoadWithNoLength) {
    struct Row {
        const char* path;
        std::string bytes;
    };
    const Row rows[] = {
        {"Audio/empty16.wav", MakeWav(44100, 2, 0)},
        {"Audio/empty8.wav", MakeWav(22050, 1, 0, WavSamples::UInt8)},
        {"Audio/emptyfloat.wav", MakeWav(48000, 2, 0, WavSamples::Float32)},
        {"Audio/empty.ogg", MakeOgg(44100, 1, 0)},
    };
    engine::MemoryContent content;
    engine::RegisterAudioLoader(content);
    for (const Row& r : rows) {
        content.Put(r.path, r.bytes);
        auto clip = content.Load<engine::AudioClip>(r.path);
        ASSERT_TRUE(clip) << r.path << ": " << clip.error().message;
        EXPECT_EQ((*clip)->Frames(), 0u) << r.path;
        EXPECT_TRUE((*clip)->Samples().empty()) << r.path;
    }
}

TEST(AudioClip, OggIsMeasuredAtLoadAndDecodedOnceWhenFirstAsked) {
    engine::MemoryContent content;
    engine::RegisterAudioLoader(content);
    content.Put("Audio/voice.ogg", MakeOgg(22050, 1, 22050));
    auto clip = content.Load<engine::AudioClip>("Audio/voice.ogg");
    ASSERT_TRUE(clip) << clip.error().message;
    // Must come before the first call to Samples, which is what triggers the decode. Length is
    // answered without it.
    EXPECT_FALSE((*clip)->IsDecoded()) << "a scene names many voices and plays few";
    EXPECT_NEAR((*clip)->Length(), 1.0, 0.002);
    // The address stands for the decoded buffer: a second decode into new storage would change it.
    const int16_t* first = (*clip)->Samples().data();
    EXPECT_TRUE((*clip)->IsDecoded());
    EXPECT_EQ((*clip)->Samples().data(), first) << "decoded once, kept";
}

TEST(AudioClip, StreamDamagedPastItsHeaderKeepsItsLengthAndSaysSoOnce) {
    std::string ogg = MakeOgg(44100, 1, 44100 * 10);
    // Scramble the middle: the headers still read, some pages no longer do.
    for (size_t i = ogg.size() * 7 / 10; i < ogg.size() * 7 / 10 + 200; ++i)
        ogg[i] = static_cast<char>(ogg[i] ^ 0x5a);
    engine::MemoryContent content;
    engine::RegisterAudioLoader(content);
    content.Put("Audio/damaged.ogg", ogg);
    auto clip = content.Load<engine::AudioClip>("Audio/damaged.ogg");
    ASSERT_TRUE(clip) << clip.error().message;
    const double length = (*clip)->Length();
    // Created after the load, so the single line expected below can only come from decoding.
    engine::LogCapture log;
    // The damaged stream still has to deliver as many samples as the length measured at load
    // promised. The call after it must add no second log line.
    EXPECT_EQ((*clip)->Samples().size(), (*clip)->Frames() * 2);
    (*clip)->Samples();
    EXPECT_EQ((*clip)->Length(), length);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Audio/damaged.ogg"), std::string::npos) << log.Lines()[0];
}

}  // namespace
