// Hit points, destruction and respawn of vehicles, buildings and helicopter targets, and two small
// props of the same family: the roadside blast and the dust stopper of vehicles.
//
// Damage comes from damage_table.h. A kill copies the explosion and the wreck templates at the
// target and then removes the target or, for a vehicle with a rigid body, hides it (renderer off,
// collider turned into a trigger) and brings it back after Destruct.respawnTime seconds with 3 hit
// points. The renderer and the collider that hide are the ones on the target's own object.
//
// Statics owned here: Destruct.getHit (a vehicle has been hidden in this level), Destruct.respawnTime
// (s, also the wrecks' lifetime) and boom_trigger.boom (a roadside blast is pending).
#pragma once

#include "engine/engine.h"
#include "game/combat/damage_table.h"

namespace KORVA {

// A ground vehicle.
class Destruct : public engine::Behaviour {
  public:
    static inline bool getHit = false;
    static inline int respawnTime = 240;  // s

    engine::TemplateRef explosion_Prefab;
    engine::TemplateRef vrak_Prefab;
    int health = 20;
    // Hides and respawns instead of being removed; decided when created.
    bool rig = false;
    // A rifle shot has already removed it.
    bool killed = false;
    // Always removed, even with a rigid body.
    bool tank_mission = false;

    // Loses `Damage` hit points; at 0 or below it is removed (explosion and wreck, lock untouched).
    void TakeDamage(int Damage);

    void on_create() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    // Hidden after a kill, waiting for its respawn (in mission 2 for good).
    bool hidden() const { return hidden_; }

    static void describe(engine::ClassInfo<Destruct>& c);

  private:
    void take(const DamageEffect& effect);
    bool hit_by_rifle() const;
    engine::Sequence Respawn();
    engine::Sequence RifleImpact();

    bool hidden_ = false;
    bool rifle_impact_ = false;  // a rifle shot is being judged
};

// A building: hidden for good when it has a rigid body, otherwise removed.
class Destruct_building : public engine::Behaviour {
  public:
    engine::TemplateRef explosion_Prefab;
    engine::TemplateRef vrak_Prefab;
    int health = 20;

    void on_contact_begin(const engine::Contact& contact) override;

    // Hidden for good after a kill.
    bool hidden() const { return hidden_; }

    static void describe(engine::ClassInfo<Destruct_building>& c);

  private:
    bool hidden_ = false;
};

// A vehicle or building hidden after its kill: still there, undrawn, a trigger volume that rays still
// meet. Neither the sight nor a missile takes it for a target.
bool hidden_after_kill(const engine::GameObject& object);

// A helicopter target: only bullets and the aircraft's body hurt it; it never touches the lock.
class Destruction_ai_chopper : public engine::Behaviour {
  public:
    engine::TemplateRef explosion_Prefab;
    engine::TemplateRef vrak;
    int health = 20;

    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<Destruction_ai_chopper>& c);
};

// The roadside blast, on a trigger child of a vehicle: a friendly unit driving in blows up the
// vehicle and its two neighbours.
class boom_trigger : public engine::Behaviour {
  public:
    static inline bool boom = false;

    engine::TemplateRef explosion;
    engine::TemplateRef vrak;
    engine::TemplateRef hum_vrak;
    engine::TemplateRef smoke;
    engine::Ref<engine::GameObject> vehicle_parent;  // found on the first frame
    engine::Ref<engine::GameObject> hum1;            // optional
    engine::Ref<engine::GameObject> hum2;            // optional

    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<boom_trigger>& c);

  private:
    void blast();
    bool pending_ = false;  // this trigger's own blast
};

// Removes a vehicle's dust effect once its rigid body has come to rest (checked every 2 s).
class tank_particle_stop : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> particle;
    bool check = true;  // ready to start the next check

    void on_frame() override;

    static void describe(engine::ClassInfo<tank_particle_stop>& c);

  private:
    engine::Sequence ParticleCheck();
};

}  // namespace KORVA
