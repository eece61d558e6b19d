/*
 * Holds a terrain as square grids of heights, texture weights and detail counts plus a tree list,
 * stores it as a JSON header beside a raw 16-bit height file, and keeps a physics collider in step
 * with the heights. The block setters check the whole argument first, write second and raise
 * version_ last, so a refused block changes nothing. Changes of height or size also go through
 * heights_changed, which calls the listeners. A Terrain component registers one such listener on
 * its data, which several clones may share, and copies the heights to its TerrainCollider. The
 * listener belongs to one data object, so it must be removed before that object is exchanged.
 */
#include "engine/services/terrain_data.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/json_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/services/kits.h"

namespace engine {

namespace {

// Lets a setter report and return in one statement; a null error pointer means the caller only
// wants the bool.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Row-major index, widened before multiplying so that large grids are not computed in int. In a
// grid of stride 5, row 2, column 3 is 2 * 5 + 3 = 13. Called with (n, 0, n) it gives n * n, which
// is how the rest of the code asks for a grid's cell count.
std::size_t cell(int row, int col, int stride) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(col);
}

// Needs n of at least 1, since std::clamp requires its lower bound not to exceed the upper one;
// get_detail therefore returns before this when its grid is empty.
int clamp_index(int i, int n) { return std::clamp(i, 0, n - 1); }

// A block of rows × cols at (row0, col0) inside an n × n grid.
bool block_inside(int row0, int col0, std::size_t rows, std::size_t cols, int n) {
    // The signs are tested first because a negative start would turn into a huge number in the
    // cast. The end may equal n: with n = 5, two rows from row 3 fit (3 + 2 = 5), two rows from
    // row 4 do not.
    return row0 >= 0 && col0 >= 0 && static_cast<std::size_t>(row0) + rows <= static_cast<std::size_t>(n) &&
           static_cast<std::size_t>(col0) + cols <= static_cast<std::size_t>(n);
}

// Returns an empty string when the block can be written. Works for heights, alphamaps and details
// alike because it only looks at the two outer dimensions; the weights inside an alphamap cell are
// checked by set_alphamaps.
template <class Block>
std::string block_problem(int row0, int col0, const Block& block, int n, const char* what) {
    // An empty block counts as 0 x 0 and passes for a start within 0 .. n, so writing it stores
    // nothing but still counts as a change.
    std::size_t cols = block.empty() ? 0 : block.front().size();
    for (std::size_t r = 0; r < block.size(); ++r)
        if (block[r].size() != cols)
            return std::string(what) + " block row " + std::to_string(r) + " has " +
                   std::to_string(block[r].size()) + " values, row 0 has " + std::to_string(cols);
    // Row lengths have been found equal by now, so one column count describes the whole block.
    if (!block_inside(row0, col0, block.size(), cols, n))
        return std::string(what) + " block of " + std::to_string(block.size()) + " x " +
               std::to_string(cols) + " at row " + std::to_string(row0) + ", column " + std::to_string(col0) +
               " leaves the " + std::to_string(n) + " x " + std::to_string(n) + " grid";
    return {};
}

// Used for heights as well as weights. NaN needs the explicit test because clamping by comparison
// would not reliably remove it; infinities become 0 too, not 1.
float clamp_weight(float v) { return std::isfinite(v) ? mathf::clamp01(v) : 0.0f; }

// resolution² × layers values within TerrainData::max_layer_cells; empty when they are.
std::string layout_problem(int resolution, int layers, const char* unit) {
    // Expects both numbers to be range-checked and not negative, since they are cast to an
    // unsigned type. A resolution of 4 with 3 layers counts as 4 * 4 * 3 = 48 values.
    if (cell(resolution, 0, resolution) * static_cast<std::size_t>(layers) <= TerrainData::max_layer_cells)
        return {};
    return std::to_string(resolution) + " x " + std::to_string(resolution) + " x " + std::to_string(layers) +
           " " + unit + " are more than the " + std::to_string(TerrainData::max_layer_cells) +
           " a terrain may have";
}

}  // namespace

TerrainData::TerrainData() = default;

// --- heights ---------------------------------------------------------------------------------

bool TerrainData::set_heightmap_resolution(int resolution, std::string* error) {
    // Two samples a side is the least that leaves one cell to interpolate in;
    // get_interpolated_height relies on it when it takes resolution_ - 2 as the last cell.
    if (resolution < 2 || resolution > max_resolution)
        return fail(error, "a heightmap resolution must be 2 .. " + std::to_string(max_resolution) +
                               ", not " + std::to_string(resolution));
    resolution_ = resolution;
    // Changing the resolution flattens the terrain: old heights are not resampled. The grid must
    // have its new size before heights_changed runs, because listeners read it at once.
    heights_.assign(cell(resolution, 0, resolution), 0.0f);
    heights_changed();
    return true;
}

bool TerrainData::set_size(Vector3 size, std::string* error) {
    // Written as a negated "all above 0" so that NaN, which fails each comparison, is refused too.
    // Terrain::sample_height divides by x and z and depends on this.
    if (!(size.x > 0 && size.y > 0 && size.z > 0 && std::isfinite(size.x) && std::isfinite(size.y) &&
          std::isfinite(size.z)))
        return fail(error, "a terrain needs a finite size above 0 on every axis");
    size_ = size;
    // The stored heights are fractions of size.y, so a new size changes the real heights without
    // touching the grid, and listeners have to hear of it.
    heights_changed();
    return true;
}

// Indices outside the grid read the nearest edge sample, unlike get_heights, which refuses a block
// that leaves the grid. The result is the stored fraction, not multiplied by size_.y.
float TerrainData::get_height(int row, int col) const {
    return heights_[cell(clamp_index(row, resolution_), clamp_index(col, resolution_), resolution_)];
}

TerrainData::HeightBlock TerrainData::get_heights(int row0, int col0, int rows, int cols) const {
    // The counts must be positive before the casts to an unsigned type. A bad request gives an
    // empty block and no other sign of failure.
    if (rows <= 0 || cols <= 0 ||
        !block_inside(row0, col0, static_cast<std::size_t>(rows), static_cast<std::size_t>(cols),
                      resolution_))
        return {};
    HeightBlock out(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        // Samples of one row lie next to each other, so a whole row is copied as a range;
        // block_inside has ensured that it does not run on into the next row.
        auto first = heights_.begin() + static_cast<std::ptrdiff_t>(cell(row0 + r, col0, resolution_));
        out[static_cast<std::size_t>(r)].assign(first, first + cols);
    }
    return out;
}

bool TerrainData::set_heights(int row0, int col0, const HeightBlock& block, std::string* error) {
    // Checked in full before the first write, so a ragged or overhanging block leaves the heights
    // as they were.
    if (std::string problem = block_problem(row0, col0, block, resolution_, "a height"); !problem.empty())
        return fail(error, problem);
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            heights_[cell(row0 + static_cast<int>(r), col0 + static_cast<int>(c), resolution_)] =
                clamp_weight(block[r][c]);
    // Once for the whole block, not once per sample: each notification makes a Terrain hand its
    // complete height grid to the collider. Callers with many edits do best to put them in one
    // block.
    heights_changed();
    return true;
}

// Bilinear interpolation between the four samples around (u, v), where u runs along columns and v
// along rows. Values outside 0 .. 1 are held at the edge and non-finite ones count as 0. The
// result is scaled by size_.y.
float TerrainData::get_interpolated_height(float u, float v) const {
    float x = (std::isfinite(u) ? mathf::clamp01(u) : 0.0f) * static_cast<float>(resolution_ - 1);
    float z = (std::isfinite(v) ? mathf::clamp01(v) : 0.0f) * static_cast<float>(resolution_ - 1);
    // The last cell is capped so that its right and far neighbours exist. With resolution 3, u =
    // 0.75 gives x = 1.5, column 1 and fx = 0.5; u = 1 gives x = 2, which is held at column 1 with
    // fx = 1 and so yields the last sample exactly.
    int c0 = std::min(static_cast<int>(x), resolution_ - 2),
        r0 = std::min(static_cast<int>(z), resolution_ - 2);
    float fx = x - static_cast<float>(c0), fz = z - static_cast<float>(r0);
    float near_row = mathf::lerp(get_height(r0, c0), get_height(r0, c0 + 1), fx);
    float far_row = mathf::lerp(get_height(r0 + 1, c0), get_height(r0 + 1, c0 + 1), fx);
    return mathf::lerp(near_row, far_row, fz) * size_.y;
}

// --- texture weights -------------------------------------------------------------------------

bool TerrainData::set_alphamap_layout(int resolution, int layers, std::string* error) {
    if (resolution < 1 || resolution > max_resolution)
        return fail(error, "an alphamap resolution must be 1 .. " + std::to_string(max_resolution) +
                               ", not " + std::to_string(resolution));
    if (layers < 1 || layers > max_layers)
        return fail(error, "a terrain needs 1 .. " + std::to_string(max_layers) + " texture layers, not " +
                               std::to_string(layers));
    // The limits on each number alone do not bound their product, so the total is checked before
    // memory is taken.
    if (std::string problem = layout_problem(resolution, layers, "alphamap weights"); !problem.empty())
        return fail(error, problem);
    alpha_resolution_ = resolution;
    alpha_layers_ = layers;
    // Weights are interleaved, with all layers of one cell side by side. Earlier weights are
    // dropped, not resampled.
    alphamaps_.assign(cell(resolution, 0, resolution) * static_cast<std::size_t>(layers), 0.0f);
    // Gives layer 0 full weight in each cell. With 3 layers this sets entries 0, 3, 6 and so on,
    // leaving no cell without a texture.
    for (std::size_t i = 0; i < alphamaps_.size(); i += static_cast<std::size_t>(layers)) alphamaps_[i] = 1;
    ++version_;
    return true;
}

float TerrainData::get_alphamap(int row, int col, int layer) const {
    // A layer that does not exist has weight 0, while a row or column outside the grid is moved to
    // the edge.
    if (layer < 0 || layer >= alpha_layers_) return 0;
    std::size_t at =
        cell(clamp_index(row, alpha_resolution_), clamp_index(col, alpha_resolution_), alpha_resolution_);
    // With resolution 4 and 3 layers, row 1, column 2 is cell 6, and its layer 1 is entry 6 * 3 +
    // 1 = 19.
    return alphamaps_[at * static_cast<std::size_t>(alpha_layers_) + static_cast<std::size_t>(layer)];
}

TerrainData::AlphaBlock TerrainData::get_alphamaps(int row0, int col0, int rows, int cols) const {
    if (rows <= 0 || cols <= 0 ||
        !block_inside(row0, col0, static_cast<std::size_t>(rows), static_cast<std::size_t>(cols),
                      alpha_resolution_))
        return {};
    // Indexed [row][column][layer] with rows and columns counted from the block's corner, the same
    // shape set_alphamaps takes, so a block can be read, edited and written back.
    AlphaBlock out(
        static_cast<std::size_t>(rows),
        std::vector<std::vector<float>>(static_cast<std::size_t>(cols),
                                        std::vector<float>(static_cast<std::size_t>(alpha_layers_))));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (int l = 0; l < alpha_layers_; ++l)
                out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)][static_cast<std::size_t>(l)] =
                    get_alphamap(row0 + r, col0 + c, l);
    return out;
}

bool TerrainData::set_alphamaps(int row0, int col0, const AlphaBlock& block, std::string* error) {
    if (std::string problem = block_problem(row0, col0, block, alpha_resolution_, "an alphamap");
        !problem.empty())
        return fail(error, problem);
    // A separate pass ahead of the writing one: a wrong weight count in the last cell must not
    // leave the earlier cells changed.
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            if (block[r][c].size() != static_cast<std::size_t>(alpha_layers_))
                return fail(error, "alphamap cell [" + std::to_string(r) + "][" + std::to_string(c) +
                                       "] has " + std::to_string(block[r][c].size()) + " weights for " +
                                       std::to_string(alpha_layers_) + " layers");
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            std::size_t at = cell(row0 + static_cast<int>(r), col0 + static_cast<int>(c), alpha_resolution_) *
                             static_cast<std::size_t>(alpha_layers_);
            // Each weight is clamped by itself. The weights of a cell are not scaled to add up to
            // 1, so a caller that wants this must pass them so.
            for (std::size_t l = 0; l < block[r][c].size(); ++l)
                alphamaps_[at + l] = clamp_weight(block[r][c][l]);
        }
    // No listener is called here: they are for heights only. Users of the weights can notice the
    // change by comparing the version.
    ++version_;
    return true;
}

// --- detail layers ---------------------------------------------------------------------------

bool TerrainData::set_detail_layout(int resolution, int layers, std::string* error) {
    // Unlike the other grids this one may have resolution 0, which means no detail cells. Layers
    // may still be asked for then, and each becomes an empty grid.
    if (resolution < 0 || resolution > max_resolution)
        return fail(error, "a detail resolution must be 0 .. " + std::to_string(max_resolution) + ", not " +
                               std::to_string(resolution));
    if (layers < 0 || layers > max_layers)
        return fail(error, "a terrain has 0 .. " + std::to_string(max_layers) + " detail layers, not " +
                               std::to_string(layers));
    if (std::string problem = layout_problem(resolution, layers, "detail counts"); !problem.empty())
        return fail(error, problem);
    detail_resolution_ = resolution;
    // One separate grid per layer, not interleaved as the weights are. All counts restart at 0.
    detail_.assign(static_cast<std::size_t>(layers), std::vector<int>(cell(resolution, 0, resolution), 0));
    ++version_;
    return true;
}

int TerrainData::get_detail(int row, int col, int layer) const {
    // The resolution test is needed besides the layer test: layers over a 0 x 0 grid have no cell
    // that an index could be clamped to.
    if (layer < 0 || layer >= detail_layers() || detail_resolution_ == 0) return 0;
    return detail_[static_cast<std::size_t>(layer)][cell(
        clamp_index(row, detail_resolution_), clamp_index(col, detail_resolution_), detail_resolution_)];
}

TerrainData::DetailBlock TerrainData::get_detail_layer(int row0, int col0, int rows, int cols,
                                                       int layer) const {
    // On a 0 x 0 grid a request for one row or more cannot fit, so block_inside also covers the
    // case that get_detail tests separately.
    if (layer < 0 || layer >= detail_layers() || rows <= 0 || cols <= 0 ||
        !block_inside(row0, col0, static_cast<std::size_t>(rows), static_cast<std::size_t>(cols),
                      detail_resolution_))
        return {};
    DetailBlock out(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                get_detail(row0 + r, col0 + c, layer);
    return out;
}

bool TerrainData::set_detail_layer(int row0, int col0, int layer, const DetailBlock& block,
                                   std::string* error) {
    // Comes before the block check because the layer is used as an index below. A terrain without
    // detail layers refuses each call here.
    if (layer < 0 || layer >= detail_layers())
        return fail(error, "detail layer " + std::to_string(layer) + " is not one of the " +
                               std::to_string(detail_layers()) + " layers");
    if (std::string problem = block_problem(row0, col0, block, detail_resolution_, "a detail");
        !problem.empty())
        return fail(error, problem);
    auto& grid = detail_[static_cast<std::size_t>(layer)];
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            grid[cell(row0 + static_cast<int>(r), col0 + static_cast<int>(c), detail_resolution_)] =
                std::max(0, block[r][c]);
    ++version_;
    return true;
}

// --- trees and change notification ---------------------------------------------------------

void TerrainData::set_trees(std::vector<TreeInstance> trees) {
    // Replaces the whole list. Trees do not affect the height grid, so only the version moves and
    // the collider is left alone.
    trees_ = std::move(trees);
    ++version_;
}

void TerrainData::add_tree(const TreeInstance& tree) {
    trees_.push_back(tree);
    ++version_;
}

int TerrainData::add_height_listener(std::function<void(const TerrainData&)> listener) {
    // The listener is not called on registration; one that needs the present heights has to fetch
    // them itself, as Terrain::watch does. The returned id is used up and not given out again, and
    // is valid only for this data object.
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void TerrainData::remove_height_listener(int id) {
    // An id that is not registered, or was removed before, matches nothing and does no harm.
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void TerrainData::heights_changed() {
    // Raised before the calls, so a listener that reads the version sees the new one.
    ++version_;
    // A copy: a listener may remove itself.
    auto listeners = listeners_;
    // A listener added during this loop is not in the copy and first hears of the next change.
    for (auto& l : listeners) l.second(*this);
}

// --- files -----------------------------------------------------------------------------------

std::string TerrainData::heights_file_name(const std::filesystem::path& header_file) {
    std::string name = header_file.filename().string();
    constexpr std::string_view suffix = ".terrain.json";
    // Cuts the double extension that stem() would only half remove: "island.terrain.json" gives
    // "island.heights.r16". Other names lose their last extension, so "island.json" gives the
    // same. A file called just ".terrain.json" fails the length test and becomes
    // ".terrain.heights.r16" rather than a name with nothing in front.
    if (name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    else
        name = header_file.stem().string();
    return name + ".heights.r16";
}

namespace {

namespace fs = std::filesystem;
using content::ContentError;

ContentError file_problem(std::string file, std::string message) {
    ContentError e;
    e.file = std::move(file);
    e.message = std::move(message);
    return e;
}

// Header fields; the first problem is kept, placed at its key.
struct HeaderReader {
    // Held by reference, so the document must outlive the reader.
    const content::JsonDocument& doc;
    std::optional<ContentError> error;

    // Returns false so that checks can end with it. Only the first problem is kept; a later call
    // leaves it in place.
    bool problem(const std::string& path, const std::string& what) {
        if (!error) error = doc.error(path, what);
        return false;
    }
    const nlohmann::json* find(const char* key) const {
        auto it = doc.root().find(key);
        return it == doc.root().end() ? nullptr : &*it;
    }
    static std::string at(const char* key) { return content::json_path_key("$", key); }
    // A missing optional key succeeds and leaves out untouched, so the caller's initial value is
    // the default. A missing required key is reported at the root, as there is no key to point at.
    bool integer(const char* key, int lo, int hi, int& out, bool required) {
        const nlohmann::json* v = find(key);
        if (!v) return required ? problem("$", "\"" + std::string(key) + "\" is missing") : true;
        // The type test must come first, because get throws on a value that is not a number. A
        // number written as 3.0 is a float to the parser and is refused.
        if (!v->is_number_integer() || v->get<std::int64_t>() < lo || v->get<std::int64_t>() > hi)
            return problem(at(key),
                           "needs a whole number " + std::to_string(lo) + " .. " + std::to_string(hi));
        out = v->get<int>();
        return true;
    }
    bool number(const nlohmann::json& v, const std::string& path, float& out) {
        // The value is looked at as a double before it is narrowed, and only read at all once it
        // is known to be a number.
        if (!v.is_number() || !std::isfinite(v.get<double>())) return problem(path, "needs a finite number");
        out = v.get<float>();
        return true;
    }
    // Asked before anything is sized.
    bool layout(const char* key, int resolution, int layers, const char* unit) {
        std::string why = layout_problem(resolution, layers, unit);
        return why.empty() || problem(at(key), why);
    }
};

}  // namespace

std::shared_ptr<TerrainData> TerrainData::load(const fs::path& header_file, std::string& error) {
    ContentError problem;
    // The empty display name makes the other overload use the header's path in its messages. The
    // caller's error text is written only on failure.
    auto data = load(header_file, {}, problem);
    if (!data) error = problem.format();
    return data;
}

std::shared_ptr<TerrainData> TerrainData::load(const fs::path& header_file, std::string display_name,
                                               ContentError& error) {
    if (display_name.empty()) display_name = header_file.generic_string();
    auto fail = [&](ContentError e) -> std::shared_ptr<TerrainData> {
        error = std::move(e);
        return nullptr;
    };
    // Filled by the calls that must not throw. A missing header passes the test below and is left
    // to load_json_file to report.
    std::error_code ec;
    // A device or a pipe in its place would be read for ever.
    if (fs::file_status st = fs::status(header_file, ec); fs::exists(st) && !fs::is_regular_file(st))
        return fail(file_problem(display_name, "is not a regular file"));
    ContentError parse_error;
    std::optional<content::JsonDocument> doc =
        content::load_json_file(header_file, display_name, &parse_error);
    if (!doc) return fail(std::move(parse_error));
    const nlohmann::json& json = doc->root();
    if (!json.is_object()) return fail(doc->error("$", "a terrain header needs a JSON object at the top"));
    HeaderReader h{*doc, {}};
    // Reads h.error without testing it, so it may only be called after a check has recorded a
    // problem.
    auto done = [&]() { return fail(std::move(*h.error)); };

    // Every size is checked against the limits and against what the file holds before anything
    // is allocated.
    int resolution = 0;
    if (!h.integer("resolution", 2, max_resolution, resolution, true)) return done();
    const nlohmann::json* size_json = h.find("size");
    if (!size_json || !size_json->is_array() || size_json->size() != 3) {
        h.problem(size_json ? h.at("size") : "$", "\"size\" needs [x, y, z] in metres");
        return done();
    }
    Vector3 size;
    for (std::size_t i = 0; i < 3; ++i)
        if (!h.number((*size_json)[i], content::json_path_index(h.at("size"), i), (&size.x)[i]))
            return done();
    auto data = std::make_shared<TerrainData>();
    // The elements were only checked to be finite numbers; set_size adds the rule that each is
    // above 0, and its text is placed at the "size" key. The new object has no listeners yet, so
    // nothing is notified.
    if (std::string why; !data->set_size(size, &why)) {
        h.problem(h.at("size"), why);
        return done();
    }

    std::string heights_name = heights_file_name(header_file);
    const nlohmann::json* heights_json = h.find("heights");
    if (heights_json) {
        // Refusing both separators and the bare parent name keeps the height file in the header's
        // own folder. The type test comes first because get<std::string> throws on other types.
        if (!heights_json->is_string() || heights_json->get<std::string>().empty() ||
            heights_json->get<std::string>().find_first_of("/\\") != std::string::npos ||
            heights_json->get<std::string>() == "..") {
            h.problem(h.at("heights"), "needs a plain file name next to the header");
            return done();
        }
        heights_name = heights_json->get<std::string>();
    }

    // A header with neither key describes one cell with one layer, so if it has "alphamaps" the
    // list must hold exactly 1 weight.
    int alpha_res = 1, layers = 1;
    if (!h.integer("alphamap_resolution", 1, max_resolution, alpha_res, false) ||
        !h.integer("layers", 1, max_layers, layers, false) ||
        !h.layout(h.find("alphamap_resolution") ? "alphamap_resolution" : "layers", alpha_res, layers,
                  "alphamap weights"))
        return done();
    const std::size_t weights = cell(alpha_res, 0, alpha_res) * static_cast<std::size_t>(layers);
    const nlohmann::json* alphamaps = h.find("alphamaps");
    if (alphamaps && (!alphamaps->is_array() || alphamaps->size() != weights)) {
        h.problem(h.at("alphamaps"), "needs " + std::to_string(weights) + " weights (" +
                                         std::to_string(alpha_res) + " x " + std::to_string(alpha_res) +
                                         " x " + std::to_string(layers) + " layers)");
        return done();
    }

    // Without this key the grid is 0 x 0, and layers listed all the same must each be an empty
    // array.
    int detail_res = 0;
    if (!h.integer("detail_resolution", 0, max_resolution, detail_res, false)) return done();
    const nlohmann::json* details = h.find("detail_layers");
    if (details && (!details->is_array() || details->size() > static_cast<std::size_t>(max_layers))) {
        h.problem(h.at("detail_layers"), "needs a list of at most " + std::to_string(max_layers) + " layers");
        return done();
    }
    // The cast is sound because the list was limited to max_layers just above.
    const int detail_count = details ? static_cast<int>(details->size()) : 0;
    if (!h.layout(h.find("detail_resolution") ? "detail_resolution" : "detail_layers", detail_res,
                  detail_count, "detail counts"))
        return done();
    const std::size_t detail_cells = cell(detail_res, 0, detail_res);
    // Only the lengths are checked here, ahead of allocation; the single counts are checked while
    // they are copied further down.
    for (int l = 0; l < detail_count; ++l) {
        const auto& layer = (*details)[static_cast<std::size_t>(l)];
        if (!layer.is_array() || layer.size() != detail_cells) {
            h.problem(content::json_path_index(h.at("detail_layers"), static_cast<std::size_t>(l)),
                      "needs " + std::to_string(detail_cells) + " counts (" + std::to_string(detail_res) +
                          " x " + std::to_string(detail_res) + ")");
            return done();
        }
    }

    const nlohmann::json* trees = h.find("trees");
    if (trees && (!trees->is_array() || trees->size() > max_trees)) {
        h.problem(h.at("trees"), "needs a list of at most " + std::to_string(max_trees) + " trees");
        return done();
    }

    // Heights: a regular file of exactly resolution² little-endian 16-bit values, and no more read.
    const fs::path heights_path = header_file.parent_path() / heights_name;
    // Messages show the height file under the folder of the display name, while the file itself is
    // opened through the real path.
    const std::string heights_shown = (fs::path(display_name).parent_path() / heights_name).generic_string();
    // Points at the "heights" key when the header names the file, otherwise at the root, since the
    // name was then derived from the header's.
    const std::string heights_at = heights_json ? h.at("heights") : "$";
    const std::size_t needed = cell(resolution, 0, resolution) * 2;
    fs::file_status heights_status = fs::status(heights_path, ec);
    if (ec) {
        h.problem(heights_at, "the heights file " + heights_shown + " cannot be read (" + ec.message() + ")");
        return done();
    }
    if (!fs::is_regular_file(heights_status)) {
        h.problem(heights_at, "the heights file " + heights_shown + " is not a regular file");
        return done();
    }
    const std::uintmax_t held = fs::file_size(heights_path, ec);
    // The size must match exactly, so a longer file is refused as well as a shorter one. A
    // resolution of 3 needs 3 * 3 * 2 = 18 bytes. The fault is placed at "resolution" because that
    // is the number the file disagrees with.
    if (ec || held != needed) {
        h.problem(h.at("resolution"), "the heights file " + heights_shown + " holds " +
                                          (ec ? std::string("an unknown number of") : std::to_string(held)) +
                                          " bytes, but a resolution of " + std::to_string(resolution) +
                                          " needs " + std::to_string(needed) + " (" +
                                          std::to_string(resolution) + " x " + std::to_string(resolution) +
                                          " 16-bit heights)");
        return done();
    }
    std::vector<unsigned char> bytes(needed);
    {
        // Owns the handle, so the file is closed on the early return as well as at the end of the
        // block.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> raw(std::fopen(heights_path.c_str(), "rb"),
                                                            &std::fclose);
        // The file can still change or fail after its size was taken, so the read count is checked
        // too. A short read without a stream error is told apart from a failed open or read, for
        // which errno gives the reason.
        if (!raw || std::fread(bytes.data(), 1, needed, raw.get()) != needed) {
            h.problem(heights_at, "the heights file " + heights_shown + " cannot be read (" +
                                      (raw && !std::ferror(raw.get()) ? std::string("it ended early")
                                                                      : std::string(std::strerror(errno))) +
                                      ")");
            return done();
        }
    }

    // Written directly instead of through set_heightmap_resolution, which would first fill the
    // grid with zeros that are about to be replaced.
    data->resolution_ = resolution;
    data->heights_.resize(needed / 2);
    // Low byte first, put together by hand so that the result does not depend on the machine's
    // byte order. The bytes 0 and 128 give 128 * 256 = 32768, or about 0.500008 after the
    // division; 65535 gives exactly 1.
    for (std::size_t i = 0; i < data->heights_.size(); ++i)
        data->heights_[i] = static_cast<float>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) / 65535.0f;
    bytes = {};

    // The result can be ignored because the same limits were checked above. This sizes the grid to
    // the expected number of weights and, when the header has no "alphamaps", leaves layer 0 at
    // full weight.
    data->set_alphamap_layout(alpha_res, layers);
    if (alphamaps)
        for (std::size_t i = 0; i < weights; ++i) {
            float w = 0;
            // Something that is not a number is an error with its index, but a number outside 0 ..
            // 1 is just clamped, so 1.5 loads as 1. On failure the partly filled object is dropped
            // and the caller gets nullptr.
            if (!h.number((*alphamaps)[i], content::json_path_index(h.at("alphamaps"), i), w)) return done();
            data->alphamaps_[i] = clamp_weight(w);
        }

    data->set_detail_layout(detail_res, detail_count);
    for (int l = 0; l < detail_count; ++l) {
        const auto& layer = (*details)[static_cast<std::size_t>(l)];
        const std::string at = content::json_path_index(h.at("detail_layers"), static_cast<std::size_t>(l));
        for (std::size_t i = 0; i < detail_cells; ++i) {
            // Stricter than set_detail_layer, which turns negative counts into 0: here they are
            // refused and named by layer and index. The upper limit also makes the narrowing to
            // int below lossless.
            if (!layer[i].is_number_integer() || layer[i].get<std::int64_t>() < 0 ||
                layer[i].get<std::int64_t>() > 1'000'000) {
                h.problem(content::json_path_index(at, i), "needs a whole number 0 .. 1000000");
                return done();
            }
            data->detail_[static_cast<std::size_t>(l)][i] = layer[i].get<int>();
        }
    }

    if (trees) {
        data->trees_.reserve(trees->size());
        for (std::size_t i = 0; i < trees->size(); ++i) {
            const auto& t = (*trees)[i];
            const std::string at = content::json_path_index(h.at("trees"), i);
            TreeInstance tree;
            // For an entry that is not an object, pos is only a placeholder; the test below asks
            // is_object first and never compares or follows it in that case.
            auto pos = t.is_object() ? t.find("position") : t.end();
            if (!t.is_object() || pos == t.end() || !pos->is_array() || pos->size() != 3) {
                h.problem(at, "needs an object with \"position\": [x, y, z] in 0..1");
                return done();
            }
            const std::string pos_at = content::json_path_key(at, "position");
            for (std::size_t k = 0; k < 3; ++k)
                if (!h.number((*pos)[k], content::json_path_index(pos_at, k), (&tree.position.x)[k]))
                    return done();
            // An absent prototype keeps the value a new TreeInstance has, as do absent scales
            // below.
            if (auto p = t.find("prototype"); p != t.end()) {
                if (!p->is_number_integer() || p->get<std::int64_t>() < 0 ||
                    p->get<std::int64_t>() > 1'000'000) {
                    h.problem(content::json_path_key(at, "prototype"), "needs a whole number 0 or above");
                    return done();
                }
                tree.prototype_index = p->get<int>();
            }
            // Pairs each optional key with the member it fills, so both scales share one check and
            // one error path.
            for (auto [key, out] :
                 {std::pair{"width_scale", &tree.width_scale}, {"height_scale", &tree.height_scale}})
                if (auto s = t.find(key);
                    s != t.end() && !h.number(*s, content::json_path_key(at, key), *out))
                    return done();
            data->trees_.push_back(tree);
        }
    }
    // The setters used while loading raised the version; resetting it makes a loaded terrain count
    // its edits from 0.
    data->version_ = 0;
    return data;
}

bool TerrainData::save(const std::filesystem::path& header_file, std::string& error) const {
    nlohmann::json json;
    // The name is derived from the target each time, even if the header this data came from named
    // another height file. Saving under a new header name therefore gives the copy its own
    // heights.
    const std::string heights_name = heights_file_name(header_file);
    json["resolution"] = resolution_;
    json["size"] = {size_.x, size_.y, size_.z};
    json["heights"] = heights_name;
    json["alphamap_resolution"] = alpha_resolution_;
    json["layers"] = alpha_layers_;
    // Written as the flat interleaved list that load expects, whereas detail_ below is written as
    // one list per layer.
    json["alphamaps"] = alphamaps_;
    json["detail_resolution"] = detail_resolution_;
    json["detail_layers"] = detail_;
    json["trees"] = nlohmann::json::array();
    for (const auto& t : trees_)
        json["trees"].push_back({{"position", {t.position.x, t.position.y, t.position.z}},
                                 {"prototype", t.prototype_index},
                                 {"width_scale", t.width_scale},
                                 {"height_scale", t.height_scale}});

    std::string bytes(heights_.size() * 2, '\0');
    for (std::size_t i = 0; i < heights_.size(); ++i) {
        // Rounded to the nearest step: 0.5 * 65535 = 32767.5 becomes 32768, stored as the bytes 0
        // and 128. Heights are kept in steps of 1/65535, so a saved and reloaded terrain can
        // differ slightly from the one in memory.
        auto v = static_cast<std::uint16_t>(std::lround(clamp_weight(heights_[i]) * 65535.0f));
        bytes[2 * i] = static_cast<char>(v & 0xff);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    const auto heights_path = header_file.parent_path() / heights_name;
    // The heights go first: if they cannot be written, the function returns before it opens the
    // header, and an existing header stays as it was.
    std::ofstream raw(heights_path, std::ios::binary | std::ios::trunc);
    // The flush brings out write errors that buffering would otherwise hide until the stream is
    // destroyed, when nobody could report them.
    if (!raw || !raw.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !raw.flush()) {
        error = heights_path.string() + ": cannot be written";
        return false;
    }
    std::ofstream out(header_file, std::ios::trunc);
    if (!out || !(out << json.dump(1) << '\n') || !out.flush()) {
        error = header_file.string() + ": cannot be written";
        return false;
    }
    return true;
}

// --- the Terrain component -------------------------------------------------------------------

namespace {

// Keeps the name below the terrain folder. A leading slash matters because joining an absolute
// path with operator/ discards the part before it. "islands/north" passes; two dots in a row are
// refused anywhere, even inside a name such as "a..b".
std::string terrain_name_problem(const std::string& name) {
    if (name.empty()) return "a terrain needs the name of its terrain file";
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
        return "terrain \"" + name + "\": plain names only (folders below content/terrains)";
    return {};
}

}  // namespace

// The listener captures this, and the data may live on in a clone, so it must not stay registered.
Terrain::~Terrain() { unwatch(); }

void Terrain::set_data(std::shared_ptr<TerrainData> data) {
    // Must come before data_ is replaced, because the listener id means something only to the old
    // data.
    unwatch();
    data_ = std::move(data);
    // While inactive the collider is not touched; on_activated starts the watching later. Null
    // data is accepted and simply leaves nothing to watch.
    if (in_active_hierarchy()) watch();
}

// Null until push_heights has first found or added a collider.
TerrainCollider* Terrain::collider() const { return collider_.get(); }

float Terrain::sample_height(Vector3 world_position) const {
    if (!data_) return 0;
    // Only the position is subtracted: rotation and scale play no part. With the terrain at x =
    // 100 and a size of 200, world x = 150 gives u = 50 / 200 = 0.25. Points beyond the border get
    // the edge height, and the result does not include the terrain's own y.
    Vector3 local = world_position - transform().position();
    Vector3 size = data_->size();
    return data_->get_interpolated_height(local.x / size.x, local.z / size.z);
}

void Terrain::on_attached() {
    // Data already set takes precedence over the named file, and a Terrain without a name just
    // waits for set_data.
    if (data_ || terrain_name_.empty()) return;
    if (std::string problem = terrain_name_problem(terrain_name_); !problem.empty()) {
        log::error("Terrain on ", game_object().describe(), ": ", problem);
        return;
    }
    World& world = World::current();
    auto file = world.options().content_root / "terrains" / (terrain_name_ + ".terrain.json");
    content::ContentError error;
    data_ = TerrainData::load(file, file.generic_string(), error);
    // After a failed load the component stays with null data, which sample_height and watch both
    // accept; the heights then read as 0.
    if (!data_) {
        // A content error of the run, like a broken scene's.
        error.message += " (the terrain of " + game_object().describe() + ")";
        world.report_content_errors({error});
    }
}

void Terrain::on_activated() {
    // Also runs on reactivation: watch keeps the listener it has and pushes the heights again.
    if (data_) watch();
}

void Terrain::on_removing() { unwatch(); }

void Terrain::on_cloned_from(const Component& source) {
    // Clones share the data, as instances of one terrain asset do.
    if (auto* t = dynamic_cast<const Terrain*>(&source); t && t->data_) set_data(t->data_);
}

void Terrain::watch() {
    if (!data_) return;
    // 0 stands for "not registered", which keeps repeated calls from adding a second listener.
    if (listener_ == 0)
        listener_ = data_->add_height_listener([this](const TerrainData&) { push_heights(); });
    // Needed because registration does not call the listener, so the collider would otherwise wait
    // for the next edit.
    push_heights();
}

void Terrain::unwatch() {
    // Safe to call repeatedly, since the id is cleared afterwards and a cleared id skips the
    // removal.
    if (listener_ != 0 && data_) data_->remove_height_listener(listener_);
    listener_ = 0;
}

void Terrain::push_heights() {
    // Looks the collider up only when none is remembered. One already on the object is used before
    // a new one is added. Expects data_ to be set, which watch checks before it calls or registers
    // this.
    if (!collider_) {
        auto* c = get_component<TerrainCollider>();
        collider_ = c ? c : &game_object().add_component<TerrainCollider>();
    }
    collider_->set_data(data_->heightmap_resolution(), data_->size(), data_->heights());
}

void Terrain::describe(ClassInfo<Terrain>& c) {
    // The field uses the same name check as on_attached, so both give the same message.
    c.field("terrain", &Terrain::terrain_name_, {.doc = "content/terrains/NAME.terrain.json"})
        .validate([](const Terrain& t) { return terrain_name_problem(t.terrain_name_); });
}

void register_terrain_classes(ClassRegistry& r) { r.add<Terrain>("Terrain"); }

}  // namespace engine
