// Firefighting: the hanging hose, the tank it fills, the drop button and the two fires.
//
// Statics owned here: Skycrane_hadice_konec_collision.sec and waterTankFull (the tank level in
// seconds of filling; the tank is full), Drop_water_btn.waterReleased (a release is under way),
// Fire_fight_script.inTrigger / fireDone and Fire_fight_script_2.inTrigger / fireDone (the aircraft
// is over that fire; that fire is out).
//
// The tank fills by one unit per second of the hose end in water, is full above 4, stops filling
// above 5 and drains at two units per second while water is released. A release lasts a little
// over 3 s by the button's own clock; a fire the aircraft is over during a release goes out 5 s
// later, whatever happens meanwhile.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Straight hose below 14 ft of radar altitude, jointed hose from 14 ft up.
class Skycrane_hadice : public engine::Behaviour {
  public:
    static constexpr int jointed_from_feet = 14;

    engine::Ref<engine::GameObject> hadice_static;  // the hose hanging straight
    engine::Ref<engine::GameObject> hadice_joint;   // the hose with joints

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Skycrane_hadice>& c);
};

// The hose end: fills the tank while it stays in water tagged "water", drains it during a release.
class Skycrane_hadice_konec_collision : public engine::Behaviour {
  public:
    static inline float sec = 0;               // the tank level, seconds of filling
    static inline bool waterTankFull = false;  // the water tank is full

    static constexpr float full_above = 4;
    static constexpr float fills_up_to = 5;
    static constexpr float drain_rate = 2;  // level units a second during a release

    engine::Ref<engine::Slider> waterSlider;            // shows the tank level
    engine::Ref<engine::GameObject> waterTouch_effect;  // the hose end touching water

    void on_create() override;
    void on_first_frame() override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Skycrane_hadice_konec_collision>& c);

  private:
    void show_level() const;
};

// The drop button, on an Image of the retained UI: shown only while the tank is full; a press
// releases water for a little over 3 s, one copy of `water_drop_prefab` a frame.
class Drop_water_btn : public engine::Behaviour {
  public:
    static inline bool waterReleased = false;  // a release of water is under way

    static constexpr float release_seconds = 3;

    engine::TemplateRef water_drop_prefab;                     // one portion of falling water
    engine::Ref<engine::GameObject> release_point;             // where the water leaves
    engine::Ref<engine::GameObject> waterTankEmpty_panelText;  // "tank empty" text
    float sec = 0;                                             // seconds since this release began

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    // The button's action.
    void DropWater();

    static void describe(engine::ClassInfo<Drop_water_btn>& c);
};

// A fire: its flames are the children of its object; it goes out 5 s after a frame of release with
// `col` inside its trigger volume.
class FireFight : public engine::Behaviour {
  public:
    static constexpr float burn_seconds = 5;

    engine::Ref<engine::GameObject> col;  // the aircraft's collider that counts as over the fire

    void on_create() override;
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_frame() override;

    engine::Sequence Delay();

    static void describe(engine::ClassInfo<FireFight>& c);

  protected:
    FireFight(bool& in_trigger, bool& fire_done) : in_trigger_(in_trigger), fire_done_(fire_done) {}

  private:
    bool& in_trigger_;
    bool& fire_done_;
};

class Fire_fight_script final : public FireFight {
  public:
    static inline bool inTrigger = false;  // `col` is over this fire
    static inline bool fireDone = false;   // this fire is out

    Fire_fight_script() : FireFight(inTrigger, fireDone) {}
    static void describe(engine::ClassInfo<Fire_fight_script>& c);
};

class Fire_fight_script_2 final : public FireFight {
  public:
    static inline bool inTrigger = false;  // `col` is over this fire
    static inline bool fireDone = false;   // this fire is out

    Fire_fight_script_2() : FireFight(inTrigger, fireDone) {}
    static void describe(engine::ClassInfo<Fire_fight_script_2>& c);
};

}  // namespace KORVA
