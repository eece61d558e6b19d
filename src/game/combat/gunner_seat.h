// The gunner seat and the sensor-change button of the sensor view, and the gun models and camera
// points that follow them.
//
// Statics owned here: GUI_gunner_change.click (the second gun position, the gunner seat, is selected;
// kept from level to level), GUI_flir_change.click (true for 0.05 s of game time after a press on the
// sensor-change button), Minigun_camera_script_HH60.gunFired and Apache_spawnPoint_rotation_gun.gunFired.
// The gunner-seat button is a retained-UI button whose click calls ChangePilot; the sensor-change
// button is a screen-space texture with its own tap test.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The gunner-seat button, on an object with a retained-UI image and a button.
class GUI_gunner_change : public engine::Behaviour {
  public:
    static inline bool click = false;

    engine::TextureRef pilot_change_tex;

    // Flips the gunner seat.
    void ChangePilot();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_gunner_change>& c);
};

// The sensor-change button, on an object with a screen-space texture.
class GUI_flir_change : public engine::Behaviour {
  public:
    engine::TextureRef tex;
    static inline bool click = false;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_flir_change>& c);

  private:
    engine::Sequence EndPulse();
};

// The chinook's gun models: the M249 for the gunner seat, the minigun otherwise.
class Chinook_gun_switch : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Minigun_GO;
    engine::Ref<engine::GameObject> M249_GO;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Chinook_gun_switch>& c);
};

// The door-gun camera point of the utility helicopters: the right door for the gunner seat, the left
// otherwise. Positions only; rotations are left to the look.
class Minigun_camera_script_HH60 : public engine::Behaviour {
  public:
    static inline bool gunFired = false;

    engine::Ref<engine::GameObject> origPosition;
    engine::Ref<engine::GameObject> minigunPointL;
    engine::Ref<engine::GameObject> minigunPointR;
    engine::Ref<engine::GameObject> currentPoint;
    float speed = 0.5f;
    engine::Ref<engine::Transform> end;
    bool hh60 = false;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Minigun_camera_script_HH60>& c);

  private:
    void move_to(const engine::Ref<engine::GameObject>& point);
};

}  // namespace KORVA

// A gun point beside the aircraft (offset along the world axes) turned like the sensor camera.
class Apache_spawnPoint_rotation_gun : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> FlirCam;  // "Flir_camera"
    static inline bool gunFired = false;
    engine::Ref<engine::GameObject> origPosition;
    engine::Ref<engine::GameObject> helicopter;
    float speed = 0.5f;
    engine::Ref<engine::Transform> end;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Apache_spawnPoint_rotation_gun>& c);

  private:
    void follow();
};
