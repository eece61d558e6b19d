// The missile models on the pylons: eighteen behaviours, one implementation, that switch their own
// model's renderer off when the missile it stands for has left, off for all at an empty load and on
// again after a refuel, by comparing the direct-missile count with a show and a hide count of their
// own (the table in pylons.cpp). The models are never destroyed.
//
// Statics owned here: Hellfire_destroy.all_hellfires_refill (launch hiding is armed, for
// Hellfire_destroy and Hellfire_destroy_1 to _15) and Hellfire_destroy_kiowa.all_hellfires_refill (the
// same for the kiowa pair). Both keep their values across levels; each level's Hellfire_destroy and
// Hellfire_destroy_kiowa arm their own when created.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// One member of the table: the counts at which its model shows after a refuel and hides during a
// launch, for the comanche and for every other aircraft.
struct Pylon_counts {
    bool kiowa_flag;  // uses Hellfire_destroy_kiowa's flag, else Hellfire_destroy's
    int show, hide;
    int comanche_show, comanche_hide;
};

// The shared check. Once 0.25 s of scaled time has passed since its first frame, every frame in
// which scaled time runs applies the check to the counts of that moment (the checks a paused game
// holds back would all apply the same counts on resuming, so one stands for them).
class Pylon_missile : public engine::Behaviour {
  public:
    static constexpr float check_delay = 0.25f;  // seconds of scaled time

    void on_frame() override;

    // Refuel show, launch hide, empty load: once, on the counts of now.
    void check();

    int member() const { return member_; }

  protected:
    explicit Pylon_missile(int member) : member_(member) {}

  private:
    int member_;
    double waited_ = 0;
    bool started_ = false;
};

// The members 0 to 17 of the table, in its order.
template <int Member>
class Pylon_missile_member : public Pylon_missile {
  public:
    Pylon_missile_member() : Pylon_missile(Member) {}

    static void describe(engine::ClassInfo<Pylon_missile_member>& c) {
        c.template requires_component<engine::Renderer>(
            "a pylon missile needs its model's renderer on its object");
    }
};

class Hellfire_destroy : public Pylon_missile_member<0> {
  public:
    static inline bool all_hellfires_refill = false;

    void on_create() override;

    static void describe(engine::ClassInfo<Hellfire_destroy>& c);
};

using Hellfire_destroy_1 = Pylon_missile_member<1>;
using Hellfire_destroy_2 = Pylon_missile_member<2>;
using Hellfire_destroy_3 = Pylon_missile_member<3>;
using Hellfire_destroy_4 = Pylon_missile_member<4>;
using Hellfire_destroy_5 = Pylon_missile_member<5>;
using Hellfire_destroy_6 = Pylon_missile_member<6>;
using Hellfire_destroy_7 = Pylon_missile_member<7>;
using Hellfire_destroy_8 = Pylon_missile_member<8>;
using Hellfire_destroy_9 = Pylon_missile_member<9>;
using Hellfire_destroy_10 = Pylon_missile_member<10>;
using Hellfire_destroy_11 = Pylon_missile_member<11>;
using Hellfire_destroy_12 = Pylon_missile_member<12>;
using Hellfire_destroy_13 = Pylon_missile_member<13>;
using Hellfire_destroy_14 = Pylon_missile_member<14>;
using Hellfire_destroy_15 = Pylon_missile_member<15>;

class Hellfire_destroy_kiowa : public Pylon_missile_member<16> {
  public:
    static inline bool all_hellfires_refill = false;

    void on_create() override;

    static void describe(engine::ClassInfo<Hellfire_destroy_kiowa>& c);
};

using Hellfire_destroy_kiowa_1 = Pylon_missile_member<17>;

// The table: member i's counts.
const Pylon_counts& pylon_counts(int member);
inline constexpr int pylon_member_count = 18;

}  // namespace KORVA
