// Terrain files: the input is the header JSON, a 0x00 byte, then the heights file's bytes (without a
// 0x00 it is all header and the heights file is empty).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/physics/collider.h"
#include "engine/services/terrain_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchDir scratch("terrain");
    const std::string_view input = fuzz::as_text(data, size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    fuzz::empty_dir(scratch.path());
    const std::filesystem::path header = scratch.path() / "fuzz.terrain.json";
    fuzz::write_file(header, input.substr(0, split));
    fuzz::write_file(scratch.path() / "fuzz.heights.r16",
                     split < input.size() ? input.substr(split + 1) : "");

    std::string error;
    const auto terrain = engine::TerrainData::load(header, error);
    if (!terrain) {
        FUZZ_CHECK(error.find("fuzz.") != std::string::npos, "the message names no file: " + error);
        return 0;
    }
    const int n = terrain->heightmap_resolution();
    FUZZ_CHECK(terrain->heights().size() == static_cast<std::size_t>(n) * static_cast<std::size_t>(n),
               "heights for resolution " + std::to_string(n));
    const float h = terrain->get_interpolated_height(0.5f, 0.5f);
    FUZZ_CHECK(h >= 0 && h <= terrain->size().y * 1.0001f + 1e-3f,
               "a height outside 0 .. size.y: " + std::to_string(h));
    return 0;
}
