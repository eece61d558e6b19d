/*
 * Turns off collisions of player projectiles and enemy bullets with the aircraft layer, and of
 * projectiles with each other.
 */
#include "game/combat/projectile_layers.h"

#include "engine/engine.h"

namespace KORVA {

void keep_projectiles_apart() {
    using engine::Physics;
    Physics::ignore_layer_collision(player_projectile_layer, aircraft_layer);
    Physics::ignore_layer_collision(player_projectile_layer, rotor_volume_layer);
    Physics::ignore_layer_collision(enemy_bullet_layer, aircraft_layer);
    // The pairs include a layer with itself, so two enemy bullets also pass.
    constexpr int projectiles[] = {player_projectile_layer, enemy_bullet_layer, enemy_rocket_layer};
    for (int a : projectiles)
        for (int b : projectiles) Physics::ignore_layer_collision(a, b);
}

}  // namespace KORVA
