// Troop boarding chains: the soldiers of the troop-carrying missions shown and hidden at the right
// moments, the inserted squad's return, and the seated troops between pick-up and drop-off.
//
// Statics owned here: marine_triger_out.nalozeno (the waiting soldiers have boarded; mission 28's
// objective).
//
// These behaviours only switch level objects on and off (and remove one helicopter); they read the
// done flags of the landing zones, the VIP zone and the fast-rope zone. A missing soldier, squad or
// helicopter reference is skipped.
#pragma once

#include <array>

#include "engine/engine.h"

namespace KORVA {

using ObjectRef = engine::Ref<engine::GameObject>;

// The six-soldier chain the three trigger behaviours share: step k waits (1 s for the first, 0.5 s
// after), acts on soldier k and starts step k + 1; the sixth step also raises the chain's done flag.
// So soldier k is handled 1 + 0.5 (k - 1) s after the start. A chain started is never stopped; a
// further one may start in every frame until the done flag rises, and repeats the same switches.
class SoldierChains : public engine::Behaviour {
  public:
    static constexpr int soldiers = 6;
    static constexpr float first_wait = 1.0f;
    static constexpr float next_wait = 0.5f;

    // Seconds after the chain's start at which soldier k (1 to 6) is handled.
    static constexpr float handled_at(int k) { return first_wait + next_wait * static_cast<float>(k - 1); }

    ObjectRef soldier1, soldier2, soldier3, soldier4, soldier5, soldier6;  // in the cabin
    ObjectRef wait_soldier1, wait_soldier2, wait_soldier3, wait_soldier4, wait_soldier5, wait_soldier6;

    // The unload chain from step k on.
    engine::Sequence Vyloz() { return chain(Chain::unload, 1); }
    engine::Sequence Vyloz2() { return chain(Chain::unload, 2); }
    engine::Sequence Vyloz3() { return chain(Chain::unload, 3); }
    engine::Sequence Vyloz4() { return chain(Chain::unload, 4); }
    engine::Sequence Vyloz5() { return chain(Chain::unload, 5); }
    engine::Sequence Vyloz6() { return chain(Chain::unload, 6); }
    // The load chain from step k on.
    engine::Sequence Naloz() { return chain(Chain::load, 1); }
    engine::Sequence Naloz2() { return chain(Chain::load, 2); }
    engine::Sequence Naloz3() { return chain(Chain::load, 3); }
    engine::Sequence Naloz4() { return chain(Chain::load, 4); }
    engine::Sequence Naloz5() { return chain(Chain::load, 5); }
    engine::Sequence Naloz6() { return chain(Chain::load, 6); }

    // Cabin soldier k or waiting soldier k (1 to 6).
    const ObjectRef& cabin(int k) const;
    const ObjectRef& waiting(int k) const;

  protected:
    enum class Chain { unload, load };

    // What step k of a chain does to the soldiers; then, after step 6, what it raises.
    virtual void act(Chain which, int k) = 0;
    virtual void finished(Chain /*which*/) {}

  private:
    engine::Sequence chain(Chain which, int from);
};

// Shows the waiting group when the object named "trigger" arrives; empties the cabin once the VIP
// zone has been landed in, with a new chain in every frame from then on.
class marine_triger : public SoldierChains {
  public:
    ObjectRef marines_waiting;

    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_enter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<marine_triger>& c);

  protected:
    void act(Chain which, int k) override;
};

// The cabin soldiers leave during the fast-rope; at the VIP landing each waiting soldier vanishes
// as his cabin twin reappears.
class marine_triger_in : public SoldierChains {
  public:
    bool vylozeno = false;  // the cabin has been emptied
    bool nalozeno = false;  // the waiting soldiers have boarded

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<marine_triger_in>& c);

  protected:
    void act(Chain which, int k) override;
    void finished(Chain which) override;
};

// The cabin soldiers leave during the fast-rope; at the VIP landing the ground soldiers are shown.
class marine_triger_out : public SoldierChains {
  public:
    static inline bool nalozeno = false;  // the waiting soldiers have boarded

    bool vylozeno = false;  // the cabin has been emptied

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<marine_triger_out>& c);

  protected:
    void act(Chain which, int k) override;
    void finished(Chain which) override;
};

// The squad put down by the fast-rope; its return, the smoke marker and the opened pick-up zone
// follow `return_delay` seconds after the fast-rope is complete.
class SquadControl : public engine::Behaviour {
  public:
    static constexpr float return_delay = 150;

    ObjectRef marines_forward;      // the squad after the insertion
    ObjectRef marines_rev;          // the squad coming back
    ObjectRef smoke;                // the smoke marker at the pick-up point
    ObjectRef landing_trigger_vip;  // the VIP landing zone's object

    void on_frame() override;

  protected:
    // Once, when the fast-rope is first seen complete.
    virtual void inserted() = 0;
    // The returning group, the smoke marker and the pick-up zone come on.
    void squad_returns();

  private:
    bool started_ = false;  // stands in for the squad's active flag when the squad is missing
};

class marine_control : public SquadControl {
  public:
    ObjectRef mh60_ai;       // a computer-flown helicopter, removed when the squad returns
    ObjectRef mh60_ai_vrak;  // its wreck
    ObjectRef explosion;     // copied where it stands when the squad returns

    engine::Sequence Delay();

    void on_first_frame() override;

    static void describe(engine::ClassInfo<marine_control>& c);

  protected:
    void inserted() override;
};

class marine_control_32 : public SquadControl {
  public:
    ObjectRef ropes;  // left hanging where they are once the troops are down

    engine::Sequence Delay();

    void on_first_frame() override;

    static void describe(engine::ClassInfo<marine_control_32>& c);

  protected:
    void inserted() override;
};

// The seated troops of missions 15 and 21, shown in the outside view between pick-up and drop-off.
class Chinook_marines : public engine::Behaviour {
  public:
    ObjectRef Marines_sit;

    void on_frame() override;

    static void describe(engine::ClassInfo<Chinook_marines>& c);
};

}  // namespace KORVA
