// The player's flares: the flare button's script (Flare_script), which releases a right and a left
// flare at the aircraft, and the two drift scripts (Flares_left, Flares_right). Flares are a visual
// effect; nothing looks for them.
//
// Statics owned here: Flare_script.flare_number (flares left), which the refuel button refills, and
// flare_launch (set only while a release is under way).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The flare button's script; the button's tap calls FlareStart.
class Flare_script : public engine::Behaviour {
  public:
    static inline int flare_number = 60;
    static inline bool flare_launch = false;

    engine::TemplateRef flare_prefab_right;
    engine::TemplateRef flare_prefab_left;
    // The aircraft's "rotor_down", else its "Collider"; none when the aircraft has neither.
    engine::Ref<engine::GameObject> spawnPoint;

    // A tap: one right and one left flare, unless crashed or out of flares.
    void FlareStart();

    void on_create() override;
    void on_first_frame() override;

    static void describe(engine::ClassInfo<Flare_script>& c);

  private:
    bool warned_ = false;  // the missing spawn point has been reported
};

// Drifts a left flare to its left and up.
class Flares_left : public engine::Behaviour {
  public:
    float Speed = 0;

    void on_frame() override;

    static void describe(engine::ClassInfo<Flares_left>& c);
};

// Drifts a right flare to its right and up.
class Flares_right : public engine::Behaviour {
  public:
    float Speed = 0;

    void on_frame() override;

    static void describe(engine::ClassInfo<Flares_right>& c);
};

}  // namespace KORVA
