// Camera passes: each camera's viewport cleared to its background, the sky behind everything, the
// solid world, then see-through surfaces and text far to near, then particles; a camera with image
// effects draws into an image of its own that the effects then take to the screen. Full-screen
// passes (effects, blit) share one shader.
#include "platform/gl/gl_render_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace platform {

using namespace gl_render;

namespace {

// One triangle covers the view with no vertex buffer: ids 0, 1 and 2 give the corners (-1,-1),
// (3,-1) and (-1,3), with v_uv (0,0), (2,0) and (0,2). What lies outside is clipped, which leaves
// v_uv running from 0 to 1 across the viewport.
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

}  // namespace

bool GlRenderBackend::Impl::init_passes() {
    if (!post_program.build("full-screen pass", post_vs, post_fs)) return false;
    const GlProgram& q = post_program;
    // The braces fill ppu by position, so this order has to match the order of its fields.
    ppu = {q.uniform("u_source"),   q.uniform("u_ramp"),        q.uniform("u_texture"), q.uniform("u_mode"),
           q.uniform("u_has_ramp"), q.uniform("u_ramp_offset"), q.uniform("u_color"),   q.uniform("u_uv_st")};
    glUseProgram(post_program.id());
    // Sampler units are kept in the program, so setting them once is enough; post() binds to the
    // same units 0, 1 and 2.
    glUniform1i(ppu.source, 0);
    glUniform1i(ppu.ramp, 1);
    glUniform1i(ppu.texture, 2);
    glUseProgram(0);
    // The core profile does not draw without a vertex array bound, even when the shader takes no
    // attributes.
    glGenVertexArrays(1, &empty_vao);
    return true;
}

// The GL names are generated once; a later change of size only replaces the storage behind them.
// After a rebuild framebuffer 0 is bound, so the caller has to bind t.fbo itself before drawing.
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
    // The default minifying filter wants mipmaps, which this image does not have, and sampling it
    // would then count as incomplete.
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
        // draw_pass turns away empty rectangles, so a zero size matches no request: the broken
        // image is not found by lookup, and a later request tries again.
        t.width = t.height = 0;
    }
    return complete;
}

// Slot 0 is the image a camera draws into and slot 1 the second one run_effects needs, so two of
// the same size stay apart. keep is an image still to be read, which must not be recycled. Null
// means the framebuffer could not be made.
GlRenderBackend::Impl::Target* GlRenderBackend::Impl::target(int w, int h, int slot, const Target* keep) {
    for (Target& t : targets)
        if (t.width == w && t.height == h && t.slot == slot) {
            t.used = frame_number;
            return &t;
        }
    // An image left unused for a few frames is resized rather than a new one made.
    Target* pick = nullptr;
    // An image last used in frame 10 is free from frame 13 on, as 10 + 2 < 13.
    for (Target& t : targets)
        if (&t != keep && t.used + 2 < frame_number && (!pick || t.used < pick->used)) pick = &t;
    // With eight images and none idle long enough, the least recently used one is taken all the
    // same, which stops the list from growing.
    if (!pick && targets.size() >= 8)
        for (Target& t : targets)
            if (&t != keep && (!pick || t.used < pick->used)) pick = &t;
    if (!pick) pick = &targets.emplace_back();
    pick->slot = slot;
    pick->used = frame_number;
    return ensure_target(*pick, w, h) ? pick : nullptr;
}

// Fills the current viewport of the bound framebuffer, so the caller sets both first, and source
// must not be the image drawn into. Grayscale settings win over the material's. Depth test,
// culling and blending are left off.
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

// Each effect reads the last result, and the final one writes to the screen rectangle. Three
// effects go image to spare, spare to image, image to screen, so two images do for any number.
void GlRenderBackend::Impl::run_effects(const engine::CameraPass& pass, Target& image, int x, int y, int w,
                                        int h) {
    // Counted first because the loop below has to know which effect is the last; other kinds are
    // skipped in both loops.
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
            // source is passed as keep, so the picture about to be read is not recycled. On
            // failure the copy at the end shows the camera's picture unchanged.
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

// Draws into the framebuffer and viewport draw_pass has bound and cleared. Each item falls into
// exactly one group (sky, sorted or solid), so the tests in the two item loops have to change
// together.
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
        // Halfway between the clip planes, away from both: 0.3 and 1000 give 500.15.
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
    // Sky-mode items are drawn at once, while the depth test is off, so later groups cover them.
    // See-through items and text are only noted, with the view-space z of their origin (matrix
    // elements 12 to 14).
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

    // The solid world has to fill the depth buffer before blended items are tested against it.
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
    // Blended items are still hidden by solid ones but write no depth, so a near pane cannot block
    // something drawn after it.
    glDepthMask(GL_FALSE);
    for (const Sorted& s : sorted) draw_item(pass.items[s.index]);
    glDepthMask(GL_TRUE);
    draw_particles(pass);
    glDisable(GL_BLEND);
}

void GlRenderBackend::Impl::draw_pass(const engine::CameraPass& pass, const engine::RenderFrame& frame) {
    if (!pass.camera) return;
    const engine::Rect r = pass.pixel_rect;
    // The edges are rounded, not the width, so neighbours share an edge: 0 + 400.5 ends at 401,
    // where a camera starting at 400.5 begins.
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
        // glClear ignores the viewport but heeds the scissor box; without it a camera would wipe
        // the whole screen. An effects image is cleared whole.
        glScissor(x0, y0, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    const Color bg = pass.camera->background_color();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear leaves the depth buffer alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_scene(pass, frame);
    glDisable(GL_SCISSOR_TEST);
    if (image) run_effects(pass, *image, x0, y0, w, h);
}

}  // namespace platform
