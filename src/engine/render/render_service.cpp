/*
 * Each frame on_render() steps the particle systems, then either hands the back end a built frame
 * or tells it that one was skipped. build_frame() orders the enabled cameras and has build_pass()
 * cull the registered renderers and particle systems for each; the result points at live
 * components and settings rather than copies. The null back end puts that work off: it remembers
 * the service that skipped and calls build_frame() itself when a record is first read.
 */
#include "engine/render/render_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mesh.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

// --- null back end ---------------------------------------------------------------------------------

void NullRenderBackend::frame_skipped(RenderService& service) {
    // Frames are counted here and in draw_frame(), not in record(), so a skipped frame that is
    // recorded later still counts once.
    ++totals_.frames;
    skipped_ = &service;
}

void NullRenderBackend::catch_up() const {
    // Set before the early return, so that a read with nothing pending also makes wants_frame()
    // true for the frames to come.
    recording_ = true;
    if (!skipped_) return;
    RenderService* service = skipped_;
    // Forgotten before the build, so a second read does not record the same frame again and add
    // its draws to the totals twice.
    skipped_ = nullptr;
    if (const World* world = World::current_or_null()) record(service->build_frame(*world));
}

const NullRenderBackend::Totals& NullRenderBackend::totals() const {
    catch_up();
    return totals_;
}

const std::vector<NullRenderBackend::PassRecord>& NullRenderBackend::last_frame() const {
    catch_up();
    return last_;
}

int NullRenderBackend::last_light_count() const {
    catch_up();
    return last_lights_;
}

void NullRenderBackend::draw_frame(const RenderFrame& frame) {
    ++totals_.frames;
    // A drawn frame replaces a skipped one that is still pending, as after set_recording(true);
    // otherwise the next read would record once more on top of it.
    skipped_ = nullptr;
    record(frame);
}

// Replaces the records of the last frame but adds to the totals. It is const because the reading
// methods reach it through catch_up(); what it changes is mutable.
void NullRenderBackend::record(const RenderFrame& frame) const {
    last_.clear();
    last_lights_ = static_cast<int>(frame.lights.size());
    for (const CameraPass& pass : frame.passes) {
        PassRecord rec;
        rec.camera = const_cast<Camera*>(pass.camera);
        for (const DrawItem& item : pass.items) {
            rec.drawn.emplace_back(const_cast<Renderer*>(item.renderer));
            if (item.text) ++rec.text_meshes;
        }
        rec.particle_systems = static_cast<int>(pass.particles.size());
        rec.image_passes = static_cast<int>(pass.effects.size());
        rec.culled_by_distance = pass.culled_by_distance;
        rec.culled_by_view = pass.culled_by_view;
        ++totals_.camera_passes;
        totals_.draws += pass.items.size();
        totals_.text_draws += static_cast<std::uint64_t>(rec.text_meshes);
        totals_.particle_draws += pass.particles.size();
        totals_.image_passes += pass.effects.size();
        last_.push_back(std::move(rec));
    }
}

void NullRenderBackend::blit(const Material* /*material*/) { ++totals_.blits; }

// The result points into last_, so it holds only until the next frame is recorded.
const NullRenderBackend::PassRecord* NullRenderBackend::last_pass(const Camera& camera) const {
    catch_up();
    for (const PassRecord& p : last_)
        if (p.camera.get() == &camera) return &p;
    return nullptr;
}

// --- the service -----------------------------------------------------------------------------------

RenderService::RenderService() : backend_(std::make_unique<NullRenderBackend>()) {}
RenderService::~RenderService() = default;

RenderService* RenderService::current() {
    World* w = World::current_or_null();
    return w ? w->service<RenderService>() : nullptr;
}

void RenderService::set_anti_aliasing(int samples) {
    // Rounds down: 6 gives 4, while 1 and negative values give 0.
    anti_aliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void RenderService::set_backend(std::unique_ptr<RenderBackend> backend) {
    // A null argument keeps the present back end, so backend_ always has an object for backend(),
    // blit() and on_render() to dereference.
    if (backend) backend_ = std::move(backend);
}

NullRenderBackend* RenderService::null_backend() { return dynamic_cast<NullRenderBackend*>(backend_.get()); }

void RenderService::add(Camera& c) { cameras_.add(c); }
void RenderService::remove(Camera& c) { cameras_.remove(c); }
void RenderService::add(Renderer& r) { renderers_.add(r); }
void RenderService::remove(Renderer& r) { renderers_.remove(r); }
void RenderService::add(Light& l) { lights_.add(l); }
void RenderService::remove(Light& l) { lights_.remove(l); }
void RenderService::add(ParticleSystem& p) { particles_.add(p); }
void RenderService::remove(ParticleSystem& p) { particles_.remove(p); }

// Assigns in place, which also lets go of the scene's skybox material.
void RenderService::on_scene_unloaded(World& /*world*/) { settings_ = RenderSettingsState(); }

void RenderService::on_world_teardown(World& /*world*/) {
    cameras_.clear();
    renderers_.clear();
    lights_.clear();
    particles_.clear();
}

namespace {

// Where a sphere of the world lies for a camera: in its view volume or not.
struct ViewVolume {
    bool orthographic;
    Vector2 half;  // half extents at depth 1 (perspective) or in metres (orthographic)
    float near_plane;
    float far_plane;
    Vector2 side_norm;  // 1 / |plane normal| of the side planes (perspective)

    // Takes a centre in camera space, with z as the depth in front of the eye, and a radius. A
    // sphere that just touches a plane counts as inside, and one near a corner can pass although
    // it lies outside, so the test errs towards drawing.
    bool contains(Vector3 c, float r) const {
        if (c.z + r < near_plane || c.z - r > far_plane) return false;
        if (orthographic) return std::fabs(c.x) - r <= half.x && std::fabs(c.y) - r <= half.y;
        // Side planes through the eye: |x| = z * half.x, |y| = z * half.y.
        if ((std::fabs(c.x) - c.z * half.x) * side_norm.x > r) return false;
        // The difference is the gap along y at that depth, and side_norm turns it into the
        // distance at right angles to the slanted plane. With half.y 1, a centre at y 12 and z 10
        // is 2 * 0.707 = 1.41 outside: radius 1 is culled, radius 2 is kept.
        if ((std::fabs(c.y) - c.z * half.y) * side_norm.y > r) return false;
        return true;
    }
};

}  // namespace

// An object that fails both culling tests counts only as culled by distance, since that test comes
// first. Objects that are disabled, masked out or without bounds count in neither tally.
CameraPass RenderService::build_pass(const Camera& camera) const {
    CameraPass pass;
    pass.camera = &camera;
    pass.pixel_rect = camera.pixel_rect();
    pass.world_to_camera = camera.world_to_camera_matrix();
    pass.projection = camera.projection_matrix();

    ViewVolume vol;
    vol.orthographic = camera.orthographic();
    vol.half = camera.view_half_extents();
    // The plane x = z * half.x has the normal (1, -half.x), of length sqrt(1 + half.x * half.x).
    // An orthographic camera does not use these values.
    vol.side_norm = {1.0f / std::sqrt(1 + vol.half.x * vol.half.x),
                     1.0f / std::sqrt(1 + vol.half.y * vol.half.y)};
    vol.near_plane = camera.near_clip_plane();
    vol.far_plane = camera.far_clip_plane();

    const Matrix4x4& view = pass.world_to_camera;
    // One bit per layer: mask 5 lets layers 0 and 2 through. Layers must stay within 0 to 31, as a
    // shift by the full width or more is undefined.
    const auto mask = static_cast<unsigned>(camera.culling_mask());
    auto in_mask = [mask](int layer) { return ((mask >> layer) & 1u) != 0; };
    // True when the point at view-space depth `depth` on `layer` is within that layer's distance.
    auto within_layer_distance = [&](int layer, float depth) {
        // Zero or less means no limit. The depth is measured along the view axis, so an object far
        // to the side is not cut sooner than one straight ahead.
        const float d = camera.layer_cull_distance(layer);
        return d <= 0 || depth <= d;
    };

    for (const Renderer* r : renderers()) {
        if (!r->enabled()) continue;
        const GameObject& go = r->game_object();
        if (!in_mask(go.layer())) continue;
        Bounds b;
        if (!r->world_bounds(b)) continue;
        const Vector3 centre = view.multiply_point3x4(b.center);
        if (!within_layer_distance(go.layer(), centre.z)) {
            ++pass.culled_by_distance;
            continue;
        }
        // The length of the extents is the radius of a sphere round the whole box, which holds
        // however the camera is turned: extents (1, 2, 2) give 3.
        if (!vol.contains(centre, b.extents.magnitude())) {
            ++pass.culled_by_view;
            continue;
        }
        DrawItem item;
        item.renderer = r;
        item.local_to_world = r->transform().local_to_world();
        // A mesh without vertices counts as no mesh, so the renderer then falls back to the text
        // component on its object.
        auto* filter = r->get_component<MeshFilter>();
        if (filter && filter->shared_mesh() && !filter->shared_mesh()->vertices.empty())
            item.mesh = filter->shared_mesh().get();
        else
            item.text = r->get_component<TextMesh>();
        pass.items.push_back(item);
    }

    for (const ParticleSystem* p : particle_systems()) {
        // A playing system is alive even before its first particle, hence the separate test for
        // having something to draw.
        if (!p->is_alive() || p->particle_count() == 0) continue;
        const GameObject& go = p->game_object();
        if (!in_mask(go.layer())) continue;
        const Vector3 centre = view.multiply_point3x4(p->transform().position());
        // Particles spread around their system; their reach bounds the sphere tested.
        const float reach = std::fabs(p->start_speed()) * p->start_lifetime() + p->start_size();
        if (!within_layer_distance(go.layer(), centre.z)) {
            ++pass.culled_by_distance;
            continue;
        }
        // With the default start values the reach is 5 * 5 + 1 = 26, so a system is kept while its
        // position is up to 26 m outside the volume.
        if (!vol.contains(centre, reach)) {
            ++pass.culled_by_view;
            continue;
        }
        pass.particles.push_back(p);
    }

    for (const ImageEffect* e : camera.game_object().get_components<ImageEffect>())
        if (e->enabled()) pass.effects.push_back(e);
    return pass;
}

void RenderService::on_render(World& world) {
    const float dt = world.clock().delta_time();
    // Runs before the back end is asked, so particles age and emit in skipped frames too and a
    // later build finds them up to date.
    for (ParticleSystem* p : particle_systems()) p->simulate(dt);
    if (backend_->wants_frame())
        backend_->draw_frame(build_frame(world));
    else
        backend_->frame_skipped(*this);
}

// Changes nothing in the service, which is why the null back end can call it late. The frame must
// not outlive the components and settings it points to.
RenderFrame RenderService::build_frame(const World& world) const {
    std::vector<const Camera*> order;
    for (const Camera* c : cameras())
        if (c->enabled()) order.push_back(c);
    // Lower depths draw first; the stable sort keeps cameras of equal depth in registration order,
    // so their order does not change from frame to frame.
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    RenderFrame frame;
    frame.settings = &settings_;
    frame.anti_aliasing = anti_aliasing_;
    frame.screen_width = world.screen_width();
    frame.screen_height = world.screen_height();
    for (const Camera* c : order) frame.passes.push_back(build_pass(*c));
    // Lights are gathered once for the whole frame and are not culled by any camera's mask or
    // view.
    for (const Light* l : lights())
        if (l->enabled()) frame.lights.push_back(l);
    return frame;
}

}  // namespace engine
