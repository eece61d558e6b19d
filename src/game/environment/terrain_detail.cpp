/*
 * Switches scenery detail by what the aircraft's rays touch. Teren_raycast casts three rays each
 * frame and leaves the results in its static hits; a Teren_activator on each tile compares those
 * hits with its own object and turns its detail children on, off, or leaves them alone. The
 * statics are the only link between the two, so a tile that updates before the aircraft works from
 * the previous frame's hits. Separately, layerCullDistances gives a camera a shorter draw distance
 * for a few layers, once, before its first frame.
 */
#include "game/environment/terrain_detail.h"

#include <array>

namespace KORVA {

using engine::GameObject;
using engine::Vector3;

// --- Teren_raycast ---------------------------------------------------------------------------------

// Each ray starts one direction-length out from the aircraft, so the aircraft's own colliders near
// its centre are not what it reports.
void Teren_raycast::on_frame() {
    const engine::Transform& t = transform();
    const Vector3 position = t.position();
    forward45 = t.forward() - t.up();
    // The direction serves as the offset too, so its length counts: forward minus up is about 1.41
    // long, the straight-ahead ray starts 2 out and the downward one 1 below the aircraft.
    engine::Physics::raycast(position + forward45, forward45, hit);
    forward = t.forward() * 2.0f;
    engine::Physics::raycast(position + forward, forward, hit_forward);
    const Vector3 down{0, -1, 0};
    engine::Physics::raycast(position + down, down, hit_ground);
}

void Teren_raycast::describe(engine::ClassInfo<Teren_raycast>& c) {
    c.field("forward45", &Teren_raycast::forward45, {.doc = "the 45-degree ray's direction, set every frame"})
        .field("forward", &Teren_raycast::forward,
               {.doc = "the straight-ahead ray's direction, set every frame"})
        .static_field("hit", &Teren_raycast::hit)
        .static_field("hit_forward", &Teren_raycast::hit_forward)
        .static_field("hit_ground", &Teren_raycast::hit_ground);
}
ENGINE_REGISTER(Teren_raycast);

// --- Teren_activator -------------------------------------------------------------------------------

void Teren_activator::on_first_frame() { player = engine::find("player_Helicopter"); }

void Teren_activator::on_frame() {
    // The player is only a gate here, its position is not read: in a level without that object the
    // tile keeps the state it was loaded with.
    if (!player) return;
    // A frame in which any ray missed (the aircraft over the level's edge, say) keeps every tile as
    // it was, so the detail does not blink off for a frame.
    const engine::RaycastHit& down45 = Teren_raycast::hit;
    const engine::RaycastHit& ahead = Teren_raycast::hit_forward;
    const engine::RaycastHit& below = Teren_raycast::hit_ground;
    if (!down45.collider || !ahead.collider || !below.collider) return;

    // Tiles are matched by object address, so the hit has to report this very object.
    const GameObject* self = &game_object();
    if (down45.game_object() == self || below.game_object() == self) {
        show_detail(true);
    } else if (ahead.game_object() == self) {
        // A hit at 1000 or farther changes nothing: a tile switched on at 900 stays on at 1200,
        // and goes off only once the three rays all hit other objects.
        if (ahead.distance < forward_reach) show_detail(true);
    } else {
        show_detail(false);
    }
}

// A tile with fewer children switches those it has.
void Teren_activator::show_detail(bool on) {
    engine::Transform& t = transform();
    const int count = t.child_count();
    // One past the last detail child: 2 + 3 = 5, so children 2, 3 and 4 are switched; a tile with
    // 4 children switches 2 and 3 and warns once.
    const int end = first_detail_child + detail_children;
    if (count < end && !warned_) {
        engine::log::warning(game_object().describe(), ": ", count,
                             " children; the detail objects are children ", first_detail_child, " to ",
                             end - 1, ", so only those present are switched");
        warned_ = true;
    }
    for (int i = first_detail_child; i < end && i < count; ++i) t.child(i).game_object().set_active(on);
}

void Teren_activator::describe(engine::ClassInfo<Teren_activator>& c) {
    c.field("player", &Teren_activator::player,
            {.doc = "the aircraft; found by the name \"player_Helicopter\" before the first frame"});
}
ENGINE_REGISTER(Teren_activator);

// --- layerCullDistances ----------------------------------------------------------------------------

void layerCullDistances::on_first_frame() {
    engine::Camera* camera = game_object().get_component<engine::Camera>();
    if (!camera) {
        engine::log::warning(game_object().describe(), ": no Camera; no layer cull distances set");
        return;
    }
    // 0 leaves a layer at the far plane.
    std::array<float, engine::Camera::layer_count> distances{};
    // The layer number is used directly as an index, so each entry of culled_layers must be below
    // layer_count.
    for (int layer : culled_layers) distances[static_cast<std::size_t>(layer)] = cull_distance;
    camera->set_layer_cull_distances(distances);
}

void layerCullDistances::describe(engine::ClassInfo<layerCullDistances>& c) {
    c.requires_component<engine::Camera>("layerCullDistances needs a Camera on its object");
}
ENGINE_REGISTER(layerCullDistances);

// --- Terrain_baseMap_detail ------------------------------------------------------------------------

void Terrain_baseMap_detail::describe(engine::ClassInfo<Terrain_baseMap_detail>& c) {
    c.field("terrain", &Terrain_baseMap_detail::terrain, {.doc = "the level's terrain; nothing reads it"});
}
ENGINE_REGISTER(Terrain_baseMap_detail);

}  // namespace KORVA
