// The tilt-rotor's flight modes: the mode lever, the three mode buttons, the readiness lamps and their
// panel, the nacelle tilt, and a stand-alone screen toggle.
//
// Statics owned here: v22_paka.current_mode (1 VERTI, 2 TO, 3 FLIGHT), v22_paka.hodnota (the selected
// mode's value, read by the engine button), v22_paka.touched, Rotor_angle.angle_value (committed nacelle
// value, read by the flight model, the stall horn and the wing surfaces), the lamps' ready flags
// (set by the nacelles), planeMode.modeOn.
#pragma once

#include <optional>

#include "engine/engine.h"

namespace KORVA {

// The values of the three modes; any other mode number gives those of mode 1.
struct V22_mode_values {
    float hodnota;
    float slider;  // the lever slider's target
};
V22_mode_values v22_mode_values(int mode);

// The nacelle's target angle about its local x axis for the speed value R, the height h (m) and the
// committed value v; none when the nacelle keeps its angle this frame.
std::optional<float> v22_nacelle_target(int R, float h, float v);

// The mode lever, on an object carrying the retained-UI slider that shows the lever position. Every
// frame it turns the selected mode into hodnota, glides the slider, and commits hodnota to
// Rotor_angle.angle_value while the engine runs.
class v22_paka : public engine::Behaviour {
  public:
    static inline int current_mode = 1;
    static inline float hodnota = 0.285f;
    static inline bool touched = false;

    engine::Ref<engine::GameObject> pakaImage;          // the knob
    engine::Ref<engine::GameObject> podkladImage;       // its background
    engine::Ref<engine::GameObject> podkladVyplnImage;  // the background fill
    float forwardForce = 1;
    bool rotationTurningOff = false;
    float tempValue = 0;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<v22_paka>& c);
};

// What tells the three mode buttons apart.
struct V22_button_column {
    int mode;
    bool ignored_in_sensor_view;
    bool (*refused)(int speed_value);
    bool created_on;  // shows On_texture when created
};

// One mode button, on a retained-UI image whose click calls the class's handler. A press is ignored
// (silently), refused outside the speed band (lever sound, refusal sound from the button's own
// AudioSource, a 2 s red flash of `tex`) or accepted (lever sound, the mode changes).
class V22_mode_button : public engine::Behaviour {
  public:
    engine::TextureRef Off_texture;
    engine::TextureRef On_texture;
    engine::Ref<engine::AudioSource> v22_packa_audio;
    engine::Color defaultColor = engine::Color::white();
    engine::Ref<engine::Image> tex;

    void on_create() override;
    void on_frame() override;

    // Sets tex red, and back to defaultColor 2 s later.
    engine::Sequence Flash();

    static void describe(engine::ClassInfo<V22_mode_button>& c);

  protected:
    virtual const V22_button_column& column() const = 0;
    void press();
};

class GUI_v22_btn_verti : public V22_mode_button {
  public:
    void V22_BTN_VERTI() { press(); }
    static void describe(engine::ClassInfo<GUI_v22_btn_verti>& c);

  protected:
    const V22_button_column& column() const override;
};

class GUI_v22_btn_tq : public V22_mode_button {
  public:
    void V22_BTN_TO() { press(); }
    static void describe(engine::ClassInfo<GUI_v22_btn_tq>& c);

  protected:
    const V22_button_column& column() const override;
};

class GUI_v22_btn_flight : public V22_mode_button {
  public:
    void V22_BTN_FLIGHT() { press(); }
    static void describe(engine::ClassInfo<GUI_v22_btn_flight>& c);

  protected:
    const V22_button_column& column() const override;
};

// One readiness lamp, on its retained-UI image: lit (its colour when created) while its ready flag
// is set, translucent red otherwise, hidden in the sensor view.
class V22_lamp : public engine::Behaviour {
  public:
    engine::Color defaultColor = engine::Color::white();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<V22_lamp>& c);

  protected:
    virtual bool& ready_flag() const = 0;
};

class GUI_v22_bar_kontrolka_VERTI : public V22_lamp {
  public:
    static inline bool ready = false;
    static void describe(engine::ClassInfo<GUI_v22_bar_kontrolka_VERTI>& c);

  protected:
    bool& ready_flag() const override { return ready; }
};

class GUI_v22_bar_kontrolka_TO : public V22_lamp {
  public:
    static inline bool ready = false;
    static void describe(engine::ClassInfo<GUI_v22_bar_kontrolka_TO>& c);

  protected:
    bool& ready_flag() const override { return ready; }
};

// The FLIGHT lamp.
class GUI_v22_bar_kontrolka : public V22_lamp {
  public:
    static inline bool ready = false;
    static void describe(engine::ClassInfo<GUI_v22_bar_kontrolka>& c);

  protected:
    bool& ready_flag() const override { return ready; }
};

// The lamps' panel background, on its retained-UI image: hidden in the sensor view.
class GUI_v22_bar : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_v22_bar>& c);
};

// On each nacelle: turns it toward the target of the committed value, speed and height by a fixed
// fraction per frame (so it keeps turning while paused), and sets the lamps.
class Rotor_angle : public engine::Behaviour {
  public:
    static inline float angle_value = 0.285f;

    float senZ = 20;
    float senX = 15;
    float valZ = 0;
    float valX = 0;
    float smoothTime = 0.1f;
    float rychlost = 0;
    float default_angle = 3;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Rotor_angle>& c);
};

// A stand-alone on/off picture of the immediate-mode GUI (a ScreenTexture on its object); a tap on it
// plays the object's sound and flips modeOn. Nothing else reads the flag.
class planeMode : public engine::Behaviour {
  public:
    static inline bool modeOn = false;

    engine::TextureRef texOn;
    engine::TextureRef texOff;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<planeMode>& c);
};

}  // namespace KORVA
