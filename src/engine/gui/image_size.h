// Pixel sizes of image files, read from their headers only (PNG, JPEG, TGA): what the GUI needs to keep
// a picture's aspect or size an image to its sprite, without decoding it.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/math/vector.h"

namespace engine {

// Width and height in pixels; nullopt when the file cannot be read or is none of these formats.
std::optional<Vector2> read_image_size(const std::filesystem::path& file);

}  // namespace engine
