// The called-in airstrike, the radar volume, the city limit and the small zone props of the mission
// levels: the flags the completion rules and the failure banner read.
//
// Statics owned here: trigger_f16.playAnim (mission 36: the strike is requested), radar_trigger.inTrigger
// and radar_trigger.spotted (mission 28), City_trigger.inTrigger (mission 11), SafeArea.inSafeArea and
// the failed_radius flags, which nothing reads.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The strike's volume: the arrival of `target_vehicle` releases the bombs on `silo`. Its own audio
// source holds the arrival sound.
class trigger_f16 : public engine::Behaviour {
  public:
    static inline bool playAnim = false;  // the strike has been requested

    engine::Ref<engine::GameObject> target_vehicle;
    engine::Ref<engine::GameObject> explosions_prefab;
    engine::Ref<engine::GameObject> silo_vraky;
    engine::Ref<engine::GameObject> silo;
    engine::Ref<engine::GameObject> airstrike;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> textAirstrike;
    engine::Ref<engine::GameObject> textAirstrike_roger;

    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Sequence BombRelease();
    engine::Sequence Delay();

    static void describe(engine::ClassInfo<trigger_f16>& c);
};

// Sits on the watched object, not on the volume.
class City_trigger : public engine::Behaviour {
  public:
    static inline bool inTrigger = false;  // the watched object has reached the city

    engine::Ref<engine::GameObject> city_trigger;  // found by name on the first frame

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<City_trigger>& c);
};

class radar_trigger : public engine::Behaviour {
  public:
    static inline bool inTrigger = false;  // the aircraft's body collider is inside
    static inline bool spotted = false;    // the radar has spotted the aircraft

    void on_first_frame() override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void on_frame() override;

    static void describe(engine::ClassInfo<radar_trigger>& c);
};

class SafeArea : public engine::Behaviour {
  public:
    static inline bool inSafeArea = false;  // the aircraft's body collider is inside

    void on_create() override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    static void describe(engine::ClassInfo<SafeArea>& c);
};

// Switches on one of three objects, picked at random when the level starts.
class random_trigger : public engine::Behaviour {
  public:
    int num = 0;  // the pick: 0, 1 or 2
    engine::Ref<engine::GameObject> triggerA;
    engine::Ref<engine::GameObject> triggerB;
    engine::Ref<engine::GameObject> triggerC;

    void on_first_frame() override;

    static void describe(engine::ClassInfo<random_trigger>& c);
};

// A volume that removes itself a second after `player` has entered it.
class failed_radius : public engine::Behaviour {
  public:
    static inline bool spotted = false;
    static inline bool fired = false;
    static inline bool fired2 = false;
    static inline bool fired3 = false;
    static inline bool fired4 = false;
    static inline bool odpocitano = false;  // a shot flag has counted down

    engine::Ref<engine::GameObject> player;

    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<failed_radius>& c);

  private:
    engine::Sequence count_down(bool& flag, float seconds);
};

// Its own collider lets everything through until the first touch, then stays solid.
class Chinook_hummer_collision : public engine::Behaviour {
  public:
    void on_first_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_contact_begin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<Chinook_hummer_collision>& c);

  private:
    void make_solid();
    bool letting_through_ = false;  // a trigger since the first frame, until the first touch
};

}  // namespace KORVA
