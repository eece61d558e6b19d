// Enemy rocket launchers and their engagement zones.
//
// Statics owned here: rocket_radius.inRadius, rocket_radius_short.inRadius,
// rocket_radius_short_2.inRadius, rpg_radius.inRadius (the zone's player is inside its volume);
// raketomet_rotation.fired and rocket_target (shared by the long-range launchers, the fixed-aim one
// included), raketomet_rotation_short.*, raketomet_rotation_short_2.*, rpg_rotation.* (fired: a
// shot made and the class not yet re-armed; rocket_target: the aim point the rockets home on).
//
// A zone's `player` is the aircraft object; its colliders sit on child objects, so a collider
// counts as the player's when it sits on `player` or is attached to `player`'s rigid body. Of the
// aircraft only the body collider ("Collider", layer 2) meets a zone volume on layer 2; the rotor
// volumes never do.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace KORVA {

// --- engagement zones ----------------------------------------------------------------------------

// True when `collider` belongs to `player`: on it, or attached to its rigid body.
bool belongs_to(const engine::Collider& collider, const engine::GameObject* player);

// Long-range zone: raised by the player's entry, cleared by the player's exit.
class rocket_radius : public engine::Behaviour {
  public:
    static inline bool inRadius = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> wingman;

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<rocket_radius>& c);
};

// Short-range zones: raised by the player's entry, cleared by the exit of any collider at all.
class rocket_radius_short : public engine::Behaviour {
  public:
    static inline bool inRadius = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> wingman;

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<rocket_radius_short>& c);
};

class rocket_radius_short_2 : public engine::Behaviour {
  public:
    static inline bool inRadius = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> wingman;

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<rocket_radius_short_2>& c);
};

// Shoulder-launcher zone: raised on every physics step the player stays inside, cleared by its exit.
class rpg_radius : public engine::Behaviour {
  public:
    static inline bool inRadius = false;
    engine::Ref<engine::GameObject> player;

    void on_create() override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<rpg_radius>& c);
};

// --- launchers -----------------------------------------------------------------------------------

// What the launchers of the family share: while their zone flag holds (and, for some, the aircraft
// is whole) they turn toward their aim point and call Shoot, which fires one rocket from a direct
// child when the class is armed and begins the 30 s re-arm.
class Launcher_base : public engine::Behaviour {
  public:
    float damp = 1;
    engine::TemplateRef rocketPrefab;
    int savedTime = 0;
    std::vector<engine::Ref<engine::GameObject>> mytargets;
    int curtarget = 0;
    engine::Ref<engine::Transform> target;

    void Shoot();
    // Waits 30 s of scaled time while the class is fired, then arms it again.
    engine::Sequence Delay();

    void on_frame() override;

  protected:
    enum class Aim : unsigned char {
        nearest_player,  // the nearest object tagged "Player", published in the class's aim point
        fixed,           // `target`, copied into the shared long-range aim point while set
        snap,            // the class's aim point, faced at once every frame
    };
    struct Family {
        bool& zone;
        bool& fired;
        engine::Ref<engine::Transform>& rocket_target;
        Aim aim;
        bool crash_test;
        const char* spawn;
        bool child_rotation;  // else the rocket starts along the world axes
        bool raises_warning;
        bool rearms;
    };
    virtual Family family() const = 0;

    // The objects tagged "Player"; none leaves the list empty.
    void search();

  private:
    bool aim_ready();
    bool warned_cannot_fire_ = false;  // no spawn child or no rocket: reported once
};

// The long-range launcher: aims at the nearest "Player".
class raketomet_rotation : public Launcher_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    void on_create() override;
    static void describe(engine::ClassInfo<raketomet_rotation>& c);

  protected:
    Family family() const override;
};

// A long-range launcher with a fixed aim point; it shares the long-range statics, never raises the
// warning and has no re-arm of its own.
class raketomet_rotation_ai : public Launcher_base {
  public:
    void on_create() override;
    static void describe(engine::ClassInfo<raketomet_rotation_ai>& c);

  protected:
    Family family() const override;
};

// The short-range launchers: they face their aim point at once and fire while their zone holds,
// crashed aircraft or not.
class raketomet_rotation_short : public Launcher_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    void on_create() override;
    static void describe(engine::ClassInfo<raketomet_rotation_short>& c);

  protected:
    Family family() const override;
};

class raketomet_rotation_short_2 : public Launcher_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    void on_create() override;
    static void describe(engine::ClassInfo<raketomet_rotation_short_2>& c);

  protected:
    Family family() const override;
};

// The shoulder-launcher turret: aims at the nearest "Player" like the long-range launcher, with
// statics of its own that the warning does not read.
class rpg_rotation : public Launcher_base {
  public:
    static inline bool fired = false;
    static inline engine::Ref<engine::Transform> rocket_target;

    void on_create() override;
    static void describe(engine::ClassInfo<rpg_rotation>& c);

  protected:
    Family family() const override;
};

}  // namespace KORVA
