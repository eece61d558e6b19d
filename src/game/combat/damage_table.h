// What each hitting object does to each kind of target: the one table of the player's missiles,
// rockets and bullets, the enemies' bullets and the aircraft itself against vehicles, buildings,
// soldiers, terrorists and helicopter targets.
//
// Hitters are matched by their exact object name (with and without "(Clone)" only where both are
// listed), by the tag "Bullet", or by the contact's relative speed alone. damage_effects() is the pure
// lookup; resolve() turns one effect and the target's hit points into what happens to the target.
#pragma once

#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace KORVA {

// Target kinds, with the classes that carry them.
enum class DamageTarget {
    vehicle,     // Destruct
    building,    // Destruct_building
    soldier,     // Destruct_soldier
    terrorist,   // Destruction_terrorist (no hit points)
    helicopter,  // Destruction_ai_chopper
};

enum class HitPoints {
    keep,      // unchanged
    zero,      // set to 0
    subtract,  // minus DamageEffect::amount
};

enum class Kill {
    none,
    // Lock reset, explosion and wreck, then hidden when the target may hide, otherwise removed.
    kill_rule,
    // Explosion and wreck, removed even when it could hide; the lock is untouched.
    removal,
    // Lock reset, explosion and wreck, removed even with a rigid body.
    building_removal,
    // A foot figure's death, with lock reset.
    dies_lock_reset,
    // The same, but the root's new rigid body keeps its default mass.
    dies_lock_reset_default_mass,
    // A foot figure's death without lock reset.
    dies,
    // The object goes at once: no death, no wreck, no lock reset.
    vanishes,
};

struct DamageEffect {
    HitPoints change = HitPoints::keep;
    int amount = 0;
    // Happens when the hit points end at 0 or below; on a target without hit points (change keep),
    // at once.
    Kill kill = Kill::none;

    friend bool operator==(const DamageEffect&, const DamageEffect&) = default;
};

// What touched the target. A contact names the other collider's own object and, when that collider
// moves with a body on another object, the body's object too: the aircraft touches as its child
// "Collider" of the body "player_Helicopter". A row matches when either name (or either tag) does.
struct Hitter {
    std::string_view name = {};
    std::string_view tag = {};
    std::string_view body_name = {};
    std::string_view body_tag = {};
    float relative_speed = 0;    // m/s, magnitude of the contact's relative velocity
    bool trigger_entry = false;  // it entered the target's trigger volume instead of touching it
};

Hitter hitter_of(const engine::Contact& contact);
Hitter hitter_of(const engine::Collider& entering);

// Every row the hitter matches, in table order; each row counts once. Speed limits are strict.
std::vector<DamageEffect> damage_effects(const Hitter& hitter, DamageTarget target);

enum class Fate { stays, hidden, removed, dies };

struct DamageOutcome {
    int health = 0;  // hit points afterwards
    bool killed = false;
    bool lock_reset = false;
    bool wreck = false;  // explosion and wreck are copied
    Fate fate = Fate::stays;
};

// One effect on a target with `health` hit points; `may_hide` says the kill rule hides it.
DamageOutcome resolve(const DamageEffect& effect, int health, bool may_hide);

}  // namespace KORVA
