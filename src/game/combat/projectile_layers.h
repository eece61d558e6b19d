// The layers of spawned projectiles and which layer pairs never meet.
//
// The player's bullets and rockets leave from inside the aircraft's own volumes: they pass its body
// and zone layer (2) and its rotor volumes (29), whose triggers would otherwise count them as a
// rotor strike. The enemy's bullets pass the aircraft's body layer (a bullet striking the hull
// would crash it by the contact rules) and meet the rotor volumes, which count their hits. The
// enemy's rockets meet everything of the aircraft. Projectiles never meet one another.
#pragma once

namespace KORVA {

inline constexpr int aircraft_layer = 2;
inline constexpr int rotor_volume_layer = 29;
inline constexpr int player_projectile_layer = 12;
inline constexpr int enemy_bullet_layer = 10;
inline constexpr int enemy_rocket_layer = 11;

// Sets the layer pairs above. Every behaviour that spawns projectiles calls it when created; it is
// cheap and idempotent.
void keep_projectiles_apart();

}  // namespace KORVA
