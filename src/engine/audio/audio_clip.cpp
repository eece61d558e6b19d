#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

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
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// Sound files are read whole to find their headers; anything larger is not a sound we ship.
constexpr std::uintmax_t max_sound_bytes = 512u << 20;

}  // namespace

bool read_wav_info(std::span<const unsigned char> b, AudioClipInfo& out, std::string& error) {
    if (!tag_at(b, 0, "RIFF") || !tag_at(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool have_fmt = false;
    std::uint32_t channels = 0, rate = 0, byte_rate = 0, block_align = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = b.size() - body;
        if (tag_at(b, at, "fmt ")) {
            if (size < 16 || available < 16) {
                error = "the fmt chunk is shorter than 16 bytes";
                return false;
            }
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            byte_rate = u32(b, body + 8);
            block_align = u16(b, body + 12);
            have_fmt = true;
        } else if (tag_at(b, at, "data")) {
            if (!have_fmt) {
                error = "the data chunk comes before the fmt chunk";
                return false;
            }
            if (byte_rate == 0 || rate == 0 || channels == 0) {
                error = "the fmt chunk gives no sample rate or channels";
                return false;
            }
            // Streams written before their length was known leave the size at its maximum.
            const std::uint64_t bytes = size > available ? available : size;
            out.channels = static_cast<int>(channels);
            out.frequency = static_cast<int>(rate);
            out.samples = static_cast<std::int64_t>(block_align ? bytes / block_align : 0);
            out.length = static_cast<float>(static_cast<double>(bytes) / byte_rate);
            out.placeholder = false;
            return true;
        }
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
        if (size > b.size()) break;
    }
    error = have_fmt ? "no data chunk" : "no fmt chunk";
    return false;
}

bool read_ogg_info(std::span<const unsigned char> b, AudioClipInfo& out, std::string& error) {
    std::size_t at = 0;
    bool first = true;
    std::uint32_t serial = 0, rate = 0, channels = 0, pre_skip = 0;
    std::int64_t granule = -1;
    while (at + 27 <= b.size() && tag_at(b, at, "OggS")) {
        const std::size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        const std::size_t data = at + 27 + segments;
        const std::uint32_t page_serial = u32(b, at + 14);
        const auto page_granule = static_cast<std::int64_t>(u64(b, at + 6));
        if (first) {
            first = false;
            serial = page_serial;
            if (tag_at(b, data, "\x01vorbis") && data + 16 <= b.size()) {
                channels = b[data + 11];
                rate = u32(b, data + 12);
            } else if (tag_at(b, data, "OpusHead") && data + 16 <= b.size()) {
                // Opus always decodes at 48 kHz; the pre-skip is not part of the sound.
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
    if (granule < 0) {
        error = "no audio pages";
        return false;
    }
    const std::int64_t samples = granule > pre_skip ? granule - pre_skip : 0;
    out.channels = static_cast<int>(channels);
    out.frequency = static_cast<int>(rate);
    out.samples = samples;
    out.length = static_cast<float>(static_cast<double>(samples) / rate);
    out.placeholder = false;
    return true;
}

const AudioClipInfo& audio_clip_info(const AudioClipRef& clip) {
    static const AudioClipInfo none{.length = 0};
    const Asset* a = clip.asset();
    if (!a) return none;
    auto* asset = const_cast<Asset*>(a);  // the cache slot is the only thing written
    if (!asset->data) {
        auto info = std::make_shared<AudioClipInfo>();
        if (!asset->file.empty()) {
            std::string error;
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(asset->file, ec);
            std::vector<unsigned char> bytes;
            if (ec) {
                error = "cannot be read";
            } else if (size > max_sound_bytes) {
                error = "is larger than 512 MiB";
            } else {
                bytes.resize(static_cast<std::size_t>(size));
                std::ifstream in(asset->file, std::ios::binary);
                in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                if (!in) error = "cannot be read";
            }
            if (error.empty()) {
                const bool ogg = asset->file.extension() == ".ogg";
                if (!(ogg ? read_ogg_info(bytes, *info, error) : read_wav_info(bytes, *info, error))) {
                    *info = AudioClipInfo();
                }
            }
            if (!error.empty())
                log::error("sound \"", asset->name, "\" (sounds/", asset->name,
                           asset->file.extension().string(), "): ", error, "; it plays as a ",
                           AudioClipInfo::placeholder_length, " s placeholder");
        }
        asset->data = info;
    }
    return *static_cast<const AudioClipInfo*>(asset->data.get());
}

AudioClipRef load_audio_clip(std::string_view name) {
    World* w = World::current_or_null();
    if (!w) return {};
    return AudioClipRef(w->assets().get(AssetKind::audio_clip, name));
}

}  // namespace engine
