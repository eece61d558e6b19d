// Enemy machine guns, their engagement zones and their bullets.
//
// Statics owned here: inRadius of the zones machine_gun_radius, machine_gun_radius_2,
// machine_gun_radius_3 (the guns of the matching class are engaged) and machine_gun_ground_radius_1
// (nothing reads it); fired (the class pauses after a burst) and rocket_target (the current target's
// transform) of each gun class machine_gun, machine_gun_2, machine_gun_3 and machine_gun_ground_1.
// Every static is one value for all objects of its class: guns of one class burst and pause together.
//
// A zone's `player` and `wingman` are objects, while the colliders that enter are usually on their
// children (the aircraft's body collider sits on a child of "player_Helicopter"): an entering collider
// counts as such an object when it is on it or when its attached rigid body is.
//
// Bullet templates: a small dynamic rigid body without gravity and one solid collider on the enemy
// bullet layer. The rotor volumes are triggers, and a trigger meeting a solid collider tells both
// sides, so the solid collider alone brings bullet_shot its entries; a second, trigger collider on
// the bullet would report every rotor entry twice on both sides.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace KORVA {

// --- engagement zones -------------------------------------------------------------------------------

// What the four zone classes share: a trigger volume on the object and its flag, cleared when created.
class Gun_zone_base : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> wingman;

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Gun_zone_base>& c);

  protected:
    virtual bool& flag() const = 0;
    // Whether an entering collider sets the flag.
    virtual bool engages(const engine::Collider& other) const;
};

// Engaged by its player or wingman entering; only the player leaving disengages.
class machine_gun_radius : public Gun_zone_base {
  public:
    static inline bool inRadius = false;
    static void describe(engine::ClassInfo<machine_gun_radius>& c);

  protected:
    bool& flag() const override { return inRadius; }
};

class machine_gun_radius_2 : public Gun_zone_base {
  public:
    static inline bool inRadius = false;
    static void describe(engine::ClassInfo<machine_gun_radius_2>& c);

  protected:
    bool& flag() const override { return inRadius; }
};

class machine_gun_radius_3 : public Gun_zone_base {
  public:
    static inline bool inRadius = false;
    static void describe(engine::ClassInfo<machine_gun_radius_3>& c);

  protected:
    bool& flag() const override { return inRadius; }
};

// Set by an object tagged "Friendly" entering; its player leaving clears it.
class machine_gun_ground_radius_1 : public Gun_zone_base {
  public:
    static inline bool inRadius = false;
    static void describe(engine::ClassInfo<machine_gun_ground_radius_1>& c);

  protected:
    bool& flag() const override { return inRadius; }
    bool engages(const engine::Collider& other) const override;
};

// --- guns -------------------------------------------------------------------------------------------

// The gun family: every frame while engaged and the aircraft is whole, the gun faces its target and
// fires one bullet per fireRate seconds of game time for a burst of 1 s, then pauses for its class's
// pause time. The gun's object carries its sound; the bullet leaves from the muzzle point.
class Enemy_gun_base : public engine::Behaviour {
  public:
    float damp = 3;
    engine::TemplateRef rocketPrefab;
    engine::TemplateRef machine_gun_effect;
    int savedTime = 0;
    int curtarget = 0;
    float fireRate = 0.1f;
    float nextFire = 0;
    engine::Ref<engine::GameObject> player;

    // One bullet if the cadence allows, and the burst timers begun.
    void Shoot();
    // 1 s later the class pauses.
    engine::Sequence Delay();
    // A Delay of its own, then the pause, then the class fires again.
    engine::Sequence FireAgain();

    void on_create() override;

    static void describe(engine::ClassInfo<Enemy_gun_base>& c);

  protected:
    // What tells the family's members apart.
    struct Kind {
        const char* muzzle;  // the muzzle object's name; none: above the gun's own position
        float force;         // pushed once along the gun's forward
        float pause;         // seconds after a burst
    };
    virtual const Kind& kind() const = 0;
    virtual bool& fired_flag() const = 0;
    virtual engine::Ref<engine::Transform>& target_ref() const = 0;
    // Faces `player` and shoots.
    void engage();

  private:
    bool warned_ = false;  // the missing muzzle was reported
};

// The three guns aimed at the aircraft, each engaged by its own zone class.
class Air_gun_base : public Enemy_gun_base {
  public:
    std::vector<engine::Ref<engine::GameObject>> mytargets;
    engine::Ref<engine::GameObject> enemy;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Air_gun_base>& c);

  protected:
    virtual bool engaged() const = 0;
};

class machine_gun : public Air_gun_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    void on_create() override;
    static void describe(engine::ClassInfo<machine_gun>& c);

  protected:
    const Kind& kind() const override;
    bool& fired_flag() const override { return fired; }
    engine::Ref<engine::Transform>& target_ref() const override { return rocket_target; }
    bool engaged() const override { return machine_gun_radius::inRadius; }
};

class machine_gun_2 : public Air_gun_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    static void describe(engine::ClassInfo<machine_gun_2>& c);

  protected:
    const Kind& kind() const override;
    bool& fired_flag() const override { return fired; }
    engine::Ref<engine::Transform>& target_ref() const override { return rocket_target; }
    bool engaged() const override { return machine_gun_radius_2::inRadius; }
};

class machine_gun_3 : public Air_gun_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    static void describe(engine::ClassInfo<machine_gun_3>& c);

  protected:
    const Kind& kind() const override;
    bool& fired_flag() const override { return fired; }
    engine::Ref<engine::Transform>& target_ref() const override { return rocket_target; }
    bool engaged() const override { return machine_gun_radius_3::inRadius; }
};

// The gun aimed at own units: engaged while an object tagged "Friendly" has entered its trigger volume
// (a kinematic body on its object lets the volume meet parked vehicles) and its target has not left;
// it fires at the nearest "Friendly" object of the whole level.
class machine_gun_ground_1 : public Enemy_gun_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    bool inRadius = false;
    engine::Ref<engine::GameObject> closest;

    // The nearest object tagged "Friendly" (the first of equally near ones), also kept in closest.
    engine::GameObject* FindClosestEnemy();

    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<machine_gun_ground_1>& c);

  protected:
    const Kind& kind() const override;
    bool& fired_flag() const override { return fired; }
    engine::Ref<engine::Transform>& target_ref() const override { return rocket_target; }
};

// --- bullets ----------------------------------------------------------------------------------------

// Damages the aircraft's rotor that the bullet enters; the bullet flies on.
class bullet_shot : public engine::Behaviour {
  public:
    int damage = 1;

    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<bullet_shot>& c);
};

// Any contact: the impact effect, and the bullet gone 0.1 s later.
class enemy_machine_gun_bullet_collision : public engine::Behaviour {
  public:
    engine::TemplateRef explosionImpact;
    engine::TemplateRef decal_prefab;  // not used by this kind
    engine::RaycastHit hit;            // not used by this kind

    engine::Sequence Impact();

    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<enemy_machine_gun_bullet_collision>& c);
};

// As above, and on terrain ("teren") a mark where the bullet's forward ray meets the ground, turned
// to the surface and scaled by a random factor of 0.2 to 0.8.
class machine_gun_bullet_collision : public engine::Behaviour {
  public:
    engine::TemplateRef explosionImpact;
    engine::TemplateRef decal_prefab;
    engine::RaycastHit hit;

    engine::Sequence Impact();

    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<machine_gun_bullet_collision>& c);
};

}  // namespace KORVA
