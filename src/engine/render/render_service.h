// The render service: keeps the rendering state of the world (cameras, renderers, lights, particle
// systems, render and quality settings) and, once per frame at phase 9 after the GUI paint, builds
// the frame (per camera, in depth order: what survives layer masks, per-layer cull distances and
// the view volume, and the camera's image effects) and hands it to a back end. The null back end
// (headless runs, tests) only counts what it would draw; the OpenGL back end draws it.
//
// A frame is built only for a back end that wants it: the null back end counts frames and builds
// its records when they are first read (from the state as it is then, which is the last frame's
// unless something changed since), and from then on every frame.
//
// Particle systems advance here too, by the scaled frame time, just before the frame is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registered_list.h"
#include "engine/core/service.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace engine {

class Camera;
class ImageEffect;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class TextMesh;

enum class FogMode { linear, exponential, exponential_squared };

// Scene-wide lighting: reset to these defaults when a scene is unloaded; a scene sets its own
// through a "RenderSettings" component.
struct RenderSettingsState {
    Color ambient_light{0.2f, 0.2f, 0.2f, 1.0f};
    float ambient_intensity = 1.0f;
    bool fog = false;
    Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fog_mode = FogMode::exponential_squared;
    float fog_density = 0.01f;
    float fog_start_distance = 0.0f;  // metres, linear fog
    float fog_end_distance = 300.0f;
    std::shared_ptr<Material> skybox;
};

struct DrawItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;      // null for a text mesh
    const TextMesh* text = nullptr;  // the text a renderer draws instead of a mesh
    Matrix4x4 local_to_world;
};

struct CameraPass {
    const Camera* camera = nullptr;
    Rect pixel_rect;
    Matrix4x4 world_to_camera;
    Matrix4x4 projection;
    std::vector<DrawItem> items;
    std::vector<const ParticleSystem*> particles;
    std::vector<const ImageEffect*> effects;  // enabled, in component order
    int culled_by_distance = 0;               // beyond the layer's cull distance
    int culled_by_view = 0;                   // outside the view volume (near, far, sides)
};

// Valid during RenderBackend::draw_frame only.
struct RenderFrame {
    std::vector<CameraPass> passes;  // drawing order
    std::vector<const Light*> lights;
    const RenderSettingsState* settings = nullptr;
    int anti_aliasing = 0;
    int screen_width = 0;
    int screen_height = 0;
};

class RenderService;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual std::string_view name() const = 0;
    // Whether this frame should be built and drawn; when not, frame_skipped is called instead.
    virtual bool wants_frame() const { return true; }
    virtual void frame_skipped(RenderService& /*service*/) {}
    virtual void draw_frame(const RenderFrame& frame) = 0;
    // A full-screen pass through the material (image effects after the camera's image).
    virtual void blit(const Material* material) = 0;
};

// Draws nothing; counts what it would draw, for tests and headless runs.
class NullRenderBackend final : public RenderBackend {
  public:
    struct Totals {
        std::uint64_t frames = 0;
        std::uint64_t camera_passes = 0;
        std::uint64_t draws = 0;  // renderer draws, one per camera that draws it
        std::uint64_t text_draws = 0;
        std::uint64_t particle_draws = 0;
        std::uint64_t image_passes = 0;
        std::uint64_t blits = 0;
    };
    struct PassRecord {
        Ref<Camera> camera;
        std::vector<Ref<Renderer>> drawn;
        int text_meshes = 0;
        int particle_systems = 0;
        int image_passes = 0;
        int culled_by_distance = 0;
        int culled_by_view = 0;
    };

    std::string_view name() const override { return "null"; }
    bool wants_frame() const override { return recording_; }
    void frame_skipped(RenderService& service) override;
    void draw_frame(const RenderFrame& frame) override;
    void blit(const Material* material) override;

    // Frames and blits count from the start; the other totals from the frame that was current when
    // the records were first read (or recording was switched on).
    const Totals& totals() const;
    // The last frame's passes, in drawing order.
    const std::vector<PassRecord>& last_frame() const;
    int last_light_count() const;
    // The pass of a camera in the last frame, or nullptr when it did not draw.
    const PassRecord* last_pass(const Camera& camera) const;
    // Builds and records every frame from now on (reading any record does the same).
    void set_recording(bool recording) { recording_ = recording; }

  private:
    void record(const RenderFrame& frame) const;
    // Records the frame that was skipped last, now that someone reads the records.
    void catch_up() const;

    mutable Totals totals_;
    mutable std::vector<PassRecord> last_;
    mutable int last_lights_ = 0;
    mutable bool recording_ = false;
    mutable RenderService* skipped_ = nullptr;  // the last frame was skipped by this service
};

class RenderService final : public Service {
  public:
    RenderService();
    ~RenderService() override;

    std::string_view name() const override { return "render"; }
    void on_render(World& world) override;
    void on_scene_unloaded(World& world) override;
    // No frame comes again: the lists are let go at once rather than one removal at a time.
    void on_world_teardown(World& world) override;

    RenderSettingsState& settings() { return settings_; }
    // Anti-aliasing samples: 0, 2, 4 or 8 (other values go down to the nearest of these).
    int anti_aliasing() const { return anti_aliasing_; }
    void set_anti_aliasing(int samples);

    RenderBackend& backend() { return *backend_; }
    void set_backend(std::unique_ptr<RenderBackend> backend);
    // The back end when it is the null one, else nullptr.
    NullRenderBackend* null_backend();

    void blit(const Material* material) { backend_->blit(material); }

    // What the components register while they are in the live, active hierarchy (creation order).
    const std::vector<Camera*>& cameras() const { return cameras_.list(); }
    const std::vector<Renderer*>& renderers() const { return renderers_.list(); }
    const std::vector<Light*>& lights() const { return lights_.list(); }
    const std::vector<ParticleSystem*>& particle_systems() const { return particles_.list(); }
    void add(Camera& c);
    void remove(Camera& c);
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(Light& l);
    void remove(Light& l);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);

    // The service of the current world, or nullptr.
    static RenderService* current();

    // The frame as the current state gives it: per enabled camera in depth order, its pass; the
    // enabled lights.
    RenderFrame build_frame(const World& world) const;

  private:
    CameraPass build_pass(const Camera& camera) const;

    RenderSettingsState settings_;
    int anti_aliasing_ = 0;
    std::unique_ptr<RenderBackend> backend_;
    RegisteredList<Camera> cameras_;
    RegisteredList<Renderer> renderers_;
    RegisteredList<Light> lights_;
    RegisteredList<ParticleSystem> particles_;
};

}  // namespace engine
