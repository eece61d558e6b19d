// Texture pictures (PNG, TGA; JPEG and the rest are refused) decoded from a file's bytes into RGBA, bottom
// row first as GL samples them. Pictures larger than max_image_side on either side are refused before any
// pixel buffer is made: a damaged or hostile file must not ask for gigabytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr int max_image_side = 8192;

struct DecodedImage {
    std::vector<unsigned char> rgba;  // width × height × 4 bytes, bottom row first
    int width = 0;
    int height = 0;
};

// False with `error` saying why when the bytes are not a picture that decodes (or is too large).
bool decode_image(std::span<const unsigned char> bytes, DecodedImage& out, std::string& error);

}  // namespace platform
