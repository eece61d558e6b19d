// Meshes and materials: the surface shader every lit, unlit, sky, terrain and text surface is drawn
// with, how a material's shader name and colour choose its look, meshes kept on the GPU (rebuilt
// when they change, freed when unused for a while) and drawing one renderer's mesh.
#include "platform/gl/gl_render_impl.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.h"

namespace platform {

namespace gl_render {

namespace {

// Frames a mesh may go undrawn before its GL buffers are freed.
constexpr std::uint64_t mesh_idle_frames = 600;

// The attribute locations are those set_vertex_format() enables, so the two must change together.
// The world position is passed on because lighting, fog and the ground's mottling are all worked
// out per pixel from it. The normal leaves here unnormalised, since interpolation would change its
// length anyway; the fragment shader normalises it.
constexpr const char* surface_vs = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform vec4 u_uv_st;  // scale xy, offset zw
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_st.xy + u_uv_st.zw;
    v_color = a_color;
    gl_Position = u_view_proj * world;
}
)";

// Has no #version line because init_surfaces() puts one in front, followed by fog_glsl, which
// declares fog_visibility() and the fog uniforms used here. The light arrays hold 8 entries, the
// value of max_lights. Point light falloff works on squared distance over squared range: at half
// the range x2 is 0.25, so the light is 1 / (1 + 6.25), about 0.14. From x2 = 0.8 the clamp pulls
// it down to exactly zero at the range, so no edge shows where the loop skips the light.
constexpr const char* surface_fs_body = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_mode;
uniform float u_vertex_colors;  // 1: the mesh's vertex colours tint the surface, 0: ignored
uniform vec3 u_camera;
uniform vec3 u_ambient;
uniform int u_light_count;
uniform vec4 u_light_position[8];  // xyz: position, or the direction the light travels when w == 0
uniform vec4 u_light_color[8];     // rgb: colour x intensity, a: range
uniform vec4 u_light_spot[8];      // xyz: cone axis, w: cosine of the half angle (-2: no cone)
out vec4 o_color;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x),
               f.y);
}

vec3 lighting(vec3 n) {
    vec3 sum = u_ambient;
    for (int i = 0; i < u_light_count; ++i) {
        vec4 lp = u_light_position[i];
        vec3 to_light;
        float atten = 1.0;
        if (lp.w == 0.0) {
            to_light = -lp.xyz;
        } else {
            vec3 d = lp.xyz - v_world;
            float dist2 = dot(d, d);
            float range = u_light_color[i].a;
            float x2 = dist2 / max(range * range, 1e-6);
            if (x2 >= 1.0) continue;
            to_light = d * inversesqrt(max(dist2, 1e-8));
            atten = clamp((1.0 - x2) * 5.0, 0.0, 1.0) / (1.0 + 25.0 * x2);
            vec4 spot = u_light_spot[i];
            if (spot.w > -1.5) {
                float c = dot(-to_light, spot.xyz);
                atten *= smoothstep(spot.w, mix(spot.w, 1.0, 0.2), c);
            }
        }
        sum += u_light_color[i].rgb * max(dot(n, to_light), 0.0) * atten;
    }
    return max(sum, vec3(0.0));
}

void main() {
    vec4 tex = texture(u_texture, v_uv);  // text: the font atlas reads (1, 1, 1, coverage)
    vec4 albedo = u_color * tex * mix(vec4(1.0), v_color, u_vertex_colors);
    vec3 rgb = albedo.rgb;
    if (u_mode == 0 || u_mode == 4) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        if (u_mode == 4) {
            // Steep ground reads as bare rock.
            vec3 rock = vec3(dot(rgb, vec3(0.3333))) * vec3(1.2, 1.1, 1.0);
            rgb = mix(rock, rgb, smoothstep(0.55, 0.85, n.y));
            // Some mottling at several scales, so height and speed read over open ground.
            vec2 p = v_world.xz;
            float detail = 0.5 * value_noise(p / 45.0) + 0.3 * value_noise(p / 11.0) + 0.2 * value_noise(p / 2.7);
            rgb *= 0.86 + 0.28 * detail;
        }
        rgb *= lighting(n);
    }
    if (u_mode == 2) {
        // The sky meets the fog at the horizon rather than at its own distance.
        if (u_fog_mode != 0) {
            float up = normalize(v_world - u_camera).y;
            rgb = mix(u_fog_color.rgb, rgb, smoothstep(0.0, 0.35, up));
        }
    } else if (u_fog_mode != 0) {
        rgb = mix(u_fog_color.rgb, rgb, fog_visibility(length(v_world - u_camera)));
    }
    float alpha = clamp(albedo.a, 0.0, 1.0);
    if (u_mode == 3 && alpha <= 0.004) discard;
    o_color = vec4(rgb, alpha);
}
)";

}  // namespace

// contains_nocase() lowers only the text it searches, so the words listed here must stay in lower
// case. Without a material the defaults hold: lit, solid and tinted by vertex colours.
Look look_of(const Material* m) {
    Look look;
    if (!m) return look;
    const std::string_view s = m->shader();
    // Tested first and returned at once, so a sky material is never marked transparent, whatever
    // else its name or alpha says.
    if (contains_nocase(s, "sky")) {
        look.mode = mode_sky;
        return look;
    }
    // The lists overlap on purpose, and one name can match in both. "Particles/Additive" comes out
    // unlit, transparent and with vertex colours, while "Unlit/Texture" is only unlit.
    for (std::string_view w : {"unlit", "particle", "gui", "text", "self-illum", "emissive"})
        if (contains_nocase(s, w)) look.mode = mode_unlit;
    for (std::string_view w : {"transparent", "particle", "alpha", "fade", "additive"})
        if (contains_nocase(s, w)) look.transparent = true;
    // As in the usual surface shaders, only vertex-colour and particle shaders read a mesh's
    // colours; a Standard road strip keeps its end-marking colours for tools and shaders that want them.
    look.vertex_colors = contains_nocase(s, "vertex") || contains_nocase(s, "particle");
    // A colour that is not fully opaque makes the surface transparent even under a shader whose
    // name says nothing of it. The margin below 1 keeps rounding in a stored alpha from doing so.
    if (m->color().a < 0.999f) look.transparent = true;
    return look;
}

// The doubling makes a tint of 0.5 neutral: a channel of 0.4 gives 0.4 * 0.5 * 2 = 0.4, and a tint
// of 1 gives 0.8. Results may exceed 1, and alpha comes from the colour alone.
Color sky_color(const Material& m) {
    Color c = m.color();
    if (m.has_property("_Tint")) {
        const Color t = m.get_color("_Tint");
        c = {c.r * t.r * 2, c.g * t.g * 2, c.b * t.b * 2, c.a};
    }
    return c;
}

// Both the vertex array and the vertex buffer must be bound before the call, because each
// attribute pointer records the buffer bound at that moment.
void set_vertex_format() {
    constexpr GLsizei stride = vertex_floats * sizeof(float);
    auto attrib = [](GLuint index, GLint size, int offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(
            index, size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
    };
    // Offsets are counted in floats and must add up with vertex_floats and the order in
    // push_vertex(): 3 + 3 + 2 + 4 = 12 floats, a stride of 48 bytes.
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 2, 6);
    attrib(3, 4, 8);
}

}  // namespace gl_render

using namespace gl_render;

bool GlRenderBackend::Impl::init_surfaces() {
    const std::string surface_fs = std::string("#version 330 core\n") + fog_glsl + surface_fs_body;
    if (!surface_program.build("surface", surface_vs, surface_fs.c_str())) return false;
    const GlProgram& s = surface_program;
    // Filled by position, so this list must follow the declaration order of SurfaceUniforms. Every
    // field is a GLint, so two swapped entries would still compile and send values to the wrong
    // uniform.
    su = {s.uniform("u_model"),       s.uniform("u_normal_matrix"),  s.uniform("u_view_proj"),
          s.uniform("u_uv_st"),       s.uniform("u_texture"),        s.uniform("u_color"),
          s.uniform("u_mode"),        s.uniform("u_camera"),         s.uniform("u_ambient"),
          s.uniform("u_light_count"), s.uniform("u_light_position"), s.uniform("u_light_color"),
          s.uniform("u_light_spot"),  s.uniform("u_fog_mode"),       s.uniform("u_fog_color"),
          s.uniform("u_fog"),         s.uniform("u_vertex_colors")};
    // glUniform calls write to the program in use, hence the bind. The sampler's unit is kept by
    // the program, so it is set once here and not on each draw.
    glUseProgram(surface_program.id());
    glUniform1i(su.texture, 0);
    glUseProgram(0);
    return true;
}

// Scale and offset are written on every path, so callers may pass them uninitialised. A missing
// material, slot or texture gives the white texture, which leaves the colour unchanged when the
// shader multiplies by it.
GLuint GlRenderBackend::Impl::main_texture(const Material* m, Vector2& scale, Vector2& offset) {
    scale = {1, 1};
    offset = {0, 0};
    if (!m) return textures.white().id;
    const auto& slots = m->textures();
    auto it = slots.find(Material::main_texture_property);
    if (it == slots.end() || !it->second.texture) return textures.white().id;
    scale = it->second.scale;
    offset = it->second.offset;
    return textures.get(it->second.texture).id;
}

// Sets only what differs from surface to surface. The surface program must already be in use with
// texture unit 0 active, and camera, light and fog uniforms must have been set separately.
void GlRenderBackend::Impl::set_surface(const Matrix4x4& model, Color color, SurfaceMode mode, GLuint texture,
                                        Vector2 scale, Vector2 offset, bool vertex_colors) {
    const glm::mat3 m3(model.glm());
    const float det = glm::determinant(m3);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 multiplies a normal's x by 0.5. A flattened transform has no inverse, so below the
    // threshold the plain matrix is used rather than dividing by nearly zero.
    const glm::mat3 normal = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
    glUniformMatrix4fv(su.model, 1, GL_FALSE, model.data);
    glUniformMatrix3fv(su.normal_matrix, 1, GL_FALSE, &normal[0][0]);
    glUniform4f(su.color, color.r, color.g, color.b, color.a);
    glUniform1i(su.mode, mode);
    glUniform1f(su.vertex_colors, vertex_colors ? 1.0f : 0.0f);
    glUniform4f(su.uv_st, scale.x, scale.y, offset.x, offset.y);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Buffers are made on the first call and refilled on later ones, so a changed mesh keeps its GL
// names. Both arrays may be empty, which leaves an entry that exists but is not drawable.
void GlRenderBackend::Impl::upload(GpuMesh& g, const std::vector<float>& vertices,
                                   const std::vector<GLuint>& indices) {
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        set_vertex_format();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer has to be bound again before the refill.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer bind elsewhere does not replace the one recorded in
    // this vertex array.
    glBindVertexArray(0);
    g.index_count = static_cast<GLsizei>(indices.size());
    g.drawable = !indices.empty();
}

void GlRenderBackend::Impl::release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Resetting the names to 0 lets the same entry go through upload() again as if new.
    g = GpuMesh();
}

// Returns the GPU copy of a mesh, building it if absent or out of date, or null when there is
// nothing to draw. The cache is keyed by address, so an entry may belong to a destroyed mesh whose
// memory was reused. The pointer stays valid as other meshes are added, but not past the entry's
// eviction.
const GlRenderBackend::Impl::GpuMesh* GlRenderBackend::Impl::mesh_for(const engine::Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    GpuMesh& g = meshes[&mesh];
    g.last_used = frame_number;
    // The n > 0 test must come before front() and back(), which are undefined on an empty vector.
    // A change to vertices between the first and last, with equal counts, is noticed only through
    // version().
    if (g.vao != 0 && g.version == mesh.version() && g.vertex_count == n &&
        g.index_total == mesh.triangles.size() && n > 0 && g.first == mesh.vertices.front() &&
        g.last == mesh.vertices.back())
        return g.drawable ? &g : nullptr;

    // Recorded before the check below, so a mesh that fails it is remembered too and is not
    // checked again until it changes.
    g.version = mesh.version();
    g.vertex_count = n;
    g.index_total = mesh.triangles.size();
    if (n > 0) {
        g.first = mesh.vertices.front();
        g.last = mesh.vertices.back();
    }
    if (std::string problem = mesh.check(); !problem.empty() || n == 0) {
        if (!problem.empty() && bad_meshes.insert(mesh.name).second)
            engine::log::warning("mesh \"", mesh.name, "\" is not drawn: ", problem);
        // Keep the buffers' names so the entry is not rebuilt every frame.
        if (g.vao == 0) upload(g, {}, {});
        // Buffers from an earlier good version may still hold their old contents; this flag is
        // what stops them being drawn.
        g.drawable = false;
        return nullptr;
    }

    // Missing normals: smooth ones from the triangles (clockwise from the front).
    const bool has_normals = mesh.normals.size() == n;
    // Each face normal is added unnormalised. Its length is twice the triangle's area, so large
    // triangles weigh more in a shared vertex. For (0,0,0), (0,0,1), (1,0,0), clockwise from
    // above, the cross product is (0,1,0), towards the viewer. Vertices whose sum is zero, such as
    // those in no triangle, fall back to up.
    if (!has_normals) {
        normal_scratch.assign(n, Vector3{});
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const auto a = static_cast<std::size_t>(mesh.triangles[t]);
            const auto b = static_cast<std::size_t>(mesh.triangles[t + 1]);
            const auto c = static_cast<std::size_t>(mesh.triangles[t + 2]);
            const Vector3 face =
                cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
            for (std::size_t v : {a, b, c}) normal_scratch[v] = normal_scratch[v] + face;
        }
    }
    // An optional array counts only if it has one entry per vertex; at any other length it is
    // ignored whole and the default is used.
    const bool has_uv = mesh.uv.size() == n;
    const bool has_colors = mesh.colors.size() == n;
    vertex_scratch.clear();
    vertex_scratch.reserve(n * vertex_floats);
    for (std::size_t i = 0; i < n; ++i)
        push_vertex(vertex_scratch, mesh.vertices[i],
                    has_normals ? mesh.normals[i] : normalized_or(normal_scratch[i], Vector3::up()),
                    has_uv ? mesh.uv[i] : Vector2{}, has_colors ? mesh.colors[i] : Color::white());
    index_scratch.assign(mesh.triangles.begin(), mesh.triangles.end());
    upload(g, vertex_scratch, index_scratch);
    return g.drawable ? &g : nullptr;
}

// A mesh last used in frame 100 is freed in frame 701, the first for which 100 + 600 is smaller.
// Adding to last_used, rather than subtracting from the unsigned frame number, avoids wrap-round
// in the first 600 frames.
void GlRenderBackend::Impl::evict_meshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.last_used + mesh_idle_frames < frame_number) {
            release(it->second);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Expects the surface program to be in use and the pass's uniforms set. Blending and depth writes
// are left as the caller chose them; culling and winding are set here for each mesh.
void GlRenderBackend::Impl::draw_item(const engine::DrawItem& item) {
    const Material* material = item.renderer ? item.renderer->shared_material() : nullptr;
    if (item.text) {
        draw_text(item, material);
        return;
    }
    if (!item.mesh) return;
    const GpuMesh* g = mesh_for(*item.mesh);
    if (!g) return;
    Look look = look_of(material);
    // The ground a terrain borrows its look from is shaded like the terrain, so where the two
    // meet far off (and fight over depth) they cannot be told apart.
    if (look.mode == mode_lit && !look.transparent)
        for (const Terrain& t : terrains)
            if (t.look.get() == item.renderer) look.mode = mode_terrain;
    Vector2 scale, offset;
    const GLuint texture = main_texture(material, scale, offset);
    Color color = material ? material->color() : Color::white();
    if (look.mode == mode_sky && material) color = sky_color(*material);
    if (look.mode == mode_sky) {
        glDisable(GL_CULL_FACE);
    } else {
        // Both are set on every draw because the item before may have been a sky, which turns
        // culling off, or mirrored. Meshes wind clockwise from the front; a scale of (-1, 1, 1)
        // has determinant -1 and makes them counter-clockwise.
        glEnable(GL_CULL_FACE);
        // A mirroring transform turns the winding round.
        glFrontFace(glm::determinant(glm::mat3(item.local_to_world.glm())) < 0 ? GL_CCW : GL_CW);
    }
    set_surface(item.local_to_world, color, look.mode, texture, scale, offset, look.vertex_colors);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->index_count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace platform
