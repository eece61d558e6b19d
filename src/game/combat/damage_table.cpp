/*
 * Decides what a hit does to a target by looking it up in a table, with the decision split from
 * its execution. A contact or trigger entry is first reduced to a Hitter, damage_effects then
 * collects the matching table cells for the kind of target, and resolve turns one effect and the
 * current health into an outcome. Nothing here changes a game object; the outcome only describes
 * what is to happen. Balance changes belong in the rows, while new kinds of death also need a case
 * in resolve.
 */
#include "game/combat/damage_table.h"

#include <array>
#include <cstddef>

namespace KORVA {

namespace {

// Must cover every DamageTarget value, since the enum is cast straight to an index into a row's
// cells, without a bounds check. The column order has to follow the enum.
constexpr std::size_t target_count = 5;

// One cell of the table: the effect and, for hits that count by speed, the relative speed the contact
// must exceed (negative: any speed).
struct Cell {
    DamageEffect effect;
    float above_speed = -1;
};

struct Row {
    // Compared whole, so a spawned object's name with its "(Clone)" suffix needs its own slot
    // beside the plain one.
    std::array<std::string_view, 4> names;  // exact names; empty slots unused
    std::string_view tag;                   // or any object with this tag
    bool any_object = false;
    bool trigger_entry = false;            // counts when entering the target's trigger volume, not on contact
    std::array<Cell, target_count> cells;  // by DamageTarget
};

// Relies on a default DamageEffect having Kill::none, which is what damage_effects skips.
constexpr Cell no_effect{};
constexpr Cell to_zero(Kill kill, float above_speed = -1) {
    return {{HitPoints::zero, 0, kill}, above_speed};
}
constexpr Cell minus(int amount, Kill kill) { return {{HitPoints::subtract, amount, kill}, -1}; }
// Targets without hit points.
constexpr Cell at_once(Kill kill, float above_speed = -1) {
    // With HitPoints::keep, resolve kills without looking at health.
    return {{HitPoints::keep, 0, kill}, above_speed};
}

using enum Kill;

// Columns: vehicle, building, soldier, terrorist, helicopter target.
constexpr Row rows[] = {
    // The direct missile.
    {{"missile(Clone)", "missile"},
     "",
     false,
     false,
     {to_zero(kill_rule), to_zero(kill_rule), to_zero(dies_lock_reset), at_once(dies_lock_reset), no_effect}},
    // The lofted missile.
    {{"missile_artillery(Clone)", "missile_artillery"},
     "",
     false,
     false,
     {to_zero(kill_rule), to_zero(kill_rule), to_zero(dies_lock_reset), at_once(dies_lock_reset), no_effect}},
    // Rockets.
    {{"hydra(Clone)", "hydra"},
     "",
     false,
     false,
     {minus(5, kill_rule), minus(5, kill_rule), minus(5, dies_lock_reset), no_effect, no_effect}},
    // Gun bullets of both gun kinds.
    {{"machine_gun_bullet(Clone)", "machine_gun_bullet", "machine_gun_bullet_UH60(Clone)",
      "machine_gun_bullet_UH60"},
     "",
     false,
     false,
     {minus(1, kill_rule), minus(1, kill_rule), minus(1, dies_lock_reset), at_once(dies_lock_reset),
      minus(1, removal)}},
    // The rifle's bullet.
    {{"AS_Bullet(Clone)"},
     "Bullet",
     false,
     false,
     {minus(1, removal), no_effect, minus(1, dies), at_once(dies_lock_reset), no_effect}},
    // Enemy bullets.
    {{"enemy_bullet(Clone)"},
     "",
     false,
     false,
     {minus(4, removal), no_effect, minus(4, vanishes), no_effect, no_effect}},
    // Enemy machine-gun bullets.
    {{"enemy_machine_gun_bullet(Clone)"},
     "",
     false,
     false,
     {no_effect, no_effect, no_effect, no_effect, minus(1, removal)}},
    // The aircraft ramming.
    {{"player_Helicopter"},
     "",
     false,
     false,
     {to_zero(kill_rule, 8), to_zero(building_removal, 15), to_zero(dies_lock_reset_default_mass, 8),
      at_once(dies_lock_reset, 1), no_effect}},
    // The aircraft's body collider.
    {{"Collider"}, "", false, false, {no_effect, no_effect, no_effect, no_effect, minus(1, removal)}},
    // Anything fast enough.
    {{}, "", true, false, {no_effect, no_effect, no_effect, at_once(dies_lock_reset, 1), no_effect}},
    // Shrapnel volumes.
    {{"srapnel", "srapnel(Clone)"},
     "",
     false,
     true,
     {no_effect, no_effect, no_effect, at_once(dies_lock_reset), no_effect}},
};

bool named(const Row& row, std::string_view name) {
    // Unused slots are empty strings, and so is the body name of a hitter without a separate body.
    // Without the two emptiness checks those would match each other, and nearly every row would
    // apply.
    if (name.empty()) return false;
    for (std::string_view n : row.names)
        if (!n.empty() && n == name) return true;
    return false;
}

bool matches(const Row& row, const Hitter& h) {
    // Tested before any_object, so the row for fast objects never answers to a trigger volume.
    if (row.trigger_entry != h.trigger_entry) return false;
    if (row.any_object) return true;
    if (named(row, h.name) || named(row, h.body_name)) return true;
    // The row's tag must be non-empty, or an untagged hitter would match every row that has no
    // tag.
    return !row.tag.empty() && (h.tag == row.tag || h.body_tag == row.tag);
}

Hitter hitter_from(const engine::GameObject* own, const engine::GameObject* body) {
    Hitter h;
    if (own) {
        h.name = own->name();
        h.tag = own->tag();
    }
    // When the body is the collider's own object its fields stay empty, as they would only repeat
    // the first pair.
    if (body && body != own) {
        h.body_name = body->name();
        h.body_tag = body->tag();
    }
    return h;
}

}  // namespace

Hitter hitter_of(const engine::Contact& contact) {
    const engine::GameObject* own = contact.game_object;
    // The collider's object stands in when the contact names none. If both are missing, the name
    // and tag stay empty and only the body can identify the hitter.
    if (!own && contact.collider) own = &contact.collider->game_object();
    const engine::GameObject* body = contact.rigidbody ? &contact.rigidbody->game_object() : nullptr;
    Hitter h = hitter_from(own, body);
    h.relative_speed = contact.relative_velocity.magnitude();
    return h;
}

Hitter hitter_of(const engine::Collider& entering) {
    const engine::Rigidbody* body = entering.attached_rigidbody();
    // No relative speed is recorded for a trigger entry, so rows that count on entry should not
    // use a speed threshold.
    Hitter h = hitter_from(&entering.game_object(), body ? &body->game_object() : nullptr);
    h.trigger_entry = true;
    return h;
}

// Returns every match in table order, not just the first. The aircraft touching a terrorist at
// speed 10 matches both its ramming row and the row for anything fast, giving two effects; a
// caller must cope with none, one or several.
std::vector<DamageEffect> damage_effects(const Hitter& hitter, DamageTarget target) {
    std::vector<DamageEffect> out;
    for (const Row& row : rows) {
        const Cell& cell = row.cells[static_cast<std::size_t>(target)];
        if (cell.effect.kill == Kill::none) continue;
        if (!matches(row, hitter)) continue;
        // The threshold itself doesn't count: ramming a soldier at exactly 8 does nothing, 8.1
        // kills. A negative threshold skips the test.
        if (cell.above_speed >= 0 && !(hitter.relative_speed > cell.above_speed)) continue;
        out.push_back(cell.effect);
    }
    return out;
}

DamageOutcome resolve(const DamageEffect& effect, int health, bool may_hide) {
    DamageOutcome o;
    switch (effect.change) {
        case HitPoints::keep:
            o.health = health;
            break;
        case HitPoints::zero:
            o.health = 0;
            break;
        case HitPoints::subtract:
            // Not clamped at zero: health 3 minus 4 gives -1, which counts as killed just as 0
            // does.
            o.health = health - effect.amount;
            break;
    }
    o.killed = effect.kill != Kill::none && (effect.change == HitPoints::keep || o.health <= 0);
    // A survivor leaves here with only its health filled in; the other fields keep their defaults.
    if (!o.killed) return o;
    switch (effect.kill) {
        case Kill::none:
            break;
        case Kill::kill_rule:
            o.lock_reset = o.wreck = true;
            // The one case where may_hide matters; the other kills ignore it.
            o.fate = may_hide ? Fate::hidden : Fate::removed;
            break;
        case Kill::removal:
            o.wreck = true;
            o.fate = Fate::removed;
            break;
        case Kill::building_removal:
            o.lock_reset = o.wreck = true;
            o.fate = Fate::removed;
            break;
        case Kill::dies_lock_reset:
        // Both kinds give the same outcome, so a caller that treats the default mass differently
        // must look at the effect's kill value.
        case Kill::dies_lock_reset_default_mass:
            o.lock_reset = true;
            o.fate = Fate::dies;
            break;
        case Kill::dies:
            o.fate = Fate::dies;
            break;
        case Kill::vanishes:
            o.fate = Fate::removed;
            break;
    }
    return o;
}

}  // namespace KORVA
