// `heli path JOB [--out DIR] [--quiet]`: lays a terrain path from a JSON job file.
//
// The job:
//   {
//     "terrain": "../content/terrains/hills.terrain.json",  // a terrain header, relative to the job
//     "nodes": [                                            // in path order, at least two
//       {"cell": [12, 40]},                                 // a heightmap sample [column, row]
//       {"point": [150.0, 22.5, 300.0]},                    // or a world point (the terrain sits at
//                                                           // the origin)
//       {"cell": [30, 44], "insert": true}                  // "insert": next to its nearest node
//     ],
//     "options": {"pathWidth": 4, "pathSmooth": 6, ...},    // RRAttached fields by name (below)
//     "finalize": true,                                     // fit the terrain (default false)
//     "output": {
//       "mesh": "hill_road",          // DIR/hill_road.json: the strip mesh (meshes/NAME.json format)
//       "collider": "hill_road_coll", // optional: the collider's own copy (default: the mesh file)
//       "terrain": "hills_carved"     // with "finalize": DIR/hills_carved.terrain.json + heights
//     }
//   }
// Options: index, UV, enableTexturing, isRoad, alignTerrainToRoad, enableVegetation,
// detailRemoveWidth, treeRemoveWidth, alignToTerrain, terrainDepth, terrainWidth, pathWidth, sturns,
// roadSlopes, TexturesWidth, pathTexture, pathSmooth (0 .. 64), ring.
//
// Outputs are written only when the whole job succeeded. A level names the strip as
// {"type": "MeshFilter", "mesh": "hill_road"} and {"type": "MeshCollider", "mesh": "hill_road"}
// (or the collider's own name), with the files in content/meshes.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <sstream>

#include "engine/core/content.h"
#include "engine/core/json_source.h"
#include "engine/core/log.h"
#include "game/environment/level_tools.h"
#include "game/environment/terrain_path.h"

namespace KORVA {

namespace fs = std::filesystem;
using engine::content::ContentError;
using engine::content::JsonDocument;
using nlohmann::json;

namespace {

// The JSON type an option accepts, which also decides the member pointer its value is written
// through.
enum class Kind { boolean, integer, number };
// One row of the option table: a JSON key tied to a field of RRAttached. Of b, i and f just the
// one that matches `kind` is set, and path_job_command writes through that one without a null
// test, so a new row must pair them correctly.
struct Option {
    const char* name;
    Kind kind;
    bool RRAttached::*b = nullptr;
    int RRAttached::*i = nullptr;
    float RRAttached::*f = nullptr;
    // The defaults stand for "no limit of its own"; read_job leaves them out of its message but
    // still holds every number to 1e6 either way.
    double min = -1e30, max = 1e30;
};

// The list is static because Job::settings keeps pointers to its rows from read_job until
// path_job_command applies them. It must not be rebuilt or changed in between.
const std::vector<Option>& options() {
    static const std::vector<Option> list = {
        {"index", Kind::integer, nullptr, &RRAttached::index, nullptr, -1000, 1000},
        {"UV", Kind::number, nullptr, nullptr, &RRAttached::UV},
        {"enableTexturing", Kind::boolean, &RRAttached::enableTexturing},
        {"isRoad", Kind::boolean, &RRAttached::isRoad},
        {"alignTerrainToRoad", Kind::boolean, &RRAttached::alignTerrainToRoad},
        {"enableVegetation", Kind::boolean, &RRAttached::enableVegetation},
        {"detailRemoveWidth", Kind::number, nullptr, nullptr, &RRAttached::detailRemoveWidth, 0},
        {"treeRemoveWidth", Kind::number, nullptr, nullptr, &RRAttached::treeRemoveWidth, 0},
        {"alignToTerrain", Kind::boolean, &RRAttached::alignToTerrain},
        {"terrainDepth", Kind::number, nullptr, nullptr, &RRAttached::terrainDepth},
        {"terrainWidth", Kind::number, nullptr, nullptr, &RRAttached::terrainWidth, 0},
        {"pathWidth", Kind::number, nullptr, nullptr, &RRAttached::pathWidth, 0},
        {"sturns", Kind::number, nullptr, nullptr, &RRAttached::sturns},
        {"roadSlopes", Kind::boolean, &RRAttached::roadSlopes},
        {"TexturesWidth", Kind::number, nullptr, nullptr, &RRAttached::TexturesWidth, 0},
        {"pathTexture", Kind::integer, nullptr, &RRAttached::pathTexture, nullptr, -1000, 1000},
        {"pathSmooth", Kind::integer, nullptr, &RRAttached::pathSmooth, nullptr, 0, 64},
        {"ring", Kind::boolean, &RRAttached::ring},
    };
    return list;
}

// Joins the table's names as "index, UV, ..." for the unknown option message, so a new row appears
// there by itself.
std::string option_names() {
    std::string s;
    for (const auto& o : options()) s += (s.empty() ? "" : ", ") + std::string(o.name);
    return s;
}

// A node as written in the job. For a cell, a and b are column and row and c stays 0; for a point
// they are x, y and z. json_path is kept so that a check made after the terrain is loaded can
// still name the node.
struct NodeSpec {
    std::string json_path;
    bool is_cell = true;
    double a = 0, b = 0, c = 0;
    bool insert = false;
};

// What read_job hands to path_job_command. An empty `collider` means that no separate file is
// written, and an empty `terrain_out` goes with `finalize` being false. The settings wait here as
// raw JSON because the object they belong to is made later.
struct Job {
    std::string terrain;
    std::vector<NodeSpec> nodes;
    std::vector<std::pair<const Option*, json>> settings;
    bool finalize = false;
    std::string mesh, collider, terrain_out;
};

// Takes "hill_road (2)" and refuses "a/b" and "a.json": neither a slash nor a dot is allowed, so
// the name cannot lead to another folder or bring its own extension. The cast matters because
// isalnum is undefined for negative char values.
bool plain_name(const std::string& s) {
    if (s.empty() || s.size() > 200) return false;
    for (char ch : s)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == ' ' ||
              ch == '(' || ch == ')'))
            return false;
    return true;
}

// Reads the job's shape; the first problem goes to `error`.
bool read_job(const JsonDocument& doc, Job& job, ContentError& error) {
    // Returns false so that each check below can report its place in the document and leave in a
    // single statement.
    auto fail = [&](const std::string& at, const std::string& message) {
        error = doc.error(at, message);
        return false;
    };
    const json& root = doc.root();
    if (!root.is_object()) return fail("$", "expected a job object, found " + engine::json_type_name(root));
    // Unknown keys are errors rather than ignored: a misspelt "finalise" would otherwise leave
    // `finalize` at false without a word.
    for (const auto& [key, value] : root.items())
        if (key != "terrain" && key != "nodes" && key != "options" && key != "finalize" && key != "output")
            return fail(engine::content::json_path_key("$", key),
                        "unknown key \"" + key + "\" (keys: terrain, nodes, options, finalize, output)");
    if (!root.contains("terrain"))
        return fail("$", "missing \"terrain\" (the terrain header, relative to the job)");
    if (!root["terrain"].is_string() || root["terrain"].get<std::string>().empty())
        return fail("$.terrain", "expected the terrain header's path (a string)");
    job.terrain = root["terrain"].get<std::string>();

    if (!root.contains("nodes")) return fail("$", "missing \"nodes\"");
    const json& nodes = root["nodes"];
    if (!nodes.is_array())
        return fail("$.nodes", "expected an array of nodes, found " + engine::json_type_name(nodes));
    if (nodes.size() < 2)
        return fail("$.nodes", "a path needs at least two nodes, found " + std::to_string(nodes.size()));
    if (nodes.size() > 100000) return fail("$.nodes", "too many nodes (at most 100000)");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::string at = engine::content::json_path_index("$.nodes", i);
        const json& n = nodes[i];
        if (!n.is_object()) return fail(at, "expected {\"cell\": [column, row]} or {\"point\": [x, y, z]}");
        NodeSpec entry;
        entry.json_path = at;
        // Catches both mistakes: a second place key is refused inside the loop, and a node with
        // neither key is refused after it.
        bool has_place = false;
        for (const auto& [key, value] : n.items()) {
            const std::string kat = engine::content::json_path_key(at, key);
            if (key == "cell" || key == "point") {
                if (has_place) return fail(kat, "a node is either a cell or a point, not both");
                has_place = true;
                entry.is_cell = key == "cell";
                const std::size_t want = entry.is_cell ? 2 : 3;
                if (!value.is_array() || value.size() != want)
                    return fail(kat, entry.is_cell ? "expected [column, row]" : "expected [x, y, z]");
                double v[3] = {0, 0, 0};
                for (std::size_t k = 0; k < want; ++k) {
                    const std::string eat = engine::content::json_path_index(kat, k);
                    if (!value[k].is_number())
                        return fail(eat, "expected a number, found " + engine::json_type_name(value[k]));
                    v[k] = value[k].get<double>();
                    // Only a coarse limit. A negative or too large cell passes here and is refused
                    // in path_job_command, once the heightmap's resolution is known.
                    if (!std::isfinite(v[k]) || std::fabs(v[k]) > 1e7) return fail(eat, "out of range");
                    // Judges the value and not its JSON spelling, so 12.0 is accepted as a cell
                    // and 12.5 is not.
                    if (entry.is_cell && v[k] != std::floor(v[k]))
                        return fail(eat, "a cell is a whole sample number");
                }
                entry.a = v[0], entry.b = v[1], entry.c = v[2];
            } else if (key == "insert") {
                if (!value.is_boolean()) return fail(kat, "expected true or false");
                entry.insert = value.get<bool>();
            } else {
                return fail(kat, "unknown key \"" + key + "\" (keys: cell, point, insert)");
            }
        }
        if (!has_place) return fail(at, "missing \"cell\" or \"point\"");
        job.nodes.push_back(entry);
    }

    if (root.contains("options")) {
        const json& o = root["options"];
        if (!o.is_object()) return fail("$.options", "expected an object of path options");
        for (const auto& [key, value] : o.items()) {
            const std::string at = engine::content::json_path_key("$.options", key);
            const Option* opt = nullptr;
            // Points into the static table, so the pointer stays good after this function returns.
            for (const auto& candidate : options())
                if (key == candidate.name) opt = &candidate;
            if (!opt) return fail(at, "unknown option \"" + key + "\" (options: " + option_names() + ")");
            if (opt->kind == Kind::boolean && !value.is_boolean()) return fail(at, "expected true or false");
            // Stricter than the cell check: the JSON library reads 6.0 as a floating-point number,
            // so "pathSmooth" must be written 6.
            if (opt->kind == Kind::integer && !value.is_number_integer())
                return fail(at, "expected a whole number");
            if (opt->kind == Kind::number && !value.is_number()) return fail(at, "expected a number");
            if (opt->kind != Kind::boolean) {
                const double d = value.get<double>();
                // The row's own limits and the general one of 1e6 apply together, so "UV", which
                // has no limits in the table, is still refused at 2e6.
                if (!std::isfinite(d) || d < opt->min || d > opt->max || std::fabs(d) > 1e6) {
                    // The text names only real limits, told from the 1e30 defaults by the 1e29
                    // tests. A "pathSmooth" of 65 gives "out of range (at least 0, at most 64)", a
                    // "pathWidth" of -1 gives "out of range (at least 0)", and a "UV" of 2e6 just
                    // "out of range".
                    std::ostringstream range;
                    range << "out of range";
                    if (opt->min > -1e29) range << " (at least " << opt->min;
                    if (opt->max < 1e29) range << (opt->min > -1e29 ? ", " : " (") << "at most " << opt->max;
                    if (opt->min > -1e29 || opt->max < 1e29) range << ")";
                    return fail(at, range.str());
                }
            }
            job.settings.emplace_back(opt, value);
        }
    }
    if (root.contains("finalize")) {
        if (!root["finalize"].is_boolean()) return fail("$.finalize", "expected true or false");
        job.finalize = root["finalize"].get<bool>();
    }
    if (!root.contains("output")) return fail("$", "missing \"output\"");
    const json& out = root["output"];
    if (!out.is_object()) return fail("$.output", "expected an object of output names");
    for (const auto& [key, value] : out.items()) {
        const std::string at = engine::content::json_path_key("$.output", key);
        if (key != "mesh" && key != "collider" && key != "terrain")
            return fail(at, "unknown key \"" + key + "\" (keys: mesh, collider, terrain)");
        // The type is tested first because get<std::string>() throws on any other type. The
        // assignment below picks the target field by key, with "terrain" as the remaining case.
        if (!value.is_string() || !plain_name(value.get<std::string>()))
            return fail(at, "expected a plain file name (letters, digits, _ - ( ) and spaces)");
        (key == "mesh"       ? job.mesh
         : key == "collider" ? job.collider
                             : job.terrain_out) = value.get<std::string>();
    }
    // plain_name has refused empty strings, so an empty field from here on means that the key was
    // absent.
    if (job.mesh.empty()) return fail("$.output", "missing \"mesh\"");
    // "finalize" and the terrain name must come together: fitting without a name would lose the
    // result, and a name without fitting would promise a file that is never written.
    if (job.finalize && job.terrain_out.empty())
        return fail("$.output", "\"finalize\" needs a \"terrain\" name");
    if (!job.finalize && !job.terrain_out.empty())
        return fail("$.output.terrain", "the terrain is only written when \"finalize\" is true");
    // The same name twice would mean one file, which the host lists once. Clearing the collider
    // keeps the positions that path_job_command reads from committed() right.
    if (job.collider == job.mesh) job.collider.clear();
    return true;
}

}  // namespace

// Checks the job, the terrain and the cells before it makes a world, then builds the path, fits
// the terrain if asked, and saves. Every early return leaves the output folder without new
// results, since files reach it only through the host's commit() at the end.
int path_job_command(const fs::path& job_file, const fs::path& out_dir, bool progress, std::ostream& out,
                     std::ostream& err) {
    const std::string job_name = job_file.string();
    ContentError error;
    auto doc = engine::content::load_json_file(job_file, job_name, &error);
    if (!doc) {
        err << error.format() << "\n";
        return 1;
    }
    Job job;
    if (!read_job(*doc, job, error)) {
        err << error.format() << "\n";
        return 1;
    }
    // Relative to the job file's folder, not the working directory; an absolute path in the job
    // replaces that folder altogether.
    const fs::path header = job_file.parent_path() / job.terrain;
    ContentError terrain_error;
    auto data = engine::TerrainData::load(header, header.string(), terrain_error);
    if (!data) {
        // Two messages: the place in the job that names the terrain, then the loader's own reason.
        err << doc->error("$.terrain", "the terrain cannot be loaded").format() << "\n"
            << terrain_error.format() << "\n";
        return 1;
    }
    const int res = data->heightmap_resolution();
    const engine::Vector3 size = data->size();
    for (const auto& n : job.nodes) {
        // Valid cells run from 0 to res - 1 on both axes: with a resolution of 65, 64 passes and
        // 65 does not. read_job has made sure the values are whole, so the later casts to int lose
        // nothing. World points are not tested here.
        if (n.is_cell && (n.a < 0 || n.a >= res || n.b < 0 || n.b >= res)) {
            err << doc->error(n.json_path + ".cell", "the cell lies outside the " + std::to_string(res) +
                                                         " x " + std::to_string(res) + " heightmap")
                       .format()
                << "\n";
            return 1;
        }
    }
    if (engine::World::current_or_null()) {
        err << job_name << ": a world is already running; the path job needs its own\n";
        return 1;
    }

    // The material is looked up in the content folder the terrain comes from, when it has one.
    engine::WorldOptions options;
    // For a header in "../content/terrains" the last folder is "terrains", so the root becomes
    // "../content" as seen from the job. With any other folder name the job's own folder is used.
    const fs::path terrains = header.parent_path();
    options.content_root =
        terrains.filename() == "terrains" ? terrains.parent_path() : job_file.parent_path();
    // Starts before the world is made, so that errors logged during its setup can be quoted too if
    // no mesh comes out.
    engine::LogCapture log;
    auto world = engine::create_world(options);
    const fs::path dir = out_dir.empty() ? job_file.parent_path() : out_dir;
    FolderEditorHost host(err, progress, "path", dir);

    engine::GameObject& terrain_object = world->create_object("Terrain");
    terrain_object.add_component<engine::Terrain>().set_data(data);
    auto& rr = terrain_object.add_component<RR>();
    RRAttached* path = rr.NewPath();
    if (!path) {
        err << job_name << ": the path object could not be made\n";
        return 1;
    }
    // Comes before the nodes and the fitting, so that the path has its host by the time those
    // calls run.
    path->set_host(&host);
    // read_job has matched each value's type to `kind` and checked its range, so the conversions
    // cannot throw and the integers fit.
    for (const auto& [opt, value] : job.settings) {
        if (opt->kind == Kind::boolean) path->*(opt->b) = value.get<bool>();
        if (opt->kind == Kind::integer) path->*(opt->i) = value.get<int>();
        if (opt->kind == Kind::number) path->*(opt->f) = value.get<float>();
    }
    // One entry per heightmap sample, stored column by column: sample [12, 40] at a resolution of
    // 513 lands at 12 * 513 + 40 = 6196. The position is (column, row), but get_height takes the
    // row first.
    path->terrainCells.resize(std::size_t(res) * std::size_t(res));
    for (int col = 0; col < res; ++col)
        for (int row = 0; row < res; ++row)
            path->terrainCells[std::size_t(col) * std::size_t(res) + std::size_t(row)] = {
                data->get_height(row, col), engine::Vector2(float(col), float(row)), false};
    // Runs in job order, so an "insert" node is placed among the nodes made before it and knows
    // nothing of later ones.
    for (const auto& n : job.nodes) {
        TerrainPathCell cell;
        if (n.is_cell) {
            cell.position = engine::Vector2(float(n.a), float(n.b));
            cell.heightAtCell = data->get_height(int(n.b), int(n.a));
        } else {
            // World x and z become heightmap units and may stay fractional: x = 150 on a terrain
            // 600 wide with 513 samples gives 128.25. The height becomes a fraction of the
            // terrain's height, so 22.5 of 100 is 0.225.
            cell.position = engine::Vector2(float(n.a / size.x * res), float(n.c / size.z * res));
            cell.heightAtCell = float(n.b / size.y);
        }
        if (n.insert)
            path->Addpoint(cell);
        else
            path->CreatePathNode(cell);
    }
    // Marks where the log stands, so that a failed fit quotes only the errors logged during
    // FinalizePath.
    const std::size_t before_fit = log.lines().size();
    // Without "finalize" the fit is not run at all and counts as done.
    const bool fitted = !job.finalize || path->FinalizePath();
    // Closes the bar's line before anything else is written to `err`; otherwise the message would
    // follow the bar on the same line.
    host.end_progress();
    if (!fitted) {
        std::string why = "the terrain could not be fitted";
        for (std::size_t i = before_fit; i < log.lines().size(); ++i)
            if (log.lines()[i].level >= engine::LogLevel::error) why += ": " + log.lines()[i].text;
        err << doc->error("$.finalize", why).format() << "\n";
        return 1;
    }
    auto mesh = path->path_mesh();
    // The cause may lie in any earlier step, so here every captured error is quoted, not just the
    // latest ones.
    if (!mesh || mesh->vertices.empty()) {
        std::string why = "the path gives no mesh";
        for (const auto& line : log.lines())
            if (line.level >= engine::LogLevel::error) why += ": " + line.text;
        err << doc->error("$.nodes", why).format() << "\n";
        return 1;
    }

    // The host keeps everything aside until the whole job has succeeded.
    std::string problem;
    // Each step runs only if the one before succeeded, so `problem` keeps the first reason and
    // commit() is never reached with a resource missing. The order of the saves fixes the
    // positions used below.
    bool ok = host.save_mesh(job.mesh, *mesh, problem);
    if (ok && !job.collider.empty()) ok = host.save_mesh(job.collider, *mesh, problem);
    if (ok && job.finalize) ok = host.save_terrain(job.terrain_out, *data, problem);
    if (ok) ok = host.commit(problem);
    if (!ok) {
        err << job_name << ": the outputs could not be written: " << problem << "\n";
        return 1;
    }
    const auto& files = host.committed();
    // The mesh was saved first, so it is files[0]. The index list holds three entries per
    // triangle, hence the division.
    out << "path mesh " << files[0].string() << ": " << mesh->vertices.size() << " vertices, "
        << mesh->triangles.size() / 3 << " triangles\n";
    if (!job.collider.empty()) out << "collider mesh " << files[1].string() << "\n";
    // The terrain header follows the mesh and the optional collider: position 1 without a
    // collider, 2 with one. Its heights file comes right after and is not printed.
    if (job.finalize) out << "terrain " << files[job.collider.empty() ? 1 : 2].string() << "\n";
    return 0;
}

}  // namespace KORVA
