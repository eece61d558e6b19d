// The enemy launchers' homing rockets and the trigger volume that ends long-range rockets.
//
// Statics owned here: Apache_2_collider.ApacheHit (an enemy rocket entered such a volume within the
// last 0.3 s; every long-range rocket in flight ends while it holds).
//
// A rocket flies at a constant Speed, turns toward its aim point by Turn x frame time each frame,
// and ends after timeOut seconds, on a contact or on the entry of a named aircraft part into its
// trigger volume; each end but the ApacheHit one clears incoming_missile.showNote. A rocket ends
// once, however many end events reach it before its removal. The templates decide which rules can
// end a rocket: the long-range rocket is solid (non-kinematic body without gravity, every axis
// frozen, moved by its transform), so it ends on its first contact; the short-range rocket is a
// trigger and ends when the aircraft's body or rotor volumes enter it.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Rocket_base : public engine::Behaviour {
  public:
    float timeOut = 10;
    bool detachChildren = false;
    engine::Ref<engine::Transform> target;
    float Speed = 0;
    float Turn = 0;
    engine::TemplateRef incomingPrefab;

    // The end by lifetime; called by name timeOut seconds after creation.
    void DestroyNow();

    void on_create() override;

    static void describe(engine::ClassInfo<Rocket_base>& c);

  protected:
    // Turn toward `target` and move on along the new forward direction.
    void fly();
    // Ends the rocket, clearing the warning when asked; false when it has already ended.
    bool finish(bool clear_warning);
    bool ended() const { return ended_; }

  private:
    bool ended_ = false;
};

// Homes on raketomet_rotation.rocket_target; does no damage of its own.
class rocket_destroy : public Rocket_base {
  public:
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<rocket_destroy>& c);
};

// Homes on the short-range aim points (the first launcher's in preference), at first on the
// aircraft; a hit leaves the rotor at 0 health.
class rocket_destroy_short : public Rocket_base {
  public:
    engine::TemplateRef explosion;

    void on_create() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<rocket_destroy_short>& c);

  private:
    void explode();
};

// A trigger volume that raises ApacheHit for 0.3 s on each entry of an enemy rocket.
class Apache_2_collider : public engine::Behaviour {
  public:
    static inline bool ApacheHit = false;

    engine::Sequence Pulse();

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Apache_2_collider>& c);
};

}  // namespace KORVA
