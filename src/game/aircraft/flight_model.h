// The flight model of the player's aircraft (helicopter_script, on "player_Helicopter").
//
// Owns the flight state: the statics below, one value for the whole game, read and written directly
// by about a hundred behaviours. Creation and first frame set the per-aircraft flags from the
// preference "vehicle", calibrate the tilt and make the turbine sound object; every physics step
// turns the flight state into relative forces and torques; every frame it holds the altitude
// ceiling, serves recalibration, drives the engine and turbine sounds and computes the anti-torque
// command; each new contact decides crashes and gear damage.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class helicopter_script : public engine::Behaviour {
  public:
    // --- flight state (statics) ---
    static inline float max_Rotor_Velocity = 7200;
    static inline float rotor_Velocity = 1;
    static inline float rotor_Collective = 1;
    static inline float tail_Rotor_Velocity = 0;
    static inline bool main_Rotor_Active = true;
    static inline bool tail_Rotor_Active = true;
    static inline int tailRotorDirection = 0;
    static inline bool vrak_low_called = false;
    static inline bool gearDestroyed = false;
    static inline bool crashedHelicopter = false;
    static inline bool calibratePressed = false;
    static inline engine::Vector3 accelerator;
    static inline float xHeli = 0;
    static inline float yHeli = 0;
    static inline float zHeli = 0;
    static inline float rotX = 0;
    static inline bool podVodou = false;
    static inline float pitchAngle = 0;
    static inline bool ka50 = false;
    static inline bool v22 = false;
    static inline bool hh60 = false;
    static inline bool apache = false;
    static inline bool comanche = false;
    static inline bool uh1 = false;
    static inline bool ch53 = false;
    static inline bool skycrane = false;
    static inline bool v22_plane_mode = false;
    static inline bool negative_velocity = false;
    static inline bool stalling = false;
    static inline float rudder_val = 0;

    // --- per-object fields (content) ---
    engine::Ref<engine::GameObject> main_Rotor_GameObject;
    engine::Ref<engine::GameObject> tail_Rotor_GameObject;
    engine::Ref<engine::GameObject> main_Rotor_Model;
    engine::Ref<engine::GameObject> tail_Rotor_Model;
    engine::Ref<engine::GameObject> main_Rotor_Blur;
    engine::Ref<engine::GameObject> tail_Rotor_Blur;
    float max_Rotor_Force = 22241.107f;  // N; N·m for the rotor torques
    float rotor_Rotation = 0;            // degrees
    float max_tail_Rotor_Force = 15000;  // N·m
    float max_Tail_Rotor_Velocity = 2200;
    float tail_Rotor_Rotation = 0;  // degrees
    float forward_Rotor_Torque_Multiplier = 0.5f;
    float sideways_Rotor_Torque_Multiplier = 0.5f;
    bool simulateAccelerometer = false;
    bool horizontalOrientation = true;
    engine::TemplateRef explosion_Prefab;
    engine::TemplateRef gearSmoke_prefab;
    engine::TemplateRef cross_Horni_Prefab;
    engine::Ref<engine::MeshFilter> fineMesh;
    engine::TemplateRef low_Vrak_explosion;
    engine::Vector3 newPos;
    // The device acceleration (g, device axes) that counts as level: lying flat, screen up.
    engine::Vector3 restPosition{0, 0, -1};
    // All zero until the first calibration.
    engine::Quaternion calibrationRotation{0, 0, 0, 0};
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> gearSound;
    float currentDistance = 0;  // feet
    engine::Ref<engine::AudioSource> bullet_impact_sound;
    bool lowCrash = false;
    bool highCrash = false;
    bool gearDestroyCalled = false;
    bool tail_normal_rot = false;
    bool autorotation = false;
    float nasobic = 0;
    bool doleva = false;
    engine::Ref<engine::GameObject> tail_Rotor_pivot;
    engine::Ref<engine::AudioSource> engine_loop_sound;
    engine::Ref<engine::AudioSource> aud;

    // The device's present attitude becomes level.
    void Calibrate();

    void on_create() override;
    void on_first_frame() override;
    void on_physics_step() override;
    void on_frame() override;
    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<helicopter_script>& c);

  private:
    void crash();
};

}  // namespace KORVA
