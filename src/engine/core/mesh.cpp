/*
 * Builds, checks, loads and saves triangle meshes whose vertices, normals, uvs, colors and
 * tangents are parallel lists indexed by the triangle list. The built-in shapes are mostly sampled
 * from functions over (u, v) by add_grid, while add_triangle settles the winding, so a shape only
 * has to supply positions and outward normals. The OBJ and JSON loaders return a finished mesh, or
 * null with a message in `error`. mesh_of ties these together: it picks a source for an asset,
 * reports a file that fails to load and caches the result on the asset.
 */
#include "engine/core/mesh.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_source.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

// Sums the face normals around each vertex and then normalizes, so triangles that share a vertex
// shade smoothly across it while split vertices keep a hard edge.
void Mesh::recalculate_normals() {
    normals.assign(vertices.size(), Vector3::zero());
    // The bound t + 2 leaves out one or two stray indices at the end of the list.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        auto ia = static_cast<std::size_t>(triangles[t]), ib = static_cast<std::size_t>(triangles[t + 1]),
             ic = static_cast<std::size_t>(triangles[t + 2]);
        // A negative index becomes a huge std::size_t in the casts above, so this one comparison
        // rejects both ends of the range.
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // large faces weigh more in the sum than small ones.
        Vector3 n = Vector3::cross(vertices[ib] - vertices[ia], vertices[ic] - vertices[ia]);
        normals[ia] += n;
        normals[ib] += n;
        normals[ic] += n;
    }
    for (auto& n : normals) n = n.normalized();
    mark_changed();
}

// bounds_ does not follow edits to `vertices`, so this has to run after the positions change.
void Mesh::recalculate_bounds() {
    // front() on an empty vector is undefined, so an empty mesh gets the default bounds instead.
    if (vertices.empty()) {
        bounds_ = Bounds();
    } else {
        Vector3 lo = vertices.front(), hi = vertices.front();
        for (const auto& v : vertices) lo = Vector3::min(lo, v), hi = Vector3::max(hi, v);
        bounds_ = Bounds::min_max(lo, hi);
    }
    mark_changed();
}

void Mesh::clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    tangents.clear();
    bounds_ = Bounds();
    mark_changed();
}

// Returns the first problem found, or an empty string when the lists agree. Optional lists may be
// empty but not partly filled: 3 vertices with 2 uvs gives "uv has 2 entries for 3 vertices".
std::string Mesh::check() const {
    if (triangles.size() % 3 != 0)
        return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
            return "triangle index " + std::to_string(triangles[i]) + " at " + std::to_string(i) +
                   " is not one of the " + std::to_string(vertices.size()) + " vertices";
    auto same = [&](std::size_t n, const char* what) -> std::string {
        if (n != 0 && n != vertices.size())
            return std::string(what) + " has " + std::to_string(n) + " entries for " +
                   std::to_string(vertices.size()) + " vertices";
        return {};
    };
    for (auto s : {same(uv.size(), "uv"), same(colors.size(), "colors"), same(normals.size(), "normals"),
                   same(tangents.size(), "tangents")})
        if (!s.empty()) return s;
    return {};
}

namespace {

// Adds a triangle whose front faces along `outward`.
void add_triangle(Mesh& m, int a, int b, int c, Vector3 outward) {
    Vector3 n =
        Vector3::cross(m.vertices[static_cast<std::size_t>(b)] - m.vertices[static_cast<std::size_t>(a)],
                       m.vertices[static_cast<std::size_t>(c)] - m.vertices[static_cast<std::size_t>(a)]);
    // b and c are copies, so the swap changes only the order stored below. A zero dot product, as
    // for a collapsed triangle at a sphere's pole, keeps the order as given.
    if (Vector3::dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Grows the three lists together to keep them parallel, and returns the new vertex's index for use
// in triangles.
int add_vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
}

// A grid of vertices over (u, v) in [0, 1]^2 mapped by `at`, outward normals by `normal_at`.
template <class At, class NormalAt>
void add_grid(Mesh& m, int cols, int rows, At at, NormalAt normal_at) {
    // Indices are offset by the vertices already present, so several grids can be added to one
    // mesh.
    int base = static_cast<int>(m.vertices.size());
    // Both loops include their upper end, giving (cols + 1) * (rows + 1) vertices. On a closed
    // shape the columns at u = 0 and u = 1 coincide in space but keep separate uvs, so a texture
    // does not run backwards across the seam.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            // cols and rows must be at least 1, or this divides zero by zero; the shapes below
            // clamp their arguments for that reason.
            float u = static_cast<float>(c) / static_cast<float>(cols),
                  v = static_cast<float>(r) / static_cast<float>(rows);
            add_vertex(m, at(u, v), normal_at(u, v), {u, v});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The corners of one cell: i0 and i1 on this row, i2 and i3 above them on the next.
            // With base 0 and cols 2, the cell r = 1, c = 0 has the corners 3, 4, 6 and 7.
            int i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            float u = (static_cast<float>(c) + 0.5f) / static_cast<float>(cols);
            float v = (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
            // The normal is taken at the cell's centre, so both triangles of the cell are turned
            // to the same side.
            Vector3 out = normal_at(u, v);
            add_triangle(m, i0, i2, i1, out);
            add_triangle(m, i1, i2, i3, out);
        }
}

// Comes last in each shape, because the bounds are computed from the complete vertex list.
std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->recalculate_bounds();
    return m;
}

// Maps (u, v) to the unit sphere, with u going round the y axis and v climbing from the bottom
// pole to the top. v = 0 gives (0, -1, 0), v = 1 gives (0, 1, 0), and u = 0.25, v = 0.5 gives (0,
// 0, 1), up to rounding. Being of unit length, the result serves as a normal as well as a
// position.
Vector3 on_sphere(float u, float v) {
    float theta = u * 2 * mathf::pi, phi = v * mathf::pi;
    return {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
}

}  // namespace

// Makes a unit cube centred on the origin. Each of the six faces is its own one-cell grid, so the
// 24 vertices are not shared between faces and the edges stay sharp.
std::shared_ptr<Mesh> Mesh::cube() {
    auto m = std::make_shared<Mesh>();
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float side : {-1.0f, 1.0f}) {
            // The other two axes, taken cyclically, span the face: a = 1 (up) gives t = forward
            // and b = right. They are the same for both sides, which would wind one of the two
            // faces inwards if add_triangle did not correct it.
            Vector3 n = axes[a] * side, t = axes[(a + 1) % 3], b = axes[(a + 2) % 3];
            add_grid(
                *m, 1, 1, [&](float u, float v) { return n * 0.5f + t * (u - 0.5f) + b * (v - 0.5f); },
                [&](float, float) { return n; });
        }
    return finish(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    // Three segments and two rings are the fewest that still enclose a volume. The radius is 0.5,
    // while the normals use the unscaled direction.
    add_grid(
        *m, std::max(3, segments), std::max(2, rings),
        [](float u, float v) { return on_sphere(u, v) * 0.5f; },
        [](float u, float v) { return on_sphere(u, v); });
    return finish(m, "Sphere");
}

// Two half spheres joined by a tube, 2 units high in all. `rings` counts the rows of each cap, and
// each of the three parts has its own uv range from 0 to 1.
std::shared_ptr<Mesh> Mesh::capsule(int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    // Lower cap, side, upper cap; the side spans y -0.5..0.5 between hemispheres of radius 0.5.
    add_grid(
        *m, segments, rings,
        [](float u, float v) { return on_sphere(u, v * 0.5f) * 0.5f + Vector3(0, -0.5f, 0); },
        [](float u, float v) { return on_sphere(u, v * 0.5f); });
    // v = 0.5 is the sphere's equator, so d is horizontal and the tube meets both caps at radius
    // 0.5. One row is enough because the side is straight.
    add_grid(
        *m, segments, 1,
        [](float u, float v) {
            Vector3 d = on_sphere(u, 0.5f);
            return Vector3(d.x * 0.5f, v - 0.5f, d.z * 0.5f);
        },
        [](float u, float) { return on_sphere(u, 0.5f); });
    add_grid(
        *m, segments, rings,
        [](float u, float v) { return on_sphere(u, 0.5f + v * 0.5f) * 0.5f + Vector3(0, 0.5f, 0); },
        [](float u, float v) { return on_sphere(u, 0.5f + v * 0.5f); });
    return finish(m, "Capsule");
}

// Radius 0.5 and height 2, since v * 2 - 1 runs from -1 to 1.
std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    add_grid(
        *m, segments, 1,
        [](float u, float v) {
            Vector3 d = on_sphere(u, 0.5f);
            return Vector3(d.x * 0.5f, v * 2 - 1, d.z * 0.5f);
        },
        [](float u, float) { return on_sphere(u, 0.5f); });
    // The caps get their own rim vertices because their normals point along y, while those of the
    // side point outwards; sharing them would round off the edge.
    for (float y : {-1.0f, 1.0f}) {
        Vector3 n(0, y, 0);
        int centre = add_vertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
        int first = static_cast<int>(m->vertices.size());
        for (int s = 0; s < segments; ++s) {
            Vector3 d = on_sphere(static_cast<float>(s) / static_cast<float>(segments), 0.5f);
            // The uv lays the disc into the unit square: d.x = 1 gives u = 1, d.x = -1 gives u =
            // 0, and the centre vertex sits at 0.5.
            add_vertex(*m, {d.x * 0.5f, y, d.z * 0.5f}, n, {d.x * 0.5f + 0.5f, d.z * 0.5f + 0.5f});
        }
        // The modulo closes the fan: with 3 segments, s = 2 joins first + 2 back to first + 0.
        for (int s = 0; s < segments; ++s) add_triangle(*m, centre, first + s, first + (s + 1) % segments, n);
    }
    return finish(m, "Cylinder");
}

// Covers 10 by 10 units in the xz plane at any number of divisions, which change only the density
// of the grid.
std::shared_ptr<Mesh> Mesh::plane(int divisions) {
    auto m = std::make_shared<Mesh>();
    add_grid(
        *m, std::max(1, divisions), std::max(1, divisions),
        [](float u, float v) { return Vector3(u * 10 - 5, 0, v * 10 - 5); },
        [](float, float) { return Vector3::up(); });
    return finish(m, "Plane");
}

// A unit square in the xy plane whose front looks along Vector3::back().
std::shared_ptr<Mesh> Mesh::quad() {
    auto m = std::make_shared<Mesh>();
    add_grid(
        *m, 1, 1, [](float u, float v) { return Vector3(u - 0.5f, v - 0.5f, 0); },
        [](float, float) { return Vector3::back(); });
    return finish(m, "Quad");
}

// Names match exactly, including case, and are the same ones that the shapes give their meshes. An
// unknown name returns null.
std::shared_ptr<Mesh> Mesh::builtin(std::string_view name) {
    if (name == "Cube") return cube();
    if (name == "Sphere") return sphere();
    if (name == "Capsule") return capsule();
    if (name == "Cylinder") return cylinder();
    if (name == "Plane") return plane();
    if (name == "Quad") return quad();
    return nullptr;
}

// Reads v, vn, vt and f lines and skips any other kind. Each face corner becomes a vertex of its
// own, so normals computed afterwards are flat for each face. An x axis of opposite direction is
// assumed, so positions and normals are mirrored.
std::shared_ptr<Mesh> Mesh::load_obj(const std::string& text, std::string& error) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto m = std::make_shared<Mesh>();
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    bool any_normals = false;
    // Returns a null pointer for the caller to return in turn, which drops the partly built mesh.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line_no) + ": " + what;
        return nullptr;
    };
    while (std::getline(in, line)) {
        ++line_no;
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "v" || kind == "vn") {
            float x, y, z;
            if (!(ls >> x >> y >> z)) return fail("expected three numbers");
            (kind == "v" ? positions : normals).push_back({-x, y, z});
        } else if (kind == "vt") {
            float u, v;
            if (!(ls >> u >> v)) return fail("expected two numbers");
            uvs.push_back({u, v});
        } else if (kind == "f") {
            std::vector<int> face;
            std::string corner;
            while (ls >> corner) {
                // A corner reads as position/uv/normal, where 0 stands for a part left out: "7//5"
                // gives {7, 0, 5} and "7" gives {7, 0, 0}.
                int idx[3] = {0, 0, 0};
                std::size_t start = 0;
                for (int k = 0; k < 3 && start <= corner.size(); ++k) {
                    std::size_t slash = corner.find('/', start);
                    std::string part =
                        corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    if (!part.empty()) {
                        try {
                            idx[k] = std::stoi(part);
                        } catch (const std::exception&) {
                            return fail("bad face index \"" + part + "\"");
                        }
                    }
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
                // Positive indices count from 1 and negative ones back from the latest entry: with
                // 8 positions, 1 becomes 0 and -1 becomes 7. An index of 0 becomes 8, one past the
                // end, and so fails the range check below.
                auto resolve = [](int i, std::size_t n) -> long {
                    return i > 0 ? i - 1 : static_cast<long>(n) + i;
                };
                long p = resolve(idx[0], positions.size());
                // Only positions read so far count, so a face has to come after the vertices it
                // uses.
                if (p < 0 || static_cast<std::size_t>(p) >= positions.size())
                    return fail("face refers to a missing vertex");
                m->vertices.push_back(positions[static_cast<std::size_t>(p)]);
                // Unlike a missing position, a missing or out-of-range uv or normal is not an
                // error. A default value is pushed so that the lists stay parallel.
                long t = idx[1] ? resolve(idx[1], uvs.size()) : -1;
                m->uv.push_back(t >= 0 && static_cast<std::size_t>(t) < uvs.size()
                                    ? uvs[static_cast<std::size_t>(t)]
                                    : Vector2());
                long n = idx[2] ? resolve(idx[2], normals.size()) : -1;
                bool has_n = n >= 0 && static_cast<std::size_t>(n) < normals.size();
                any_normals = any_normals || has_n;
                m->normals.push_back(has_n ? normals[static_cast<std::size_t>(n)] : Vector3());
                face.push_back(static_cast<int>(m->vertices.size()) - 1);
            }
            if (face.size() < 3) return fail("a face needs three corners");
            // Splits the polygon into a fan around its first corner, which suits convex faces.
            // Corners 0, 1, 2, 3 give the triangles (0, 2, 1) and (0, 3, 2).
            for (std::size_t i = 1; i + 1 < face.size(); ++i)  // mirrored x: reverse the winding
                m->triangles.insert(m->triangles.end(), {face[0], face[i + 1], face[i]});
        }
    }
    if (m->vertices.size() > 10'000'000) return fail("too many vertices");
    // One usable normal anywhere in the file is enough to keep the file's normals instead of
    // computing them.
    if (!any_normals) m->recalculate_normals();
    m->recalculate_bounds();
    return m;
}

namespace {
std::shared_ptr<Mesh> load_json_mesh(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Mesh>();
    try {
        // at() throws on a missing key or a row that is too short, and get() on a wrong type, so
        // the single catch below covers the whole layout. Numbers beyond those needed in a row are
        // ignored.
        for (const auto& v : j.at("vertices"))
            m->vertices.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
        for (const auto& t : j.at("triangles")) m->triangles.push_back(t.get<int>());
        if (j.contains("uv"))
            for (const auto& v : j.at("uv")) m->uv.push_back({v.at(0).get<float>(), v.at(1).get<float>()});
        if (j.contains("normals"))
            for (const auto& v : j.at("normals"))
                m->normals.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()});
        if (j.contains("colors"))
            for (const auto& v : j.at("colors"))
                m->colors.push_back(
                    {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()});
        if (j.contains("tangents"))
            for (const auto& v : j.at("tangents"))
                m->tangents.push_back(
                    {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()});
    } catch (const std::exception& e) {
        error = std::string(
                    "expected vertices [[x, y, z], ...], triangles [i, ...], optional uv, normals, "
                    "colors [[r, g, b, a], ...] and tangents [[x, y, z, w], ...]: ") +
                e.what();
        return nullptr;
    }
    // Runs before anything uses the indices, so a file with an index out of range is refused, not
    // loaded with triangles missing.
    if (std::string problem = m->check(); !problem.empty()) {
        error = problem;
        return nullptr;
    }
    if (m->normals.empty()) m->recalculate_normals();
    m->recalculate_bounds();
    return m;
}
}  // namespace

// Writes the layout that load_json_mesh reads. Name and bounds are not stored, and an empty list
// is written as [], which loads like an absent one; empty normals are therefore computed on load.
std::string mesh_to_json(const Mesh& mesh) {
    // Shortest text that reads back to the same float, so a saved mesh loads bit for bit.
    auto number = [](float f) {
        // JSON has no notation for NaN or infinity, so these are saved as 0.
        if (!std::isfinite(f)) f = 0.0f;
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, f);
        return std::string(text, ec == std::errc{} ? end : text);
    };
    std::string out = "{\n";
    // `last` leaves out the comma after the closing bracket, since JSON allows none before the
    // final brace. The list written last has to pass true.
    auto list = [&](const char* key, std::size_t count, auto&& item, bool last = false) {
        out += "  \"";
        out += key;
        out += "\": [";
        for (std::size_t i = 0; i < count; ++i) {
            if (i) out += ", ";
            out += item(i);
        }
        out += last ? "]\n" : "],\n";
    };
    auto vec = [&](std::initializer_list<float> values) {
        std::string t = "[";
        bool first = true;
        for (float v : values) {
            if (!first) t += ", ";
            first = false;
            t += number(v);
        }
        return t + "]";
    };
    list("vertices", mesh.vertices.size(), [&](std::size_t i) {
        const Vector3& v = mesh.vertices[i];
        return vec({v.x, v.y, v.z});
    });
    list("uv", mesh.uv.size(), [&](std::size_t i) { return vec({mesh.uv[i].x, mesh.uv[i].y}); });
    list("colors", mesh.colors.size(), [&](std::size_t i) {
        const Color& c = mesh.colors[i];
        return vec({c.r, c.g, c.b, c.a});
    });
    list("normals", mesh.normals.size(), [&](std::size_t i) {
        const Vector3& v = mesh.normals[i];
        return vec({v.x, v.y, v.z});
    });
    list("tangents", mesh.tangents.size(), [&](std::size_t i) {
        const Vector4& v = mesh.tangents[i];
        return vec({v.x, v.y, v.z, v.w});
    });
    list(
        "triangles", mesh.triangles.size(), [&](std::size_t i) { return std::to_string(mesh.triangles[i]); },
        true);
    out += "}\n";
    return out;
}

std::shared_ptr<Mesh> mesh_from_json(const std::string& text, std::string& error) {
    return load_json_mesh(text, error);
}

// Returns the mesh behind `ref`, loading it on first use, or null if the ref has no asset. Callers
// share one Mesh object, so a change made through one pointer shows through the others.
std::shared_ptr<Mesh> mesh_of(const MeshRef& ref) {
    const Asset* a = ref.asset();
    if (!a) return nullptr;
    auto* asset = const_cast<Asset*>(a);  // the cache slot is the only thing written
    // The cast is unchecked, so whatever fills `data` on a mesh asset must store a Mesh.
    if (asset->data) return std::static_pointer_cast<Mesh>(asset->data);
    std::shared_ptr<Mesh> mesh;
    if (asset->builtin) {
        mesh = Mesh::builtin(asset->name);
    } else {
        // Read no further than the largest mesh file taken: a link to a device never ends.
        constexpr std::size_t max_bytes = 64u << 20;
        std::ifstream in(asset->file, std::ios::binary);
        std::string text;
        std::string error;
        char buffer[65536];
        // The size is tested after each 64 KiB block, so reading stops at most one block past the
        // limit. A file of exactly 64 MiB is accepted.
        while (in && error.empty()) {
            in.read(buffer, sizeof buffer);
            // The final read usually comes up short and sets the fail state, yet its bytes still
            // count, so gcount() and not the buffer size says how much to append.
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (text.size() > max_bytes) error = "is larger than the limit of 64 MiB for a mesh file";
        }
        // A complete read ends at end of file. A file that did not open skips the loop without
        // setting eof, and a read error stops it early, so both are caught here.
        if (error.empty() && !in.eof()) error = "cannot be read";
        if (error.empty())
            mesh =
                asset->file.extension() == ".obj" ? Mesh::load_obj(text, error) : load_json_mesh(text, error);
        if (!mesh) {
            content::ContentError problem;
            problem.file = asset->file.generic_string();
            // No position is set, so the report has none; for an OBJ file the message itself
            // begins with the line number.
            problem.message = error;
            World::report_to_current({problem});
            mesh = std::make_shared<Mesh>();  // empty, so the error is given once
        }
    }
    mesh->name = asset->name;
    // Storing the mesh makes later calls return at the cache test above, without reading the file
    // again.
    asset->data = mesh;
    return mesh;
}

}  // namespace engine
