// `heli road JOB [--out DIR] [--quiet]`: lays a road strip (Road) along points over a terrain in a
// headless world and writes the mesh and the position the road object was centred to.
//
// The job file (JSON; every problem is reported as FILE:LINE:COL: JSONPATH: message):
//   {
//     "ground": {"terrain": "../terrains/NAME.terrain.json", "position": [x, y, z]},
//     "points": [[x, y, z], ...],
//     "road": {"roadWidth": 4, "groundOffset": 0.1, "connectEnds": false, "uvScale": [1, 1], ...},
//     "mesh": "NAME"
//   }
// "ground" (optional): a terrain header, its path relative to the job file's folder, placed with
// its corner at "position" ([0, 0, 0] when left out); without it nothing lies under the road.
// "points" (at least 2): world positions. "road" (optional): Road fields by name (all but
// "points", "theta" and "mat", which are the job's points, Refresh's output and the level's own).
// "mesh": the output name, a plain name.
//
// Output in DIR (the job file's folder by default): NAME.json, the mesh file, and NAME.road.json,
// {"mesh": "NAME", "position": [x, y, z]}: where the level puts the road object. The position is
// also printed. Both files are written only when the whole job succeeded.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/json_source.h"
#include "engine/engine.h"
#include "game/environment/editor_host.h"
#include "game/environment/level_tools.h"
#include "game/environment/road_strip.h"

namespace KORVA {

namespace fs = std::filesystem;
using engine::content::ContentError;
using engine::content::JsonDocument;

namespace {

// Road fields read from the job: every problem placed in the job file; references refused.
class JobFields final : public engine::FieldContext {
  public:
    explicit JobFields(const JsonDocument& doc) : doc_(doc) {}
    void error(const std::string& json_path, std::string message) override {
        if (!first_) first_ = doc_.error(json_path, std::move(message));
    }
    void warning(const std::string&, std::string) override {}
    engine::ObjectTarget find_object(const std::string& json_path, std::string_view) override {
        error(json_path, "a road job has no objects to name");
        return {};
    }
    bool find_template(const std::string& json_path, std::string_view, engine::TemplateRef&) override {
        error(json_path, "a road job has no templates to name");
        return false;
    }
    const engine::Asset* find_asset(const std::string& json_path, engine::AssetKind,
                                    std::string_view) override {
        error(json_path, "a road job has no assets to name");
        return nullptr;
    }
    const std::optional<ContentError>& first() const { return first_; }

  private:
    const JsonDocument& doc_;
    std::optional<ContentError> first_;
};

struct Job {
    fs::path terrain;  // empty: no ground
    engine::Vector3 terrain_position;
    std::vector<engine::Vector3> points;
    const nlohmann::json* road = nullptr;
    std::string mesh;
};

bool read_vector3(const JsonDocument& doc, const nlohmann::json& v, const std::string& path,
                  engine::Vector3& out, std::optional<ContentError>& problem) {
    if (!v.is_array() || v.size() != 3) {
        problem = doc.error(path, "expected [x, y, z]");
        return false;
    }
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
            problem = doc.error(engine::content::json_path_index(path, i), "expected a finite number");
            return false;
        }
        xyz[i] = v[i].get<float>();
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

std::optional<ContentError> read_job(const JsonDocument& doc, const fs::path& job_file, Job& job) {
    const nlohmann::json& root = doc.root();
    std::optional<ContentError> problem;
    if (!root.is_object()) return doc.error("$", "a road job is a JSON object");
    for (const auto& [key, value] : root.items())
        if (key != "ground" && key != "points" && key != "road" && key != "mesh")
            return doc.error(engine::content::json_path_key("$", key),
                             "unknown key (a road job has \"ground\", \"points\", \"road\" and \"mesh\")");
    if (auto g = root.find("ground"); g != root.end()) {
        if (!g->is_object())
            return doc.error("$.ground", "expected {\"terrain\": PATH, \"position\": [x, y, z]}");
        for (const auto& [key, value] : g->items())
            if (key != "terrain" && key != "position")
                return doc.error(engine::content::json_path_key("$.ground", key),
                                 "unknown key (the ground has \"terrain\" and \"position\")");
        auto t = g->find("terrain");
        if (t == g->end() || !t->is_string() || t->get_ref<const std::string&>().empty())
            return doc.error(t == g->end() ? "$.ground" : "$.ground.terrain",
                             "expected the path of a terrain header (NAME.terrain.json)");
        job.terrain = job_file.parent_path() / t->get<std::string>();
        if (auto p = g->find("position"); p != g->end())
            if (!read_vector3(doc, *p, "$.ground.position", job.terrain_position, problem)) return problem;
    }
    auto pts = root.find("points");
    if (pts == root.end()) return doc.error("$", "missing \"points\", the road's points");
    if (!pts->is_array() || pts->size() < 2)
        return doc.error("$.points", "expected at least 2 points [x, y, z]");
    for (std::size_t i = 0; i < pts->size(); ++i) {
        engine::Vector3 p;
        if (!read_vector3(doc, (*pts)[i], engine::content::json_path_index("$.points", i), p, problem))
            return problem;
        job.points.push_back(p);
    }
    if (auto r = root.find("road"); r != root.end()) {
        if (!r->is_object()) return doc.error("$.road", "expected an object of Road fields by name");
        job.road = &*r;
    }
    auto m = root.find("mesh");
    if (m == root.end()) return doc.error("$", "missing \"mesh\", the output's name");
    if (!m->is_string() || !engine::ContentLibrary::valid_name(m->get_ref<const std::string&>()))
        return doc.error("$.mesh", "expected a plain name (letters, digits, space, _ ( ) -)");
    job.mesh = m->get<std::string>();
    return std::nullopt;
}

std::optional<ContentError> apply_fields(const JsonDocument& doc, const nlohmann::json& road, Road& target) {
    const engine::ClassDesc* desc = engine::ClassRegistry::instance().of<Road>();
    JobFields ctx(doc);
    for (const auto& [key, value] : road.items()) {
        const std::string path = engine::content::json_path_key("$.road", key);
        if (key == "points") return doc.error(path, "the points are the job's own \"points\"");
        if (key == "theta") return doc.error(path, "theta is worked out by the road, not given");
        if (key == "mat")
            return doc.error(path, "the material is the level's: give it on the level's object");
        const engine::FieldDesc* field = desc ? desc->find_field(key) : nullptr;
        if (!field) return doc.error(path, "Road has no field of this name");
        field->load(&target, value, ctx, path);
        if (ctx.first()) return ctx.first();
    }
    return std::nullopt;
}

std::string number(float f) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    return std::string(text, ec == std::errc{} ? end : text);
}

}  // namespace

int road_job_command(const fs::path& job_file, const fs::path& out_dir, bool progress, std::ostream& out,
                     std::ostream& err) {
    const std::string shown = job_file.generic_string();
    ContentError problem;
    auto doc = engine::content::load_json_file(job_file, shown, &problem);
    if (!doc) {
        err << problem.format() << '\n';
        return 1;
    }
    Job job;
    if (auto bad = read_job(*doc, job_file, job)) {
        err << bad->format() << '\n';
        return 1;
    }
    std::shared_ptr<engine::TerrainData> terrain;
    if (!job.terrain.empty()) {
        ContentError terrain_error;
        terrain = engine::TerrainData::load(job.terrain, job.terrain.generic_string(), terrain_error);
        if (!terrain) {
            // The job's key first, then what is wrong inside the terrain files.
            err << doc->error("$.ground.terrain", "the terrain cannot be loaded").format() << '\n'
                << "  " << terrain_error.format() << '\n';
            return 1;
        }
    }

    engine::WorldOptions options;
    options.content_root = job_file.parent_path();
    const fs::path dir = out_dir.empty() ? job_file.parent_path() : out_dir;
    FolderEditorHost host(err, progress, "road", dir);
    // Messages wait for the job's own verdict, so that a failing job's first line names the place.
    auto flush_log = [&](const char* indent) {
        host.end_progress();
        for (const std::string& line : host.lines()) err << indent << line << '\n';
    };
    auto world = engine::create_world(options);
    if (terrain) {
        engine::GameObject& ground = world->create_object("Terrain");
        ground.transform().set_position(job.terrain_position);
        ground.add_component<engine::Terrain>().set_data(terrain);
    }
    engine::GameObject& object = world->create_object(job.mesh);
    Road& road = object.add_component<Road>();
    road.set_editor_host(&host);
    if (job.road)
        if (auto bad = apply_fields(*doc, *job.road, road)) {
            err << bad->format() << '\n';
            return 1;
        }
    if (road.roadWidth == 0) {
        err << doc->error(job.road && job.road->contains("roadWidth") ? "$.road.roadWidth" : "$.road",
                          "a road needs a non-zero width")
                   .format()
            << '\n';
        return 1;
    }
    road.points = job.points;
    road.Refresh();
    auto* filter = object.get_component<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh> mesh = filter ? filter->shared_mesh() : nullptr;
    if (!mesh || mesh->vertices.empty()) {
        err << doc->error("$.points", "no road could be laid along these points").format() << '\n';
        flush_log("  ");
        return 1;
    }
    const engine::Vector3 position = object.transform().position();
    flush_log("heli road: ");

    const std::string place_text = "{\"mesh\": " + nlohmann::json(job.mesh).dump() + ", \"position\": [" +
                                   number(position.x) + ", " + number(position.y) + ", " +
                                   number(position.z) + "]}\n";
    std::string error;
    if (!host.save_mesh(job.mesh, *mesh, error) ||
        !host.save_text(job.mesh + ".road.json", place_text, error) || !host.commit(error)) {
        err << "heli road: " << error << '\n';
        return 1;
    }
    const fs::path& mesh_file = host.committed()[0];
    const fs::path& place_file = host.committed()[1];
    out << "road " << job.mesh << ": " << mesh->vertices.size() << " vertices, " << mesh->triangles.size() / 3
        << " triangles; object at (" << number(position.x) << ", " << number(position.y) << ", "
        << number(position.z) << ")\n"
        << "  " << mesh_file.generic_string() << "\n  " << place_file.generic_string() << '\n';
    return 0;
}

}  // namespace KORVA
