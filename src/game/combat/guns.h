// The player's guns and their buttons: the cannon (apache_gun), the oh6's twin gun (oh6_gun), the
// door guns (uh60_gun, and hh60_gun firing from the left point in the sensor view), the two
// hold-to-fire buttons (GUI_gun, GUI_gun_UH60), the comanche's gun pod (gau17), the gun models shown
// only in or only outside the sensor view (gun_Flir, gun_Pevny) and the door gun's barrel spin
// (Gun_rotation).
//
// Statics owned here: apache_gun.bullet_amount and defaultBullet_amount (cannon bullets left and the
// aircraft's full load), oh6_gun.bullet_amount (twin-gun shots left), uh60_gun.bullet_amount and
// hh60_gun.bullet_amount (door-gun bullets left); the refuel button refills all but the last.
// GUI_gun.shooting and GUI_gun_UH60.shooting (the buttons are held); gau17.gauIsOn (the pod is down)
// and gauDown.
//
// All four guns share one cadence: a timer of scaled frame time; a held button, a timer at or above
// the delay and bullets left fire one shot and reset the timer, so at most one shot leaves per frame
// and nothing fires while the game is paused. Muzzle points and sound objects are looked up by name
// in the gun's own aircraft first; one that is missing skips the shot and is logged once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

// Names a gun looked up and did not find, so each is logged once per gun.
class MissingOnce {
  public:
    // The active object `name` in `from`'s aircraft first, else in the level; nullptr (logged the
    // first time) when there is none.
    engine::GameObject* find(const engine::GameObject& from, std::string_view name);
    // Logs `what` of `from` once.
    void report(const engine::GameObject& from, const std::string& what);

  private:
    std::vector<std::string> logged_;
};

// One frame of the shared cadence: true when a shot leaves now (the timer is then reset); the
// frame's scaled time is added to the timer either way.
bool gun_cadence(float& timer, float delay, bool held, int count);

// The cannon of the attack aircraft: one bullet per shot from the view's muzzle point, aimed with the
// view's camera and pushed along the gun object's forward; the sound is the gun object's own.
class apache_gun : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;
    static inline int defaultBullet_amount = 0;

    engine::TemplateRef bulletPrefab;
    engine::TemplateRef machine_gun_effect;
    int savedTime = 0;
    float fireRate = 0.1f;
    float nextFire = 0;
    engine::Ref<engine::GameObject> minigun;         // the sensor camera
    engine::Ref<engine::GameObject> minigunCockpit;  // the cockpit camera
    float weapon_Fire_Delay = 1;
    float weapon_Fire_Timer = 0;
    engine::Ref<engine::Transform> bullet;
    engine::Ref<engine::AudioSource> aud;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<apache_gun>& c);

  private:
    void shoot();
    MissingOnce missing_;
};

// The oh6's twin gun: two bullets per shot, always from the left and right points; in the cockpit
// view only the flashes move to the cockpit points.
class oh6_gun : public engine::Behaviour {
  public:
    static inline int bullet_amount = 0;

    engine::TemplateRef bulletPrefab;
    engine::TemplateRef machine_gun_effect;
    int savedTime = 0;
    float fireRate = 0.1f;
    float nextFire = 0;
    engine::Ref<engine::AudioSource> gunSound;  // empty: the one of "body", taken on the first frame
    float weapon_Fire_Delay = 0.07f;
    float weapon_Fire_Timer = 0;
    engine::Ref<engine::Transform> bulletL;
    engine::Ref<engine::Transform> bulletR;
    engine::Ref<engine::GameObject> rocket_spawnPointL;
    engine::Ref<engine::GameObject> rocket_spawnPointR;
    engine::Ref<engine::GameObject> rocket_spawnPointL_Cockpit;
    engine::Ref<engine::GameObject> rocket_spawnPointR_Cockpit;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<oh6_gun>& c);

  private:
    void shoot();
    MissingOnce missing_;
};

// What both door guns share: the models under the gun object show only in the sensor view; a shot
// leaves from the sensor-view point (aimed with the sensor camera, pushed along the gun's forward)
// or from "spawnPointOutFlir" (aimed and pushed along that point).
class Door_gun_base : public engine::Behaviour {
  public:
    engine::TemplateRef bulletPrefab;
    engine::TemplateRef machine_gun_effect;
    int savedTime = 0;
    float fireRate = 0.1f;
    float nextFire = 0;
    engine::Ref<engine::GameObject> minigun;  // the sensor camera
    float weapon_Fire_Delay = 0.07f;
    float weapon_Fire_Timer = 0;
    engine::Ref<engine::Transform> parentTransform;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Door_gun_base>& c);

  protected:
    virtual int& count() = 0;
    // The sensor view's muzzle point.
    virtual const char* sensor_point() const = 0;
    // The sound of this shot; nullptr skips the shot (the sound object is missing, and logged).
    virtual engine::AudioSource* shot_sound() = 0;
    MissingOnce missing_;
};

class uh60_gun : public Door_gun_base {
  public:
    static inline int bullet_amount = 0;

    engine::Ref<engine::GameObject> minigun_Sound;  // nothing sets or reads it
    engine::Ref<engine::GameObject> m249_Sound;     // "m249", the chinook's gunner-seat gun sound
    engine::Ref<engine::AudioSource> minigun_AudioSource;
    engine::Ref<engine::AudioSource> m249_AudioSource;

    void on_create() override;

    static void describe(engine::ClassInfo<uh60_gun>& c);

  protected:
    int& count() override { return bullet_amount; }
    const char* sensor_point() const override { return "spawnPoint"; }
    engine::AudioSource* shot_sound() override;
};

class hh60_gun : public Door_gun_base {
  public:
    static inline int bullet_amount = 0;

    void on_create() override;

    static void describe(engine::ClassInfo<hh60_gun>& c);

  protected:
    int& count() override { return bullet_amount; }
    const char* sensor_point() const override { return "spawnPoint_L"; }
    engine::AudioSource* shot_sound() override;
};

// The cannon's and twin gun's hold-to-fire button: GunStart on press, GunStop on release; the button
// object shows only while the game runs.
class GUI_gun : public engine::Behaviour {
  public:
    static inline bool shooting = false;

    engine::Ref<engine::GameObject> gun_BTN;

    void GunStart() { shooting = true; }
    void GunStop() { shooting = false; }

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_gun>& c);
};

// The door guns' hold-to-fire button, on its retained-UI image, which is off while the game is paused.
class GUI_gun_UH60 : public engine::Behaviour {
  public:
    static inline bool shooting = false;

    engine::TextureRef tex;

    void GunStart() { shooting = true; }
    void GunStop() { shooting = false; }

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_gun_UH60>& c);
};

// The gun pod that lowers itself above 5 m above the ground and rises again below it.
class gau17 : public engine::Behaviour {
  public:
    static inline bool gauIsOn = false;
    static inline bool gauDown = false;

    engine::Ref<engine::Animator> anim;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<gau17>& c);
};

// A gun model shown only in the sensor view.
class gun_Flir : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> gun;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<gun_Flir>& c);
};

// A gun model shown only outside the sensor view.
class gun_Pevny : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> gun;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<gun_Pevny>& c);
};

// The door gun's barrel: 90 degrees a frame about its own z axis while the button is held, then a
// spin-down of 49, 48, ... 1, 0 degrees over the next 50 frames.
class Gun_rotation : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> gunCam;  // nothing reads it
    int i = 0;

    void on_frame() override;

    static void describe(engine::ClassInfo<Gun_rotation>& c);
};

}  // namespace KORVA
