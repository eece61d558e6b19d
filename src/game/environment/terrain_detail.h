// Terrain detail and culling: large levels are split into tiles whose detail objects (children 2, 3
// and 4 of each tile) are shown only near the aircraft.
//
// Statics owned here: Teren_raycast.hit, hit_forward and hit_ground, the three rays the aircraft casts
// every frame (45 degrees down ahead, straight ahead, straight down), which every tile reads.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// On the aircraft: casts the three rays every frame and publishes what they hit.
class Teren_raycast : public engine::Behaviour {
  public:
    static inline engine::RaycastHit hit;          // 45 degrees down ahead
    static inline engine::RaycastHit hit_forward;  // straight ahead
    static inline engine::RaycastHit hit_ground;   // straight down

    // The current ray directions, not normalised: forward minus up, and twice forward.
    engine::Vector3 forward45;
    engine::Vector3 forward;

    void on_frame() override;

    static void describe(engine::ClassInfo<Teren_raycast>& c);
};

// On each tile: its detail children on while a ray under or just ahead of the aircraft hits the tile,
// or the straight-ahead ray hits it closer than forward_reach; off while no ray hits it.
class Teren_activator : public engine::Behaviour {
  public:
    static constexpr int first_detail_child = 2;
    static constexpr int detail_children = 3;
    static constexpr float forward_reach = 1000;

    engine::Ref<engine::GameObject> player;  // "player_Helicopter"

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Teren_activator>& c);

  private:
    void show_detail(bool on);
    bool warned_ = false;
};

// On a camera: a short cull distance for the layers of small scenery.
class layerCullDistances : public engine::Behaviour {
  public:
    static constexpr int culled_layers[] = {24, 29, 30, 31};
    static constexpr float cull_distance = 500;

    void on_first_frame() override;

    static void describe(engine::ClassInfo<layerCullDistances>& c);
};

// Holds a terrain reference for the level; nothing reads it.
class Terrain_baseMap_detail : public engine::Behaviour {
  public:
    engine::Ref<engine::Terrain> terrain;

    static void describe(engine::ClassInfo<Terrain_baseMap_detail>& c);
};

}  // namespace KORVA
