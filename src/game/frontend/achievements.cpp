/*
 * Turns contacts of the aircraft into landing awards and keeps the running point total in the
 * preferences. A contact goes to touch, which plays the hard-contact sound, grades the vertical
 * speed and, if the aircraft has climbed high enough since the last graded touchdown, pays each
 * grade once through award_achievement_points. The preferences are the lasting record: an award
 * writes the total and its flag there at once, while members and statics hold copies. The other
 * behaviours load such copies or note that the helicopter entered the river; they pay nothing.
 */
#include "game/frontend/achievements.h"

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"

namespace KORVA {

namespace {

constexpr float takeoff_height = 10;  // m above ground before a touchdown is graded again
constexpr float hard_contact = 1;     // m/s: the hard-contact sound
constexpr float too_violent = 20;     // m/s: a collision, not a landing
constexpr float full_tank = 99;       // percent: a landing straight off the pad earns nothing

// What one grade pays, the preference that marks it as paid, and whether a crashed helicopter
// rules it out.
struct Award {
    int points;
    const char* key;
    bool needs_not_crashed;
};

// The keys must match the names Landing_hard::on_create reads, or a grade already paid would look
// unpaid in the next level and pay again.
Award award_of(LandingGrade grade) {
    switch (grade) {
        case LandingGrade::landing:
            return {75, "landing", true};
        case LandingGrade::hard:
            return {50, "landing_hard", true};
        case LandingGrade::perfect:
            return {100, "landing_perfect", false};
        case LandingGrade::none:
            break;
    }
    // Reached for none, but touch leaves before asking for that grade, so this result is never
    // paid out.
    return {0, "", false};
}

// Any nonzero integer counts as set; an award stores 1.
bool pref_flag(const char* key) { return engine::Prefs::get_int(key) != 0; }

}  // namespace

// The total is read afresh from the preferences, not taken from the static leaderBoard, so points
// add up across levels: with 200 stored and 75 awarded, previous_points becomes 200 and 275 is
// written back. Nothing here checks whether the award was already paid; the caller must do that.
void award_achievement_points(int points, const engine::Ref<engine::GameObject>& achievement_audio) {
    _Achievement::previous_points = engine::Prefs::get_int("achievement_points");
    _Achievement::leaderBoard = _Achievement::previous_points + points;
    engine::Prefs::set_int("achievement_points", _Achievement::leaderBoard);
    // The sound is level content; without it the award still counts, and only once.
    if (engine::GameObject* o = achievement_audio.get())
        if (auto* sound = o->get_component<engine::AudioSource>()) sound->play();
}

// --- _Achievement ----------------------------------------------------------------------------------

void _Achievement::on_create() {
    // Stays zero until the next award; the stored total is not touched.
    leaderBoard = 0;
    previous_points = engine::Prefs::get_int("achievement_points");
    achievement_sound = game_object().get_component<engine::AudioSource>();
}

void _Achievement::on_first_frame() {
    // These flags are a snapshot: an award paid later in the level updates the preference and
    // Landing_hard's own copy, not these members.
    takeoff = pref_flag("takeoff");
    crash = pref_flag("crash");
    fast_250 = pref_flag("fast_250");
    fast_400 = pref_flag("fast_400");
    landing = pref_flag("landing");
    landing_hard = pref_flag("landing_hard");
    landing_perfect = pref_flag("landing_perfect");
    hellfire_Hit_vehicle = pref_flag("hellfire_Hit_vehicle");
    rocket_Hit_vehicle = pref_flag("rocket_Hit_vehicle");
    hellfire_Hit_building = pref_flag("hellfire_Hit_building");
    rocket_Hit_building = pref_flag("rocket_Hit_building");
}

void _Achievement::describe(engine::ClassInfo<_Achievement>& c) {
    c.field("takeoff", &_Achievement::takeoff)
        .field("crash", &_Achievement::crash)
        .field("fast_250", &_Achievement::fast_250)
        .field("fast_400", &_Achievement::fast_400)
        .field("landing", &_Achievement::landing)
        .field("landing_hard", &_Achievement::landing_hard)
        .field("landing_perfect", &_Achievement::landing_perfect)
        .field("hellfire_Hit_vehicle", &_Achievement::hellfire_Hit_vehicle)
        .field("rocket_Hit_vehicle", &_Achievement::rocket_Hit_vehicle)
        .field("hellfire_Hit_building", &_Achievement::hellfire_Hit_building)
        .field("rocket_Hit_building", &_Achievement::rocket_Hit_building)
        .method("TakeOff", &_Achievement::TakeOff)
        .method("Check", &_Achievement::Check)
        .method("Crashes", &_Achievement::Crashes)
        .static_field("previous_points", &_Achievement::previous_points)
        .static_field("leaderBoard", &_Achievement::leaderBoard);
}
ENGINE_REGISTER(_Achievement);

void _Achievement_reset::describe(engine::ClassInfo<_Achievement_reset>& /*c*/) {}
ENGINE_REGISTER(_Achievement_reset);

// --- Landing_hard ----------------------------------------------------------------------------------

LandingGrade landing_grade(float vy) {
    // Tested from the highest bound down, so the first match decides. The bounds are exclusive:
    // exactly 8 is hard, 3 is perfect and 1 is none. A zero or upward speed is none as well.
    if (vy > 8) return LandingGrade::landing;
    if (vy > 3) return LandingGrade::hard;
    if (vy > 1) return LandingGrade::perfect;
    return LandingGrade::none;
}

void Landing_hard::on_create() {
    landing = pref_flag("landing");
    landing_hard = pref_flag("landing_hard");
    landing_perfect = pref_flag("landing_perfect");
    // A level that starts on the ground needs a climb before its first touchdown can be graded for
    // points.
    takeoff_done = false;
    if (!achievement_audio) achievement_audio = engine::find("_Achievements");
}

void Landing_hard::on_first_frame() {
    // Gives null both when the object is missing and when it has no audio source; the reference
    // then stays empty and touch plays nothing.
    const auto source_of = [](const char* name) -> engine::AudioSource* {
        engine::GameObject* o = engine::find(name);
        return o ? o->get_component<engine::AudioSource>() : nullptr;
    };
    if (!sound_Land_Hard) sound_Land_Hard = source_of("hardTouch");
    if (!sound_Land_Hard_Gear) sound_Land_Hard_Gear = source_of("hardTouchGear");
}

void Landing_hard::on_frame() {
    // A latch: the height is small again by the time of contact, so the climb has to be remembered
    // until touch uses it up.
    if (Dashboard_Gauges_Script::groundHit.distance > takeoff_height) takeoff_done = true;
}

void Landing_hard::on_contact_begin(const engine::Contact& contact) { touch(contact.relative_velocity); }

// Over still ground a descent at 5 m/s gives v.y = 5. After a climb past 10 m and with the tank
// below 99 percent, that plays the sound, grades as hard, adds 50 points and stores
// "landing_hard". The same touchdown after another climb finds the flag set and adds nothing.
void Landing_hard::touch(engine::Vector3 v) {
    // The sound and the collision limit use the whole speed, sideways motion included; the grade
    // below uses just the vertical part.
    const float speed = v.magnitude();
    if (speed > hard_contact)
        if (engine::AudioSource* sound = sound_Land_Hard.get()) sound->play();
    if (speed > too_violent) return;
    const LandingGrade grade = landing_grade(v.y);
    if (grade == LandingGrade::none) return;
    // Leaves before takeoff_done is cleared, so the climb still counts for a later contact with
    // less fuel.
    if (Dashboard_Gauges_Script::fYz >= full_tank) return;
    const Award award = award_of(grade);
    // Without the climb a bounce would pay twice: a touch at 5 m/s as hard, then the rebound at 2
    // m/s as perfect.
    if (!takeoff_done || (award.needs_not_crashed && helicopter_script::crashedHelicopter)) return;
    // A reference, so setting it below changes the member itself. The grade none has already
    // returned, which leaves perfect for the last branch.
    bool& earned = grade == LandingGrade::landing ? landing
                   : grade == LandingGrade::hard  ? landing_hard
                                                  : landing_perfect;
    // The member stops a second payment in this level, the preference stops it in later ones; both
    // must be set together.
    if (!earned) {
        award_achievement_points(award.points, achievement_audio);
        engine::Prefs::set_int(award.key, 1);
        earned = true;
    }
    // Cleared even when the grade had been earned before, so every touchdown that gets this far
    // uses up the climb.
    takeoff_done = false;
}

void Landing_hard::describe(engine::ClassInfo<Landing_hard>& c) {
    c.field("landing", &Landing_hard::landing)
        .field("landing_hard", &Landing_hard::landing_hard)
        .field("landing_perfect", &Landing_hard::landing_perfect)
        .field("takeoff_done", &Landing_hard::takeoff_done)
        .field("achievement_audio", &Landing_hard::achievement_audio)
        .field("sound_Land_Hard", &Landing_hard::sound_Land_Hard)
        .field("sound_Land_Hard_Gear", &Landing_hard::sound_Land_Hard_Gear);
}
ENGINE_REGISTER(Landing_hard);

// --- collider_reka ---------------------------------------------------------------------------------

void collider_reka::on_create() {
    // The static is overwritten whenever such an object is created, so a landing noted by the
    // trigger lasts only until then.
    water_land = pref_flag("land_on_water");
    if (!water_land) achievement_audio = engine::find("_Achievements");
}

void collider_reka::on_trigger_enter(engine::Collider& other) {
    // An unset player_Helicopter matches nothing. The objects are compared by identity, so a
    // collider on a child object of the helicopter does not count.
    if (player_Helicopter && &other.game_object() == player_Helicopter.get()) water_land = true;
}

void collider_reka::describe(engine::ClassInfo<collider_reka>& c) {
    c.field("player_Helicopter", &collider_reka::player_Helicopter)
        .field("achievement_audio", &collider_reka::achievement_audio)
        .static_field("water_land", &collider_reka::water_land);
}
ENGINE_REGISTER(collider_reka);

// --- Game_Center -----------------------------------------------------------------------------------

void Game_Center::LeaderBoard_reload() {
    leaderBoard = engine::Prefs::get_int("achievement_points");
    crashes = engine::Prefs::get_int("crashes");
    vehicles = engine::Prefs::get_int("destroyed_vehicles");
    buildings = engine::Prefs::get_int("destroyed_buildings");
}

// One reload at the start; points awarded later reach the statics only through another
// LeaderBoard_reload.
void Game_Center::on_first_frame() { LeaderBoard_reload(); }

void Game_Center::describe(engine::ClassInfo<Game_Center>& c) {
    c.field("scoreText", &Game_Center::scoreText)
        .field("achievementText", &Game_Center::achievementText)
        .method("LeaderBoard_reload", &Game_Center::LeaderBoard_reload)
        .method("Achievement_reload", &Game_Center::Achievement_reload)
        .static_field("leaderBoard", &Game_Center::leaderBoard)
        .static_field("crashes", &Game_Center::crashes)
        .static_field("vehicles", &Game_Center::vehicles)
        .static_field("buildings", &Game_Center::buildings)
        .static_field("leaderboardID", &Game_Center::leaderboardID)
        .static_field("achievementID", &Game_Center::achievementID);
}
ENGINE_REGISTER(Game_Center);

}  // namespace KORVA
