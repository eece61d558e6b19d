// The scoped rifle of the sensor view: the game's hit ray (Sniper_gun), the handler that drives the
// kit's rifle from the buttons and switches the rifle model and the normal gun button by view
// (GunHanddle), the rifle fire button (GUI_gun_sniper) and the view-bound gun icon and outside-view
// gun models (Gun_disable, Gun_orbitView_enable, Gun_orbitView_enable_BOTH).
//
// Statics owned here: Sniper_gun.shoot (a rifle shot waits to be judged by its target), Sniper_gun.hit
// (the last rifle ray's hit; empty when it hit nothing), read by the targets that judge the shot;
// Sniper_gun.reload (cleared on the rifle's first frame, read by nothing); GUI_gun_sniper.shooting (a
// one-shot request from the fire button).
//
// One press is one shot whatever the order of the per-frame updates: the first of Sniper_gun and
// GunHanddle to see a request serves it whole: the shot is registered for the ray (once) and the
// kit's rifle is told to fire (once); then the request is cleared.
#pragma once

#include "engine/engine.h"
#include "engine/services/rifle_kit.h"

namespace KORVA {

class Sniper_gun : public engine::Behaviour {
  public:
    static inline bool shoot = false;
    static inline engine::RaycastHit hit;
    static inline bool reload = false;

    engine::Ref<engine::GameObject> sniper_gun_icon;

    // Registers a raised fire request: sets `shoot` while the icon is active (the icon blinks off and
    // on). Once per request, whoever calls it first.
    void take_request();
    // Casts the ray along the rifle into `hit`.
    void cast();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Sniper_gun>& c);
};

class GunHanddle : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Guns;
    engine::Ref<engine::GameObject> touchPress;
    engine::Ref<engine::GameObject> touchPressZoom;
    engine::Ref<engine::GameObject> ZoomIcon;
    engine::Ref<engine::GameObject> GunIcon;
    engine::Ref<engine::GameObject> CrosshairZoom;
    engine::Ref<engine::GameObject> M24_Gun;     // "M24_Gun"
    engine::Ref<engine::GameObject> normal_Gun;  // "BTN_Gun", may be absent

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GunHanddle>& c);

  private:
    void rifle_step();
    void toggle_crosshair();
};

// The rifle fire button: a retained-UI image with a Button whose click calls Sniper_Gun.
class GUI_gun_sniper : public engine::Behaviour {
  public:
    static inline bool shooting = false;

    engine::TextureRef tex;

    void Sniper_Gun();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_gun_sniper>& c);
};

// The gun icon: shown outside the sensor view while the game runs.
class Gun_disable : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Gun_icon;

    void on_frame() override;

    static void describe(engine::ClassInfo<Gun_disable>& c);
};

// A gun model of the outside view.
class Gun_orbitView_enable : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> gunOrbitView_model;

    void on_frame() override;

    static void describe(engine::ClassInfo<Gun_orbitView_enable>& c);
};

// The left and right gun models of the outside view.
class Gun_orbitView_enable_BOTH : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> gunOrbitView_model_L;
    engine::Ref<engine::GameObject> gunOrbitView_model_R;

    void on_frame() override;

    static void describe(engine::ClassInfo<Gun_orbitView_enable_BOTH>& c);
};

}  // namespace KORVA
