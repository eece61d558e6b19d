// Registration and installation of the physics service.
#include "engine/modules.h"

#include <memory>

#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/trace_properties.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace engine {

void register_physics_classes(ClassRegistry& r) {
    r.add<Rigidbody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
    r.add<TerrainCollider>("TerrainCollider");
    r.add<WheelCollider>("WheelCollider");
    r.add<HingeJoint>("HingeJoint");
    // Adds a traced property with one column per axis. For an object without a Rigidbody the
    // lambda leaves the cells as they came.
    add_trace_property({"velocity", {".x", ".y", ".z"}, [](GameObject& o, std::vector<std::string>& cells) {
                            if (const Rigidbody* b = o.get_component<Rigidbody>())
                                FieldTraits<Vector3>::trace_cells(b->velocity(), cells);
                        }});
}

// The world owns the service from here on. The static calls of Physics look it up through the
// current world, so they act on this PhysicsWorld once it has been added.
void install_physics(World& world) { world.add_service(std::make_unique<PhysicsWorld>()); }

}  // namespace engine
