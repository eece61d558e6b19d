// Landing zones and the VIP landing zone.
//
// Statics owned here: splneno of each zone class (its done flag; cleared by an object of that class
// before its first frame, the VIP zone's when its object is created), trigger_landing_in_31.shownote
// (the body collider has entered the ramp zone).
//
// The seven troop zones are one mechanism: when the aircraft's body collider ("Collider") enters the
// volume, a chain of timed steps (Vyloz, Vyloz2 .. Vyloz7) handles one soldier each, soldier k after
// first + (k - 1) x next seconds of game time. A pick-up hides the waiting soldiers (and shows them
// in their cabin seats where it has seats), a drop-off shows them on the ground, the ramp zone of the
// tilt-rotor detaches the seated ones and lets them out once the ramp is down. What each zone tests
// at the entry, which objective step it marks and when, is in the rule table of landing_zones.cpp.
// An unset soldier or seat reference is reported when the level starts and skipped by the chain: the
// chain still runs to its end and marks its step. A chain, once started, runs to its end.
//
// The VIP zone moves no soldiers: an entry raises its flag and marks step 3 (step 1 in the missions
// not listed for it) at once, and plays its sound 2 s later.
#pragma once

#include "engine/engine.h"

namespace KORVA {

enum class LandingZoneId {
    trigger_landing,
    trigger_landing_21,
    trigger_landing_30,
    trigger_landing_in,
    trigger_landing_in_21,
    trigger_landing_in_30,
    trigger_landing_in_31,
};

struct LandingZoneRule;

// The shared chain of the troop zones; each class below is one row of the rule table.
class LandingZone : public engine::Behaviour {
  public:
    static constexpr int max_soldiers = 7;

    // Set per zone object in the content; the two four-soldier zones register soldier1 .. soldier4 only,
    // the seats belong to the two zones with cabin seats.
    engine::Ref<engine::GameObject> soldier1, soldier2, soldier3, soldier4, soldier5, soldier6, soldier7;
    engine::Ref<engine::GameObject> SIT_soldier1, SIT_soldier2, SIT_soldier3, SIT_soldier4, SIT_soldier5,
        SIT_soldier6, SIT_soldier7;

    LandingZoneId id() const { return id_; }
    // How many soldiers this zone handles (7, or 4).
    int soldiers() const;
    // Soldier or seat k (1 to soldiers()); an empty reference for any other k.
    const engine::Ref<engine::GameObject>& soldier(int k) const;
    const engine::Ref<engine::GameObject>& seat(int k) const;

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    // The chain's steps: step k handles soldier k and starts step k + 1.
    engine::Sequence Vyloz() { return step_from_now(1); }
    engine::Sequence Vyloz2() { return step_from_now(2); }
    engine::Sequence Vyloz3() { return step_from_now(3); }
    engine::Sequence Vyloz4() { return step_from_now(4); }
    engine::Sequence Vyloz5() { return step_from_now(5); }
    engine::Sequence Vyloz6() { return step_from_now(6); }
    engine::Sequence Vyloz7() { return step_from_now(7); }

  protected:
    explicit LandingZone(LandingZoneId id);
    void start_chain();

  private:
    engine::Sequence step_from_now(int k);
    // Step k acts at game time `due`; the steps after it keep to the chain's schedule, so a frame's
    // lateness does not add up along the chain.
    engine::Sequence chain_step(int k, float due);
    void handle_soldier(int k);
    void play_sound();

    LandingZoneId id_;
    const LandingZoneRule* rule_;
    bool sound_reported_ = false;
};

class trigger_landing final : public LandingZone {
  public:
    static inline bool splneno = false;  // the drop-off is done

    trigger_landing() : LandingZone(LandingZoneId::trigger_landing) {}
    static void describe(engine::ClassInfo<trigger_landing>& c);
};

class trigger_landing_21 final : public LandingZone {
  public:
    static inline bool splneno = false;  // the drop-off is done

    trigger_landing_21() : LandingZone(LandingZoneId::trigger_landing_21) {}
    static void describe(engine::ClassInfo<trigger_landing_21>& c);
};

class trigger_landing_30 final : public LandingZone {
  public:
    static inline bool splneno = false;  // the drop-off is done

    trigger_landing_30() : LandingZone(LandingZoneId::trigger_landing_30) {}
    static void describe(engine::ClassInfo<trigger_landing_30>& c);
};

class trigger_landing_in final : public LandingZone {
  public:
    static inline bool splneno = false;  // the troops have boarded at the pick-up zone

    trigger_landing_in() : LandingZone(LandingZoneId::trigger_landing_in) {}
    static void describe(engine::ClassInfo<trigger_landing_in>& c);
};

class trigger_landing_in_21 final : public LandingZone {
  public:
    static inline bool splneno = false;  // the troops have boarded at the pick-up zone

    trigger_landing_in_21() : LandingZone(LandingZoneId::trigger_landing_in_21) {}
    static void describe(engine::ClassInfo<trigger_landing_in_21>& c);
};

// Also hides the cabin seats every frame once the mission-30 drop-off has begun.
class trigger_landing_in_30 final : public LandingZone {
  public:
    static inline bool splneno = false;  // the troops have boarded at the pick-up zone

    trigger_landing_in_30() : LandingZone(LandingZoneId::trigger_landing_in_30) {}
    void on_frame() override;
    static void describe(engine::ClassInfo<trigger_landing_in_30>& c);
};

// The tilt-rotor's ramp: the drop-off starts, once per level, in a physics step in which the body
// collider is inside and the ramp is down (gate_v22.gearIsOn false). It plays no sound.
class trigger_landing_in_31 final : public LandingZone {
  public:
    static inline bool splneno = false;   // the ramp drop-off is done
    static inline bool shownote = false;  // the body collider has entered the zone

    trigger_landing_in_31() : LandingZone(LandingZoneId::trigger_landing_in_31) {}
    void on_trigger_stay(engine::Collider& other) override;
    static void describe(engine::ClassInfo<trigger_landing_in_31>& c);
};

class trigger_landing_vip : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the aircraft has landed in the VIP zone

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    // The landing's sound, 2 s after the entry.
    engine::Sequence Vyloz();

    static void describe(engine::ClassInfo<trigger_landing_vip>& c);
};

// The objective step an entry of the VIP zone marks in `mission`: 3 in the transport missions it
// closes, 1 elsewhere.
int vip_landing_step(int mission);

}  // namespace KORVA
