// The view cycle (outside, cockpit, sensor) and the behaviours that follow the view flags.
//
// Statics owned here: Flir_script.inThird, inCockpit, inFlir (exactly one set: the current view),
// Flir_script.Apache and ka50 (per-aircraft flags), stmivani, FlirPossible, currentDistance;
// Flir_script_gun.inGun, currentDistance, FlirPossible; Flir_camera_script.gunFired.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The view script, on the object of the view button (a retained-UI image with a Button whose click
// calls CameraChange, and an audio source playing the night cue).
class Flir_script : public engine::Behaviour {
  public:
    static inline bool inFlir = false;
    static inline bool inCockpit = false;
    static inline bool inThird = false;
    static inline float currentDistance = 0;
    static inline bool stmivani = true;
    static inline bool FlirPossible = false;
    static inline bool Apache = false;
    static inline bool ka50 = false;

    engine::TextureRef camera_BTN;
    engine::Ref<engine::GameObject> CockpitCamera;       // "Cockpit_camera"
    engine::Ref<engine::GameObject> CockpitCameraModel;  // "Cockpit_camera_model"
    engine::Ref<engine::GameObject> ThirdPersonCamera;   // "main_Camera"
    engine::Ref<engine::GameObject> FlirCamera;          // "Flir_camera"
    bool camIcon = false;
    engine::Ref<engine::GameObject> TextCamera;  // "Text_camera"
    bool flir_tutorial = false;
    bool disable_btn = false;

    // One press of the view button.
    void CameraChange();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Flir_script>& c);
};

// Switches the sky objects of the outside and cockpit cameras with the view.
class Camera_activator : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> mainCamera_sky;
    engine::Ref<engine::GameObject> cockpitCamera_sky;
    engine::Ref<engine::GameObject> cockpitCamera_sky_GUI;

    void on_frame() override;

    static void describe(engine::ClassInfo<Camera_activator>& c);
};

// The cockpit's sensor display and the camera feeding it: on only in the cockpit view.
class Flir_screen_activator : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> flirScreen;
    engine::Ref<engine::GameObject> flirScreenCamera;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Flir_screen_activator>& c);
};

// The sensor-camera mount: follows the aircraft, 0.05 m above it.
class Flir_camera_script : public engine::Behaviour {
  public:
    static inline bool gunFired = false;

    engine::Ref<engine::GameObject> origPosition;
    engine::Ref<engine::GameObject> helicopter;
    float speed = 0.5f;
    engine::Ref<engine::Transform> end;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Flir_camera_script>& c);
};

// Shows `packa` only while the game runs.
class disable_renderer : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> packa;

    void on_frame() override;

    static void describe(engine::ClassInfo<disable_renderer>& c);
};

// A stand-alone gun-camera toggle: a screen-space texture button on its own object.
class Flir_script_gun : public engine::Behaviour {
  public:
    static inline bool inGun = false;
    static inline float currentDistance = 0;
    static inline bool FlirPossible = false;

    engine::TextureRef cameraBtn;
    engine::Ref<engine::GameObject> GunCamera;
    bool camIcon = false;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Flir_script_gun>& c);
};

}  // namespace KORVA
