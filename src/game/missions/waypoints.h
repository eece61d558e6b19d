// Waypoint volumes, waypoint beacons and the level loader.
//
// Statics owned here: waypoint1.inWaypoint (in the missions whose step 1 is left to another rule,
// something has entered volume 1; read by the rope display).
//
// A volume completes objective step K when the aircraft's body collider ("Collider") flies into it,
// except in the missions where that step belongs to a landing zone, a boat zone or a target set; it
// removes its own object once step K is done, whoever did it. A beacon shows white while its step is
// the current one and yellow otherwise. The loader adds the terrain and, in a level without an enabled
// mission cursor on the aircraft, the free-flight marker.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// What an object entering volume `step` (1 to 5) does in `mission`.
enum class VolumeEntry {
    completes,  // the step is done
    reports,    // waypoint1.inWaypoint rises (volume 1 only)
    nothing,
};
VolumeEntry volume_entry(int step, int mission, std::string_view entering);

// The shared pattern of waypoint1 .. waypoint5.
class WaypointVolume : public engine::Behaviour {
  public:
    int step() const { return step_; }

    void on_trigger_enter(engine::Collider& other) override;
    void on_frame() override;

  protected:
    explicit WaypointVolume(int step) : step_(step) {}

  private:
    int step_;
};

class waypoint1 final : public WaypointVolume {
  public:
    static inline bool inWaypoint = false;

    waypoint1() : WaypointVolume(1) {}
    void on_first_frame() override;

    static void describe(engine::ClassInfo<waypoint1>& c);
};

class waypoint2 final : public WaypointVolume {
  public:
    waypoint2() : WaypointVolume(2) {}
    static void describe(engine::ClassInfo<waypoint2>& c);
};

class waypoint3 final : public WaypointVolume {
  public:
    waypoint3() : WaypointVolume(3) {}
    static void describe(engine::ClassInfo<waypoint3>& c);
};

class waypoint4 final : public WaypointVolume {
  public:
    waypoint4() : WaypointVolume(4) {}
    static void describe(engine::ClassInfo<waypoint4>& c);
};

class waypoint5 final : public WaypointVolume {
  public:
    waypoint5() : WaypointVolume(5) {}
    static void describe(engine::ClassInfo<waypoint5>& c);
};

// The beacon colours: white while the cursor is on the beacon's step, yellow otherwise.
constexpr engine::Color beacon_current{1, 1, 1, 1};
constexpr engine::Color beacon_other{1, 0.92156863f, 0.015686275f, 1};

// The shared pattern of w1 .. w6: recolours its own renderer's material every frame.
class WaypointBeacon : public engine::Behaviour {
  public:
    int step() const { return step_; }

    void on_frame() override;

  protected:
    explicit WaypointBeacon(int step) : step_(step) {}

  private:
    int step_;
};

class w1 final : public WaypointBeacon {
  public:
    w1() : WaypointBeacon(1) {}
    static void describe(engine::ClassInfo<w1>& c);
};
class w2 final : public WaypointBeacon {
  public:
    w2() : WaypointBeacon(2) {}
    static void describe(engine::ClassInfo<w2>& c);
};
class w3 final : public WaypointBeacon {
  public:
    w3() : WaypointBeacon(3) {}
    static void describe(engine::ClassInfo<w3>& c);
};
class w4 final : public WaypointBeacon {
  public:
    w4() : WaypointBeacon(4) {}
    static void describe(engine::ClassInfo<w4>& c);
};
class w5 final : public WaypointBeacon {
  public:
    w5() : WaypointBeacon(5) {}
    static void describe(engine::ClassInfo<w5>& c);
};
// The cursor never reaches 6: this one stays yellow.
class w6 final : public WaypointBeacon {
  public:
    w6() : WaypointBeacon(6) {}
    static void describe(engine::ClassInfo<w6>& c);
};

// Adds the terrain and, where the aircraft has no enabled target_waypoint, the free-flight marker.
class loader : public engine::Behaviour {
  public:
    engine::TemplateRef teren_prefab;
    engine::TemplateRef FreeFlight_waypoint_prefab;  // may be empty
    engine::Ref<engine::GameObject> player;          // "player_Helicopter", found on the first frame

    void on_first_frame() override;

    static void describe(engine::ClassInfo<loader>& c);
};

}  // namespace KORVA
