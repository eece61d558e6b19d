#include "platform/gl/image_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace platform {

namespace {

// stb_image leaves the reason empty on some failures.
std::string failure(const char* fallback) {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : fallback;
}

// stb_image sizes its buffer for a PNG's image data by the chunk lengths the file claims, before
// reading them; a chunk that runs past the end of the file is damage, refused before it can ask
// for gigabytes.
bool png_chunks_fit(std::span<const unsigned char> b) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 8 || !std::equal(signature, signature + 8, b.begin())) return true;  // not a PNG
    std::size_t at = 8;
    while (at + 8 <= b.size()) {
        const std::size_t length = (std::size_t{b[at]} << 24) | (std::size_t{b[at + 1]} << 16) |
                                   (std::size_t{b[at + 2]} << 8) | std::size_t{b[at + 3]};
        if (length > b.size() - at - 8) return false;
        if (std::equal(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND"))
            return true;
        at += 8 + length + 4;
    }
    return true;
}

}  // namespace

bool decode_image(std::span<const unsigned char> bytes, DecodedImage& out, std::string& error) {
    out = DecodedImage();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too long";
        return false;
    }
    // Only the two formats textures come in reach stb_image: its JPEG decoder indexes past its
    // Huffman tables on damaged files (and finds a JPEG behind any run of 0xFF bytes), and content
    // ships PNG.
    static constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool png = bytes.size() >= 8 && std::equal(png_signature, png_signature + 8, bytes.begin());
    const auto tga_type = [](unsigned char t) {
        return t == 1 || t == 2 || t == 3 || t == 9 || t == 10 || t == 11;
    };
    const bool tga = bytes.size() >= 18 && bytes[1] <= 1 && tga_type(bytes[2]);
    if (!png && !tga) {
        error = bytes.size() >= 2 && bytes[0] == 0xFF
                    ? "a JPEG picture, which is not decoded: save the texture as PNG"
                    : "not a PNG or TGA picture";
        return false;
    }
    const auto* data = bytes.data();
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = failure("not a picture stb_image knows");
        return false;
    }
    if (!png_chunks_fit(bytes)) {
        error = "a PNG chunk runs past the end of the file";
        return false;
    }
    if (w > max_image_side || h > max_image_side) {
        error = std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than the " +
                std::to_string(max_image_side) + " x " + std::to_string(max_image_side) + " a texture may be";
        return false;
    }
    // Pictures are stored top row first; GL samples bottom row first.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!rgba) {
        error = failure("damaged picture data");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(rgba);
    return true;
}

}  // namespace platform
