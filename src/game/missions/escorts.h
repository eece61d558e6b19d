// Escort zones and scripted movers: when the path movers of the missions' vehicles start and stop,
// the escorts' distance watch, and the flags the completion rules and banners read.
//
// Statics owned here: trigger_final.splneno (a friendly unit reached the final zone; cleared when the
// zone is created); trigger_land_chinook.safe / failed (the chinook's landing decided; cleared before
// the zone's first frame); Start_move_iMove_on_trigger.spustit / failed / safe / tank_smoke and
// trigger_start_move.splneno (the escort of mission 35; cleared before the first frame by the escorted
// vehicle and the start zone); distance_player.distance_target (the watched distance, 6000 before the
// first measure); Start_move_iMove.spustit .. Start_move_iMove4.spustit (start requests of the four
// flag-started movers).
//
// The movers are the engine's PathMover: the behaviours here send "StartMove" and "Stop" to their own
// object and leave the moving to it. A start flag raised in one level must not start a mover of the
// next, so each flag-started mover clears its class's flag when it is created with its level; one
// created later in a level (activated or instantiated) leaves a request already raised standing.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Starts its object's mover 3 s after the level begins.
class Start_move : public engine::Behaviour {
  public:
    void on_first_frame() override;
    engine::Sequence Delay();

    static void describe(engine::ClassInfo<Start_move>& c);

  private:
    bool warned_ = false;
};

// Starts its object's mover in a frame in which Self::spustit is raised, and lowers it: the first
// object of the class to see the flag takes it, so each class serves one object.
template <class Self>
class FlagStartedMover : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

  private:
    bool warned_ = false;
};

class Start_move_iMove : public FlagStartedMover<Start_move_iMove> {
  public:
    static inline bool spustit = false;  // start request of the first scripted mover

    static void describe(engine::ClassInfo<Start_move_iMove>& c);
};

class Start_move_iMove2 : public FlagStartedMover<Start_move_iMove2> {
  public:
    static inline bool spustit = false;  // start request of the second scripted mover

    static void describe(engine::ClassInfo<Start_move_iMove2>& c);
};

class Start_move_iMove3 : public FlagStartedMover<Start_move_iMove3> {
  public:
    static inline bool spustit = false;  // start request of the third scripted mover

    static void describe(engine::ClassInfo<Start_move_iMove3>& c);
};

class Start_move_iMove4 : public FlagStartedMover<Start_move_iMove4> {
  public:
    static inline bool spustit = false;  // start request of the fourth scripted mover

    static void describe(engine::ClassInfo<Start_move_iMove4>& c);
};

// A zone that raises all four start flags when `body_Collider` enters, then removes itself.
class humvee_startMove_trigger : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> body_Collider;  // the object whose entry counts

    void on_create() override;
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<humvee_startMove_trigger>& c);
};

// Starts its object's mover once the object named "target2" is gone (or was never there).
class Object_iMove_starter : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target2;  // found by name before the first frame

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Object_iMove_starter>& c);

  private:
    bool sent_ = false;
    bool warned_ = false;
};

// A zone that starts the mover of `object_to_start` and shows `car_smoke` at every friendly entry.
class trigger_start : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> object_to_start;
    engine::Ref<engine::GameObject> car_smoke;

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<trigger_start>& c);

  private:
    bool warned_ = false;
};

class trigger_final : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // a friendly unit has reached the final zone

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<trigger_final>& c);
};

// The escort's start zone: the aircraft's entry sends the escort off, once.
class trigger_start_move : public engine::Behaviour {
  public:
    static inline bool splneno = false;  // the escort's start zone has been reached

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<trigger_start_move>& c);
};

// The escorted vehicle: starts on its flag and is caught (stopped, its smoke gone, the escort failed)
// while the watched distance is under 300 before it is safe.
class Start_move_iMove_on_trigger : public engine::Behaviour {
  public:
    static constexpr float catch_distance = 300;

    static inline bool spustit = false;  // start request of the escort
    static inline bool failed = false;   // the threat came within 300 m before the escort was safe
    static inline bool safe = false;     // the escort has reached the safe zone
    static inline engine::Ref<engine::GameObject> tank_smoke;  // "tank_smoke"

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Start_move_iMove_on_trigger>& c);

  private:
    bool warned_ = false;
};

// Measures the distance between its object and `target` every frame.
class distance_player : public engine::Behaviour {
  public:
    // Far until the first measure, so nothing is caught before.
    static inline float distance_target = 6000;

    engine::Ref<engine::Transform> target;

    void on_frame() override;

    static void describe(engine::ClassInfo<distance_player>& c);
};

// The escort's safe zone; its own audio source sounds when the aircraft arrives during the fight.
class trigger_start_fight : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target_vehicle;  // the escorted vehicle

    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<trigger_start_fight>& c);
};

// The chinook's landing zone: safe once the threat is gone, failed before.
class trigger_land_chinook : public engine::Behaviour {
  public:
    static inline bool safe = false;    // the escorted chinook has landed safely
    static inline bool failed = false;  // it landed while the threat remained

    engine::Ref<engine::GameObject> target_vehicle;  // the escorted chinook

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<trigger_land_chinook>& c);
};

// The on-screen mark on the far chinook (more than 400 m away) in the outside and cockpit views.
class Target_chinook : public engine::Behaviour {
  public:
    static constexpr float near_distance = 400;

    engine::Vector3 screenPos;  // px from the bottom left; z the depth in front of the camera
    int yOffset = 20;           // px
    engine::Ref<engine::Transform> target;
    engine::TextureRef aTexture;
    engine::Ref<engine::Camera> CockpitCamera;
    float dist = 0;  // m, the last measured distance

    void on_frame() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<Target_chinook>& c);

  private:
    bool warned_ = false;
};

// Drives its rigid body straight at `waypoint` and stands once within 1 m of it.
class AI_move : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> waypoint;
    float speed = 2;  // m/s

    void on_frame() override;

    static void describe(engine::ClassInfo<AI_move>& c);

  private:
    bool warned_ = false;
};

}  // namespace KORVA
