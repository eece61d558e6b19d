// The test pilot of scripted runs: flies the legs of a pilot event one after another, each until it
// is done, through the inputs a player has (the device tilt, the lever "Paka", the pedals
// "Pedal_left" and "Pedal_right", buttons). It reads only what a player sees: the aircraft
// "player_Helicopter" (its transform and its body's velocity), where the targets are, and the
// ground under rays cast down; it writes no game state.
//
// The controller is a cascade that needs no knowledge of the aircraft: height error -> vertical
// speed -> lever, with an integral term that finds the hover lever; distance -> wanted velocity ->
// pitch and bank -> tilt, with a term that learns how far each tilt leans the aircraft; heading
// error (less the turn rate) -> pedals, held or released.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "input_script.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace heli {

class TestPilot {
  public:
    explicit TestPilot(const InputEvent& event);

    // Acts for one frame (1/25 s of real time), before the world steps. An error text, with the
    // leg's place, when the pilot gives up; the run stops then.
    std::optional<std::string> fly(engine::World& world);
    bool done() const { return next_ >= legs_.size(); }
    // Where the pilot event was written.
    const std::string& where() const { return where_; }

  private:
    struct Aircraft {
        engine::GameObject* object = nullptr;
        engine::Vector3 position;
        engine::Vector3 velocity;
        engine::Vector3 forward;  // body axes in the world
        engine::Vector3 right;
        engine::Vector3 up;
        float ground = 0;  // height of the ground straight below
    };
    struct Command {
        bool steer_heading = true;            // toward `heading`
        float heading = 0;                    // radians, 0 along +z, growing toward +x
        engine::Vector3 velocity;             // wanted horizontal velocity
        float altitude = 0;                   // wanted height of the aircraft's origin
        float climb_limit = 10;               // m/s
        float sink_limit = 6;                 // m/s
        std::optional<float> vertical_speed;  // instead of an altitude
        bool level = false;                   // keep the tilt level (on or near the ground)
        bool fine_heading = false;            // to a fraction of a degree, by pedal taps
    };

    std::optional<std::string> start_leg(engine::World& world);
    std::optional<std::string> fly_leg(engine::World& world, const Aircraft& a);
    std::optional<std::string> aim(engine::World& world, const Aircraft& a);
    bool sight_hits(engine::World& world, engine::Vector3 from, engine::Vector3 along, float range) const;
    std::optional<std::string> give_up(const std::string& what, const Aircraft& a) const;
    bool read_aircraft(engine::World& world, Aircraft& a) const;
    std::optional<float> ground_below(engine::World& world, engine::Vector3 point, float from_height) const;
    float terrain_ahead(engine::World& world, const Aircraft& a, engine::Vector3 toward,
                        float distance) const;
    void hold_here(const Aircraft& a, Command& c) const;
    std::optional<std::string> steer(engine::World& world, const Aircraft& a, const Command& c);
    std::optional<std::string> set_lever(engine::World& world, float value);
    std::optional<std::string> set_pedal(engine::World& world, int pedal);  // 0 none, 1 right, 2 left
    std::optional<std::string> set_tilt(engine::World& world, float x, float y);
    double leg_seconds() const { return static_cast<double>(frames_in_leg_) / kScriptFrameRate; }

    std::vector<PilotLeg> legs_;
    std::string where_;
    std::size_t next_ = 0;
    bool leg_started_ = false;
    std::uint64_t frames_in_leg_ = 0;

    // The current leg.
    engine::Ref<engine::GameObject> target_;
    engine::Vector3 target_position_;
    engine::Vector3 anchor_;  // where a wait holds
    float anchor_heading_ = 0;
    float held_seconds_ = 0;
    float land_height_ = 30;  // a land leg's approach, above the ground
    int land_phase_ = 0;      // 0 over the pad, 1 descending, 2 down, lever lowered
    float phase_seconds_ = 0;
    engine::Ref<engine::GameObject> face_;  // hover and land: the nose points at it over the target
    engine::Vector3 face_position_;
    engine::Ref<engine::GameObject> sensor_;  // aim: the sensor camera
    float aim_off_ = 0;                       // aim: degrees between the sight line and the target
    float aim_range_ = 0;                     // aim: metres from the sensor to the target

    // The controller.
    bool on_ground_ = false;  // standing, as a land leg left it or as the pilot found it
    float lever_ = -1;        // last value sent; -1 before the first
    float hover_lever_ = 0.6f;
    float tilt_x_ = 0, tilt_y_ = 0;
    float pitch_trim_ = 0, roll_trim_ = 0;  // learned lean per tilt
    float last_pitch_ = 0, last_roll_ = 0, last_heading_ = 0;
    bool have_last_ = false;
    int pedal_ = 0;
};

}  // namespace heli
