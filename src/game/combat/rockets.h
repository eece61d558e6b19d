// The player's unguided rockets: the rocket pods (apache_rockets), the rocket button (GUI_rockets)
// and the rocket itself (hydra_collision).
//
// Statics owned here: apache_rockets.bullet_amount (rocket pairs left) and default_amount (the
// aircraft's full load in pairs), which the refuel button copies back; GUI_rockets.shooting (one pair
// is requested).
//
// A tap requests one pair; the pods launch it when their cadence allows and pairs remain, so a
// request waits as long as it must and one request launches exactly one pair. Targets judge a hit by
// the rocket's name ("hydra(Clone)").
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The rocket pods, on an object of the aircraft whose rotation the rockets take.
class apache_rockets : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;
    static inline int default_amount = 0;

    engine::TemplateRef bulletPrefab;
    int savedTime = 0;
    float fireRate = 0.1f;
    float nextFire = 0;
    float weapon_Fire_Delay = 1;  // s, least time between two pairs
    float weapon_Fire_Timer = 0;  // s since the last pair
    engine::Ref<engine::Transform> bulletL;
    engine::Ref<engine::Transform> bulletR;
    engine::Ref<engine::GameObject> rocket_spawnPointL;
    engine::Ref<engine::GameObject> rocket_spawnPointR;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<apache_rockets>& c);

  private:
    bool warned_ = false;  // a missing launch point has been reported
};

// The rocket button, on a retained-UI image whose Button calls RocketsStart on a tap.
class GUI_rockets : public engine::Behaviour {
  public:
    static inline bool shooting = false;

    engine::TextureRef rockets_tex;   // the button's picture
    engine::TextureRef rockets_none;  // in the sensor view, where a tap does nothing

    // A tap: requests one pair, except in the sensor view.
    void RocketsStart();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_rockets>& c);
};

// The rocket: pushed once when made, drawn only in the sensor view, and ended by its first contact
// after an impact effect.
class hydra_collision : public engine::Behaviour {
  public:
    engine::TemplateRef explosionImpact;

    // The impact effect, and the rocket gone 0.1 s later.
    engine::Sequence Impact();

    void on_create() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<hydra_collision>& c);
};

}  // namespace KORVA
