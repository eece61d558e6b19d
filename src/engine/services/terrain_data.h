// Terrain data for levels and the level-building tools: a square heightmap, texture weights
// (alphamaps), detail layers (grass-type instance counts) and tree instances, with height sampling,
// a file format shared by content and tools, and the "Terrain" component that keeps a
// TerrainCollider on its object in step with the heights.
//
// Grids are [row][col]: rows run along z, columns along x; sample (0, 0) is the terrain's corner at
// its object's position and the last sample of each side lies at size.x / size.z from it. Heights are
// normalised 0..1 and scaled by size.y (metres).
//
// Files: content/terrains/NAME.terrain.json holds the header and everything but the heights, which
// are in NAME.heights.r16 next to it: resolution × resolution unsigned 16-bit little-endian values,
// row by row, 0..65535 meaning 0..1. The header:
//   {"resolution": 33, "size": [x, y, z], "heights": "NAME.heights.r16" (optional, this default),
//    "alphamap_resolution": 16, "layers": 2, "alphamaps": [row-major [row][col][layer] weights]
//    (optional: layer 0 everywhere), "detail_resolution": 32, "detail_layers": [[row-major counts],
//    ...] (one array per layer), "trees": [{"position": [x, y, z] (0..1), "prototype": 0,
//    "width_scale": 1, "height_scale": 1}, ...]}
//
// Limits, checked before anything is read or sized: resolution 2 .. 4097 (the heights file must
// be a regular file of exactly resolution² × 2 bytes, at most about 32 MiB, and no more is read);
// alphamap_resolution 1 .. 4097 and layers 1 .. 32, with alphamap_resolution² × layers at most
// 4097² weights; detail_resolution 0 .. 4097 and 0 .. 32 detail layers, with detail_resolution² ×
// layers at most 4097² counts; at most 1,000,000 trees. The header is a content JSON file (at
// most 64 MiB), and "alphamaps" and each detail layer hold exactly as many values as their layout
// says. Layouts built in code keep the same limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
class ClassInfo;
class TerrainCollider;
namespace content {
struct ContentError;
}

struct TreeInstance {
    Vector3 position;  // normalised 0..1 within the terrain's size
    int prototype_index = 0;
    float width_scale = 1;
    float height_scale = 1;
};

class TerrainData {
  public:
    using HeightBlock = std::vector<std::vector<float>>;              // [row][col]
    using AlphaBlock = std::vector<std::vector<std::vector<float>>>;  // [row][col][layer]
    using DetailBlock = std::vector<std::vector<int>>;                // [row][col]
    static constexpr int max_resolution = 4097;
    static constexpr int max_layers = 32;
    // Weights of all alphamap layers together, and counts of all detail layers together.
    static constexpr std::size_t max_layer_cells = std::size_t{max_resolution} * max_resolution;
    static constexpr std::size_t max_trees = 1'000'000;

    TerrainData();

    // --- heights ------------------------------------------------------------------------------
    // Samples per side (2 .. max_resolution). Changing it resets every height to 0.
    int heightmap_resolution() const { return resolution_; }
    bool set_heightmap_resolution(int resolution, std::string* error = nullptr);
    // Metres: x and z the whole grid's extent, y the height of a normalised 1.
    Vector3 size() const { return size_; }
    bool set_size(Vector3 size, std::string* error = nullptr);
    // Normalised height; indices outside the grid are clamped to its edge.
    float get_height(int row, int col) const;
    // The rows × cols block starting at (row0, col0), which must lie inside the grid.
    HeightBlock get_heights(int row0, int col0, int rows, int cols) const;
    // Writes a rectangular block at (row0, col0); values are clamped to 0..1. False (nothing
    // written) when the block is ragged or leaves the grid.
    bool set_heights(int row0, int col0, const HeightBlock& block, std::string* error = nullptr);
    // All heights, row-major (row × resolution + col).
    const std::vector<float>& heights() const { return heights_; }
    // Bilinear height at normalised (u along x, v along z), each clamped to 0..1, in metres above
    // the terrain's base.
    float get_interpolated_height(float u, float v) const;

    // --- texture weights --------------------------------------------------------------------
    int alphamap_resolution() const { return alpha_resolution_; }
    int alphamap_layers() const { return alpha_layers_; }
    // Resets the weights to layer 0 everywhere. Resolution 1 .. max_resolution, layers 1 .. 32,
    // resolution² × layers at most max_layer_cells.
    bool set_alphamap_layout(int resolution, int layers, std::string* error = nullptr);
    float get_alphamap(int row, int col, int layer) const;
    AlphaBlock get_alphamaps(int row0, int col0, int rows, int cols) const;
    // Every cell of the block needs exactly alphamap_layers() weights; nothing written otherwise.
    bool set_alphamaps(int row0, int col0, const AlphaBlock& block, std::string* error = nullptr);

    // --- detail layers ----------------------------------------------------------------------
    int detail_resolution() const { return detail_resolution_; }
    int detail_layers() const { return static_cast<int>(detail_.size()); }
    // Resets every layer to 0. Resolution 0 .. max_resolution (0: no detail), layers 0 .. 32,
    // resolution² × layers at most max_layer_cells.
    bool set_detail_layout(int resolution, int layers, std::string* error = nullptr);
    int get_detail(int row, int col, int layer) const;
    DetailBlock get_detail_layer(int row0, int col0, int rows, int cols, int layer) const;
    // Counts below 0 become 0.
    bool set_detail_layer(int row0, int col0, int layer, const DetailBlock& block,
                          std::string* error = nullptr);

    // --- trees ------------------------------------------------------------------------------
    const std::vector<TreeInstance>& trees() const { return trees_; }
    void set_trees(std::vector<TreeInstance> trees);
    void add_tree(const TreeInstance& tree);

    // --- change notification ----------------------------------------------------------------
    // Raised by every change.
    std::uint64_t version() const { return version_; }
    // Called after the heights, the resolution or the size changed. Returns an id for removal.
    int add_height_listener(std::function<void(const TerrainData&)> listener);
    void remove_height_listener(int id);

    // --- files ------------------------------------------------------------------------------
    // Reads NAME.terrain.json and its heights file; `display_name` names the header in messages
    // (its path when empty). On failure nullptr, with the first problem in `error`, placed in the
    // header (a heights file that does not fit is reported at the header's key that asks for it).
    static std::shared_ptr<TerrainData> load(const std::filesystem::path& header_file,
                                             std::string display_name, content::ContentError& error);
    // The same, with the problem as one line: FILE:LINE:COL: JSONPATH: message.
    static std::shared_ptr<TerrainData> load(const std::filesystem::path& header_file, std::string& error);
    // Writes the header and the heights file next to it (heights rounded to 1/65535).
    bool save(const std::filesystem::path& header_file, std::string& error) const;
    // "a/b.terrain.json" -> "b.heights.r16".
    static std::string heights_file_name(const std::filesystem::path& header_file);

  private:
    void heights_changed();

    int resolution_ = 2;
    Vector3 size_{1, 1, 1};
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
    int alpha_resolution_ = 1;
    int alpha_layers_ = 1;
    std::vector<float> alphamaps_ = std::vector<float>(1, 1.0f);
    int detail_resolution_ = 0;
    std::vector<std::vector<int>> detail_;
    std::vector<TreeInstance> trees_;
    std::uint64_t version_ = 0;
    int next_listener_ = 1;
    std::vector<std::pair<int, std::function<void(const TerrainData&)>>> listeners_;
};

// Content: {"type": "Terrain", "terrain": "NAME"} loads content/terrains/NAME.terrain.json; a file it
// cannot load is a content error of the world. While active it keeps a TerrainCollider on its object
// (adding one when missing) matching the data's heights, also after edits through data().
class Terrain final : public Component {
  public:
    ~Terrain() override;
    const std::string& terrain_name() const { return terrain_name_; }
    // nullptr when the file could not be loaded (a content error of the world was reported).
    const std::shared_ptr<TerrainData>& data() const { return data_; }
    // Code-built terrains; the collider follows at once when active.
    void set_data(std::shared_ptr<TerrainData> data);
    // Surface height under a world position (x, z; clamped to the terrain's edge), in metres above
    // the object's position; 0 without data.
    float sample_height(Vector3 world_position) const;
    TerrainCollider* collider() const;

    static void describe(ClassInfo<Terrain>& c);

  protected:
    void on_attached() override;
    void on_activated() override;
    void on_removing() override;
    void on_cloned_from(const Component& source) override;

  private:
    void watch();
    void unwatch();
    void push_heights();

    std::string terrain_name_;
    std::shared_ptr<TerrainData> data_;
    int listener_ = 0;
    Ref<TerrainCollider> collider_;
};

}  // namespace engine
