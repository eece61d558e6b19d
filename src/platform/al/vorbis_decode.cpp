#include "platform/al/vorbis_decode.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t setup_arena_bytes = std::size_t{8} << 20;

std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8u) | (b[at + 2] << 16u) | (static_cast<std::uint32_t>(b[at + 3]) << 24u);
}

// The first `count` packets of the stream of the file's first page, or fewer when the file ends.
std::vector<std::vector<unsigned char>> first_packets(std::span<const unsigned char> b, std::size_t count) {
    std::vector<std::vector<unsigned char>> packets(1);
    std::optional<std::uint32_t> serial;
    for (std::size_t at = 0; at + 27 <= b.size() && packets.size() <= count;) {
        if (b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' || b[at + 3] != 'S') break;
        const std::size_t segments = b[at + 26];
        std::size_t data = at + 27 + segments;
        if (data > b.size()) break;
        const bool ours = !serial || *serial == u32(b, at + 14);
        if (!serial) serial = u32(b, at + 14);
        for (std::size_t i = 0; i < segments && packets.size() <= count; ++i) {
            const std::size_t length = b[at + 27 + i];
            if (data + length > b.size()) return {};
            if (ours) {
                packets.back().insert(packets.back().end(), b.begin() + static_cast<std::ptrdiff_t>(data),
                                      b.begin() + static_cast<std::ptrdiff_t>(data + length));
                if (length < 255) packets.emplace_back();
            }
            data += length;
        }
        at = data;
    }
    packets.pop_back();  // the one being gathered
    return packets;
}

// The decoder sizes its buffers from the comment header's counts before it reads what they count;
// a header whose counts run past its own end would have it ask for gigabytes.
bool headers_are_sound(std::span<const unsigned char> bytes, std::string& why) {
    const auto packets = first_packets(bytes, 2);
    if (packets.size() < 2) {
        why = "its headers are cut short";
        return false;
    }
    const std::vector<unsigned char>& c = packets[1];
    std::size_t at = 7;  // packet type 3 and "vorbis"
    const auto take = [&](std::size_t n) {
        if (at > c.size() || c.size() - at < n) return false;
        at += n;
        return true;
    };
    const auto length = [&](std::uint32_t& out) {
        if (!take(4)) return false;
        out = u32(c, at - 4);
        return true;
    };
    std::uint32_t n = 0, comments = 0;
    bool ok = c.size() >= 7 && c[0] == 3 && length(n) && take(n) && length(comments);
    for (std::uint32_t i = 0; ok && i < comments; ++i) ok = length(n) && take(n);
    if (!ok) why = "its comment header runs past its end";
    return ok;
}

// A decoded value as a 16-bit sample: clipped to full scale, and silence for what is not a number.
short to_sample(float f) {
    if (std::isnan(f)) return 0;
    return static_cast<short>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool decode_vorbis(std::span<const unsigned char> bytes, const std::string& label, engine::PcmSamples& out,
                   std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = label + ": is too long to play";
        return false;
    }
    if (std::string why; !headers_are_sound(bytes, why)) {
        error = label + ": is not an Ogg Vorbis stream that can be decoded (" + why + ")";
        return false;
    }
    // The decoder's set-up (codebooks and their sorted tables) lives in a bounded arena: a header
    // can declare codebooks of millions of entries in a few bytes, whose set-up would take seconds
    // and hundreds of megabytes. Real encoders' set-ups take a small part of this.
    std::vector<char> arena(setup_arena_bytes);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int open_error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &open_error, &alloc);
    if (!v) {
        error =
            label + ": is not an Ogg Vorbis stream that can be decoded" +
            (open_error == VORBIS_outofmem ? std::string(" (its codebooks are too large)") : std::string());
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    std::vector<short> decoded;
    if (channels > 0) {
        // Frames come as floats and are converted here: a damaged stream decodes to values far out
        // of range (or not numbers), which the decoder's own integer conversion overflows on.
        for (;;) {
            int frame_channels = 0;
            float** frame = nullptr;
            const int n = stb_vorbis_get_frame_float(v, &frame_channels, &frame);
            if (n <= 0 || !frame) break;
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) {
                    const float f = c < frame_channels ? frame[c][i] : 0.0f;
                    decoded.push_back(to_sample(f));
                }
        }
    }
    stb_vorbis_close(v);
    out.samples = std::move(decoded);
    out.channels = channels;
    out.frequency = rate;
    if (channels != 1 && channels != 2) {
        error = label + ": " + std::to_string(channels) + " channels (only mono and stereo play)";
        return false;
    }
    return true;
}

}  // namespace platform
