// Boat pick-up and drop zones and the slung boats: the flags the completion rules and banners read.
//
// Statics owned here: Boat_trigger_1.splneno (the first boat hooked), Boat_trigger_2.splneno and
// Boat_trigger_4.splneno (the first or second drop zone entered), Boat_trigger_2.inTrigger and
// Boat_trigger_4.inTrigger (that boat set down), boat_collision.boat_lost and boat_collision1.boat_lost
// (that boat lost by a hard contact before its drop zone). The zones clear their own flags when created
// and again before their first frame, the boats theirs before their first frame.
//
// The zones also write the `hooked` flags of Complete_mission_20, _34 and _40 (a boat hangs from the
// aircraft) and Sand_Effect.bez_nakladu (nothing hangs, so the rotor wash may raise dust). The first
// pick-up zone clears the three `hooked` flags when it is created: a boat left hanging in an abandoned
// level would otherwise make it ignore every entry.
//
// A zone counts only entries of its `coll` object. Pick-up zones, and drop zones outside mission 40,
// act once and remove themselves; mission 40's drop zones stay and act while their conditions hold.
// The slung boat decides its own fate on contact: once its drop zone has been entered any moving
// contact delivers it, before that a contact faster than 45 m/s loses it; either way, or on a crash,
// it is released once: joint, body and ropes go and the boat stays where it is in the world.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/environment/water.h"

namespace KORVA {

// What all four zones share: the entering object that counts and the boat model hanging under
// the aircraft.
class BoatZone : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> coll;
    engine::Ref<engine::GameObject> boat_chopper;

    void on_create() override;
    void on_first_frame() override;

    static void describe(engine::ClassInfo<BoatZone>& c);

  protected:
    // The zone's state at the start of a level (creation and first frame alike).
    virtual void reset() = 0;
    // The unset references, for the one warning at creation.
    virtual std::string unset_fields() const;
    bool entered_by(const engine::Collider& other) const;
    void remove_zone();
};

// Pick-up zones: `boat1` rests at the pick-up point until the boat is hooked.
class BoatPickUpZone : public BoatZone {
  public:
    engine::Ref<engine::GameObject> boat1;

    static void describe(engine::ClassInfo<BoatPickUpZone>& c);

  protected:
    void reset() override;
    std::string unset_fields() const override;
    // The resting boat goes, the hanging one shows, and the dust stops.
    void hook_boat();
};

// Drop zones: `boat2` is the boat resting in the zone once set down.
class BoatDropZone : public BoatZone {
  public:
    engine::Ref<engine::GameObject> boat2;

    static void describe(engine::ClassInfo<BoatDropZone>& c);

  protected:
    void reset() override;
    std::string unset_fields() const override;
    // The resting model shows or the hanging one does.
    void show_boat(bool resting);
};

class Boat_trigger_1 final : public BoatPickUpZone {
  public:
    static inline bool splneno = false;  // the first boat has been hooked

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Boat_trigger_1>& c);

  protected:
    void reset() override;
};

class Boat_trigger_2 final : public BoatDropZone {
  public:
    static inline bool splneno = false;    // the first drop zone has been entered
    static inline bool inTrigger = false;  // the first boat has been set down

    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Boat_trigger_2>& c);

  protected:
    void reset() override;
};

class Boat_trigger_3 final : public BoatPickUpZone {
  public:
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Boat_trigger_3>& c);
};

class Boat_trigger_4 final : public BoatDropZone {
  public:
    static inline bool splneno = false;    // the second drop zone has been entered
    static inline bool inTrigger = false;  // the second boat has been set down

    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Boat_trigger_4>& c);

  protected:
    void reset() override;
};

// A boat slung under the aircraft on a hinge joint and ropes; the boat object carries the body and the
// joint and hangs from a parent object.
class SlungBoat : public engine::Behaviour {
  public:
    // A contact faster than this (m/s) before the drop zone loses the boat.
    static constexpr float lose_speed = 45;

    engine::Ref<engine::GameObject> ropes;

    void on_first_frame() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    bool released() const { return released_; }
    // Frees the boat where it is; only the first call acts.
    void release();

    static void describe(engine::ClassInfo<SlungBoat>& c);

  protected:
    SlungBoat(const bool& zone_entered, bool& delivered, bool& lost)
        : zone_entered_(&zone_entered), delivered_(&delivered), lost_(&lost) {}

  private:
    const bool* zone_entered_;
    bool* delivered_;
    bool* lost_;
    bool released_ = false;
};

class boat_collision final : public SlungBoat {
  public:
    static inline bool boat_lost = false;  // the first boat was lost before its drop zone

    boat_collision() : SlungBoat(Boat_trigger_2::splneno, Boat_trigger_2::inTrigger, boat_lost) {}

    static void describe(engine::ClassInfo<boat_collision>& c);
};

class boat_collision1 final : public SlungBoat {
  public:
    static inline bool boat_lost = false;  // the second boat was lost before its drop zone

    boat_collision1() : SlungBoat(Boat_trigger_4::splneno, Boat_trigger_4::inTrigger, boat_lost) {}

    static void describe(engine::ClassInfo<boat_collision1>& c);
};

}  // namespace KORVA
