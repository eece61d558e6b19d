// Ambient props: wrecks that tidy themselves away, turning and level-keeping objects, a pulsing light,
// sails whose parts follow the sail, the carrier's arresting wire, the gunship's fly-over, civil
// vehicles that wait before driving off, and two pieces kept only because content names them.
//
// Statics owned here: Prefab_destroy.movable (a killed vehicle or building has been hidden rather than
// removed; never reset, so wrecks of every later level remove themselves too), Nimitz_rope.hookUp
// (cleared when a jet is created, read by nothing) and ac130_radius.enable_ac130 (the gunship is
// revealed; cleared only by an ac130_radius's first frame). Wreck templates carry Prefab_destroy.
#pragma once

#include <array>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

// On wreck templates: once a kill has hidden rather than removed its target, the wreck removes itself
// Destruct.respawnTime seconds after the first frame in which it sees that.
class Prefab_destroy : public engine::Behaviour {
  public:
    static inline bool movable = false;

    void on_frame() override;

    static void describe(engine::ClassInfo<Prefab_destroy>& c);

  private:
    engine::Sequence Destroy_wreck();

    // One wait per wreck: a wait started later could only end after this one.
    engine::SequenceHandle wait_;
};

// A windmill rotor, turned by its physics body at a speed drawn when it starts.
class mlyn_rotate : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> m_Rigidbody;  // its own, taken before the first frame
    engine::Vector3 m_EulerAngleVelocity;        // deg/s, drawn before the first frame

    void on_first_frame() override;
    void on_physics_step() override;

    static void describe(engine::ClassInfo<mlyn_rotate>& c);

  private:
    bool warned_ = false;
};

// Turns 0.5 degrees about its own up axis every frame, so its speed follows the frame rate.
class Rotate_object : public engine::Behaviour {
  public:
    static constexpr float step_degrees = 0.5f;

    void on_frame() override;

    static void describe(engine::ClassInfo<Rotate_object>& c);
};

// Keeps only the yaw part of its rotation: x and z of the quaternion come from the flight state.
class NoRotation : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<NoRotation>& c);
};

// A beacon: its light's intensity follows sin(2 t) - 0.5 of scaled game time, -1.5 to 0.5.
class Light_Pulse_Script : public engine::Behaviour {
  public:
    static float intensity_at(float time);

    void on_frame() override;

    static void describe(engine::ClassInfo<Light_Pulse_Script>& c);

  private:
    bool warned_ = false;
};

// A sail: the renderers of itself and its descendants are switched with its own renderer.
class sail_foam : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Renderer>> listOfChildren;  // collected before the first frame

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<sail_foam>& c);

  private:
    bool warned_ = false;
};

// On a landing jet: catching the straight arresting wire pulls it into a V for 2 s, with smoke.
class Nimitz_rope : public engine::Behaviour {
  public:
    static constexpr float recheck_delay = 0.1f;  // s
    static constexpr float caught_time = 2;       // s the V wire shows

    static inline bool hookUp = false;

    engine::Ref<engine::GameObject> drat4;   // the straight wire, "Drat_4"
    engine::Ref<engine::GameObject> drat4V;  // the wire pulled into a V, "Drat_4V"
    engine::TemplateRef gear_smoke;

    void on_create() override;
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Nimitz_rope>& c);

  private:
    void find_wires();
    void set_wires(bool straight);
    engine::Sequence Recheck_wires();
    engine::Sequence Release_wire();

    bool warned_ = false;
};

// The gunship's zone: `player` entering it reveals the gunship and sends it along its path.
class ac130_radius : public engine::Behaviour {
  public:
    static inline bool enable_ac130 = false;

    engine::Ref<engine::PathMover> iMoveScript;  // the gunship's path mover
    engine::Ref<engine::GameObject> player;      // the object whose own colliders set it off

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<ac130_radius>& c);
};

// The gunship model: hidden, dark and silent until ac130_radius.enable_ac130.
class renderer_enable : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> red_light;
    engine::Ref<engine::GameObject> green_light;
    engine::Ref<engine::GameObject> white_light;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<renderer_enable>& c);

  private:
    void show(bool shown);
};

// A civil vehicle: its path mover is held for `waiting_time` seconds from the start.
class Civil_vehicle_wait : public engine::Behaviour {
  public:
    engine::Ref<engine::PathMover> imoveScript;  // its own, taken before the first frame
    float waiting_time = 0;                      // s

    void on_first_frame() override;

    static void describe(engine::ClassInfo<Civil_vehicle_wait>& c);

  private:
    engine::Sequence Wait_and_go();
};

// Asks for DestroyNow after `timeOut` seconds; the call does nothing.
class Reload_delay : public engine::Behaviour {
  public:
    float timeOut = 1;            // s
    bool detachChildren = false;  // not read

    void on_create() override;
    void DestroyNow() {}

    static void describe(engine::ClassInfo<Reload_delay>& c);
};

// Value noise on a wrapping lattice. Nothing in the game uses it.
class Perlin3D {
  public:
    static constexpr int tileN = 32;
    using Lattice = std::array<std::array<std::array<float, tileN>, tileN>, tileN>;

    static inline Lattice rand{};

    // Seeds the world's generator with 137 and fills the lattice, i outermost, k innermost.
    static void init();
    static int next(int N);
    // Wraps a coordinate into [0, tileN).
    static float clamp(float coord);
    static float value(float scale, engine::Vector3 poi);
};

}  // namespace KORVA
