/*
 * Finds an image's pixel size by recognising its format from the first 32 bytes and reading header
 * fields only. PNG and TGA sizes come straight from that buffer, while a JPEG's has to be searched
 * for in the open stream, segment by segment. Each format ends in the same range check, and a
 * failure, from an unopened file to a cut-off header, yields nullopt.
 */
#include "engine/gui/image_size.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

using Bytes = std::array<unsigned char, 32>;

std::uint32_t big_endian(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

std::optional<Vector2> size_of(std::uint32_t w, std::uint32_t h) {
    // Anything beyond this is a broken header rather than a texture.
    constexpr std::uint32_t limit = 1u << 16;
    // A side of 65536 itself still passes; a zero side does not, so callers may divide by either
    // side.
    if (w == 0 || h == 0 || w > limit || h > limit) return std::nullopt;
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

std::optional<Vector2> png_size(const Bytes& b, std::streamsize n) {
    // The size fields end at byte 24, so a shorter read is refused. The offsets hold only with
    // IHDR as the first chunk.
    if (n < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return size_of(big_endian(&b[16], 4), big_endian(&b[20], 4));
}

// Walks the segments up to a start-of-frame marker, which holds the size.
std::optional<Vector2> jpeg_size(std::ifstream& in) {
    // A file shorter than the 32-byte buffer leaves the stream failed, and a failed stream would
    // refuse the seek. Offset 2 is just past the start marker.
    in.clear();
    in.seekg(2);
    for (int segments = 0; segments < 4096 && in; ++segments) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();  // fill bytes
        if (marker < 0) return std::nullopt;
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        unsigned char head[7];
        if (!in.read(reinterpret_cast<char*>(head), 2)) return std::nullopt;
        const std::uint32_t length = big_endian(head, 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length counts its own two bytes. One byte of precision follows, then height
            // before width: 08 01 E0 02 80 gives 640 x 480.
            if (length < 7 || !in.read(reinterpret_cast<char*>(head + 2), 5)) return std::nullopt;
            return size_of(big_endian(head + 5, 2), big_endian(head + 3, 2));
        }
        in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
    }
    return std::nullopt;
}

std::optional<Vector2> tga_size(const Bytes& b, std::streamsize n) {
    if (n < 18) return std::nullopt;
    const unsigned type = b[2];
    const bool known = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    if (!known) return std::nullopt;
    // TGA stores the low byte first: 0x80, 0x02 gives 640.
    return size_of(b[12] | (b[13] << 8u), b[14] | (b[15] << 8u));
}

}  // namespace

std::optional<Vector2> read_image_size(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes b{};
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    const std::streamsize n = in.gcount();
    static constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool png = n >= 8;
    for (int i = 0; png && i < 8; ++i) png = b[static_cast<std::size_t>(i)] == png_signature[i];
    if (png) return png_size(b, n);
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xD8) return jpeg_size(in);
    // TGA has no signature; only trust its header for files named so.
    auto ext = file.extension().string();
    if (ext == ".tga" || ext == ".TGA") return tga_size(b, n);
    return std::nullopt;
}

}  // namespace engine
