// Rescue hoist and fast-rope zones, and the pieces that dress the hoist.
//
// Statics owned here: Rescue_trigger.rescued and rescuing (the hoist is complete; the hoist is
// working), Rope_trigger.rescued and rescuing (the fast-rope is complete; troops are on the ropes).
//
// Each zone counts how long its `player_collider` has stayed inside without a break, in physics-step
// time, and completes once that exceeds its hold (10 s for the hoist, 5 s for the ropes). Nothing
// else about the aircraft is tested; its speed only decides whether the rope and the hoisted figure
// are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

// Under 15 knots by the flight data's speed value: slow enough for the hoist to show.
bool slow_for_hoist();

// The count both zones keep: whole microseconds of physics steps, so that a hold of exactly the
// limit is never taken for more.
class HoldCount {
  public:
    void reset() { held_us_ = 0; }
    // Adds one physics step; true once the total exceeds `limit_seconds`.
    bool add_step(float limit_seconds);
    float seconds() const { return static_cast<float>(static_cast<double>(held_us_) * 1e-6); }

  private:
    std::int64_t held_us_ = 0;
};

// The zone sound: when it is silent, play it from the start once its clip's length has passed.
engine::Sequence replay_zone_sound(engine::Ref<engine::AudioSource> sound);

class Rescue_trigger : public engine::Behaviour {
  public:
    static inline bool rescued = false;   // the hoist rescue is complete
    static inline bool rescuing = false;  // the hoist is working: holding since the last entry, not yet done

    static constexpr float hold_seconds = 10;

    engine::Ref<engine::GameObject> player_collider;  // the aircraft's collider that counts
    engine::Ref<engine::GameObject> rescue_target;    // the person on the ground, taken as the hoist starts
    float t = 0;                                      // seconds held since the last entry

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Rescue_trigger>& c);

  private:
    HoldCount held_;
};

class Rope_trigger : public engine::Behaviour {
  public:
    static inline bool rescued = false;   // the fast-rope is complete
    static inline bool rescuing = false;  // troops are on the ropes

    static constexpr float hold_seconds = 5;

    engine::Ref<engine::GameObject> player_collider;  // the aircraft's collider that counts
    float t = 0;                                      // seconds held since the last entry
    engine::Ref<engine::GameObject> ropes;            // shown while troops are on them

    void on_create() override;
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Rope_trigger>& c);

  private:
    HoldCount held_;
};

// The hoist rope: shown while the aircraft is slow once something has entered the first waypoint
// volume, and gone for good after the rescue.
class Show_rope : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> rope;  // "Rope", looked up on the first frame

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Show_rope>& c);
};

// Moves its own object along its own axis at 10 units a second while the hoist works.
class RescueWinder : public engine::Behaviour {
  public:
    static constexpr float speed = 10;

    void on_frame() override;

  protected:
    explicit RescueWinder(engine::Vector3 axis) : axis_(axis) {}

  private:
    engine::Vector3 axis_;
};

class Rescue_rope_windDown final : public RescueWinder {
  public:
    Rescue_rope_windDown() : RescueWinder(engine::Vector3::down()) {}
    static void describe(engine::ClassInfo<Rescue_rope_windDown>& c);
};

class Rescue_rope_windUp final : public RescueWinder {
  public:
    Rescue_rope_windUp() : RescueWinder(engine::Vector3::up()) {}
    static void describe(engine::ClassInfo<Rescue_rope_windUp>& c);
};

// Shows the hoisted figure while the hoist works slowly enough and draws its own object toward its
// path (entries 1 and 4 of `chain`).
class RescueTargetMover : public engine::Behaviour {
  public:
    static constexpr std::size_t chain_minimum = 5;

    std::vector<engine::Ref<engine::GameObject>> chain;  // the path; at least five entries
    engine::Ref<engine::GameObject> vojak;               // the hoisted figure

    void on_first_frame() override;
    void on_frame() override;

    // What is wrong with `chain` for the content check; empty when it is long enough.
    std::string chain_problem() const;

    static void describe(engine::ClassInfo<RescueTargetMover>& c);
};

class Rescue_target_moveDown final : public RescueTargetMover {
  public:
    static void describe(engine::ClassInfo<Rescue_target_moveDown>& c);
};

class Rescue_target_moveUp final : public RescueTargetMover {
  public:
    static void describe(engine::ClassInfo<Rescue_target_moveUp>& c);
};

}  // namespace KORVA
