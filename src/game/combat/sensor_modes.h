// The buttons of the sensor view that change its picture: day TV on and off, thermal polarity
// (white-hot and black-hot through the ramp offset of the grayscale pass on "Flir_camera"), the
// two-step zoom, re-centring the sensor, the scoped rifle's zoom request, the two mode labels and an
// older screen-texture polarity button that keeps only its own flag.
//
// Each button is a retained-UI image with a Button whose click calls the named method; its image
// (and so its button) shows only in the sensor view.
//
// Statics owned here: DTV_script.dtvOn (day TV: the grayscale pass is off), Flir_fov.wide (the sensor
// camera is at 20 degrees, else 4), Flir_fov_sniper.sniperZoomed (a one-shot request for the rifle to
// toggle its zoom; the rifle clears it), Center_Flir.centerFlir (the re-centre button was pressed in
// this level) and Bhot_script.bhot (the older button's state, never reset). The re-centre button also
// raises MouseLook.calibrateFlir.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Day-TV button. Day TV lasts while "DTV_switch" is active: whoever deactivates that object (the
// polarity button does) brings the thermal picture back in the next sensor-view frame.
class DTV_script : public engine::Behaviour {
  public:
    static inline bool dtvOn = false;

    engine::TextureRef tex;
    engine::Ref<engine::GameObject> bHot_obj;    // "FLIR_WHOT"
    engine::Ref<engine::GameObject> wHot_obj;    // "FLIR_BHOT"
    engine::Ref<engine::GameObject> FlirCam;     // "Flir_camera"
    engine::Ref<engine::GameObject> dtv_switch;  // "DTV_switch": active exactly while day TV is on
    engine::Ref<engine::GameObject> dtv_napis;   // "DTV_napis": the day-TV label

    void on_create() override;
    void on_frame() override;

    void DTV_BTN();

    static void describe(engine::ClassInfo<DTV_script>& c);
};

// Thermal polarity button: alternates white-hot and black-hot by the grayscale pass's ramp offset,
// and ends day TV.
class Flir_bhot : public engine::Behaviour {
  public:
    engine::TextureRef wHot_Tex;
    bool bhot = false;                           // white-hot now, so the next press selects black-hot
    engine::Ref<engine::GameObject> FlirCam;     // "Flir_camera"
    engine::Ref<engine::GameObject> BHOT;        // black-hot indicator: should be "FLIR_BHOT"
    engine::Ref<engine::GameObject> WHOT;        // white-hot indicator: should be "FLIR_WHOT"
    engine::Ref<engine::GameObject> flirSwitch;  // "_FLIR_SWITCH": active while white-hot
    engine::Ref<engine::GameObject> dtvSwitch;   // the day-TV indicator; "DTV_switch" unless content sets it
    bool noc = false;                            // a night level for the ramp offsets

    // Ramp offsets of the grayscale pass: on the first frame (white-hot) and on the presses that
    // select black-hot and white-hot.
    static constexpr float start_day = -0.08f, start_night = 0;
    static constexpr float black_hot_day = 0.08f, black_hot_night = 0.35f;
    static constexpr float white_hot_day = -0.08f, white_hot_night = 0.06f;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    void WHOT_BHOT();

    static void describe(engine::ClassInfo<Flir_bhot>& c);
};

// Zoom button: the sensor camera's field of view between 20 and 4 degrees.
class Flir_fov : public engine::Behaviour {
  public:
    static inline bool wide = false;

    static constexpr float wide_fov = 20, narrow_fov = 4;  // degrees

    engine::TextureRef fov_btn;
    engine::Ref<engine::Camera> flir_camera;  // the camera of "Flir_camera"

    void on_create() override;
    void on_frame() override;

    void Zoom_BTN();

    static void describe(engine::ClassInfo<Flir_fov>& c);
};

// The scoped rifle's zoom button: raises a request that the rifle serves and clears.
class Flir_fov_sniper : public engine::Behaviour {
  public:
    static inline bool sniperZoomed = false;

    void on_first_frame() override;
    void on_frame() override;

    void Sniper_Zoom();

    static void describe(engine::ClassInfo<Flir_fov_sniper>& c);
};

// Re-centre button: asks the sensor look to return to its rest.
class Center_Flir : public engine::Behaviour {
  public:
    static inline bool centerFlir = false;

    engine::TextureRef centerGUI;

    void on_create() override;
    void on_frame() override;

    void Calibrate_Flir();

    static void describe(engine::ClassInfo<Center_Flir>& c);
};

// The day-TV label, on the object "DTV_napis" (active only while day TV is on): shown in the sensor
// view while the game runs.
class DTV_napis : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<DTV_napis>& c);
};

// The thermal label: shown while day TV is off, in any view.
class bHot_napis : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<bHot_napis>& c);
};

// The older polarity button, a screen-space texture doing its own hit test: it flips only its own
// flag and leaves the picture alone.
class Bhot_script : public engine::Behaviour {
  public:
    static inline bool bhot = false;

    engine::TextureRef B_tex;
    engine::TextureRef W_tex;

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Bhot_script>& c);
};

}  // namespace KORVA
