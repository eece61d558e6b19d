// The OpenGL render back end's insides, shared by its files, one per concern:
//   gl_render_backend.cpp    set-up, GL state around a frame, lights and fog, the frame and blit
//   gl_render_meshes.cpp     the surface shader, materials, meshes on the GPU, drawing a renderer
//   gl_render_terrain.cpp    heightfield colliders drawn as ground
//   gl_render_text.cpp       3D text meshes
//   gl_render_particles.cpp  the back end's own particle paths and their camera-facing quads
//   gl_render_passes.cpp     camera passes: sky, solid, see-through; image effects and full-screen passes
// Only those files include this.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/image_effects.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "platform/gl/gl.h"
#include "platform/gl/gl_font.h"
#include "platform/gl/gl_render_backend.h"
#include "platform/gl/gl_shader.h"
#include "platform/gl/gl_textures.h"

namespace platform::gl_render {

using engine::Color;
using engine::Material;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

constexpr int max_lights = 8;
// Interleaved vertex: position 3, normal 3, uv 2, colour 4.
constexpr int vertex_floats = 12;

// Surface modes, as the surface shader reads them.
enum SurfaceMode : int { mode_lit = 0, mode_unlit = 1, mode_sky = 2, mode_text = 3, mode_terrain = 4 };
// Full-screen pass modes.
enum PostMode : int { post_copy = 0, post_grayscale = 1, post_tint = 2 };

// Fog as the surface and particle shaders share it.
constexpr const char* fog_glsl = R"(
uniform int u_fog_mode;   // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 u_fog_color;
uniform vec3 u_fog;       // start, end, density
float fog_visibility(float d) {
    if (u_fog_mode == 1) return clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    if (u_fog_mode == 2) return exp(-u_fog.z * d);
    if (u_fog_mode == 3) { float k = u_fog.z * d; return exp(-k * k); }
    return 1.0;
}
)";

inline bool contains_nocase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < word.size() && match; ++k) {
            char a = text[i + k];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            match = a == word[k];
        }
        if (match) return true;
    }
    return false;
}

// How a material draws, from its shader's name and colour.
struct Look {
    SurfaceMode mode = mode_lit;
    bool transparent = false;
    bool vertex_colors = true;  // without a material (text, built-in pictures) colours tint
};
Look look_of(const Material* m);
// Sky materials: "_Color" tinted by "_Tint" (0.5 leaves the colour as it is).
Color sky_color(const Material& m);

inline Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vector3 normalized_or(Vector3 v, Vector3 fallback) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 1e-12f ? Vector3{v.x / len, v.y / len, v.z / len} : fallback;
}

// The interleaved vertex layout on the bound vertex array and buffer.
void set_vertex_format();

inline void push_vertex(std::vector<float>& out, Vector3 p, Vector3 n, Vector2 uv, Color c) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

}  // namespace platform::gl_render

namespace platform {

struct GlRenderBackend::Impl {
    using Color = engine::Color;
    using Material = engine::Material;
    using Matrix4x4 = engine::Matrix4x4;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using SurfaceMode = gl_render::SurfaceMode;
    using PostMode = gl_render::PostMode;

    Impl(GlTextures& t, GlFont& f) : textures(t), font(f) {}

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei index_count = 0;
        std::uint64_t version = 0;
        std::size_t vertex_count = 0, index_total = 0;
        Vector3 first, last;  // with the counts, tells a new mesh at a reused address
        std::uint64_t last_used = 0;
        bool drawable = false;
    };
    struct Terrain {
        engine::Ref<engine::TerrainCollider> collider;
        engine::Ref<engine::Renderer> look;  // the ground renderer whose material it borrows
        GpuMesh mesh;
        std::uint64_t data_hash = 0;
    };
    struct Particle {
        Vector3 origin;
        Vector3 direction;
        float age = 0;
        float life = 1;
    };
    struct ParticleMirror {
        Vector3 last_position;
        bool has_last = false;
        std::uint32_t random = 0x9e3779b9u;
        std::uint64_t seen = 0;
        std::vector<Particle> particles;  // oldest first, as the system keeps them
    };
    struct ParticleInstance {
        float depth;
        std::array<float, 8> data;  // x, y, z, size, r, g, b, a
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int slot = 0;  // 0: the camera's image, 1: between two effects
        std::uint64_t used = 0;
    };
    struct Sorted {
        float depth;
        std::size_t index;
    };
    struct SurfaceUniforms {
        GLint model, normal_matrix, view_proj, uv_st, texture, color, mode, camera, ambient, light_count,
            light_position, light_color, light_spot, fog_mode, fog_color, fog, vertex_colors;
    };
    struct ParticleUniforms {
        GLint view, projection, fog_mode, fog_color, fog;
    };
    struct PostUniforms {
        GLint source, ramp, texture, mode, has_ramp, ramp_offset, color, uv_st;
    };

    // gl_render_backend.cpp
    bool init();
    void begin_state();
    void end_state(int width, int height);
    void set_frame_uniforms(const engine::RenderFrame& frame);

    // gl_render_meshes.cpp
    bool init_surfaces();
    GLuint main_texture(const Material* m, Vector2& scale, Vector2& offset);
    void set_surface(const Matrix4x4& model, Color color, SurfaceMode mode, GLuint texture, Vector2 scale,
                     Vector2 offset, bool vertex_colors = true);
    const GpuMesh* mesh_for(const engine::Mesh& mesh);
    void upload(GpuMesh& g, const std::vector<float>& vertices, const std::vector<GLuint>& indices);
    void release(GpuMesh& g);
    void evict_meshes();
    void draw_item(const engine::DrawItem& item);

    // gl_render_terrain.cpp
    void refresh_terrains();
    void build_terrain(Terrain& t);
    void draw_terrains(const engine::CameraPass& pass);

    // gl_render_text.cpp
    void init_text();
    void draw_text(const engine::DrawItem& item, const Material* material);

    // gl_render_particles.cpp
    bool init_particles();
    void update_particles(const engine::RenderFrame& frame);
    void update_mirror(ParticleMirror& m, const engine::ParticleSystem& p, float dt);
    void draw_particles(const engine::CameraPass& pass);

    // gl_render_passes.cpp
    bool init_passes();
    void draw_pass(const engine::CameraPass& pass, const engine::RenderFrame& frame);
    void draw_scene(const engine::CameraPass& pass, const engine::RenderFrame& frame);
    void run_effects(const engine::CameraPass& pass, Target& image, int x, int y, int w, int h);
    void post(GLuint source, PostMode mode, const Material* material, const engine::Grayscale* grayscale);
    bool ensure_target(Target& t, int w, int h);
    Target* target(int w, int h, int slot, const Target* keep);

    GlTextures& textures;
    GlFont& font;
    bool tried = false;
    bool ready = false;
    std::uint64_t frame_number = 0;
    int screen_width = 0;
    int screen_height = 0;

    // Surfaces and meshes.
    GlProgram surface_program;
    SurfaceUniforms su{};
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes;
    std::unordered_set<std::string> bad_meshes;  // warned about once
    std::shared_ptr<engine::Mesh> sky_sphere = engine::Mesh::sphere(24, 16);

    // Terrain.
    std::vector<Terrain> terrains;
    std::string terrain_scene;
    std::uint64_t terrain_scan_frame = 0;

    // Text.
    GLuint text_vao = 0, text_vbo = 0;
    GlFont::TextLines text_lines;

    // Particles.
    GlProgram particle_program;
    ParticleUniforms pu{};
    GLuint particle_vao = 0, particle_corners = 0, particle_instances = 0;
    std::unordered_map<std::uint64_t, ParticleMirror> mirrors;

    // Passes.
    GlProgram post_program;
    PostUniforms ppu{};
    GLuint empty_vao = 0;
    GLuint screen_copy = 0;
    int screen_copy_w = 0, screen_copy_h = 0;
    std::deque<Target> targets;  // by size, so cameras of different sizes keep their own

    // Scratch reused frame to frame.
    std::vector<float> vertex_scratch;
    std::vector<GLuint> index_scratch;
    std::vector<Vector3> normal_scratch;
    std::vector<Sorted> sorted;
    std::vector<ParticleInstance> particle_scratch;
    std::vector<float> particle_data;
};

}  // namespace platform
