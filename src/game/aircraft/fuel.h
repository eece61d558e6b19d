// Fuel counter, bingo warning and the refuel pad.
//
// Statics owned here: Fuel.Fuel_quantity (tank capacity), Fuel.timerGui (the displayed counter),
// Fuel.gameLength (capacity, 200000 units), Fuel.refuel (a refill was asked for in this level),
// Fuel.emptyFuel (the tank is empty), Fuel.checkFailed and Fuel.leaderBoard; Refuel_Script.
// inRefuelCollider (the aircraft's body is inside the pad's volume, every mission's "back at base")
// and Refuel_Script.refuelReady; Refuel_button_script.refuelBtnPressed (a refill is pending),
// refueled, refuel_achievement and leaderBoard.
//
// The counter's amounts are per frame, not per second: it burns 1, 2 or 3 units a frame while the
// rotor turns above 0.35 and gains 1 a frame while it idles.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The fuel counter, one per flight level.
class Fuel : public engine::Behaviour {
  public:
    static inline int checkFailed = 0;
    static inline float Fuel_quantity = 0;
    static inline float timerGui = 0;
    static inline int gameLength = 200000;
    static inline bool refuel = false;
    static inline bool emptyFuel = false;
    static inline int leaderBoard = 0;

    float timeLeft = 0;      // the counter itself
    bool fuelFlows = false;  // the rotor turns above 0.35
    int rozdil = 0;          // the last refill's top-up, taken back by the next check
    // Set in the level content; nothing reads them.
    float StartPos = 0;
    float timeSinceLastPlay = 0;
    bool fuel_achievement = false;
    bool fuel_achievement_50 = false;

    // One fuel check: a gain while idling, a burn one second later while flowing, or the empty tank
    // and, in a simulation level, the rotor's run-down.
    engine::Sequence CheckTime();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Fuel>& c);
};

// The refuel pad's trigger volume.
class Refuel_Script : public engine::Behaviour {
  public:
    static inline bool inRefuelCollider = false;
    static inline bool refuelReady = false;

    // The aircraft's body collider object; only it counts as being on the pad.
    engine::Ref<engine::GameObject> body_Collider;

    void on_create() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<Refuel_Script>& c);
};

// The refuel button, a retained-UI image shown while on the pad, whose click calls Refuel_BTN; its
// object carries the click sound.
class Refuel_button_script : public engine::Behaviour {
  public:
    static inline bool refuelBtnPressed = false;
    static inline bool refueled = false;
    static inline bool refuel_achievement = false;
    static inline int leaderBoard = 0;

    engine::TextureRef refuelBtn;
    engine::AudioClipRef audioClick;  // nothing reads it: the object's audio source clicks

    // Refills the tank (only while the rotor idles), rearms every weapon and repairs the rotor.
    void Refuel_BTN();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Refuel_button_script>& c);
};

// The low-fuel sound, at exactly 5000 units on the display.
class Bingo_script : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> bingoSound;

    void on_frame() override;

    static void describe(engine::ClassInfo<Bingo_script>& c);
};

// The low-fuel overlay that the flight data spawns: a screen-space texture on its own object, shown
// for 5 s.
class bingo_fuel : public engine::Behaviour {
  public:
    engine::TextureRef bingo_note;

    // Removes the overlay 5 s later and lets the flight data raise the next one.
    engine::Sequence DestroyBingo();

    void on_first_frame() override;

    static void describe(engine::ClassInfo<bingo_fuel>& c);
};

}  // namespace KORVA
