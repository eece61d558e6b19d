// Terrain: heightfield colliders are the mountains; content shows them with no renderer of their
// own, so they are drawn here, in the colour of the ground beside them, rebuilt when their heights
// change.
#include "platform/gl/gl_render_impl.h"

#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace platform {

using namespace gl_render;

namespace {

// Terrains finer than this many samples a side are drawn from every n-th sample.
constexpr int max_terrain_samples = 1025;

}  // namespace

// Drops entries whose collider is gone or inactive, then looks for new ones. A collider that is
// merely disabled keeps its entry and mesh, and draw_terrains skips it.
void GlRenderBackend::Impl::refresh_terrains() {
    engine::World* world = engine::World::current_or_null();
    if (!world) {
        terrains.clear();
        return;
    }
    const std::size_t before = terrains.size();
    std::erase_if(terrains, [this](Terrain& t) {
        const engine::TerrainCollider* c = t.collider.get();
        if (c && c->in_active_hierarchy()) return false;
        release(t.mesh);
        return true;
    });
    // New terrains come with scene loads (a gone terrain often means one) and instantiation; a
    // scan now and then finds them.
    if (terrains.size() == before && world->active_scene() == terrain_scene &&
        frame_number < terrain_scan_frame + 10 && frame_number > 1)
        return;
    terrain_scene = world->active_scene();
    // After a scan at frame 100, frames 101 to 109 return early if nothing changed and frame 110
    // scans again, so a new terrain can appear some frames late.
    terrain_scan_frame = frame_number;
    for (engine::TerrainCollider* c : world->find_objects_of_type<engine::TerrainCollider>()) {
        if (c->get_component<engine::MeshRenderer>()) continue;  // drawn as a mesh already
        // A known collider keeps its mesh and the look picked when it was first found; later
        // changes among its siblings are not noticed.
        const bool known = std::any_of(terrains.begin(), terrains.end(),
                                       [c](const Terrain& t) { return t.collider.get() == c; });
        if (known) continue;
        Terrain t;
        t.collider = c;
        // The ground's look: a sibling called "Ground", else the first sibling drawn as a plane.
        if (const engine::Transform* parent = c->transform().parent()) {
            const engine::Renderer* plane = nullptr;
            for (const engine::Transform* child : parent->children()) {
                const engine::GameObject& go = child->game_object();
                if (&go == &c->game_object()) continue;
                auto* r = go.get_component<engine::MeshRenderer>();
                if (!r) continue;
                // The name wins over a plane found earlier, so the loop goes on after a plane and
                // stops only here.
                if (go.name() == "Ground") {
                    plane = r;
                    break;
                }
                auto* f = go.get_component<engine::MeshFilter>();
                if (!plane && f && f->shared_mesh() && f->shared_mesh()->name == "Plane") plane = r;
            }
            t.look = const_cast<engine::Renderer*>(plane);
        }
        terrains.push_back(std::move(t));
    }
}

// Runs for each terrain a camera draws, so it hashes resolution, size and heights and keeps the
// mesh if they are unchanged. The hashing itself still walks all the heights.
void GlRenderBackend::Impl::build_terrain(Terrain& t) {
    const engine::TerrainCollider& c = *t.collider;
    const int n = c.resolution();
    const std::vector<float>& h = c.heights();
    const Vector3 size = c.size();
    std::uint64_t hash = 1469598103934665603ull ^ static_cast<std::uint64_t>(n);
    auto mix = [&hash](float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    mix(size.x);
    mix(size.y);
    mix(size.z);
    for (float v : h) mix(v);
    if (t.mesh.vao != 0 && hash == t.data_hash) return;
    t.data_hash = hash;
    // Fewer than two samples would divide by zero below, and a height count other than n x n could
    // be read out of range.
    if (n < 2 || h.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        t.mesh.drawable = false;
        return;
    }
    // Rounds up, so that m stays within the limit: 1025 samples give step 1, and 2049 give (2048 +
    // 1023) / 1024 = 2 with m = 1025.
    const int step = (n - 1 + max_terrain_samples - 2) / (max_terrain_samples - 1);
    const int m = (n - 1) / step + 1;  // samples drawn a side
    // Heights lie row by row along x. Clamping lets the slopes below ask for samples past the
    // border and get the border's height.
    auto height = [&](int x, int z) {
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        return h[static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)] *
               size.y;
    };
    const float dx = size.x / static_cast<float>(n - 1);
    const float dz = size.z / static_cast<float>(n - 1);
    vertex_scratch.clear();
    vertex_scratch.reserve(static_cast<std::size_t>(m) * static_cast<std::size_t>(m) * vertex_floats);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i) {
            const int x = std::min(i * step, n - 1), z = std::min(j * step, n - 1);
            // Rise over run between the neighbours on both sides: heights 3 and 7 with dx 2 and
            // step 1 give 4 / 4 = 1, and the normal is (-1, 1, 0) before normalizing if z is
            // level.
            const float slope_x =
                (height(x + step, z) - height(x - step, z)) / (2.0f * dx * static_cast<float>(step));
            const float slope_z =
                (height(x, z + step) - height(x, z - step)) / (2.0f * dz * static_cast<float>(step));
            const Vector3 normal = normalized_or({-slope_x, 1.0f, -slope_z}, Vector3::up());
            // A fraction of the full side, used both as texture coordinate and to place the
            // vertex, so skipped samples do not shift either.
            const float u = static_cast<float>(x) / static_cast<float>(n - 1);
            const float v = static_cast<float>(z) / static_cast<float>(n - 1);
            push_vertex(vertex_scratch, {u * size.x, height(x, z), v * size.z}, normal, {u, v},
                        Color::white());
        }
    index_scratch.clear();
    index_scratch.reserve(static_cast<std::size_t>(m - 1) * static_cast<std::size_t>(m - 1) * 6);
    for (int j = 0; j + 1 < m; ++j)
        for (int i = 0; i + 1 < m; ++i) {
            // A row holds m vertices: with m = 3, the cell i = 1, j = 1 has corners 4, 5, 7 and 8
            // and gives triangles 4, 7, 5 and 5, 7, 8.
            const auto v00 = static_cast<GLuint>(j * m + i), v10 = v00 + 1;
            const auto v01 = static_cast<GLuint>((j + 1) * m + i), v11 = v01 + 1;
            // Clockwise seen from above.
            index_scratch.insert(index_scratch.end(), {v00, v01, v10, v10, v01, v11});
        }
    upload(t.mesh, vertex_scratch, index_scratch);
}

// Relies on draw_scene having set the surface program, depth test and culling.
void GlRenderBackend::Impl::draw_terrains(const engine::CameraPass& pass) {
    const auto mask = static_cast<unsigned>(pass.camera->culling_mask());
    for (Terrain& t : terrains) {
        const engine::TerrainCollider* c = t.collider.get();
        if (!c || !c->enabled() || !c->in_active_hierarchy()) continue;
        // One bit per layer: layer 3 needs the bit of value 8. Tested before build_terrain, so a
        // terrain this camera leaves out costs no hashing.
        if (((mask >> c->game_object().layer()) & 1u) == 0) continue;
        build_terrain(t);
        if (!t.mesh.drawable) continue;
        const engine::Renderer* look = t.look.get();
        const Material* material = look ? look->shared_material() : nullptr;
        Vector2 scale, offset;
        const GLuint texture = main_texture(material, scale, offset);
        const Color color = material ? material->color() : Color{0.4f, 0.42f, 0.3f, 1.0f};
        const engine::Transform& tr = c->transform();
        // The object's position is the grid's corner; its scale is ignored, as physics does.
        const Matrix4x4 model = Matrix4x4::trs(tr.position(), tr.rotation(), Vector3::one());
        // Has to agree with the order of build_terrain's indices, since culling is on.
        glFrontFace(GL_CW);
        // Alpha is 1 whatever the material says, as terrain belongs to the solid world.
        set_surface(model, {color.r, color.g, color.b, 1.0f}, mode_terrain, texture, scale, offset);
        glBindVertexArray(t.mesh.vao);
        glDrawElements(GL_TRIANGLES, t.mesh.index_count, GL_UNSIGNED_INT, nullptr);
    }
}

}  // namespace platform
