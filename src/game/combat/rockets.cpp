/*
 * Launches the player's rockets in pairs. A tap on the button raises GUI_rockets::shooting, and
 * apache_rockets::on_frame serves it once the delay has run, a pair is left and both launch points
 * are set. Each new rocket carries hydra_collision, which pushes it off when it is created and
 * starts its end on contact. The load is counted in pairs throughout, so one launch takes one from
 * bullet_amount and puts two rockets in the air.
 */
#include "game/combat/rockets.h"

#include <string>
#include <string_view>

#include "game/aircraft/views.h"
#include "game/combat/projectile_layers.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// One row of the table: a vehicle name as stored in the preferences, and its full load in pairs.
struct Load {
    std::string_view vehicle;
    int pairs;
};

// The load for a name that is not in the table.
constexpr int default_pairs = 38;
constexpr Load rocket_loads[] = {{"apache", 38}, {"mi24", 80}, {"kiowa", 7}, {"tiger", 24}};

// The name must match exactly, including case. "mi24" gives 80 pairs, which is 160 rockets, while
// "Mi24" would fall through to the default 38.
int pairs_for_vehicle() {
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    for (const Load& l : rocket_loads)
        if (l.vehicle == vehicle) return l.pairs;
    return default_pairs;
}

// The rocket's own renderer, if it has one.
void show_rocket(engine::GameObject& rocket, bool shown) {
    if (engine::Renderer* r = rocket.get_component<engine::Renderer>()) r->set_enabled(shown);
}

}  // namespace

// --- apache_rockets ------------------------------------------------------------------------------------

void apache_rockets::on_create() {
    // Must come before the first launch, because the rockets start inside the aircraft's own
    // volumes.
    keep_projectiles_apart();
    bullet_amount = pairs_for_vehicle();
    // Kept apart from bullet_amount, which launches count down, so that a refuel has a full load
    // to copy back.
    default_amount = bullet_amount;
    // Counting from zero means the first pair also waits for weapon_Fire_Delay after the pods are
    // created.
    weapon_Fire_Timer = 0;
}

void apache_rockets::on_frame() {
    // With empty pods the request is not dropped: it stays raised and launches a pair once a
    // refuel restores bullet_amount.
    if (GUI_rockets::shooting && weapon_Fire_Timer >= weapon_Fire_Delay && bullet_amount > 0) {
        if (!rocket_spawnPointL || !rocket_spawnPointR) {
            // Without both launch points the pair cannot leave; the request waits and nothing is spent.
            if (!warned_) {
                // This branch is reached every frame while the request waits, so the flag keeps
                // the log to one line.
                warned_ = true;
                engine::log::warning(game_object().describe(),
                                     ": apache_rockets lacks a launch point (rocket_spawnPointL or "
                                     "rocket_spawnPointR); no rockets leave");
            }
        } else {
            // Both rockets take the rotation of the pods and only their positions from the launch
            // points, so the pair leaves on parallel courses.
            const engine::Quaternion rotation = transform().rotation();
            bulletL = engine::instantiate(bulletPrefab, rocket_spawnPointL->transform().position(), rotation)
                          .transform();
            bulletR = engine::instantiate(bulletPrefab, rocket_spawnPointR->transform().position(), rotation)
                          .transform();
            // These three go together. If the request stayed raised, another pair would leave
            // after every delay until the pods were empty.
            weapon_Fire_Timer = 0;
            --bullet_amount;
            GUI_rockets::shooting = false;
        }
    }
    // Added after the launch check, so the launch frame's own time already counts. With frames of
    // 0.25 s and a delay of 1 s, the timer reads 0.25 after the launch frame and 1.0 three frames
    // later, and the fourth frame can launch. It also grows while idle, so a tap after a long gap
    // is served at once.
    weapon_Fire_Timer += engine::Time::delta_time();
}

void apache_rockets::describe(engine::ClassInfo<apache_rockets>& c) {
    c.field("bulletPrefab", &apache_rockets::bulletPrefab,
            {.doc = "the rocket, a template with hydra_collision"})
        .field("savedTime", &apache_rockets::savedTime)
        .field("fireRate", &apache_rockets::fireRate)
        .field("nextFire", &apache_rockets::nextFire)
        .field("weapon_Fire_Delay", &apache_rockets::weapon_Fire_Delay,
               {.unit = "s", .doc = "least time between two pairs"})
        .field("weapon_Fire_Timer", &apache_rockets::weapon_Fire_Timer, {.unit = "s"})
        .field("bulletL", &apache_rockets::bulletL)
        .field("bulletR", &apache_rockets::bulletR)
        .field("rocket_spawnPointL", &apache_rockets::rocket_spawnPointL)
        .field("rocket_spawnPointR", &apache_rockets::rocket_spawnPointR)
        .static_field("bullet_amount", &apache_rockets::bullet_amount)
        .static_field("default_amount", &apache_rockets::default_amount);
}
ENGINE_REGISTER(apache_rockets);

// --- GUI_rockets -----------------------------------------------------------------------------------------

void GUI_rockets::RocketsStart() {
    // Only new taps are refused in the sensor view; a request raised before entering it still
    // launches.
    if (!Flir_script::inFlir) shooting = true;
}

void GUI_rockets::on_create() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.sprite = rockets_tex;
    image.set_enabled(true);
    // The static outlives the level, and an old tap must not launch a pair in the new one.
    shooting = false;
}

void GUI_rockets::on_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    if (Pause_script::pauseValue) {
        image.set_enabled(false);
        return;
    }
    image.set_enabled(true);
    // Chosen every frame because the view can change at any time.
    image.sprite = Flir_script::inFlir ? rockets_none : rockets_tex;
}

void GUI_rockets::describe(engine::ClassInfo<GUI_rockets>& c) {
    c.field("rockets_tex", &GUI_rockets::rockets_tex)
        .field("rockets_none", &GUI_rockets::rockets_none, {.doc = "the picture in the sensor view"})
        .method("RocketsStart", &GUI_rockets::RocketsStart)
        .static_field("shooting", &GUI_rockets::shooting)
        .requires_component<engine::Image>("GUI_rockets needs its button, an Image on its object");
}
ENGINE_REGISTER(GUI_rockets);

// --- hydra_collision ---------------------------------------------------------------------------------------

engine::Sequence hydra_collision::Impact() {
    engine::instantiate(explosionImpact, transform().position(), transform().rotation());
    // Only this sequence waits. The rocket remains in the level for that time, so its name can
    // still be read after the contact.
    co_await engine::wait_seconds(0.1f);
    engine::destroy(game_object());
}

void hydra_collision::on_create() {
    // Hidden from the start, so it is not drawn before the first on_frame decides by view.
    show_rocket(game_object(), false);
    // A single push along the rotation given at the launch; the speed it yields depends on the
    // mass of the Rigidbody.
    component_of<engine::Rigidbody>(game_object(), "Rigidbody").add_force(transform().forward() * 7000.0f);
}

// Checked each frame, so a rocket already in flight appears or vanishes when the view changes.
void hydra_collision::on_frame() { show_rocket(game_object(), Flir_script::inFlir); }

// What was struck does not matter here: any contact that the layer rules let through ends the
// rocket.
void hydra_collision::on_contact_begin(const engine::Contact& /*contact*/) { start_sequence(Impact()); }

void hydra_collision::describe(engine::ClassInfo<hydra_collision>& c) {
    c.field("explosionImpact", &hydra_collision::explosionImpact, {.doc = "the impact effect"})
        .method("Impact", &hydra_collision::Impact)
        .requires_component<engine::Rigidbody>(
            "a rocket needs a Rigidbody on its object, which its launch push drives")
        .requires_component<engine::Collider>("a rocket needs a collider on its object");
}
ENGINE_REGISTER(hydra_collision);

}  // namespace KORVA
