// The render back end itself: GL objects made on the first frame, the GL state around a frame, the
// frame's lights, ambient and fog, then every camera pass; blit() for game code's full-screen
// material passes.
#include "platform/gl/gl_render_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"

namespace platform {

using namespace gl_render;

// Run once, from the first draw_frame(). tried is set before anything can fail, so a failed build
// is not repeated each frame. Text is left out of the check: it does not decide whether the world
// is drawn.
bool GlRenderBackend::Impl::init() {
    tried = true;
    if (!init_surfaces() || !init_particles() || !init_passes()) {
        engine::log::error("the OpenGL renderer could not build its shaders; the 3D world is not drawn");
        return false;
    }
    init_text();
    // With no vertex array bound, later buffer bindings cannot change the one set up last.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// Puts GL into a known state on the window's framebuffer, whatever ran before. The scissor test
// and both write masks matter to glClear too: a leftover box or a masked channel would keep parts
// of the old image.
void GlRenderBackend::Impl::begin_state() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Equal depth passes, so geometry drawn again at the same place is not rejected by its own
    // earlier depth.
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
    // Counts down so that unit 0 is the active one when the loop ends.
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Uploads what is the same for all cameras of the frame, which is why draw_frame() calls it once,
// ahead of the passes. Without settings in the frame a default-constructed set is used.
void GlRenderBackend::Impl::set_frame_uniforms(const engine::RenderFrame& frame) {
    const engine::RenderSettingsState defaults;
    const engine::RenderSettingsState& s = frame.settings ? *frame.settings : defaults;
    const int fog_mode = !s.fog                                       ? 0
                         : s.fog_mode == engine::FogMode::linear      ? 1
                         : s.fog_mode == engine::FogMode::exponential ? 2
                                                                      : 3;

    // Four floats per light in each array, so light 2 starts at index 8. Entries past count stay
    // zero, and the count is uploaded beside them.
    std::array<float, 4 * max_lights> position{}, color{}, spot{};
    int count = 0;
    // Directional lights first: when there are too many, the distant point lights go.
    for (int pass = 0; pass < 2; ++pass)
        for (const engine::Light* l : frame.lights) {
            const bool directional = l->type() == engine::LightType::directional;
            if (directional != (pass == 0) || count >= max_lights) continue;
            const engine::Transform& t = l->transform();
            const Vector3 forward = t.forward();
            // A directional light has no place, so the slot carries its direction instead; the
            // fourth component tells the two apart, 0 for a direction and 1 for a position.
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
            // The cosine of half the cone's angle: 60 degrees gives cos 30 = 0.866. The clamp to
            // 179 keeps the half angle below 90 and the cosine above 0. The other types get -2,
            // which no cosine can reach.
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
    // Uniforms belong to the program in use, so the fog is sent a second time for the particles.
    glUseProgram(particle_program.id());
    glUniform1i(pu.fog_mode, fog_mode);
    glUniform4f(pu.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b, s.fog_color.a);
    glUniform3f(pu.fog, s.fog_start_distance, s.fog_end_distance, s.fog_density);
}

GlRenderBackend::GlRenderBackend(GlTextures& textures, GlFont& font)
    : impl_(std::make_unique<Impl>(textures, font)) {}

// Defined here, where Impl is a complete type, as deleting it requires.
GlRenderBackend::~GlRenderBackend() = default;

// The order counts: begin_state() must come before the clear, and particles, terrains and frame
// uniforms are brought up to date once before any camera pass uses them. A frame with an empty
// screen is skipped and does not advance frame_number.
void GlRenderBackend::draw_frame(const engine::RenderFrame& frame) {
    Impl& s = *impl_;
    if (!s.tried) s.ready = s.init();
    if (!s.ready || frame.screen_width <= 0 || frame.screen_height <= 0) return;
    ++s.frame_number;
    // Kept for blit(), which is given no frame and takes its size from here.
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
    // Runs on every 120th drawn frame, after the passes.
    if (s.frame_number % 120 == 0) s.evict_meshes();
    s.end_state(frame.screen_width, frame.screen_height);
}

// Copies the window's image into a texture and draws it back through the material's effect; the
// copy is needed because a shader cannot sample the window's framebuffer. Does nothing until a
// frame has been accepted by draw_frame(), as the size is not known before.
void GlRenderBackend::blit(const engine::Material* material) {
    Impl& s = *impl_;
    if (!s.ready || !material || s.screen_width <= 0 || s.screen_height <= 0) return;
    const int w = s.screen_width, h = s.screen_height;
    s.begin_state();
    glActiveTexture(GL_TEXTURE0);
    if (s.screen_copy == 0) glGenTextures(1, &s.screen_copy);
    glBindTexture(GL_TEXTURE_2D, s.screen_copy);
    // Storage is made anew only when the screen size changes. The filter has to be set as well:
    // GL's default minification filter expects mipmaps, and with level 0 alone the texture would
    // be incomplete.
    if (s.screen_copy_w != w || s.screen_copy_h != h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        s.screen_copy_w = w;
        s.screen_copy_h = h;
    }
    // Reads from framebuffer 0, which begin_state() has bound.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glViewport(0, 0, w, h);
    const bool gray =
        contains_nocase(material->shader(), "grayscale") || contains_nocase(material->shader(), "greyscale");
    // The effect is chosen by the shader's name alone; any name without either spelling of
    // grayscale is drawn as a tint.
    s.post(s.screen_copy, gray ? post_grayscale : post_tint, material, nullptr);
    s.end_state(w, h);
}

}  // namespace platform
