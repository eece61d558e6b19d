/*
 * A tap spends two flares and spawns a right and a left one at the point that on_create resolved;
 * after that the flares move by themselves, with no link back to the button. The count is static,
 * so other scripts can read or refill it without holding the button. The two drift scripts share
 * one pattern and differ in side, climb and divisor.
 */
#include "game/combat/flares.h"

#include "game/aircraft/flight_model.h"
#include "game/shared/components.h"

namespace KORVA {

// --- Flare_script ------------------------------------------------------------------------------------

void Flare_script::FlareStart() {
    // Tested before the spawn point, so a tap after a crash or with no flares left does not use up
    // the single warning.
    if (helicopter_script::crashedHelicopter || flare_number <= 0) return;
    if (!spawnPoint) {
        if (!warned_) {
            warned_ = true;
            engine::log::warning(
                game_object().describe(),
                ": the aircraft has neither \"rotor_down\" nor \"Collider\" to release flares at; "
                "no flares leave");
        }
        return;
    }
    flare_launch = true;
    const engine::Transform& at = spawnPoint->transform();
    engine::instantiate(flare_prefab_right, at.position(), at.rotation());
    engine::instantiate(flare_prefab_left, at.position(), at.rotation());
    // Two per tap, so a full load of 60 lasts 30 taps.
    flare_number -= 2;
    flare_launch = false;
}

void Flare_script::on_create() {
    // The button lives on the level's canvas, not on the aircraft. With the player's aircraft in the
    // level only its own points count: a target helicopter's "rotor_down" never takes the flares.
    const engine::GameObject* heli = engine::find("player_Helicopter");
    const engine::GameObject& from = heli ? *heli : game_object();
    // Without a player_Helicopter the root test is skipped and whatever the lookup finds is
    // accepted.
    auto usable = [&](engine::GameObject* o) {
        return o && (!heli || &o->transform().root() == &heli->transform().root()) ? o : nullptr;
    };
    engine::GameObject* point = usable(find_own_first(from, "rotor_down"));
    if (!point) point = usable(find_own_first(from, "Collider"));
    spawnPoint = point;
}

// The static count outlives this object, so it is set anew here.
void Flare_script::on_first_frame() { flare_number = 60; }

void Flare_script::describe(engine::ClassInfo<Flare_script>& c) {
    c.field("flare_prefab_right", &Flare_script::flare_prefab_right)
        .field("flare_prefab_left", &Flare_script::flare_prefab_left)
        .field("spawnPoint", &Flare_script::spawnPoint)
        .method("FlareStart", &Flare_script::FlareStart)
        .static_field("flare_number", &Flare_script::flare_number)
        .static_field("flare_launch", &Flare_script::flare_launch);
}
ENGINE_REGISTER(Flare_script);

// --- Flares_left, Flares_right -------------------------------------------------------------------------

void Flares_left::on_frame() {
    // With Speed 7 the factor is 2, which gives 4 units per second to the left and 5 up, along the
    // flare's own axes.
    engine::Transform& t = transform();
    t.set_position(t.position() +
                   (t.right() * -2.0f + t.up() * 2.5f) * (Speed / 3.5f) * engine::Time::delta_time());
}

void Flares_left::describe(engine::ClassInfo<Flares_left>& c) {
    c.field("Speed", &Flares_left::Speed, {.doc = "drift speed factor"});
}
ENGINE_REGISTER(Flares_left);

void Flares_right::on_frame() {
    engine::Transform& t = transform();
    // With Speed 6 the factor is 2: 4 units per second to the right and 4 up.
    t.set_position(t.position() +
                   (t.right() * 2.0f + t.up() * 2.0f) * (Speed / 3.0f) * engine::Time::delta_time());
}

void Flares_right::describe(engine::ClassInfo<Flares_right>& c) {
    c.field("Speed", &Flares_right::Speed, {.doc = "drift speed factor"});
}
ENGINE_REGISTER(Flares_right);

}  // namespace KORVA
