#include "platform/al/vorbis_decode.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform {

bool decode_vorbis(std::span<const unsigned char> bytes, const std::string& label, engine::PcmSamples& out,
                   std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = label + ": is too long to play";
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
