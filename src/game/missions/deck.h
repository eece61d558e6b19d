// Deck landing and the VIP target watches: the flags the completion rules read.
//
// Statics owned here: lod_land_trigger.landed (mission 4: on the deck after the deck's targets were
// killed) and lod_land_trigger.boat_landing (the ship-landing achievement has been earned, from the
// preference "Land_on_boat"); lod_vip.splneno (mission 4's four targets are killed); most_vip.splneno
// (mission 3's bridge: six targets destroyed and four killed).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

// The trigger volume on a ship's deck. Its own audio source holds the failure sound of mission 4.
class lod_land_trigger : public engine::Behaviour {
  public:
    static inline bool landed = false;        // on the deck after the deck's targets were killed
    static inline bool boat_landing = false;  // the ship-landing achievement is earned

    engine::Ref<engine::GameObject> player;             // the aircraft's body collider, "Collider"
    engine::Ref<engine::GameObject> achievement_audio;  // "_Achievements", while not yet earned

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<lod_land_trigger>& c);

  private:
    // The body collider or "coll_lod": what lands or fails in mission 4.
    bool is_hull(const engine::GameObject& visitor) const;
};

class lod_vip : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // its four targets are killed

    std::vector<engine::Ref<engine::GameObject>> enemy;  // 0..3 used

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<lod_vip>& c);
};

class most_vip : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // its targets are destroyed and killed

    std::vector<engine::Ref<engine::GameObject>> enemy;  // 0..5 destroyed, 6..9 killed

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<most_vip>& c);
};

// The problem with a target list shorter than `needed`, or an empty text.
std::string target_list_problem(const std::vector<engine::Ref<engine::GameObject>>& list, std::size_t needed);

}  // namespace KORVA
