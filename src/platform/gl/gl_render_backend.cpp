#include "platform/gl/gl_render_backend.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mesh.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "platform/gl/gl_shader.h"

#ifndef HELI_FONT_FILE
#define HELI_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace platform {

namespace {

using engine::Color;
using engine::Material;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

constexpr int max_lights = 8;
// Interleaved vertex: position 3, normal 3, uv 2, colour 4.
constexpr int vertex_floats = 12;
// Terrains finer than this many samples a side are drawn from every n-th sample.
constexpr int max_terrain_samples = 1025;
// Frames a mesh may go undrawn before its GL buffers are freed.
constexpr std::uint64_t mesh_idle_frames = 600;

// Surface modes, as the surface shader reads them.
enum SurfaceMode : int { mode_lit = 0, mode_unlit = 1, mode_sky = 2, mode_text = 3, mode_terrain = 4 };
// Full-screen pass modes.
enum PostMode : int { post_copy = 0, post_grayscale = 1, post_tint = 2 };

// --- shaders --------------------------------------------------------------------------------------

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

constexpr const char* surface_fs_body = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_mode;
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
    vec4 tex = texture(u_texture, v_uv);
    if (u_mode == 3) tex = vec4(1.0, 1.0, 1.0, tex.r);
    vec4 albedo = u_color * tex * v_color;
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

constexpr const char* particle_vs = R"(#version 330 core
layout(location = 0) in vec2 a_corner;  // -0.5..0.5
layout(location = 1) in vec4 a_center;  // xyz: world position, w: size
layout(location = 2) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_corner;
out vec4 v_color;
out float v_distance;
void main() {
    vec4 c = u_view * vec4(a_center.xyz, 1.0);
    v_distance = length(c.xyz);
    c.xy += a_corner * a_center.w;
    gl_Position = u_projection * c;
    v_corner = a_corner * 2.0;
    v_color = a_color;
}
)";

constexpr const char* particle_fs_body = R"(
in vec2 v_corner;
in vec4 v_color;
in float v_distance;
out vec4 o_color;
void main() {
    float a = v_color.a * (1.0 - smoothstep(0.3, 1.0, length(v_corner)));
    if (a <= 0.004) discard;
    vec3 rgb = v_color.rgb;
    if (u_fog_mode != 0) rgb = mix(u_fog_color.rgb, rgb, fog_visibility(v_distance));
    o_color = vec4(rgb, a);
}
)";

constexpr const char* post_vs = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = (p + 1.0) * 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* post_fs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_source;
uniform sampler2D u_ramp;
uniform sampler2D u_texture;
uniform int u_mode;
uniform int u_has_ramp;
uniform float u_ramp_offset;
uniform vec4 u_color;
uniform vec4 u_uv_st;
out vec4 o_color;
void main() {
    vec4 c = texture(u_source, v_uv);
    if (u_mode == 1) {
        float l = clamp(dot(c.rgb, vec3(0.299, 0.587, 0.114)) + u_ramp_offset, 0.0, 1.0);
        vec3 g = u_has_ramp != 0 ? texture(u_ramp, vec2(l, 0.5)).rgb : vec3(l);
        o_color = vec4(g, 1.0);
    } else if (u_mode == 2) {
        vec4 t = u_color * texture(u_texture, v_uv * u_uv_st.xy + u_uv_st.zw);
        o_color = vec4(c.rgb * t.rgb, 1.0);
    } else {
        o_color = vec4(c.rgb, 1.0);
    }
}
)";

// --- small helpers --------------------------------------------------------------------------------

bool contains_nocase(std::string_view text, std::string_view word) {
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
};

Look look_of(const Material* m) {
    Look look;
    if (!m) return look;
    const std::string_view s = m->shader();
    if (contains_nocase(s, "sky")) {
        look.mode = mode_sky;
        return look;
    }
    for (std::string_view w : {"unlit", "particle", "gui", "text", "self-illum", "emissive"})
        if (contains_nocase(s, w)) look.mode = mode_unlit;
    for (std::string_view w : {"transparent", "particle", "alpha", "fade", "additive"})
        if (contains_nocase(s, w)) look.transparent = true;
    if (m->color().a < 0.999f) look.transparent = true;
    return look;
}

// Sky materials: "_Color" tinted by "_Tint" (0.5 leaves the colour as it is).
Color sky_color(const Material& m) {
    Color c = m.color();
    if (m.has_property("_Tint")) {
        const Color t = m.get_color("_Tint");
        c = {c.r * t.r * 2, c.g * t.g * 2, c.b * t.b * 2, c.a};
    }
    return c;
}

Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 normalized_or(Vector3 v, Vector3 fallback) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 1e-12f ? Vector3{v.x / len, v.y / len, v.z / len} : fallback;
}

std::uint64_t handle_key(engine::Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

// A small deterministic generator for particle directions.
float next_random(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

void set_vertex_format() {
    constexpr GLsizei stride = vertex_floats * sizeof(float);
    auto attrib = [](GLuint index, GLint size, int offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(
            index, size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
    };
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 2, 6);
    attrib(3, 4, 8);
}

void push_vertex(std::vector<float>& out, Vector3 p, Vector3 n, Vector2 uv, Color c) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// UTF-8 to code points; a malformed sequence reads as '?'.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    char32_t cp = c & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

}  // namespace

// --- the implementation ---------------------------------------------------------------------------

struct GlRenderBackend::Impl {
    explicit Impl(GlTextures& t) : textures(t) {}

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
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int slot = 0;  // 0: the camera's image, 1: between two effects
        std::uint64_t used = 0;
    };
    struct SurfaceUniforms {
        GLint model, normal_matrix, view_proj, uv_st, texture, color, mode, camera, ambient, light_count,
            light_position, light_color, light_spot, fog_mode, fog_color, fog;
    };
    struct ParticleUniforms {
        GLint view, projection, fog_mode, fog_color, fog;
    };
    struct PostUniforms {
        GLint source, ramp, texture, mode, has_ramp, ramp_offset, color, uv_st;
    };
    struct Font {
        bool tried = false;
        bool loaded = false;
        GLuint texture = 0;
        int atlas_size = 1;
        float pixel_height = 48;
        float ascent = 38;                         // pixels above the baseline
        std::array<stbtt_bakedchar, 224> chars{};  // code points 32..255
    };
    struct Sorted {
        float depth;
        std::size_t index;
    };
    struct ParticleInstance {
        float depth;
        std::array<float, 8> data;  // x, y, z, size, r, g, b, a
    };

    bool init();
    void begin_state();
    void end_state(int width, int height);
    void set_frame_uniforms(const engine::RenderFrame& frame);
    void draw_pass(const engine::CameraPass& pass, const engine::RenderFrame& frame);
    void draw_scene(const engine::CameraPass& pass, const engine::RenderFrame& frame);
    void draw_item(const engine::DrawItem& item);
    void draw_text(const engine::DrawItem& item, const Material* material);
    void draw_terrains(const engine::CameraPass& pass);
    void draw_particles(const engine::CameraPass& pass);
    void run_effects(const engine::CameraPass& pass, Target& image, int x, int y, int w, int h);
    void post(GLuint source, PostMode mode, const Material* material, const engine::Grayscale* grayscale);
    void set_surface(const Matrix4x4& model, Color color, SurfaceMode mode, GLuint texture, Vector2 scale,
                     Vector2 offset);
    GLuint main_texture(const Material* m, Vector2& scale, Vector2& offset);
    const GpuMesh* mesh_for(const engine::Mesh& mesh);
    void upload(GpuMesh& g, const std::vector<float>& vertices, const std::vector<GLuint>& indices);
    void release(GpuMesh& g);
    void refresh_terrains();
    void build_terrain(Terrain& t);
    void update_particles(const engine::RenderFrame& frame);
    void update_mirror(ParticleMirror& m, const engine::ParticleSystem& p, float dt);
    void evict_meshes();
    bool ensure_target(Target& t, int w, int h);
    Target* target(int w, int h, int slot, const Target* keep);
    Font& font();

    GlTextures& textures;
    bool tried = false;
    bool ready = false;
    std::uint64_t frame_number = 0;
    int screen_width = 0;
    int screen_height = 0;

    GlProgram surface_program, particle_program, post_program;
    SurfaceUniforms su{};
    ParticleUniforms pu{};
    PostUniforms ppu{};
    GLuint empty_vao = 0;
    GLuint text_vao = 0, text_vbo = 0;
    GLuint particle_vao = 0, particle_corners = 0, particle_instances = 0;
    GLuint screen_copy = 0;
    int screen_copy_w = 0, screen_copy_h = 0;
    std::deque<Target> targets;  // by size, so cameras of different sizes keep their own
    std::shared_ptr<engine::Mesh> sky_sphere = engine::Mesh::sphere(24, 16);
    Font text_font;

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes;
    std::unordered_set<std::string> bad_meshes;  // warned about once
    std::vector<Terrain> terrains;
    std::string terrain_scene;
    std::uint64_t terrain_scan_frame = 0;
    std::unordered_map<std::uint64_t, ParticleMirror> mirrors;

    // Scratch reused frame to frame.
    std::vector<float> vertex_scratch;
    std::vector<GLuint> index_scratch;
    std::vector<Vector3> normal_scratch;
    std::vector<Sorted> sorted;
    std::vector<ParticleInstance> particle_scratch;
    std::vector<float> particle_data;
    std::vector<std::size_t> line_ends;
    std::vector<float> line_widths;
};

bool GlRenderBackend::Impl::init() {
    tried = true;
    const std::string fog(fog_glsl);
    const std::string surface_fs = std::string("#version 330 core\n") + fog + surface_fs_body;
    const std::string particle_fs = std::string("#version 330 core\n") + fog + particle_fs_body;
    if (!surface_program.build("surface", surface_vs, surface_fs.c_str()) ||
        !particle_program.build("particles", particle_vs, particle_fs.c_str()) ||
        !post_program.build("full-screen pass", post_vs, post_fs)) {
        engine::log::error("the OpenGL renderer could not build its shaders; the 3D world is not drawn");
        return false;
    }
    const GlProgram& s = surface_program;
    su = {s.uniform("u_model"),       s.uniform("u_normal_matrix"),  s.uniform("u_view_proj"),
          s.uniform("u_uv_st"),       s.uniform("u_texture"),        s.uniform("u_color"),
          s.uniform("u_mode"),        s.uniform("u_camera"),         s.uniform("u_ambient"),
          s.uniform("u_light_count"), s.uniform("u_light_position"), s.uniform("u_light_color"),
          s.uniform("u_light_spot"),  s.uniform("u_fog_mode"),       s.uniform("u_fog_color"),
          s.uniform("u_fog")};
    const GlProgram& p = particle_program;
    pu = {p.uniform("u_view"), p.uniform("u_projection"), p.uniform("u_fog_mode"), p.uniform("u_fog_color"),
          p.uniform("u_fog")};
    const GlProgram& q = post_program;
    ppu = {q.uniform("u_source"),   q.uniform("u_ramp"),        q.uniform("u_texture"), q.uniform("u_mode"),
           q.uniform("u_has_ramp"), q.uniform("u_ramp_offset"), q.uniform("u_color"),   q.uniform("u_uv_st")};
    glUseProgram(surface_program.id());
    glUniform1i(su.texture, 0);
    glUseProgram(post_program.id());
    glUniform1i(ppu.source, 0);
    glUniform1i(ppu.ramp, 1);
    glUniform1i(ppu.texture, 2);
    glUseProgram(0);

    glGenVertexArrays(1, &empty_vao);

    glGenVertexArrays(1, &text_vao);
    glGenBuffers(1, &text_vbo);
    glBindVertexArray(text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, text_vbo);
    set_vertex_format();

    // Particles: one quad, instanced with position, size and colour.
    const float corners[12] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
    glGenVertexArrays(1, &particle_vao);
    glGenBuffers(1, &particle_corners);
    glGenBuffers(1, &particle_instances);
    glBindVertexArray(particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particle_instances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GlRenderBackend::Impl::begin_state() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glBlendEquation(GL_FUNC_ADD);
    // The image's alpha stays opaque: the window may be composited.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::Impl::end_state(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void GlRenderBackend::Impl::set_frame_uniforms(const engine::RenderFrame& frame) {
    const engine::RenderSettingsState defaults;
    const engine::RenderSettingsState& s = frame.settings ? *frame.settings : defaults;
    const int fog_mode = !s.fog                                       ? 0
                         : s.fog_mode == engine::FogMode::linear      ? 1
                         : s.fog_mode == engine::FogMode::exponential ? 2
                                                                      : 3;

    std::array<float, 4 * max_lights> position{}, color{}, spot{};
    int count = 0;
    // Directional lights first: when there are too many, the distant point lights go.
    for (int pass = 0; pass < 2; ++pass)
        for (const engine::Light* l : frame.lights) {
            const bool directional = l->type() == engine::LightType::directional;
            if (directional != (pass == 0) || count >= max_lights) continue;
            const engine::Transform& t = l->transform();
            const Vector3 forward = t.forward();
            const Vector3 at = directional ? forward : t.position();
            const auto k = static_cast<std::size_t>(count * 4);
            position[k] = at.x;
            position[k + 1] = at.y;
            position[k + 2] = at.z;
            position[k + 3] = directional ? 0.0f : 1.0f;
            const Color c = l->color();
            color[k] = c.r * l->intensity();
            color[k + 1] = c.g * l->intensity();
            color[k + 2] = c.b * l->intensity();
            color[k + 3] = l->range();
            spot[k] = forward.x;
            spot[k + 1] = forward.y;
            spot[k + 2] = forward.z;
            spot[k + 3] =
                l->type() == engine::LightType::spot
                    ? std::cos(std::clamp(l->spot_angle(), 0.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f)
                    : -2.0f;
            ++count;
        }

    glUseProgram(surface_program.id());
    glUniform3f(su.ambient, s.ambient_light.r * s.ambient_intensity, s.ambient_light.g * s.ambient_intensity,
                s.ambient_light.b * s.ambient_intensity);
    glUniform1i(su.light_count, count);
    glUniform4fv(su.light_position, max_lights, position.data());
    glUniform4fv(su.light_color, max_lights, color.data());
    glUniform4fv(su.light_spot, max_lights, spot.data());
    glUniform1i(su.fog_mode, fog_mode);
    glUniform4f(su.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b, s.fog_color.a);
    glUniform3f(su.fog, s.fog_start_distance, s.fog_end_distance, s.fog_density);
    glUseProgram(particle_program.id());
    glUniform1i(pu.fog_mode, fog_mode);
    glUniform4f(pu.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b, s.fog_color.a);
    glUniform3f(pu.fog, s.fog_start_distance, s.fog_end_distance, s.fog_density);
}

// --- meshes ---------------------------------------------------------------------------------------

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
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.index_count = static_cast<GLsizei>(indices.size());
    g.drawable = !indices.empty();
}

void GlRenderBackend::Impl::release(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    g = GpuMesh();
}

const GlRenderBackend::Impl::GpuMesh* GlRenderBackend::Impl::mesh_for(const engine::Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    GpuMesh& g = meshes[&mesh];
    g.last_used = frame_number;
    if (g.vao != 0 && g.version == mesh.version() && g.vertex_count == n &&
        g.index_total == mesh.triangles.size() && n > 0 && g.first == mesh.vertices.front() &&
        g.last == mesh.vertices.back())
        return g.drawable ? &g : nullptr;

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
        g.drawable = false;
        return nullptr;
    }

    // Missing normals: smooth ones from the triangles (clockwise from the front).
    const bool has_normals = mesh.normals.size() == n;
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

// --- terrain --------------------------------------------------------------------------------------

// Heightfield colliders are the mountains; content shows them with no renderer of their own, so
// they are drawn here, in the colour of the ground beside them.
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
    terrain_scan_frame = frame_number;
    for (engine::TerrainCollider* c : world->find_objects_of_type<engine::TerrainCollider>()) {
        if (c->get_component<engine::MeshRenderer>()) continue;  // drawn as a mesh already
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
    if (n < 2 || h.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        t.mesh.drawable = false;
        return;
    }
    const int step = (n - 1 + max_terrain_samples - 2) / (max_terrain_samples - 1);
    const int m = (n - 1) / step + 1;  // samples drawn a side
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
            const float slope_x =
                (height(x + step, z) - height(x - step, z)) / (2.0f * dx * static_cast<float>(step));
            const float slope_z =
                (height(x, z + step) - height(x, z - step)) / (2.0f * dz * static_cast<float>(step));
            const Vector3 normal = normalized_or({-slope_x, 1.0f, -slope_z}, Vector3::up());
            const float u = static_cast<float>(x) / static_cast<float>(n - 1);
            const float v = static_cast<float>(z) / static_cast<float>(n - 1);
            push_vertex(vertex_scratch, {u * size.x, height(x, z), v * size.z}, normal, {u, v},
                        Color::white());
        }
    index_scratch.clear();
    index_scratch.reserve(static_cast<std::size_t>(m - 1) * static_cast<std::size_t>(m - 1) * 6);
    for (int j = 0; j + 1 < m; ++j)
        for (int i = 0; i + 1 < m; ++i) {
            const auto v00 = static_cast<GLuint>(j * m + i), v10 = v00 + 1;
            const auto v01 = static_cast<GLuint>((j + 1) * m + i), v11 = v01 + 1;
            // Clockwise seen from above.
            index_scratch.insert(index_scratch.end(), {v00, v01, v10, v10, v01, v11});
        }
    upload(t.mesh, vertex_scratch, index_scratch);
}

void GlRenderBackend::Impl::draw_terrains(const engine::CameraPass& pass) {
    const auto mask = static_cast<unsigned>(pass.camera->culling_mask());
    for (Terrain& t : terrains) {
        const engine::TerrainCollider* c = t.collider.get();
        if (!c || !c->enabled() || !c->in_active_hierarchy()) continue;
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
        glFrontFace(GL_CW);
        set_surface(model, {color.r, color.g, color.b, 1.0f}, mode_terrain, texture, scale, offset);
        glBindVertexArray(t.mesh.vao);
        glDrawElements(GL_TRIANGLES, t.mesh.index_count, GL_UNSIGNED_INT, nullptr);
    }
}

// --- surfaces -------------------------------------------------------------------------------------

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

void GlRenderBackend::Impl::set_surface(const Matrix4x4& model, Color color, SurfaceMode mode, GLuint texture,
                                        Vector2 scale, Vector2 offset) {
    const glm::mat3 m3(model.glm());
    const float det = glm::determinant(m3);
    const glm::mat3 normal = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
    glUniformMatrix4fv(su.model, 1, GL_FALSE, model.data);
    glUniformMatrix3fv(su.normal_matrix, 1, GL_FALSE, &normal[0][0]);
    glUniform4f(su.color, color.r, color.g, color.b, color.a);
    glUniform1i(su.mode, mode);
    glUniform4f(su.uv_st, scale.x, scale.y, offset.x, offset.y);
    glBindTexture(GL_TEXTURE_2D, texture);
}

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
        glEnable(GL_CULL_FACE);
        // A mirroring transform turns the winding round.
        glFrontFace(glm::determinant(glm::mat3(item.local_to_world.glm())) < 0 ? GL_CCW : GL_CW);
    }
    set_surface(item.local_to_world, color, look.mode, texture, scale, offset);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->index_count, GL_UNSIGNED_INT, nullptr);
}

// --- text -----------------------------------------------------------------------------------------

GlRenderBackend::Impl::Font& GlRenderBackend::Impl::font() {
    Font& f = text_font;
    if (f.tried) return f;
    f.tried = true;
    std::ifstream in(HELI_FONT_FILE, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr int atlas = 1024;
    std::vector<unsigned char> pixels;
    stbtt_fontinfo info;
    if (!data.empty() && stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        pixels.assign(static_cast<std::size_t>(atlas) * atlas, 0);
        const int rows = stbtt_BakeFontBitmap(data.data(), 0, f.pixel_height, pixels.data(), atlas, atlas, 32,
                                              static_cast<int>(f.chars.size()), f.chars.data());
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        f.ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, f.pixel_height);
        f.loaded = rows != 0;
    }
    if (!f.loaded) {
        engine::log::warning("the 3D text font ", HELI_FONT_FILE,
                             " does not load; 3D text is drawn as blocks, one per character");
        pixels.assign(1, 255);
    }
    f.atlas_size = f.loaded ? atlas : 1;
    glGenTextures(1, &f.texture);
    glBindTexture(GL_TEXTURE_2D, f.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f.atlas_size, f.atlas_size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return f;
}

void GlRenderBackend::Impl::draw_text(const engine::DrawItem& item, const Material* material) {
    const engine::TextMesh& tm = *item.text;
    const std::string& text = tm.text();
    if (text.empty()) return;
    Font& f = font();
    const int size = tm.font_size() > 0 ? tm.font_size() : engine::TextMesh::default_font_size;
    const float line = tm.character_size() * static_cast<float>(size) / 10.0f;  // metres
    const float px = line / f.pixel_height;                                     // metres per atlas pixel
    const float spacing = line * tm.line_spacing();

    auto glyph = [&f](char32_t cp) -> const stbtt_bakedchar* {
        if (!f.loaded) return nullptr;
        if (cp == U'\t') cp = U' ';
        if (cp < 32 || cp > 255) cp = U'?';
        return &f.chars[static_cast<std::size_t>(cp - 32)];
    };
    auto advance = [&](char32_t cp) {
        const stbtt_bakedchar* g = glyph(cp);
        return g ? g->xadvance : f.pixel_height * 0.5f;
    };

    // Line widths in atlas pixels.
    line_ends.clear();
    line_widths.clear();
    float width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = next_code_point(text, i);
        if (cp == U'\n') {
            line_ends.push_back(at);
            line_widths.push_back(width);
            width = 0;
        } else if (cp != U'\r') {
            width += advance(cp);
        }
    }
    line_ends.push_back(text.size());
    line_widths.push_back(width);
    const float box_w = *std::max_element(line_widths.begin(), line_widths.end()) * px;
    const float box_h = line + static_cast<float>(line_ends.size() - 1) * spacing;
    const int column = static_cast<int>(tm.anchor()) % 3;
    const int row = static_cast<int>(tm.anchor()) / 3;
    const float left = column == 0 ? 0.0f : column == 1 ? -box_w * 0.5f : -box_w;
    const float top = row == 0 ? 0.0f : row == 1 ? box_h * 0.5f : box_h;

    Color c = tm.color();
    if (material) {
        const Color m = material->color();
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    const Vector3 normal{0, 0, -1};
    const float inv = 1.0f / static_cast<float>(f.atlas_size);
    vertex_scratch.clear();
    std::size_t begin = 0;
    for (std::size_t l = 0; l < line_ends.size(); ++l) {
        const float w = line_widths[l] * px;
        float pen = left + (tm.alignment() == engine::TextAlignment::left     ? 0.0f
                            : tm.alignment() == engine::TextAlignment::center ? (box_w - w) * 0.5f
                                                                              : box_w - w);
        const float baseline = top - f.ascent * px - static_cast<float>(l) * spacing;
        for (std::size_t i = begin; i < line_ends[l];) {
            const char32_t cp = next_code_point(text, i);
            if (cp == U'\r' || cp == U'\n') continue;
            const stbtt_bakedchar* g = glyph(cp);
            float x0, x1, y0, y1, u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            if (g) {
                x0 = pen + g->xoff * px;
                x1 = x0 + static_cast<float>(g->x1 - g->x0) * px;
                y1 = baseline - g->yoff * px;
                y0 = y1 - static_cast<float>(g->y1 - g->y0) * px;
                u0 = static_cast<float>(g->x0) * inv;
                u1 = static_cast<float>(g->x1) * inv;
                v0 = static_cast<float>(g->y1) * inv;  // bottom of the glyph: the atlas is top row first
                v1 = static_cast<float>(g->y0) * inv;
            } else {
                // No font: a block per character.
                x0 = pen + line * 0.05f;
                x1 = pen + line * 0.42f;
                y0 = baseline;
                y1 = baseline + line * 0.6f;
            }
            pen += advance(cp) * px;
            if (cp == U' ' || cp == U'\t') continue;
            push_vertex(vertex_scratch, {x0, y0, 0}, normal, {u0, v0}, c);
            push_vertex(vertex_scratch, {x0, y1, 0}, normal, {u0, v1}, c);
            push_vertex(vertex_scratch, {x1, y1, 0}, normal, {u1, v1}, c);
            push_vertex(vertex_scratch, {x0, y0, 0}, normal, {u0, v0}, c);
            push_vertex(vertex_scratch, {x1, y1, 0}, normal, {u1, v1}, c);
            push_vertex(vertex_scratch, {x1, y0, 0}, normal, {u1, v0}, c);
        }
        begin = line_ends[l] + 1;
    }
    if (vertex_scratch.empty()) return;
    glDisable(GL_CULL_FACE);
    set_surface(item.local_to_world, Color::white(), mode_text, f.texture, {1, 1}, {0, 0});
    glBindVertexArray(text_vao);
    glBindBuffer(GL_ARRAY_BUFFER, text_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_scratch.size() * sizeof(float)),
                 vertex_scratch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertex_scratch.size() / vertex_floats));
}

// --- particles ------------------------------------------------------------------------------------

// The systems keep only how many particles live and how long each has left; the paths are this
// back end's own: each particle leaves where its system was when it was born, in a direction
// spread about world up, at the system's start speed, and fades out near the end of its life.
void GlRenderBackend::Impl::update_mirror(ParticleMirror& m, const engine::ParticleSystem& p, float dt) {
    const Vector3 here = p.transform().position();
    if (!m.has_last) {
        m.last_position = here;
        m.has_last = true;
    }
    if (!p.is_paused() && dt > 0) {
        for (Particle& q : m.particles) q.age += dt;
        std::erase_if(m.particles, [](const Particle& q) { return q.age >= q.life; });
    }
    const auto live = static_cast<std::size_t>(std::max(p.particle_count(), 0));
    if (m.particles.size() > live) {
        m.particles.erase(m.particles.begin(),
                          m.particles.begin() + static_cast<std::ptrdiff_t>(m.particles.size() - live));
    } else if (m.particles.size() < live) {
        const std::size_t born = live - m.particles.size();
        for (std::size_t i = 0; i < born; ++i) {
            // Spread over the frame, so a moving system leaves a trail rather than clumps.
            const float f = static_cast<float>(i + 1) / static_cast<float>(born);
            Particle q;
            q.origin = m.last_position + (here - m.last_position) * f;
            q.age = std::max(dt, 0.0f) * (1.0f - f);
            q.life = std::max(p.start_lifetime(), 1e-3f);
            const float y = next_random(m.random) * 2.0f - 1.0f;
            const float a = next_random(m.random) * 6.2831853f;
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            q.direction = normalized_or({r * std::cos(a), y + 0.8f, r * std::sin(a)}, Vector3::up());
            m.particles.push_back(q);
        }
    }
    m.last_position = here;
}

void GlRenderBackend::Impl::update_particles(const engine::RenderFrame& frame) {
    engine::World* world = engine::World::current_or_null();
    const float dt = world ? world->clock().delta_time() : 0.0f;
    auto visit = [&](const engine::ParticleSystem* p) {
        ParticleMirror& m = mirrors[handle_key(p->handle())];
        if (m.seen == frame_number) return;
        if (m.seen == 0) m.random ^= static_cast<std::uint32_t>(p->handle().generation * 2654435761u);
        m.seen = frame_number;
        update_mirror(m, *p, dt);
    };
    // Every live system ages, drawn or not, so one coming into view shows the right particles.
    if (engine::RenderService* rs = world ? world->service<engine::RenderService>() : nullptr)
        for (const engine::ParticleSystem* p : rs->particle_systems()) visit(p);
    for (const engine::CameraPass& pass : frame.passes)
        for (const engine::ParticleSystem* p : pass.particles) visit(p);
    std::erase_if(mirrors, [this](const auto& entry) { return entry.second.seen != frame_number; });
}

void GlRenderBackend::Impl::draw_particles(const engine::CameraPass& pass) {
    if (pass.particles.empty()) return;
    const Matrix4x4& view = pass.world_to_camera;
    particle_scratch.clear();
    for (const engine::ParticleSystem* p : pass.particles) {
        auto it = mirrors.find(handle_key(p->handle()));
        if (it == mirrors.end()) continue;
        const Color c = p->start_color();
        const float speed = p->start_speed();
        for (const Particle& q : it->second.particles) {
            const float t = std::clamp(q.age / q.life, 0.0f, 1.0f);
            const Vector3 at = q.origin + q.direction * (speed * q.age);
            const float fade = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
            const float size = p->start_size() * (0.75f + 0.5f * t);
            const float depth = view.multiply_point3x4(at).z;
            if (depth < -size) continue;
            particle_scratch.push_back(
                {depth, {at.x, at.y, at.z, size, c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f) * fade}});
        }
    }
    if (particle_scratch.empty()) return;
    std::sort(particle_scratch.begin(), particle_scratch.end(),
              [](const ParticleInstance& a, const ParticleInstance& b) { return a.depth > b.depth; });
    particle_data.clear();
    for (const ParticleInstance& q : particle_scratch)
        particle_data.insert(particle_data.end(), q.data.begin(), q.data.end());

    glUseProgram(particle_program.id());
    glUniformMatrix4fv(pu.view, 1, GL_FALSE, view.data);
    glUniformMatrix4fv(pu.projection, 1, GL_FALSE, pass.projection.data);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particle_data.size() * sizeof(float)),
                 particle_data.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particle_scratch.size()));
    glDepthMask(GL_TRUE);
}

// --- passes ---------------------------------------------------------------------------------------

bool GlRenderBackend::Impl::ensure_target(Target& t, int w, int h) {
    if (t.fbo != 0 && t.width == w && t.height == h) return true;
    if (t.fbo == 0) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = w;
    t.height = h;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::log::error("the OpenGL renderer cannot make a ", w, " x ", h,
                           " image for a camera's effects; the camera is drawn without them");
        t.width = t.height = 0;
    }
    return complete;
}

GlRenderBackend::Impl::Target* GlRenderBackend::Impl::target(int w, int h, int slot, const Target* keep) {
    for (Target& t : targets)
        if (t.width == w && t.height == h && t.slot == slot) {
            t.used = frame_number;
            return &t;
        }
    // An image left unused for a few frames is resized rather than a new one made.
    Target* pick = nullptr;
    for (Target& t : targets)
        if (&t != keep && t.used + 2 < frame_number && (!pick || t.used < pick->used)) pick = &t;
    if (!pick && targets.size() >= 8)
        for (Target& t : targets)
            if (&t != keep && (!pick || t.used < pick->used)) pick = &t;
    if (!pick) pick = &targets.emplace_back();
    pick->slot = slot;
    pick->used = frame_number;
    return ensure_target(*pick, w, h) ? pick : nullptr;
}

void GlRenderBackend::Impl::post(GLuint source, PostMode mode, const Material* material,
                                 const engine::Grayscale* grayscale) {
    glUseProgram(post_program.id());
    glUniform1i(ppu.mode, mode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    int has_ramp = 0;
    float offset = 0;
    const engine::Asset* ramp = nullptr;
    if (grayscale) {
        ramp = grayscale->ramp_texture().asset();
        offset = grayscale->ramp_offset();
    } else if (material) {
        const auto& slots = material->textures();
        if (auto it = slots.find("_RampTex"); it != slots.end()) ramp = it->second.texture.asset();
        offset = material->get_float("_RampOffset");
    }
    // Without a ramp (or with a missing one) the grey level itself is the colour.
    if (ramp && !ramp->placeholder && !ramp->file.empty()) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures.get(ramp).id);
        has_ramp = 1;
    }
    glUniform1i(ppu.has_ramp, has_ramp);
    glUniform1f(ppu.ramp_offset, offset);
    Vector2 scale{1, 1}, shift{0, 0};
    const GLuint texture = main_texture(material, scale, shift);
    const Color c = material ? material->color() : Color::white();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(ppu.color, c.r, c.g, c.b, c.a);
    glUniform4f(ppu.uv_st, scale.x, scale.y, shift.x, shift.y);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderBackend::Impl::run_effects(const engine::CameraPass& pass, Target& image, int x, int y, int w,
                                        int h) {
    std::size_t count = 0;
    for (const engine::ImageEffect* e : pass.effects)
        if (dynamic_cast<const engine::Grayscale*>(e)) ++count;
    Target* source = &image;
    Target* spare = nullptr;
    std::size_t done = 0;
    for (const engine::ImageEffect* e : pass.effects) {
        const auto* g = dynamic_cast<const engine::Grayscale*>(e);
        if (!g) continue;
        Target* into = nullptr;
        if (++done < count) {
            if (!spare && !(spare = target(w, h, 1, source))) break;
            into = spare;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, into ? into->fbo : 0);
        into ? glViewport(0, 0, w, h) : glViewport(x, y, w, h);
        post(source->color, post_grayscale, nullptr, g);
        if (!into) return;
        spare = source;
        source = into;
    }
    // Effects that could not run: the image as it stands.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, w, h);
    post(source->color, post_copy, nullptr, nullptr);
}

void GlRenderBackend::Impl::draw_scene(const engine::CameraPass& pass, const engine::RenderFrame& frame) {
    const Matrix4x4 view_proj = pass.projection * pass.world_to_camera;
    const Vector3 eye = pass.camera->transform().position();
    glUseProgram(surface_program.id());
    glUniformMatrix4fv(su.view_proj, 1, GL_FALSE, view_proj.data);
    glUniform3f(su.camera, eye.x, eye.y, eye.z);
    glActiveTexture(GL_TEXTURE0);

    // Sky first, behind everything, writing no depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (frame.settings && frame.settings->skybox) {
        const Material& sky = *frame.settings->skybox;
        const float radius = (pass.camera->near_clip_plane() + pass.camera->far_clip_plane()) * 0.5f;
        if (const GpuMesh* g = mesh_for(*sky_sphere)) {
            Vector2 scale, offset;
            const GLuint texture = main_texture(&sky, scale, offset);
            set_surface(Matrix4x4::translate(eye) * Matrix4x4::scale({radius * 2, radius * 2, radius * 2}),
                        sky_color(sky), mode_sky, texture, scale, offset);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->index_count, GL_UNSIGNED_INT, nullptr);
        }
    }
    sorted.clear();
    for (std::size_t i = 0; i < pass.items.size(); ++i) {
        const engine::DrawItem& item = pass.items[i];
        const Material* m = item.renderer ? item.renderer->shared_material() : nullptr;
        const Look look = look_of(m);
        if (look.mode == mode_sky && !item.text)
            draw_item(item);
        else if (look.transparent || item.text)
            sorted.push_back(
                {pass.world_to_camera
                     .multiply_point3x4({item.local_to_world.data[12], item.local_to_world.data[13],
                                         item.local_to_world.data[14]})
                     .z,
                 i});
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    draw_terrains(pass);
    for (const engine::DrawItem& item : pass.items) {
        const Material* m = item.renderer ? item.renderer->shared_material() : nullptr;
        const Look look = look_of(m);
        if (look.mode != mode_sky && !look.transparent && !item.text) draw_item(item);
    }

    // See-through surfaces and text, far to near, over the solid world.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Sorted& s : sorted) draw_item(pass.items[s.index]);
    glDepthMask(GL_TRUE);
    draw_particles(pass);
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::draw_pass(const engine::CameraPass& pass, const engine::RenderFrame& frame) {
    if (!pass.camera) return;
    const engine::Rect r = pass.pixel_rect;
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, screen_width);
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, screen_height);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, screen_width);
    const int y1 = std::clamp(static_cast<int>(std::lround(r.y + r.height)), 0, screen_height);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;

    Target* image = nullptr;
    for (const engine::ImageEffect* e : pass.effects)
        if (dynamic_cast<const engine::Grayscale*>(e)) {
            image = target(w, h, 0, nullptr);
            break;
        }

    if (image) {
        glBindFramebuffer(GL_FRAMEBUFFER, image->fbo);
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(x0, y0, w, h);
        glScissor(x0, y0, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    const Color bg = pass.camera->background_color();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_scene(pass, frame);
    glDisable(GL_SCISSOR_TEST);
    if (image) run_effects(pass, *image, x0, y0, w, h);
}

// --- the back end ---------------------------------------------------------------------------------

GlRenderBackend::GlRenderBackend(GlTextures& textures) : impl_(std::make_unique<Impl>(textures)) {}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::draw_frame(const engine::RenderFrame& frame) {
    Impl& s = *impl_;
    if (!s.tried) s.ready = s.init();
    if (!s.ready || frame.screen_width <= 0 || frame.screen_height <= 0) return;
    ++s.frame_number;
    s.screen_width = frame.screen_width;
    s.screen_height = frame.screen_height;
    s.begin_state();
    s.update_particles(frame);
    s.refresh_terrains();
    s.set_frame_uniforms(frame);
    // What no camera covers stays black.
    glViewport(0, 0, frame.screen_width, frame.screen_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const engine::CameraPass& pass : frame.passes) s.draw_pass(pass, frame);
    if (s.frame_number % 120 == 0) s.evict_meshes();
    s.end_state(frame.screen_width, frame.screen_height);
}

void GlRenderBackend::blit(const engine::Material* material) {
    Impl& s = *impl_;
    if (!s.ready || !material || s.screen_width <= 0 || s.screen_height <= 0) return;
    const int w = s.screen_width, h = s.screen_height;
    s.begin_state();
    glActiveTexture(GL_TEXTURE0);
    if (s.screen_copy == 0) glGenTextures(1, &s.screen_copy);
    glBindTexture(GL_TEXTURE_2D, s.screen_copy);
    if (s.screen_copy_w != w || s.screen_copy_h != h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        s.screen_copy_w = w;
        s.screen_copy_h = h;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glViewport(0, 0, w, h);
    const bool gray =
        contains_nocase(material->shader(), "grayscale") || contains_nocase(material->shader(), "greyscale");
    s.post(s.screen_copy, gray ? post_grayscale : post_tint, material, nullptr);
    s.end_state(w, h);
}

}  // namespace platform
