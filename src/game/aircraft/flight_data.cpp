/*
 * Refreshes the shared gauge values every frame from the player's aircraft, the fuel counter and
 * the rotor speed. Other code, such as the pedals and auto-hover, reads these statics instead of
 * measuring for itself. The ground ray must run before the height is worked out, since the height
 * is derived from its hit distance. The low-fuel warning is raised here too.
 */
#include "game/aircraft/flight_data.h"

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"

namespace KORVA {

void Dashboard_Gauges_Script::on_create() {
    bingo = false;
    // Replaces whatever mask the field held before; only layers in ground_layers can stop the
    // height ray.
    myLayerMask = engine::LayerMask(ground_layers);
}

void Dashboard_Gauges_Script::on_first_frame() {
    engine::QualitySettings::set_anti_aliasing(0);
    // Looked up by name only when no object was assigned; on_frame uses the reference without
    // checking it.
    if (!player_gameobject) player_gameobject = engine::find("player_Helicopter");
}

void Dashboard_Gauges_Script::on_frame() {
    // The ray starts 1 unit under the aircraft's origin, so an origin 11 units above the ground
    // gives a distance of 10.
    const engine::Vector3 below = player_gameobject->transform().position() - engine::Vector3(0, 1, 0);
    // A miss clears the record, so the height reads 0 with nothing underneath.
    engine::Physics::raycast(below, engine::Vector3(0, -1, 0), groundHit, engine::mathf::infinity,
                             myLayerMask);

    // A level without a counter leaves the capacity at 0: read an empty gauge, not NaN or infinity.
    const float one_percent = Fuel::Fuel_quantity / 100;
    // With a capacity of 2000, one percent is 20, so a counter at 400 reads 20.
    fYz = one_percent != 0 ? Fuel::timerGui / one_percent : 0;
    // Only the exact values raise the warning: a counter that steps over them shows none.
    if ((fYz == 20 || fYz == 10) && !bingo) {
        // The flag stops a new warning appearing every frame while the value stays at 20, and a
        // warning given at 20 also uses up the one at 10 unless bingo is cleared between.
        engine::instantiate(bingo_prefab);
        bingo = true;
    }

    // A rotor speed of 0.45 reads 45; outside a simLevel the value is left as it was.
    if (GUI_rotor::simLevel) rpmInt = engine::mathf::round_to_int(helicopter_script::rotor_Velocity * 100.0f);
    vyskaInt = engine::mathf::round_to_int(groundHit.distance * 3.281f);

    const engine::Rigidbody* body = player_gameobject->get_component<engine::Rigidbody>();
    if (!body) throw engine::MissingObject(player_gameobject->describe() + " has no Rigidbody");
    // Takes the whole velocity, climb and sink included: a magnitude of 40 reads 120.
    rychlostInt = engine::mathf::round_to_int(body->velocity().magnitude() * 3.0f);
}

void Dashboard_Gauges_Script::describe(engine::ClassInfo<Dashboard_Gauges_Script>& c) {
    c.field("myGUIskin", &Dashboard_Gauges_Script::myGUIskin)
        .field("cockpitSkin", &Dashboard_Gauges_Script::cockpitSkin)
        .field("cockpitSkinRED", &Dashboard_Gauges_Script::cockpitSkinRED)
        .field("flirSkin", &Dashboard_Gauges_Script::flirSkin)
        .field("rpmFloat", &Dashboard_Gauges_Script::rpmFloat)
        .field("kulomet", &Dashboard_Gauges_Script::kulomet)
        .field("helicopter_throttle", &Dashboard_Gauges_Script::helicopter_throttle)
        .field("gaugesOn", &Dashboard_Gauges_Script::gaugesOn)
        .field("gaugesPrefab", &Dashboard_Gauges_Script::gaugesPrefab)
        .field("fX", &Dashboard_Gauges_Script::fX)
        .field("fXz", &Dashboard_Gauges_Script::fXz)
        .field("fY", &Dashboard_Gauges_Script::fY)
        .field("retina", &Dashboard_Gauges_Script::retina)
        .field("player_gameobject", &Dashboard_Gauges_Script::player_gameobject)
        .field("bingo_prefab", &Dashboard_Gauges_Script::bingo_prefab)
        .field("myLayerMask", &Dashboard_Gauges_Script::myLayerMask)
        .static_field("Airshow", &Dashboard_Gauges_Script::Airshow)
        .static_field("rpmInt", &Dashboard_Gauges_Script::rpmInt)
        .static_field("bingo", &Dashboard_Gauges_Script::bingo)
        .static_field("groundHit", &Dashboard_Gauges_Script::groundHit)
        .static_field("fYz", &Dashboard_Gauges_Script::fYz)
        .static_field("vyskaInt", &Dashboard_Gauges_Script::vyskaInt)
        .static_field("rychlostInt", &Dashboard_Gauges_Script::rychlostInt);
}
ENGINE_REGISTER(Dashboard_Gauges_Script);

}  // namespace KORVA
