// Laser-guided missiles: the direct and the lofted launcher, the guidance of both missiles, and the
// timed remover that frees the direct launcher.
//
// Statics owned here: Create_missile.helfire_number (direct missiles left), justFired (a direct
// missile is in flight), comanche, default_amount (the full direct load, for the refuel pad);
// Create_missile_artillery.helfire_number, justFired; Homing_artillery.target (the lofted missile's
// target), vzdalenost and cas (distance and time to impact, for the laser readout).
//
// Missile templates: the collider starts as a trigger so the missile leaves the aircraft cleanly and
// is made solid 0.15 s later. Contacts with static colliders need a dynamic body, so the missile
// carries a non-kinematic Rigidbody without gravity and with every axis frozen: the guidance alone
// moves it, through its transform, and a hit does not knock it about before it goes.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The direct-missile button's script: fires a missile from the aircraft at the locked target. Its
// object carries the launch sound.
class Create_missile : public engine::Behaviour {
  public:
    static inline int helfire_number = 0;
    static inline bool justFired = false;
    static inline bool comanche = false;
    static inline int default_amount = 0;

    engine::TemplateRef projectile;
    engine::Ref<engine::GameObject> hellfire;       // the button's ready look
    engine::Ref<engine::GameObject> hellfire_none;  // the button's unavailable look
    engine::Ref<engine::GameObject> playerHelicopter;

    void HellfireStart();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Create_missile>& c);
};

// The lofted-missile button, on a retained-UI image: drops a missile from 2500 above the locked
// target. Its object carries the launch sound.
class Create_missile_artillery : public engine::Behaviour {
  public:
    static inline int helfire_number = 0;
    static inline bool justFired = false;

    engine::TemplateRef projectile;
    engine::TextureRef helfireBtn;       // while locked
    engine::TextureRef helfireBtn_none;  // while not locked
    engine::Ref<engine::GameObject> playerHelicopter;

    void Hellfire_Artilery();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Create_missile_artillery>& c);
};

// Removes its object timeOut seconds after it was created; every one that runs out frees the direct
// launcher.
class Destructor : public engine::Behaviour {
  public:
    float timeOut = 1;
    bool detachChildren = false;

    void DestroyNow();

    void on_create() override;

    static void describe(engine::ClassInfo<Destructor>& c);
};

// What both missiles share: every frame a turn toward the locked object, a push that depends on the
// distance, a climb started afresh, the close-in snap, and the arming of the collider; the first
// contact ends the missile, and so does the loss of its target (gone, or hidden after a kill). Speed S in
// units per second; Turn is the share of the remaining turn taken per second.
class Homing_base : public engine::Behaviour {
  public:
    float Speed = 0;
    float Turn = 0;
    engine::TemplateRef explosionPrefab;
    engine::Ref<engine::GameObject> player;
    bool closeOk = false;

    // One climb step: beyond 400 from the target the aircraft allows the close-in phase and the
    // missile rises 0.5 s later; otherwise it pushes on at once.
    engine::Sequence Climb();
    // A turn step 1 s later.
    engine::Sequence TurnLater();
    // Makes the collider solid 0.15 s later.
    engine::Sequence ArmCollider();
    // The explosion, the launcher freed, the missile gone 0.11 s later.
    engine::Sequence Impact();

    void on_first_frame() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<Homing_base>& c);

  protected:
    // Divisors of S for each move.
    struct Shares {
        float base, climb, far, mid, close;
    };
    virtual const Shares& shares() const = 0;
    // Where the followed target is kept.
    virtual engine::Ref<engine::Transform>& aim() = 0;
    // The launcher's in-flight flag.
    virtual bool& in_flight() const = 0;
    // After the guidance steps of a frame with a target.
    virtual void publish() {}

  private:
    void turn_step();
    void advance(float divisor);
    // The locked object is gone, or hidden after its kill.
    bool target_lost() const;

    bool lost_ = false;  // the missile is ending for want of a target
};

// Guidance of the direct missile.
class Homing : public Homing_base {
  public:
    engine::Ref<engine::Transform> target;

    static void describe(engine::ClassInfo<Homing>& c);

  protected:
    const Shares& shares() const override;
    engine::Ref<engine::Transform>& aim() override { return target; }
    bool& in_flight() const override;
};

// Guidance of the lofted missile; it also publishes the distance and time to impact.
class Homing_artillery : public Homing_base {
  public:
    static inline engine::Ref<engine::Transform> target;
    static inline float vzdalenost = 0;
    static inline float cas = 0;

    static void describe(engine::ClassInfo<Homing_artillery>& c);

  protected:
    const Shares& shares() const override;
    engine::Ref<engine::Transform>& aim() override { return target; }
    bool& in_flight() const override;
    void publish() override;
};

}  // namespace KORVA
