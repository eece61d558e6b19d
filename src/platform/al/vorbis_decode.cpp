#include "platform/al/vorbis_decode.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace platform {
namespace {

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
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        std::free(decoded);
        error = label + ": is not an Ogg Vorbis stream that can be decoded";
        return false;
    }
    out.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) *
                                              static_cast<std::size_t>(std::max(channels, 0)));
    std::free(decoded);
    out.channels = channels;
    out.frequency = rate;
    if (channels != 1 && channels != 2) {
        error = label + ": " + std::to_string(channels) + " channels (only mono and stereo play)";
        return false;
    }
    return true;
}

}  // namespace platform
