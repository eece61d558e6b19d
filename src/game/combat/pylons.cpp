#include "game/combat/pylons.h"

#include <array>

#include "game/aircraft/fuel.h"
#include "game/combat/missiles.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// Show and hide counts per member (comanche values where they differ). With a load of N a member
// whose hide count H is below N hides while launch N - H is in flight; a refuel brings it back only
// when the refilled count equals its show count.
constexpr std::array<Pylon_counts, pylon_member_count> members{{
    {false, 8, 7, 6, 5},    // Hellfire_destroy
    {false, 8, 7, 5, 4},    // Hellfire_destroy_1
    {false, 8, 7, 4, 3},    // Hellfire_destroy_2
    {false, 8, 7, 3, 2},    // Hellfire_destroy_3
    {false, 8, 7, 2, 1},    // Hellfire_destroy_4
    {false, 8, 7, 1, 0},    // Hellfire_destroy_5
    {false, 8, 1, 8, 1},    // Hellfire_destroy_6
    {false, 8, 0, 8, 0},    // Hellfire_destroy_7
    {false, 16, 7, 16, 7},  // Hellfire_destroy_8
    {false, 16, 6, 16, 6},  // Hellfire_destroy_9
    {false, 16, 5, 16, 5},  // Hellfire_destroy_10
    {false, 16, 4, 16, 4},  // Hellfire_destroy_11
    {false, 16, 3, 16, 3},  // Hellfire_destroy_12
    {false, 16, 2, 16, 2},  // Hellfire_destroy_13
    {false, 16, 1, 16, 1},  // Hellfire_destroy_14
    {false, 16, 0, 16, 0},  // Hellfire_destroy_15
    {true, 2, 1, 2, 1},     // Hellfire_destroy_kiowa
    {true, 2, 0, 2, 0},     // Hellfire_destroy_kiowa_1
}};

bool& refill_flag(const Pylon_counts& c) {
    return c.kiowa_flag ? Hellfire_destroy_kiowa::all_hellfires_refill
                        : Hellfire_destroy::all_hellfires_refill;
}

}  // namespace

const Pylon_counts& pylon_counts(int member) { return members.at(static_cast<std::size_t>(member)); }

// --- Pylon_missile ---------------------------------------------------------------------------------

void Pylon_missile::on_frame() {
    // The first frame starts the wait; from then on scaled time counts towards it.
    if (!started_) {
        started_ = true;
        return;
    }
    const float dt = engine::Time::delta_time();
    if (dt <= 0) return;
    waited_ += dt;
    if (waited_ + 1e-6 >= check_delay) check();
}

void Pylon_missile::check() {
    const Pylon_counts& c = pylon_counts(member_);
    const bool comanche = Create_missile::comanche;
    const int show = comanche ? c.comanche_show : c.show;
    const int hide = comanche ? c.comanche_hide : c.hide;
    const int count = Create_missile::helfire_number;
    bool& armed = refill_flag(c);
    engine::Renderer& model = component_of<engine::Renderer>(game_object(), "Renderer");

    if (Fuel::refuel && count == show) {
        model.set_enabled(true);
        armed = true;
    }
    if (armed && Create_missile::justFired && count == hide) model.set_enabled(false);
    if (count == 0) {
        armed = false;
        model.set_enabled(false);
    }
}

// --- the members -----------------------------------------------------------------------------------

void Hellfire_destroy::on_create() { all_hellfires_refill = true; }

void Hellfire_destroy::describe(engine::ClassInfo<Hellfire_destroy>& c) {
    c.static_field("all_hellfires_refill", &Hellfire_destroy::all_hellfires_refill)
        .requires_component<engine::Renderer>(
            "Hellfire_destroy needs the missile model's renderer on its object");
}

void Hellfire_destroy_kiowa::on_create() { all_hellfires_refill = true; }

void Hellfire_destroy_kiowa::describe(engine::ClassInfo<Hellfire_destroy_kiowa>& c) {
    c.static_field("all_hellfires_refill", &Hellfire_destroy_kiowa::all_hellfires_refill)
        .requires_component<engine::Renderer>(
            "Hellfire_destroy_kiowa needs the missile model's renderer on its object");
}

ENGINE_REGISTER(Hellfire_destroy);
ENGINE_REGISTER(Hellfire_destroy_1);
ENGINE_REGISTER(Hellfire_destroy_2);
ENGINE_REGISTER(Hellfire_destroy_3);
ENGINE_REGISTER(Hellfire_destroy_4);
ENGINE_REGISTER(Hellfire_destroy_5);
ENGINE_REGISTER(Hellfire_destroy_6);
ENGINE_REGISTER(Hellfire_destroy_7);
ENGINE_REGISTER(Hellfire_destroy_8);
ENGINE_REGISTER(Hellfire_destroy_9);
ENGINE_REGISTER(Hellfire_destroy_10);
ENGINE_REGISTER(Hellfire_destroy_11);
ENGINE_REGISTER(Hellfire_destroy_12);
ENGINE_REGISTER(Hellfire_destroy_13);
ENGINE_REGISTER(Hellfire_destroy_14);
ENGINE_REGISTER(Hellfire_destroy_15);
ENGINE_REGISTER(Hellfire_destroy_kiowa);
ENGINE_REGISTER(Hellfire_destroy_kiowa_1);

}  // namespace KORVA
