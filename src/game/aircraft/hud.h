// HUD symbology and colour: the colour button (green, red, yellow symbols), the HUD picture that a tap
// turns from green to red and back, and the cockpit-view symbols, each a small behaviour on its own
// object: flight path marker, horizon line, pitch ladder and heading tape (scrolled textures), the
// flight-path tape, the marker drift, the altitude number and the slider gauges for speed, rotor
// speed, vertical speed and radar altitude. They act in the cockpit view; most hide outside it and
// after a crash.
//
// Statics owned here: HUD_color.hudColor (1 green, 2 red, 3 yellow) and GUI_Hud.greenHud (the HUD
// picture is the green one), read by the lock box, the HUD labels and the horizon instrument;
// Fpm_move.screenPos (the drifting marker's local position).
#pragma once

#include <optional>

#include "engine/engine.h"

namespace KORVA {

// The symbol colour of a HUD colour value: 1 green, 2 red, 3 yellow; other values leave the
// material's colour as it is.
std::optional<engine::Color> hud_symbol_color(int hud_color);
// The colour the button chooses after `hud_color`: 1 gives 2, 2 gives 3, 3 gives 1 (others 1).
int next_hud_color(int hud_color);

// The pitch ladder's stored pitch from its x rotation (degrees, 0..360): -50..40, negative ones as
// 310..360.
float ladder_pitch(float x_rotation);
// The ladder's texture offset (used negated as the v offset) for a stored pitch.
float ladder_offset(float pitch, float scroll_speed);
// The heading tape's texture offset for a y rotation (degrees, 0..360).
float compass_offset(float y_rotation, float scroll_speed);

// The colour button, a screen texture.
class HUD_color : public engine::Behaviour {
  public:
    static inline int hudColor = 1;

    engine::TextureRef hudIcon;
    int barva = 1;  // the colour chosen by the button

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<HUD_color>& c);
};

// The HUD picture, a screen texture.
class GUI_Hud : public engine::Behaviour {
  public:
    static inline bool greenHud = false;

    engine::TextureRef hud;     // green
    engine::TextureRef hudRed;  // red

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_Hud>& c);
};

// The flight path marker: turns with the aircraft's roll.
class fpm : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;  // "player_Helicopter"

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<fpm>& c);
};

// A marker's colour part: follows the symbol colour in the cockpit view; hidden for good by a crash.
class fpm_color : public engine::Behaviour {
  public:
    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<fpm_color>& c);
};

// A screen-space marker picture, shown in the cockpit view until a crash.
class HUD_fpm : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<HUD_fpm>& c);
};

// The horizon line.
class HUD_line : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<HUD_line>& c);
};

// The ladder's holder: counter-turns the aircraft's roll against its parent in the cockpit view.
class ladder_rotation : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<ladder_rotation>& c);
};

// The heading tape: scrolls its texture with its own heading.
class hud_compass : public engine::Behaviour {
  public:
    float scrollSpeed = 0.003f;
    float offset = 0;
    float stupne = 0;  // the shifted heading, degrees

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<hud_compass>& c);
};

// The pitch ladder: scrolls its texture with its own pitch.
class hud_ladder : public engine::Behaviour {
  public:
    float scrollSpeed = 1;
    float offset = 0;
    float stupne = 0;  // the clamped pitch, degrees

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<hud_ladder>& c);
};

// The flight-path tape: turns against the cockpit look and scrolls with the flight-path angle.
class scrollHud : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> thisTransform;
    engine::Ref<engine::GameObject> player;  // "Cockpit_camera"
    engine::Ref<engine::Rigidbody> thisRigidbody;
    float pitchAngle = 0;  // degrees

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<scrollHud>& c);
};

// The marker drift with the device's tilt.
class Fpm_move : public engine::Behaviour {
  public:
    static inline engine::Vector3 screenPos{};

    void on_frame() override;

    static void describe(engine::ClassInfo<Fpm_move>& c);
};

// The slider gauges: forward and backward speed, rotor speed, vertical speed and radar altitude.
class HUD_circle_slider : public engine::Behaviour {
  public:
    float hodnota = 0;     // last forward speed shown, m/s
    float hodnotaNeg = 0;  // last backward speed shown, m/s
    engine::Ref<engine::GameObject> Slider_img_Speed;
    engine::Ref<engine::GameObject> Slider_img_SpeedNegative;
    engine::Ref<engine::GameObject> Slider_img_rpm;
    engine::Ref<engine::GameObject> Slider_img_alt;
    engine::Ref<engine::GameObject> Slider_img_alt_master;
    engine::Ref<engine::GameObject> Slider_img_alt_trojuhelnik;
    engine::Ref<engine::Slider> mainSlider_Speed;
    engine::Ref<engine::Slider> mainSlider_SpeedNegative;
    engine::Ref<engine::Slider> mainSlider_rpm;
    engine::Ref<engine::Slider> mainSlider_alt;
    engine::Ref<engine::Slider> mainSlider_alt_master;
    engine::Ref<engine::Slider> mainSlider_alt_trojuhelnik;
    engine::Ref<engine::Rigidbody> player_rigidbody;
    engine::Vector3 localVel{};
    engine::Ref<engine::GameObject> player;  // "player_Helicopter"

    void on_first_frame() override;
    void on_frame() override;
    void on_physics_step() override;

    static void describe(engine::ClassInfo<HUD_circle_slider>& c);
};

// The radar altitude as plain digits, a screen text shown in the cockpit view.
class HUD_text : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<HUD_text>& c);
};

}  // namespace KORVA
