// WAV decoding for the sound back end: RIFF "fmt " and "data" chunks, 8- or 16-bit PCM, mono or
// stereo, into interleaved signed 16-bit samples. Header-only and free of OpenAL so it can be tested
// without a sound device.
//
// A data chunk that claims more bytes than the file holds is read as far as the file goes (streams
// written before their length was known leave the size at its maximum), as the engine's clip
// header reader does, so the sound lasts exactly as long as the engine thinks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct WavData {
    std::vector<std::int16_t> samples;  // interleaved by channel; a whole number of frames
    int channels = 0;
    int rate = 0;       // frames per second
    std::string error;  // empty when the data decoded
};

namespace wav_detail {

inline std::uint32_t u16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
inline std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}
inline bool tag_at(std::span<const unsigned char> b, std::size_t at, const char (&tag)[5]) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

inline WavData fail(std::string why) {
    WavData d;
    d.error = std::move(why);
    return d;
}

}  // namespace wav_detail

inline WavData decode_wav(std::span<const unsigned char> b) {
    using namespace wav_detail;
    constexpr std::uint32_t pcm = 1, extensible = 0xFFFE;
    if (!tag_at(b, 0, "RIFF") || !tag_at(b, 8, "WAVE")) return fail("not a RIFF/WAVE file");

    bool have_fmt = false;
    std::uint32_t channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = b.size() - body;
        if (tag_at(b, at, "fmt ")) {
            if (size < 16 || available < 16) return fail("the fmt chunk is shorter than 16 bytes");
            std::uint32_t format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            // The extensible header names the real format in its sub-format GUID, whose first two
            // bytes are the classic format tag.
            if (format == extensible) {
                if (size < 40 || available < 40)
                    return fail("the extensible fmt chunk is shorter than 40 bytes");
                format = u16(b, body + 24);
            }
            if (format != pcm)
                return fail("format tag " + std::to_string(format) +
                            " is not PCM (only 8- and 16-bit PCM plays)");
            if (channels != 1 && channels != 2)
                return fail(std::to_string(channels) + " channels (only mono and stereo play)");
            if (bits != 8 && bits != 16)
                return fail(std::to_string(bits) + "-bit samples (only 8- and 16-bit PCM plays)");
            if (rate == 0) return fail("the fmt chunk gives a sample rate of 0");
            have_fmt = true;
        } else if (tag_at(b, at, "data")) {
            if (!have_fmt) return fail("the data chunk comes before the fmt chunk");
            const std::size_t bytes = size > available ? available : static_cast<std::size_t>(size);
            const std::size_t frame_bytes = channels * bits / 8;
            const std::size_t count = bytes / frame_bytes * channels;
            WavData d;
            d.channels = static_cast<int>(channels);
            d.rate = static_cast<int>(rate);
            d.samples.resize(count);
            if (bits == 8) {
                // 8-bit WAV is unsigned with silence at 128.
                for (std::size_t i = 0; i < count; ++i)
                    d.samples[i] = static_cast<std::int16_t>((static_cast<int>(b[body + i]) - 128) * 256);
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    d.samples[i] =
                        static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(b, body + 2 * i)));
            }
            return d;
        }
        if (size > available) break;  // a chunk that runs past the end hides whatever follows
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    return fail(have_fmt ? "no data chunk" : "no fmt chunk");
}

}  // namespace platform
