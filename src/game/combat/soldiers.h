// Soldiers and terrorists: the foot figures' hit points and deaths, the soldier's reaction zone that
// sends him into cover or running, a terrorist's gun that goes with its owner, the clip-animation
// configurators of figure models and two markers.
//
// A soldier is three objects: the root (Animator, optionally a PathMover; it becomes a falling rigid
// body with a Dead_soldier marker when he dies), the body child (Destruct_soldier and its collider)
// and the reaction-zone child of the body (terrorist_trigger and a trigger volume). A terrorist is one
// object with Destruction_terrorist, an Animator, a rigid body and a collider.
//
// Statics owned here: Destruct_soldier.hitTime and Destruction_terrorist.hitTime (the rifle bullet's
// flight time, s; the rifle step of vehicles also waits the terrorists' one), the unread flags
// getHit, changeState and walking of both, terrorist_trigger.speed_val.
#pragma once

#include "engine/engine.h"
#include "engine/services/tweening.h"
#include "game/combat/damage_table.h"

namespace KORVA {

class Destruct_soldier : public engine::Behaviour {
  public:
    static inline bool getHit = false;
    static inline bool changeState = false;
    static inline float hitTime = 0;  // s
    static inline bool walking = false;

    int health = 1;
    bool destroyed = false;
    bool killed = false;
    engine::Ref<engine::Animator> anim;
    float rotY = 0;
    bool lezici = false;
    bool klecici_fire = false;
    bool klecici = false;
    bool stojici_fire = false;
    bool walk = false;
    engine::Ref<engine::Rigidbody> rb;

    void on_create() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    // The soldier's root: the body's parent.
    engine::GameObject& root() const;
    // The death steps have run.
    bool dead() const { return dead_; }

    static void describe(engine::ClassInfo<Destruct_soldier>& c);

  private:
    void take(const DamageEffect& effect);
    // Death animation, the root's rigid body (of `heavy` mass 50) and marker, the body's collider
    // removed. Runs once: a second matching row or contact finds the soldier dead already.
    void die(bool heavy);
    bool hit_by_rifle() const;
    engine::Sequence RifleImpact();

    bool dead_ = false;
    bool gone_ = false;          // the body has been destroyed
    bool rifle_impact_ = false;  // a rifle shot is being judged
};

class Destruction_terrorist : public engine::Behaviour {
  public:
    static inline bool getHit = false;
    static inline bool changeState = false;
    static inline float hitTime = 0;  // s
    static inline bool walking = false;

    engine::Vector3 position;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Collider> coll;
    float rotY = 0;
    bool destroyed = false;
    engine::Ref<engine::GameObject> bodyCollider;
    bool lezici = false;
    bool klecici_fire = false;
    bool klecici = false;
    bool stojici_fire = false;
    bool walk = false;

    void on_create() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Destruction_terrorist>& c);

  private:
    void take(const Hitter& hitter);
    engine::Sequence RifleStep();
};

// A soldier's reaction zone: a player's projectile passing close sends him into cover or running for
// a while; anything else entering removes the whole soldier.
class terrorist_trigger : public engine::Behaviour {
  public:
    static inline float speed_val = 1.5f;

    engine::Ref<engine::Animator> anim;
    float default_speed = 0;
    bool zalehavaci = true;
    int doba_utikani = 8;    // s
    int doba_zalehnuti = 8;  // s
    engine::Ref<engine::PathMover> mover;
    bool has_mover = true;

    void on_create() override;
    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<terrorist_trigger>& c);

  private:
    engine::GameObject* body() const;
    engine::GameObject* root() const;
    bool body_walks() const;
    void set(const char* flag, bool value);
    engine::Sequence Cover();
    engine::Sequence StandAgain();
    engine::Sequence Run();
};

// A figure's gun: goes when its figure loses its rigid body.
class terrorist_kulomet_destroy : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> ter;

    void on_frame() override;

    static void describe(engine::ClassInfo<terrorist_kulomet_destroy>& c);
};

// Marks a dead soldier's root.
class Dead_soldier : public engine::Behaviour {
  public:
    static void describe(engine::ClassInfo<Dead_soldier>& c);
};

// An empty marker.
class Bullet_detect : public engine::Behaviour {
  public:
    static void describe(engine::ClassInfo<Bullet_detect>& c);
};

// The player's projectiles that a reaction zone reacts to (anything else removes the soldier).
bool startles_soldiers(std::string_view name);

}  // namespace KORVA

// Configurators of clip-animated figure models: when created they set clip layers, loop the model and
// play the listed clips once.
class move_terrorist : public engine::Behaviour {
  public:
    bool die_played = false;
    void on_create() override;
    static void describe(engine::ClassInfo<move_terrorist>& c);
};

class move_terrorist_1 : public engine::Behaviour {
  public:
    bool die_played = false;
    bool squak_played = false;
    bool staying = true;
    void on_create() override;
    static void describe(engine::ClassInfo<move_terrorist_1>& c);
};

class move_terrorist_2 : public engine::Behaviour {
  public:
    bool die_played = false;
    bool squak_played = false;
    bool dead = false;
    bool staying = true;
    void on_create() override;
    static void describe(engine::ClassInfo<move_terrorist_2>& c);
};

class move_terrorist_3 : public engine::Behaviour {
  public:
    bool die_played = false;
    bool squak_played = false;
    bool dead = false;
    bool staying = true;
    void on_create() override;
    static void describe(engine::ClassInfo<move_terrorist_3>& c);
};

class move_terrorist_4 : public engine::Behaviour {
  public:
    bool die_played = false;
    bool squak_played = false;
    bool dead = false;
    bool staying = true;
    void on_create() override;
    static void describe(engine::ClassInfo<move_terrorist_4>& c);
};

class move_civil_1 : public engine::Behaviour {
  public:
    bool die_played = false;
    bool dead = false;
    void on_create() override;
    static void describe(engine::ClassInfo<move_civil_1>& c);
};
