// Helpers shared by the GUI tests: image files of known sizes, and touches.
#pragma once

#include <string>

#include "engine/core/api.h"
#include "support/world_fixture.h"

namespace gui_test {

// An uncompressed 32-bit TGA of the given size under textures/, so sizes and aspects come from a
// real file header.
inline void write_tga(test::ScratchContent& content, const std::string& name, int width, int height) {
    std::string data(18, '\0');
    data[2] = 2;  // true colour, uncompressed
    data[12] = static_cast<char>(width & 0xFF);
    data[13] = static_cast<char>(width >> 8);
    data[14] = static_cast<char>(height & 0xFF);
    data[15] = static_cast<char>(height >> 8);
    data[16] = 32;
    data.append(static_cast<std::size_t>(width * height * 4), '\x7f');
    content.file("textures/" + name + ".tga", data);
}

inline void touch(engine::World& w, int finger, engine::TouchPhase phase, engine::Vector2 at) {
    w.input().inject_touch(finger, phase, at);
}

}  // namespace gui_test
