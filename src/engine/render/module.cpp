// Registration and installation of the render service.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/trace_properties.h"
#include "engine/core/world.h"
#include "engine/modules.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

void register_render_classes(ClassRegistry& r) {
    r.add<Camera>("Camera");
    r.add<MeshFilter>("MeshFilter");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Light>("Light");
    r.add<SceneRenderSettings>("RenderSettings");
    r.add<Grayscale>("Grayscale");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<TextMesh>("TextMesh");
    // Whether the object's own renderer draws it (1/0; empty without one): hidden targets show as 0.
    add_trace_property({"renderer", {""}, [](GameObject& o, std::vector<std::string>& cells) {
                            if (const Renderer* r = o.get_component<Renderer>())
                                cells.push_back(r->enabled() ? "1" : "0");
                        }});
    // A camera's orthographic size, such as a map's zoom (empty without a camera).
    add_trace_property({"orthographic_size", {""}, [](GameObject& o, std::vector<std::string>& cells) {
                            if (const Camera* c = o.get_component<Camera>())
                                cells.push_back(log::concat(c->orthographic_size()));
                        }});
    // A camera's field of view in degrees, such as a pinch zoom's (empty without a camera).
    add_trace_property({"field_of_view", {""}, [](GameObject& o, std::vector<std::string>& cells) {
                            if (const Camera* c = o.get_component<Camera>())
                                cells.push_back(log::concat(c->field_of_view()));
                        }});
}

void install_render(World& world) { world.add_service(std::make_unique<RenderService>()); }

}  // namespace engine
