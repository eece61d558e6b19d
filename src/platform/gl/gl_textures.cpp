/*
 * Turns picture assets into GL textures on first use and hands back the same ones afterwards.
 * get() looks an asset up by its address, else reads, decodes and uploads its file; what cannot be
 * loaded is drawn as a shared checkerboard. The checkerboard and the white texel are also made
 * when first asked for, so these calls need a current GL context.
 */
#include "platform/gl/gl_textures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "platform/gl/image_decode.h"

namespace platform {

namespace {

// A picture file read whole; one larger than this is not a texture we ship.
bool read_texture_file(const std::filesystem::path& file, std::vector<unsigned char>& bytes,
                       std::string& error) {
    constexpr std::uintmax_t max_bytes = 512u << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return false;
    }
    // Tested before the buffer is sized, so an oversized file costs no memory; the limit is
    // 536870912 bytes.
    if (size > max_bytes) {
        error = "the file is " + std::to_string(size) + " bytes, more than a texture may be";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // A file that did not open fails here too, as does one that became shorter since its size was
    // taken.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

GlTextures::~GlTextures() {
    // The context may already be gone at exit; deleting names then is harmless for Mesa but not
    // required, so only do it while one is current.
}

// Expects width x height x 4 bytes with no padding between rows. The new texture stays bound to
// the active unit, in place of what was there.
GlTexture GlTextures::upload(const unsigned char* rgba, int width, int height, bool placeholder) {
    GlTexture t;
    t.width = width;
    t.height = height;
    t.placeholder = placeholder;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter for pictures reads mipmaps; without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, placeholder ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, placeholder ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

const GlTexture& GlTextures::placeholder() {
    if (placeholder_.id == 0) {
        constexpr int n = 64;
        std::vector<unsigned char> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Squares of 8 pixels: (0, 0) sums to 0 and is magenta, (8, 0) to 1 and is grey,
                // (8, 8) to 2 and is magenta again.
                const bool on = ((x / 8) + (y / 8)) % 2 == 0;
                unsigned char* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
                p[0] = on ? 230 : 90;
                p[1] = on ? 0 : 90;
                p[2] = on ? 230 : 90;
                p[3] = 255;
            }
        placeholder_ = upload(px.data(), n, n, true);
    }
    return placeholder_;
}

const GlTexture& GlTextures::white() {
    if (white_.id == 0) {
        const unsigned char px[4] = {255, 255, 255, 255};
        white_ = upload(px, 1, 1, false);
    }
    return white_;
}

const GlTexture& GlTextures::get(const engine::Asset* texture) {
    if (!texture || texture->placeholder || texture->file.empty()) return placeholder();
    if (auto it = textures_.find(texture); it != textures_.end()) return it->second;
    std::vector<unsigned char> bytes;
    std::string error;
    DecodedImage image;
    if (!read_texture_file(texture->file, bytes, error) || !decode_image(bytes, image, error)) {
        engine::log::warning("texture \"", texture->name, "\" (", texture->file.string(),
                             ") does not decode: ", error, "; drawn as a placeholder");
        // The failure is stored as well, so the file is not read again and the warning is not
        // repeated for this asset.
        return textures_.emplace(texture, placeholder()).first->second;
    }
    GlTexture t = upload(image.rgba.data(), image.width, image.height, false);
    return textures_.emplace(texture, t).first->second;
}

}  // namespace platform
