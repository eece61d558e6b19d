#include "engine/services/terrain_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/services/kits.h"

namespace engine {

namespace {

constexpr int max_layers = 32;

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::size_t cell(int row, int col, int stride) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(col);
}

int clamp_index(int i, int n) { return std::clamp(i, 0, n - 1); }

// A block of rows × cols at (row0, col0) inside an n × n grid.
bool block_inside(int row0, int col0, std::size_t rows, std::size_t cols, int n) {
    return row0 >= 0 && col0 >= 0 && static_cast<std::size_t>(row0) + rows <= static_cast<std::size_t>(n) &&
           static_cast<std::size_t>(col0) + cols <= static_cast<std::size_t>(n);
}

template <class Block>
std::string block_problem(int row0, int col0, const Block& block, int n, const char* what) {
    std::size_t cols = block.empty() ? 0 : block.front().size();
    for (std::size_t r = 0; r < block.size(); ++r)
        if (block[r].size() != cols)
            return std::string(what) + " block row " + std::to_string(r) + " has " +
                   std::to_string(block[r].size()) + " values, row 0 has " + std::to_string(cols);
    if (!block_inside(row0, col0, block.size(), cols, n))
        return std::string(what) + " block of " + std::to_string(block.size()) + " x " +
               std::to_string(cols) + " at row " + std::to_string(row0) + ", column " + std::to_string(col0) +
               " leaves the " + std::to_string(n) + " x " + std::to_string(n) + " grid";
    return {};
}

float clamp_weight(float v) { return std::isfinite(v) ? mathf::clamp01(v) : 0.0f; }

}  // namespace

TerrainData::TerrainData() = default;

// --- heights ---------------------------------------------------------------------------------

bool TerrainData::set_heightmap_resolution(int resolution, std::string* error) {
    if (resolution < 2 || resolution > max_resolution)
        return fail(error, "a heightmap resolution must be 2 .. " + std::to_string(max_resolution) +
                               ", not " + std::to_string(resolution));
    resolution_ = resolution;
    heights_.assign(cell(resolution, 0, resolution), 0.0f);
    heights_changed();
    return true;
}

bool TerrainData::set_size(Vector3 size, std::string* error) {
    if (!(size.x > 0 && size.y > 0 && size.z > 0 && std::isfinite(size.x) && std::isfinite(size.y) &&
          std::isfinite(size.z)))
        return fail(error, "a terrain needs a finite size above 0 on every axis");
    size_ = size;
    heights_changed();
    return true;
}

float TerrainData::get_height(int row, int col) const {
    return heights_[cell(clamp_index(row, resolution_), clamp_index(col, resolution_), resolution_)];
}

TerrainData::HeightBlock TerrainData::get_heights(int row0, int col0, int rows, int cols) const {
    if (rows <= 0 || cols <= 0 ||
        !block_inside(row0, col0, static_cast<std::size_t>(rows), static_cast<std::size_t>(cols),
                      resolution_))
        return {};
    HeightBlock out(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto first = heights_.begin() + static_cast<std::ptrdiff_t>(cell(row0 + r, col0, resolution_));
        out[static_cast<std::size_t>(r)].assign(first, first + cols);
    }
    return out;
}

bool TerrainData::set_heights(int row0, int col0, const HeightBlock& block, std::string* error) {
    if (std::string problem = block_problem(row0, col0, block, resolution_, "a height"); !problem.empty())
        return fail(error, problem);
    for (std::size_t r = 0; r < block.size(); ++r)
        for (std::size_t c = 0; c < block[r].size(); ++c)
            heights_[cell(row0 + static_cast<int>(r), col0 + static_cast<int>(c), resolution_)] =
                clamp_weight(block[r][c]);
    heights_changed();
    return true;
}

float TerrainData::get_interpolated_height(float u, float v) const {
    float x = (std::isfinite(u) ? mathf::clamp01(u) : 0.0f) * static_cast<float>(resolution_ - 1);
    float z = (std::isfinite(v) ? mathf::clamp01(v) : 0.0f) * static_cast<float>(resolution_ - 1);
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
    alpha_resolution_ = resolution;
    alpha_layers_ = layers;
    alphamaps_.assign(cell(resolution, 0, resolution) * static_cast<std::size_t>(layers), 0.0f);
    for (std::size_t i = 0; i < alphamaps_.size(); i += static_cast<std::size_t>(layers)) alphamaps_[i] = 1;
    ++version_;
    return true;
}

float TerrainData::get_alphamap(int row, int col, int layer) const {
    if (layer < 0 || layer >= alpha_layers_) return 0;
    std::size_t at =
        cell(clamp_index(row, alpha_resolution_), clamp_index(col, alpha_resolution_), alpha_resolution_);
    return alphamaps_[at * static_cast<std::size_t>(alpha_layers_) + static_cast<std::size_t>(layer)];
}

TerrainData::AlphaBlock TerrainData::get_alphamaps(int row0, int col0, int rows, int cols) const {
    if (rows <= 0 || cols <= 0 ||
        !block_inside(row0, col0, static_cast<std::size_t>(rows), static_cast<std::size_t>(cols),
                      alpha_resolution_))
        return {};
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
            for (std::size_t l = 0; l < block[r][c].size(); ++l)
                alphamaps_[at + l] = clamp_weight(block[r][c][l]);
        }
    ++version_;
    return true;
}

// --- detail layers ---------------------------------------------------------------------------

bool TerrainData::set_detail_layout(int resolution, int layers, std::string* error) {
    if (resolution < 0 || resolution > max_resolution)
        return fail(error, "a detail resolution must be 0 .. " + std::to_string(max_resolution) + ", not " +
                               std::to_string(resolution));
    if (layers < 0 || layers > max_layers)
        return fail(error, "a terrain has 0 .. " + std::to_string(max_layers) + " detail layers, not " +
                               std::to_string(layers));
    detail_resolution_ = resolution;
    detail_.assign(static_cast<std::size_t>(layers), std::vector<int>(cell(resolution, 0, resolution), 0));
    ++version_;
    return true;
}

int TerrainData::get_detail(int row, int col, int layer) const {
    if (layer < 0 || layer >= detail_layers() || detail_resolution_ == 0) return 0;
    return detail_[static_cast<std::size_t>(layer)][cell(
        clamp_index(row, detail_resolution_), clamp_index(col, detail_resolution_), detail_resolution_)];
}

TerrainData::DetailBlock TerrainData::get_detail_layer(int row0, int col0, int rows, int cols,
                                                       int layer) const {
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
    trees_ = std::move(trees);
    ++version_;
}

void TerrainData::add_tree(const TreeInstance& tree) {
    trees_.push_back(tree);
    ++version_;
}

int TerrainData::add_height_listener(std::function<void(const TerrainData&)> listener) {
    listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void TerrainData::remove_height_listener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void TerrainData::heights_changed() {
    ++version_;
    // A copy: a listener may remove itself.
    auto listeners = listeners_;
    for (auto& l : listeners) l.second(*this);
}

// --- files -----------------------------------------------------------------------------------

std::string TerrainData::heights_file_name(const std::filesystem::path& header_file) {
    std::string name = header_file.filename().string();
    constexpr std::string_view suffix = ".terrain.json";
    if (name.size() > suffix.size() && name.ends_with(suffix))
        name.resize(name.size() - suffix.size());
    else
        name = header_file.stem().string();
    return name + ".heights.r16";
}

namespace {

// Reads a header field; problems name the file and the key.
struct HeaderReader {
    const nlohmann::json& json;
    std::string file;
    std::string error;

    bool problem(const std::string& key, const std::string& what) {
        if (error.empty()) error = file + ": \"" + key + "\": " + what;
        return false;
    }
    bool integer(const char* key, int lo, int hi, int& out, bool required) {
        auto it = json.find(key);
        if (it == json.end()) return required ? problem(key, "missing") : true;
        if (!it->is_number_integer() || it->get<std::int64_t>() < lo || it->get<std::int64_t>() > hi)
            return problem(key, "needs a whole number " + std::to_string(lo) + " .. " + std::to_string(hi));
        out = it->get<int>();
        return true;
    }
    bool number(const nlohmann::json& v, const std::string& at, float& out) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) return problem(at, "needs a finite number");
        out = v.get<float>();
        return true;
    }
};

}  // namespace

std::shared_ptr<TerrainData> TerrainData::load(const std::filesystem::path& header_file, std::string& error) {
    const std::string file = header_file.string();
    std::ifstream in(header_file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        // Parse again with exceptions only for the position of the fault.
        in.clear();
        in.seekg(0);
        try {
            [[maybe_unused]] auto again = nlohmann::json::parse(in);
            error = file + ": not valid JSON";
        } catch (const nlohmann::json::parse_error& e) {
            error = file + ": not valid JSON (" + e.what() + ")";
        }
        return nullptr;
    }
    if (!json.is_object()) {
        error = file + ": needs a JSON object at the top";
        return nullptr;
    }
    auto data = std::make_shared<TerrainData>();
    HeaderReader h{json, file, {}};
    auto done = [&]() -> std::shared_ptr<TerrainData> {
        error = h.error;
        return nullptr;
    };

    int resolution = 0;
    if (!h.integer("resolution", 2, max_resolution, resolution, true)) return done();
    auto size_it = json.find("size");
    if (size_it == json.end() || !size_it->is_array() || size_it->size() != 3) {
        h.problem("size", "needs [x, y, z] in metres");
        return done();
    }
    Vector3 size;
    for (std::size_t i = 0; i < 3; ++i)
        if (!h.number((*size_it)[i], "size[" + std::to_string(i) + "]", (&size.x)[i])) return done();
    std::string why;
    if (!data->set_size(size, &why)) {
        h.problem("size", why);
        return done();
    }

    // Heights: exactly resolution² little-endian 16-bit values.
    std::string heights_name = heights_file_name(header_file);
    if (auto it = json.find("heights"); it != json.end()) {
        if (!it->is_string() || it->get<std::string>().empty() ||
            it->get<std::string>().find_first_of("/\\") != std::string::npos ||
            it->get<std::string>() == "..") {
            h.problem("heights", "needs a plain file name next to the header");
            return done();
        }
        heights_name = it->get<std::string>();
    }
    const auto heights_path = header_file.parent_path() / heights_name;
    std::ifstream raw(heights_path, std::ios::binary);
    if (!raw) {
        error = heights_path.string() + ": cannot be read (the heights of " + file + ")";
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    const std::size_t needed = cell(resolution, 0, resolution) * 2;
    if (bytes.size() != needed) {
        error = heights_path.string() + ": holds " + std::to_string(bytes.size()) +
                " bytes, but a resolution of " + std::to_string(resolution) + " needs " +
                std::to_string(needed) + " (" + std::to_string(resolution) + " x " +
                std::to_string(resolution) + " 16-bit heights)";
        return nullptr;
    }
    data->resolution_ = resolution;
    data->heights_.resize(needed / 2);
    for (std::size_t i = 0; i < data->heights_.size(); ++i)
        data->heights_[i] = static_cast<float>(bytes[2 * i] | (bytes[2 * i + 1] << 8)) / 65535.0f;

    // Texture weights.
    int alpha_res = 1, layers = 1;
    if (!h.integer("alphamap_resolution", 1, max_resolution, alpha_res, false) ||
        !h.integer("layers", 1, max_layers, layers, false))
        return done();
    data->set_alphamap_layout(alpha_res, layers);
    if (auto it = json.find("alphamaps"); it != json.end()) {
        if (!it->is_array() || it->size() != data->alphamaps_.size()) {
            h.problem("alphamaps", "needs " + std::to_string(data->alphamaps_.size()) + " weights (" +
                                       std::to_string(alpha_res) + " x " + std::to_string(alpha_res) + " x " +
                                       std::to_string(layers) + " layers)");
            return done();
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            float w = 0;
            if (!h.number((*it)[i], "alphamaps[" + std::to_string(i) + "]", w)) return done();
            data->alphamaps_[i] = clamp_weight(w);
        }
    }

    // Detail layers.
    int detail_res = 0;
    if (!h.integer("detail_resolution", 0, max_resolution, detail_res, false)) return done();
    if (auto it = json.find("detail_layers"); it != json.end()) {
        if (!it->is_array() || it->size() > static_cast<std::size_t>(max_layers)) {
            h.problem("detail_layers", "needs a list of at most " + std::to_string(max_layers) + " layers");
            return done();
        }
        data->set_detail_layout(detail_res, static_cast<int>(it->size()));
        const std::size_t cells = cell(detail_res, 0, detail_res);
        for (std::size_t l = 0; l < it->size(); ++l) {
            const auto& layer = (*it)[l];
            const std::string at = "detail_layers[" + std::to_string(l) + "]";
            if (!layer.is_array() || layer.size() != cells) {
                h.problem(at, "needs " + std::to_string(cells) + " counts (" + std::to_string(detail_res) +
                                  " x " + std::to_string(detail_res) + ")");
                return done();
            }
            for (std::size_t i = 0; i < cells; ++i) {
                if (!layer[i].is_number_integer() || layer[i].get<std::int64_t>() < 0 ||
                    layer[i].get<std::int64_t>() > 1'000'000) {
                    h.problem(at + "[" + std::to_string(i) + "]", "needs a whole number 0 .. 1000000");
                    return done();
                }
                data->detail_[l][i] = layer[i].get<int>();
            }
        }
    } else {
        data->set_detail_layout(detail_res, 0);
    }

    // Trees.
    if (auto it = json.find("trees"); it != json.end()) {
        if (!it->is_array()) {
            h.problem("trees", "needs a list of trees");
            return done();
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& t = (*it)[i];
            const std::string at = "trees[" + std::to_string(i) + "]";
            TreeInstance tree;
            auto pos = t.is_object() ? t.find("position") : t.end();
            if (!t.is_object() || pos == t.end() || !pos->is_array() || pos->size() != 3) {
                h.problem(at, "needs an object with \"position\": [x, y, z] in 0..1");
                return done();
            }
            for (std::size_t k = 0; k < 3; ++k)
                if (!h.number((*pos)[k], at + ".position[" + std::to_string(k) + "]", (&tree.position.x)[k]))
                    return done();
            if (auto p = t.find("prototype"); p != t.end()) {
                if (!p->is_number_integer() || p->get<std::int64_t>() < 0 ||
                    p->get<std::int64_t>() > 1'000'000) {
                    h.problem(at + ".prototype", "needs a whole number 0 or above");
                    return done();
                }
                tree.prototype_index = p->get<int>();
            }
            for (auto [key, out] :
                 {std::pair{"width_scale", &tree.width_scale}, {"height_scale", &tree.height_scale}})
                if (auto s = t.find(key); s != t.end() && !h.number(*s, at + "." + key, *out)) return done();
            data->trees_.push_back(tree);
        }
    }
    data->version_ = 0;
    return data;
}

bool TerrainData::save(const std::filesystem::path& header_file, std::string& error) const {
    nlohmann::json json;
    const std::string heights_name = heights_file_name(header_file);
    json["resolution"] = resolution_;
    json["size"] = {size_.x, size_.y, size_.z};
    json["heights"] = heights_name;
    json["alphamap_resolution"] = alpha_resolution_;
    json["layers"] = alpha_layers_;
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
        auto v = static_cast<std::uint16_t>(std::lround(clamp_weight(heights_[i]) * 65535.0f));
        bytes[2 * i] = static_cast<char>(v & 0xff);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    const auto heights_path = header_file.parent_path() / heights_name;
    std::ofstream raw(heights_path, std::ios::binary | std::ios::trunc);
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

std::string terrain_name_problem(const std::string& name) {
    if (name.empty()) return "a terrain needs the name of its terrain file";
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
        return "terrain \"" + name + "\": plain names only (folders below content/terrains)";
    return {};
}

}  // namespace

Terrain::~Terrain() { unwatch(); }

void Terrain::set_data(std::shared_ptr<TerrainData> data) {
    unwatch();
    data_ = std::move(data);
    if (in_active_hierarchy()) watch();
}

float Terrain::sample_height(Vector3 world_position) const {
    if (!data_) return 0;
    Vector3 local = world_position - transform().position();
    Vector3 size = data_->size();
    return data_->get_interpolated_height(local.x / size.x, local.z / size.z);
}

void Terrain::on_attached() {
    if (data_ || terrain_name_.empty()) return;
    if (std::string problem = terrain_name_problem(terrain_name_); !problem.empty()) {
        log::error("Terrain on ", game_object().describe(), ": ", problem);
        return;
    }
    auto file = World::current().options().content_root / "terrains" / (terrain_name_ + ".terrain.json");
    std::string error;
    data_ = TerrainData::load(file, error);
    if (!data_) log::error("Terrain on ", game_object().describe(), ": ", error);
}

void Terrain::on_activated() {
    if (data_) watch();
}

void Terrain::on_removing() { unwatch(); }

void Terrain::on_cloned_from(const Component& source) {
    // Clones share the data, as instances of one terrain asset do.
    if (auto* t = dynamic_cast<const Terrain*>(&source); t && t->data_) set_data(t->data_);
}

void Terrain::watch() {
    if (!data_) return;
    if (listener_ == 0)
        listener_ = data_->add_height_listener([this](const TerrainData&) { push_heights(); });
    push_heights();
}

void Terrain::unwatch() {
    if (listener_ != 0 && data_) data_->remove_height_listener(listener_);
    listener_ = 0;
}

void Terrain::push_heights() {
    if (!collider_) {
        auto* c = get_component<TerrainCollider>();
        collider_ = c ? c : &game_object().add_component<TerrainCollider>();
    }
    collider_->set_data(data_->heightmap_resolution(), data_->size(), data_->heights());
}

void Terrain::describe(ClassInfo<Terrain>& c) {
    c.field("terrain", &Terrain::terrain_name_, {.doc = "content/terrains/NAME.terrain.json"})
        .validate([](const Terrain& t) { return terrain_name_problem(t.terrain_name_); });
}

void register_terrain_classes(ClassRegistry& r) { r.add<Terrain>("Terrain"); }

}  // namespace engine
