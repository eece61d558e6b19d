// Rotor damage, rotor strikes, the visual rotor spin and the crash effects around them.
//
// Statics owned here: Rotor_Destruction_Script.health (shared rotor health), main_Rotor_Crashed and
// down_Rotor_Crashed (a rotor destruction is pending until a crashed-rotor model shows itself),
// repaired (a repair is requested; the refuel button sets it), propellerSpeed (visual spin in degrees
// per second, read by the engine sound) and negative (spin direction, written by the flight model),
// and WarningSound_reset.warning_reset (the damage warning was silenced).
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace KORVA {

// On each rotor object ("main_Rotor" and the tail or lower rotor), with a trigger volume. Keeps the
// shared rotor health, destroys a rotor that strikes anything but an enemy bullet, spins both rotor
// objects and raises the damage warning and smoke.
class Rotor_Destruction_Script : public engine::Behaviour {
  public:
    static inline int health = 50;
    static inline bool main_Rotor_Crashed = false;
    static inline bool down_Rotor_Crashed = false;
    static inline bool repaired = false;
    static inline float propellerSpeed = 800;
    static inline bool negative = false;

    // The rotor volumes' layer: left out of the flight data's ground ray, and kept apart from layer 2,
    // where the zone volumes (the refuel pad) and the aircraft's own parts live.
    static constexpr int rotor_layer = 29;
    static constexpr int zone_layer = 2;

    // Health of a rotor object created in the level `scene`.
    static int start_health(std::string_view scene);
    // The hits that an enemy machine-gun bullet of this name does to a rotor; 0 for anything else.
    static int bullet_damage(std::string_view hitter);

    std::string rotor_Name;  // "MainRotor" or "DownRotor"; any other value makes the trigger inert
    engine::TemplateRef explosion_Prefab;
    engine::Ref<engine::GameObject> smoke;
    engine::Ref<engine::AudioSource> warning_sound;
    engine::Ref<engine::AudioSource> bullet_impact_sound;
    int defaultHealth = 50;
    engine::Ref<engine::GameObject> rotor_Main;
    engine::Ref<engine::GameObject> rotor_Rear;
    engine::Ref<engine::GameObject> search_rotor_Rear;
    engine::Ref<engine::GameObject> search_rotor_Rear_next;

    void TakeDamage(int Damage);

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Rotor_Destruction_Script>& c);

  private:
    void smoke_on();
    // The crash that a destroyed rotor leaves: no lift, no hover, engine off.
    void rotor_lost();
};

// The wrecked main rotor: hidden until a main-rotor destruction is pending, then shown with its sound.
class rotor_Up_crashed_instantiate : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<rotor_Up_crashed_instantiate>& c);
};

// The wrecked tail rotor: as the main one, without sound.
class rotor_Down_crashed_instantiate : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<rotor_Down_crashed_instantiate>& c);
};

// A hull part that takes the wreck's shape and material after a crash.
class Destroy_change_material : public engine::Behaviour {
  public:
    engine::Ref<engine::MeshFilter> VrakMesh;
    engine::MaterialRef Vrak_Mat;

    void on_frame() override;

    static void describe(engine::ClassInfo<Destroy_change_material>& c);
};

// A hull part that vanishes after a crash.
class Destroy_hull : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<Destroy_hull>& c);
};

// The master-caution button: shown while the rotor is damaged; a press silences the warning.
class WarningSound_reset : public engine::Behaviour {
  public:
    static inline bool warning_reset = false;

    engine::Ref<engine::AudioSource> warning_sound;
    engine::Ref<engine::GameObject> masterCaution;

    void WarningOff_click();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<WarningSound_reset>& c);

  private:
    void show(bool shown);
};

// Puts the rotor's start and stop clips on animation layers 0 and 1.
class rotor_animation : public engine::Behaviour {
  public:
    void on_create() override;

    static void describe(engine::ClassInfo<rotor_animation>& c);
};

}  // namespace KORVA
