// Particles: the systems keep only how many particles live and how long each has left; the paths
// are this back end's own, drawn as soft camera-facing quads, far to near, one instanced draw per
// camera pass.
#include "platform/gl/gl_render_impl.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace platform {

using namespace gl_render;

namespace {

// The corner is added after the move to view space, so the quad lies parallel to the screen
// however the camera turns. Distance is taken from the centre first, giving one fog amount for the
// whole quad.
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

// Appended to fog_glsl like the surface shader. Opacity is full up to 0.3 of the quad's half width
// and gone at 1, so the corners, at about 1.41, are cut and the quad reads as a round blob.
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

// The generation is part of the key, so a new system in a reused slot does not inherit the old
// one's particles.
std::uint64_t handle_key(engine::Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

// A small deterministic generator for particle directions.
float next_random(std::uint32_t& state) {
    // A xorshift step. The state must not be zero, since zero would yield zero for ever.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and stays
    // below 1.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

bool GlRenderBackend::Impl::init_particles() {
    const std::string particle_fs = std::string("#version 330 core\n") + fog_glsl + particle_fs_body;
    if (!particle_program.build("particles", particle_vs, particle_fs.c_str())) return false;
    const GlProgram& p = particle_program;
    // Filled by position, in the order ParticleUniforms declares its fields.
    pu = {p.uniform("u_view"), p.uniform("u_projection"), p.uniform("u_fog_mode"), p.uniform("u_fog_color"),
          p.uniform("u_fog")};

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
    // Each instance is 8 floats: centre and size, then colour, as in ParticleInstance::data. The
    // divisor of 1 advances them once per quad, while the corners advance per vertex. The pointers
    // stay tied to this buffer, so draw_particles() only has to refill it.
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

// The systems keep only how many particles live and how long each has left; the paths are this
// back end's own: each particle leaves where its system was when it was born, in a direction
// spread about world up, at the system's start speed, and fades out near the end of its life.
void GlRenderBackend::Impl::update_mirror(ParticleMirror& m, const engine::ParticleSystem& p, float dt) {
    const Vector3 here = p.transform().position();
    // On first sight there is no earlier position, so the first particles are born here rather
    // than along a line from the world origin.
    if (!m.has_last) {
        m.last_position = here;
        m.has_last = true;
    }
    if (!p.is_paused() && dt > 0) {
        for (Particle& q : m.particles) q.age += dt;
        std::erase_if(m.particles, [](const Particle& q) { return q.age >= q.life; });
    }
    // The system's own count decides. Ageing above only removes particles early, and any shortfall
    // is made up below with new ones.
    const auto live = static_cast<std::size_t>(std::max(p.particle_count(), 0));
    // Any surplus goes from the front, where the oldest are.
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
            // Born earlier in the frame means older now: with 4 births and a dt of 0.02, the ages
            // are 0.015, 0.01, 0.005 and 0. They are appended in that order, which keeps the list
            // oldest first.
            q.age = std::max(dt, 0.0f) * (1.0f - f);
            // The floor keeps age / life finite when the system's lifetime is zero.
            q.life = std::max(p.start_lifetime(), 1e-3f);
            // An even y and an even angle give directions spread evenly over the sphere. Adding
            // 0.8 to y then tilts them upwards: a level direction (1, 0, 0) becomes (1, 0.8, 0),
            // about 39 degrees up.
            const float y = next_random(m.random) * 2.0f - 1.0f;
            const float a = next_random(m.random) * 6.2831853f;
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            q.direction = normalized_or({r * std::cos(a), y + 0.8f, r * std::sin(a)}, Vector3::up());
            m.particles.push_back(q);
        }
    }
    m.last_position = here;
}

// Must run before draw_particles() in a frame, which only reads the mirrors. Without a current
// world dt is 0, so nothing ages.
void GlRenderBackend::Impl::update_particles(const engine::RenderFrame& frame) {
    engine::World* world = engine::World::current_or_null();
    const float dt = world ? world->clock().delta_time() : 0.0f;
    auto visit = [&](const engine::ParticleSystem* p) {
        ParticleMirror& m = mirrors[handle_key(p->handle())];
        // A system can turn up in the service's list and in several camera passes; this keeps it
        // from ageing more than once per frame.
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
    // Mirrors not visited this frame are dropped, so those of destroyed systems do not pile up.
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
            // Position follows from age alone, in a straight line at the system's present speed.
            // Size grows from 0.75 to 1.25 of the start size, and opacity holds until two thirds
            // of the life: at t = 0.9 the fade is 0.3.
            const float t = std::clamp(q.age / q.life, 0.0f, 1.0f);
            const Vector3 at = q.origin + q.direction * (speed * q.age);
            const float fade = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
            const float size = p->start_size() * (0.75f + 0.5f * t);
            const float depth = view.multiply_point3x4(at).z;
            // Depth grows ahead of the camera. The margin of one size keeps a particle whose
            // centre has just passed behind it.
            if (depth < -size) continue;
            particle_scratch.push_back(
                {depth, {at.x, at.y, at.z, size, c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f) * fade}});
        }
    }
    if (particle_scratch.empty()) return;
    // Particles of all systems are sorted together, since blending needs the farther ones drawn
    // first even where two systems overlap.
    std::sort(particle_scratch.begin(), particle_scratch.end(),
              [](const ParticleInstance& a, const ParticleInstance& b) { return a.depth > b.depth; });
    particle_data.clear();
    for (const ParticleInstance& q : particle_scratch)
        particle_data.insert(particle_data.end(), q.data.begin(), q.data.end());

    glUseProgram(particle_program.id());
    glUniformMatrix4fv(pu.view, 1, GL_FALSE, view.data);
    glUniformMatrix4fv(pu.projection, 1, GL_FALSE, pass.projection.data);
    glEnable(GL_BLEND);
    // Without depth writes, overlapping quads blend instead of cutting each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particle_data.size() * sizeof(float)),
                 particle_data.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particle_scratch.size()));
    // Restored because the mask also governs depth clears: left off, the next clear would not
    // touch the depth buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace platform
