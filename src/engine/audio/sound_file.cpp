/*
 * Reads WAV and Ogg containers from bytes in memory and decodes PCM WAV data into signed 16-bit
 * samples. read_sound_file() loads a clip's file whole and picks the header reader by extension;
 * decode_pcm() then relies on the offsets and frame count in that header, so both must come from
 * the same bytes. decode_wav() runs the two steps in one call. Failures return false with a reason
 * in `error`, and the functions working on a SoundFile put its label in front.
 */
#include "engine/audio/sound_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

// The integer readers assemble little-endian values and do no bounds check, so the caller must
// first prove that the bytes exist. Bytes 34 12 (hex) read as 0x1234.
std::uint32_t u16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}
std::uint64_t u64(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint64_t>(u32(b, at)) | static_cast<std::uint64_t>(u32(b, at + 4)) << 32;
}
bool tag_at(std::span<const unsigned char> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    // The size test comes first, so a tag that would cross the end gives false and memcmp stays
    // within the buffer.
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

constexpr std::uint32_t wav_pcm = 1;
constexpr std::uint32_t wav_extensible = 0xFFFE;

}  // namespace

// Walks the chunks and returns at the first data chunk, so anything after it goes unread. Use
// `out` only after a true result.
bool read_wav_header(std::span<const unsigned char> b, SoundHeader& out, std::string& error) {
    if (!tag_at(b, 0, "RIFF") || !tag_at(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool have_fmt = false;
    std::uint32_t format = 0, channels = 0, rate = 0, byte_rate = 0, block_align = 0, bits = 0;
    // Skips the RIFF tag, its size field and the WAVE tag; the RIFF size is not consulted, as the
    // span's own size bounds the walk.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this unsigned subtraction cannot
        // wrap.
        const std::size_t available = b.size() - body;
        if (tag_at(b, at, "fmt ")) {
            // Both tests are needed: `size` is what the chunk claims, `available` what the file
            // really holds.
            if (size < 16 || available < 16) {
                error = "the fmt chunk is shorter than 16 bytes";
                return false;
            }
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            byte_rate = u32(b, body + 8);
            block_align = u16(b, body + 12);
            bits = u16(b, body + 14);
            // The extensible header names the real format in its sub-format GUID, whose first two
            // bytes are the classic format tag.
            if (format == wav_extensible) {
                if (size < 40 || available < 40) {
                    error = "the extensible fmt chunk is shorter than 40 bytes";
                    return false;
                }
                format = u16(b, body + 24);
            }
            if (channels == 0) {
                error = "the fmt chunk gives 0 channels";
                return false;
            }
            if (rate == 0 || rate > max_sample_rate) {
                error = "the fmt chunk gives a sample rate of " + std::to_string(rate) + " Hz (1 .. " +
                        std::to_string(max_sample_rate) + " Hz)";
                return false;
            }
            have_fmt = true;
        } else if (tag_at(b, at, "data")) {
            if (!have_fmt) {
                error = "the data chunk comes before the fmt chunk";
                return false;
            }
            // A claimed size of 0xFFFFFFFF with 1000 bytes left gives 1000.
            const std::size_t bytes = size > available ? available : static_cast<std::size_t>(size);
            out = SoundHeader{};
            out.codec = SoundCodec::wav;
            out.channels = static_cast<int>(channels);
            out.frequency = static_cast<int>(rate);
            out.format_tag = static_cast<int>(format);
            out.bits = static_cast<int>(bits);
            out.block_align = static_cast<int>(block_align);
            out.data_offset = body;
            out.data_bytes = bytes;
            // PCM lasts as long as its whole frames; other codings as their byte rate says.
            if (format == wav_pcm && block_align) {
                // Integer division drops a partial frame at the end: 1003 bytes in frames of 4
                // give 250 frames, which at 1000 Hz last 0.25 s.
                out.frames = static_cast<std::int64_t>(bytes / block_align);
                out.seconds = static_cast<double>(out.frames) / rate;
            } else if (byte_rate) {
                // Here the length comes first and the frames follow from it: 8000 bytes at 4000
                // bytes per second last 2 s, or 16000 frames at 8000 Hz.
                out.seconds = static_cast<double>(bytes) / byte_rate;
                out.frames = std::llround(out.seconds * rate);
            } else {
                error = "the fmt chunk gives a byte rate of 0";
                return false;
            }
            return true;
        }
        if (size > available) break;  // a chunk that runs past the end hides whatever follows
        // A chunk of 5 bytes advances by 6. The padding can put `at` one past the end, which the
        // loop condition catches.
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    error = have_fmt ? "no data chunk" : "no fmt chunk";
    return false;
}

// Walks the pages by their headers without decoding packets. The first page fixes the codec, rate
// and serial number; later pages matter just for their granule position, and the last one kept
// gives the length.
bool read_ogg_header(std::span<const unsigned char> b, SoundHeader& out, std::string& error) {
    std::size_t at = 0;
    bool first = true;
    SoundCodec codec = SoundCodec::vorbis;
    std::uint32_t serial = 0, rate = 0, channels = 0, pre_skip = 0;
    std::int64_t granule = -1;
    while (at + 27 <= b.size() && tag_at(b, at, "OggS")) {
        const std::size_t segments = b[at + 26];
        // A page whose segment table is cut off ends the walk, but what earlier pages gave still
        // counts.
        if (at + 27 + segments > b.size()) break;
        std::size_t body = 0;
        // The body's length is the sum of the segment lengths: 255, 255 and 10 make 520 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        const std::size_t data = at + 27 + segments;
        const std::uint32_t page_serial = u32(b, at + 14);
        // The signed cast turns a position with all bits set, Ogg's mark for a page on which no
        // packet ends, into -1, which the test below skips. Pages of other streams are skipped
        // there too, by serial number.
        const auto page_granule = static_cast<std::int64_t>(u64(b, at + 6));
        if (first) {
            first = false;
            serial = page_serial;
            // The 16 bytes cover the furthest field read, the four-byte rate at offset 12.
            if (tag_at(b, data, "\x01vorbis") && data + 16 <= b.size()) {
                channels = b[data + 11];
                rate = u32(b, data + 12);
            } else if (tag_at(b, data, "OpusHead") && data + 16 <= b.size()) {
                // Opus always decodes at 48 kHz; the pre-skip is not part of the sound.
                codec = SoundCodec::opus;
                channels = b[data + 9];
                pre_skip = u16(b, data + 10);
                rate = 48000;
            } else {
                error = "the first Ogg page holds neither a Vorbis nor an Opus header";
                return false;
            }
        } else if (page_serial == serial && page_granule >= 0) {
            granule = page_granule;
        }
        // If the last page's body is cut short, `at` lands past the end and the loop stops; that
        // page's granule has already been taken.
        at = data + body;
    }
    if (first) {
        error = "not an Ogg file";
        return false;
    }
    if (rate == 0 || channels == 0) {
        error = "the stream header gives no sample rate or channels";
        return false;
    }
    if (rate > max_sample_rate) {
        error = "the stream header gives a sample rate of " + std::to_string(rate) + " Hz (1 .. " +
                std::to_string(max_sample_rate) + " Hz)";
        return false;
    }
    // The first page's own position is not taken, so a stream with nothing but its identification
    // page ends here.
    if (granule < 0) {
        error = "no audio pages";
        return false;
    }
    out = SoundHeader{};
    out.codec = codec;
    out.channels = static_cast<int>(channels);
    out.frequency = static_cast<int>(rate);
    // For Opus, a last position of 48312 with a pre-skip of 312 leaves 48000 frames, or 1 s.
    // Vorbis keeps a pre-skip of 0. A position below the pre-skip gives 0 frames rather than a
    // negative count.
    out.frames = granule > pre_skip ? granule - pre_skip : 0;
    out.seconds = static_cast<double>(out.frames) / rate;
    return true;
}

bool decode_pcm(std::span<const unsigned char> b, const SoundHeader& h, PcmSamples& out, std::string& error) {
    // Cleared before the checks, so a failure leaves no samples from an earlier call.
    out = PcmSamples{};
    if (h.codec != SoundCodec::wav) {
        error = "not a WAV file";
        return false;
    }
    if (h.format_tag != static_cast<int>(wav_pcm)) {
        error = "format tag " + std::to_string(h.format_tag) + " is not PCM (only 8- and 16-bit PCM plays)";
        return false;
    }
    if (h.channels != 1 && h.channels != 2) {
        error = std::to_string(h.channels) + " channels (only mono and stereo play)";
        return false;
    }
    if (h.bits != 8 && h.bits != 16) {
        error = std::to_string(h.bits) + "-bit samples (only 8- and 16-bit PCM plays)";
        return false;
    }
    // The loops below step by sample size while `frames` was counted in block_align units, so the
    // two must agree: 16-bit stereo needs 2 * 16 / 8 = 4. This keeps `count` samples within
    // data_bytes.
    if (h.block_align != h.channels * h.bits / 8) {
        error = "the fmt chunk gives frames of " + std::to_string(h.block_align) + " bytes, not " +
                std::to_string(h.channels * h.bits / 8);
        return false;
    }
    // The offset is tested first so that the subtraction cannot wrap.
    if (h.data_offset > b.size() || h.data_bytes > b.size() - h.data_offset) {
        error = "the data chunk runs past the end of the file";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(h.frames) * static_cast<std::size_t>(h.channels);
    const std::size_t at = h.data_offset;
    out.channels = h.channels;
    out.frequency = h.frequency;
    out.samples.resize(count);
    // Byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512, so the product fits in 16 bits.
    if (h.bits == 8) {
        // 8-bit WAV is unsigned with silence at 128.
        for (std::size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<std::int16_t>((static_cast<int>(b[at + i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(b, at + 2 * i)));
    }
    return true;
}

bool decode_wav(std::span<const unsigned char> bytes, PcmSamples& out, std::string& error) {
    SoundHeader header;
    if (!read_wav_header(bytes, header, error)) {
        // Matches decode_pcm(), which also leaves `out` empty on failure.
        out = PcmSamples{};
        return false;
    }
    return decode_pcm(bytes, header, out, error);
}

std::string sound_file_label(const Asset& clip) {
    return "sound \"" + clip.name + "\" (sounds/" + clip.name + clip.file.extension().string() + ")";
}

bool read_sound_file(const Asset& clip, SoundFile& out, std::string& error) {
    out = SoundFile{};
    out.label = sound_file_label(clip);
    // Every failure past this point goes through here: it adds the label, drops the bytes and
    // returns false.
    auto fail = [&](std::string why) {
        error = out.label + ": " + why;
        out.bytes.clear();
        return false;
    };
    // The asset library leaves `file` empty for a placeholder, so a clip without a file stops
    // here.
    if (clip.file.empty()) return fail("is not shipped");
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(clip.file, ec);
    if (ec) return fail("cannot be read");
    // Checked before the resize, so an oversized file costs no allocation.
    if (size > max_sound_file_bytes) return fail("is larger than 512 MiB");
    out.bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(clip.file, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.bytes.data()), static_cast<std::streamsize>(out.bytes.size()));
    // A read that comes up short also sets the stream's fail state, for instance when the file
    // shrank after its size was taken.
    if (!in) return fail("cannot be read");
    std::string why;
    const bool ogg = clip.file.extension() == ".ogg";
    if (!(ogg ? read_ogg_header(out.bytes, out.header, why) : read_wav_header(out.bytes, out.header, why)))
        return fail(why);
    return true;
}

bool decode_pcm(const SoundFile& file, PcmSamples& out, std::string& error) {
    if (decode_pcm(file.bytes, file.header, out, error)) return true;
    error = file.label + ": " + error;
    return false;
}

}  // namespace engine
