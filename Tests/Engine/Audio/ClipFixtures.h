/*
 * Builds whole audio files in memory and returns them as byte strings. Both makers take their
 * samples from Tone, so a WAV and an OGG of equal rate and length start from the same signal,
 * repeated on each channel. The WAV maker writes the samples first, because the header needs their
 * size; the OGG maker passes them through the encoder as blocks, packets and pages.
 */
#pragma once
// Sound files made by the tests themselves: a sine tone as WAV (16-bit, 8-bit or float) and as
// OGG Vorbis (encoded with libvorbisenc), so no binary fixture has to live in the repository.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace clip_fixtures {

enum class WavSamples { Int16, UInt8, Float32 };

// Splits the value by shifts, low byte first, so the file is little-endian whatever the host's
// byte order is.
inline void Put16(std::string& s, uint16_t v) {
    s.append({char(v & 0xff), char(v >> 8)});
}
inline void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xff));
}

inline float Tone(int frame, int rate) {
    return 0.5f * std::sin(2 * 3.14159265f * 440.0f * frame / rate);
}

inline std::string MakeWav(int rate, int channels, int frames, WavSamples kind = WavSamples::Int16) {
    int bytesPer = kind == WavSamples::Int16 ? 2 : kind == WavSamples::UInt8 ? 1 : 4;
    std::string data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            float v = Tone(f, rate);
            if (kind == WavSamples::Int16) {
                // The cast goes through int16_t because converting a negative float straight to an
                // unsigned type is undefined.
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
            } else if (kind == WavSamples::UInt8) {
                // 8-bit WAV samples are unsigned with silence at 128, so a tone of ±0.5 spans 64
                // to 191.
                data.push_back(static_cast<char>(static_cast<uint8_t>(128 + v * 127)));
            } else {
                uint32_t bits;
                std::memcpy(&bits, &v, 4);
                Put32(data, bits);
            }
        }
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: the header is 44 bytes long, hence 36 plus
    // the data.
    Put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, kind == WavSamples::Float32 ? 3 : 1);
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo Int16 gives 192000 and 4.
    Put32(s, static_cast<uint32_t>(rate * channels * bytesPer));
    Put16(s, static_cast<uint16_t>(channels * bytesPer));
    Put16(s, static_cast<uint16_t>(bytesPer * 8));
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    return s + data;
}

inline std::string MakeOgg(int rate, int channels, int frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.3f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::string out;
    ogg_page page;
    auto writePage = [&] {
        out.append(reinterpret_cast<char*>(page.header), page.header_len),
            out.append(reinterpret_cast<char*>(page.body), page.body_len);
    };
    ogg_packet header, commentPacket, codePacket;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &commentPacket);
    ogg_stream_packetin(&os, &codePacket);
    // Flushing here ends the header pages, as Vorbis needs the audio data to begin on a new page.
    while (ogg_stream_flush(&os, &page))
        writePage();

    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // pageout gives a page once enough data has gathered; the flush near the end
                // writes what remains.
                while (ogg_stream_pageout(&os, &page))
                    writePage();
            }
        }
    };
    const int chunk = 1024;
    for (int at = 0; at < frames; at += chunk) {
        // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452.
        int n = std::min(chunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = Tone(at + i, rate);
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // Writing zero frames marks the end of the stream, so the drain after it also gets the final
    // blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&os, &page))
        writePage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace clip_fixtures
