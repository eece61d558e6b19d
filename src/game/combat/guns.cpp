/*
 * Fires the player's guns and runs the gun models that go with them. The guns poll a button's
 * static shooting flag each frame and pass it through gun_cadence, which decides whether a shot is
 * due. A due shot picks its muzzle point by the current view, spawns bullets with one push, plays
 * a sound and lowers a bullet count that is refilled when the gun is created. A muzzle point that
 * cannot be found is reported once and the shot is dropped without cost. The remaining scripts
 * show, lower or spin gun models by view, height above ground or trigger.
 */
#include "game/combat/guns.h"

#include <algorithm>
#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/combat/gunner_seat.h"
#include "game/combat/projectile_layers.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The object `name` anywhere in `from`'s aircraft, active or not (the view cameras are switched off
// outside their views), else the level's.
GameObject* own_object(engine::Transform& t, std::string_view name) {
    // Depth first with the parent before its children, so when a name occurs twice the first in
    // that order wins.
    if (t.game_object().name() == name) return &t.game_object();
    for (engine::Transform* child : t.children())
        if (GameObject* found = own_object(*child, name)) return found;
    return nullptr;
}

GameObject* own_object(const GameObject& from, std::string_view name) {
    // The search starts at the root, so a gun deep in one branch can reach a camera in another.
    if (GameObject* own = own_object(from.transform().root(), name)) return own;
    return engine::find(name);
}

// A bullet at `at`, turned to `rotation`, given one push (a force over the coming physics step).
engine::Transform& fire_bullet(const engine::TemplateRef& prefab, const engine::Transform& at,
                               Quaternion rotation, Vector3 push) {
    GameObject& b = engine::instantiate(prefab, at.position(), rotation);
    // With a physics step of 0.02 s and a mass of 1, a push of 1000 adds 1000 x 0.02 = 20 units
    // per second. A prefab without a Rigidbody is still spawned, just not pushed.
    if (auto* body = b.get_component<engine::Rigidbody>()) body->add_force(push);
    return b.transform();
}

void flash(const engine::TemplateRef& effect, const engine::Transform& at) {
    if (effect) engine::instantiate(effect, at.position(), at.rotation());
}

void play(engine::AudioSource* sound) {
    if (sound) sound->play();
}

int cannon_load() {
    // Any other name, or none stored, gets the 1200 load. At two bullets a shot the loads last
    // 225, 250 and 600 shots.
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    if (vehicle == "tiger") return 450;
    if (vehicle == "comanche") return 500;
    return 1200;
}

}  // namespace

// --- shared ------------------------------------------------------------------------------------------

void MissingOnce::report(const GameObject& from, const std::string& what) {
    // Matched by the full text, so two different faults on one gun are both logged, while a fault
    // that recurs at every shot is logged once.
    if (std::find(logged_.begin(), logged_.end(), what) != logged_.end()) return;
    logged_.push_back(what);
    engine::log::warning(from.describe(), ": ", what, "; the gun does not fire");
}

GameObject* MissingOnce::find(const GameObject& from, std::string_view name) {
    // Looked up anew on each call, so a point that becomes active later works again even after it
    // was reported.
    GameObject* found = find_own_first(from, name);
    if (!found) report(from, "no active object \"" + std::string(name) + "\"");
    return found;
}

bool gun_cadence(float& timer, float delay, bool held, int count) {
    // The timer is compared before this frame's time is added, and a shot restarts it at 0. With a
    // delay of 0.07 s and frames of 0.02 s it reads 0.02, 0.04, 0.06 and 0.08 on the frames after
    // a shot, so the gun fires on every fourth frame, 0.08 s apart. At most one shot falls in a
    // frame, however long the frame was. The timer also runs while the trigger is released, so a
    // press after a rest fires at once.
    const bool fires = held && timer >= delay && count > 0;
    if (fires) timer = 0;
    timer += engine::Time::delta_time();
    return fires;
}

// --- apache_gun ----------------------------------------------------------------------------------------

void apache_gun::on_create() {
    keep_projectiles_apart();
    bullet_amount = cannon_load();
    // Keeps the full load, since bullet_amount itself goes down with each shot.
    defaultBullet_amount = bullet_amount;
    // Despite their names, minigun and minigunCockpit hold the two view cameras; their rotation
    // aims the bullets and their active state gates the shots in those views.
    minigun = own_object(game_object(), "Flir_camera");
    minigunCockpit = own_object(game_object(), "Cockpit_camera");
    weapon_Fire_Timer = 0;
}

void apache_gun::on_first_frame() { aud = game_object().get_component<engine::AudioSource>(); }

void apache_gun::on_frame() {
    // The cadence has already restarted the timer when shoot runs, so a shot dropped for a missing
    // point is tried again only after the full delay.
    if (gun_cadence(weapon_Fire_Timer, weapon_Fire_Delay, GUI_gun::shooting, bullet_amount)) shoot();
}

void apache_gun::shoot() {
    // The push follows this object's forward direction in every view; the camera's rotation turns
    // only the bullet itself.
    const Vector3 push = transform().forward() * 1000.0f;
    if (Flir_script::inFlir || Flir_script::inCockpit) {
        // An inactive camera spawns nothing, yet the shot still sounds and costs its bullets.
        const engine::Ref<GameObject>& camera = Flir_script::inFlir ? minigun : minigunCockpit;
        if (camera && camera->active_in_hierarchy()) {
            GameObject* point =
                missing_.find(game_object(), Flir_script::inFlir ? "spawnPoint" : "spawnPoint_Cockpit");
            // Returns before the sound and the count, so a missing point costs no bullets.
            if (!point) return;
            bullet = &fire_bullet(bulletPrefab, point->transform(), camera->transform().rotation(), push);
        }
    } else {
        GameObject* point = missing_.find(game_object(), "spawnPointOutFlir");
        if (!point) return;
        // The sensor camera gives the aim outside its own view too; the muzzle point's rotation
        // stands in when there is no such camera.
        const Quaternion aim = minigun ? minigun->transform().rotation() : point->transform().rotation();
        bullet = &fire_bullet(bulletPrefab, point->transform(), aim, push);
        flash(machine_gun_effect, point->transform());
    }
    play(aud.get());
    bullet_amount -= 2;
}

void apache_gun::describe(engine::ClassInfo<apache_gun>& c) {
    c.field("bulletPrefab", &apache_gun::bulletPrefab)
        .field("machine_gun_effect", &apache_gun::machine_gun_effect)
        .field("savedTime", &apache_gun::savedTime)
        .field("fireRate", &apache_gun::fireRate)
        .field("nextFire", &apache_gun::nextFire)
        .field("minigun", &apache_gun::minigun)
        .field("minigunCockpit", &apache_gun::minigunCockpit)
        .field("weapon_Fire_Delay", &apache_gun::weapon_Fire_Delay,
               {.unit = "s", .doc = "least time between two shots"})
        .field("weapon_Fire_Timer", &apache_gun::weapon_Fire_Timer, {.unit = "s"})
        .field("bullet", &apache_gun::bullet)
        .field("aud", &apache_gun::aud)
        .static_field("bullet_amount", &apache_gun::bullet_amount)
        .static_field("defaultBullet_amount", &apache_gun::defaultBullet_amount);
}
ENGINE_REGISTER(apache_gun);

// --- oh6_gun ---------------------------------------------------------------------------------------------

void oh6_gun::on_create() {
    keep_projectiles_apart();
    bullet_amount = 2000;
    // Replaces whatever delay the template carries, so a new rate has to be set here.
    weapon_Fire_Delay = 0.07f;
    weapon_Fire_Timer = 0;
}

void oh6_gun::on_first_frame() {
    // A sound assigned in the template is kept; the aircraft's "body" is searched only when there
    // is none.
    if (gunSound) return;
    // Without a sound of its own the gun fires silently.
    if (GameObject* body = find_own_first(game_object(), "body"))
        gunSound = body->get_component<engine::AudioSource>();
}

void oh6_gun::on_frame() {
    if (gun_cadence(weapon_Fire_Timer, weapon_Fire_Delay, GUI_gun::shooting, bullet_amount)) shoot();
}

void oh6_gun::shoot() {
    // Both muzzles are needed, because a shot is a pair; with one missing, neither side fires and
    // the count stays.
    if (!rocket_spawnPointL || !rocket_spawnPointR) {
        missing_.report(game_object(), "no muzzle point rocket_spawnPointL or rocket_spawnPointR");
        return;
    }
    // The view moves only the flashes. The bullets leave from the outer points in the cockpit view
    // as well.
    const bool cockpit = Flir_script::inCockpit && !Flir_script::inFlir;
    const engine::Ref<GameObject>& flashL = cockpit ? rocket_spawnPointL_Cockpit : rocket_spawnPointL;
    const engine::Ref<GameObject>& flashR = cockpit ? rocket_spawnPointR_Cockpit : rocket_spawnPointR;
    const engine::Transform& l = rocket_spawnPointL->transform();
    const engine::Transform& r = rocket_spawnPointR->transform();
    const Vector3 forward = transform().forward();
    bulletL = &fire_bullet(bulletPrefab, l, l.rotation(), forward * 1500.0f);
    bulletR = &fire_bullet(bulletPrefab, r, r.rotation(), forward * 2000.0f);
    // An unset cockpit point drops the flash on that side and nothing else.
    if (flashL) flash(machine_gun_effect, flashL->transform());
    if (flashR) flash(machine_gun_effect, flashR->transform());
    play(gunSound.get());
    // One count covers the pair, so 2000 lasts 2000 double shots, or at least 140 s of steady fire
    // at 0.07 s a shot.
    bullet_amount -= 1;
}

void oh6_gun::describe(engine::ClassInfo<oh6_gun>& c) {
    c.field("bulletPrefab", &oh6_gun::bulletPrefab)
        .field("machine_gun_effect", &oh6_gun::machine_gun_effect)
        .field("savedTime", &oh6_gun::savedTime)
        .field("fireRate", &oh6_gun::fireRate)
        .field("nextFire", &oh6_gun::nextFire)
        .field("gunSound", &oh6_gun::gunSound)
        .field("weapon_Fire_Delay", &oh6_gun::weapon_Fire_Delay,
               {.unit = "s", .doc = "set to 0.07 when created"})
        .field("weapon_Fire_Timer", &oh6_gun::weapon_Fire_Timer, {.unit = "s"})
        .field("bulletL", &oh6_gun::bulletL)
        .field("bulletR", &oh6_gun::bulletR)
        .field("rocket_spawnPointL", &oh6_gun::rocket_spawnPointL)
        .field("rocket_spawnPointR", &oh6_gun::rocket_spawnPointR)
        .field("rocket_spawnPointL_Cockpit", &oh6_gun::rocket_spawnPointL_Cockpit)
        .field("rocket_spawnPointR_Cockpit", &oh6_gun::rocket_spawnPointR_Cockpit)
        .static_field("bullet_amount", &oh6_gun::bullet_amount);
}
ENGINE_REGISTER(oh6_gun);

// --- door guns -------------------------------------------------------------------------------------------

void Door_gun_base::on_create() {
    keep_projectiles_apart();
    // count() gives a reference to the derived gun's counter, so this shared code can both fill it
    // and draw it down.
    count() = 2500;
    weapon_Fire_Delay = 0.07f;
    weapon_Fire_Timer = 0;
    minigun = own_object(game_object(), "Flir_camera");
    parentTransform = &transform();
}

void Door_gun_base::on_frame() {
    // Runs before the muzzle lookup, which reports a point that is not active as missing; a sensor
    // point among these children has to be switched on before a shot looks for it.
    for (engine::Transform* child : transform().children())
        child->game_object().set_active(Flir_script::inFlir);
    if (!gun_cadence(weapon_Fire_Timer, weapon_Fire_Delay, GUI_gun_UH60::shooting, count())) return;

    GameObject* point =
        missing_.find(game_object(), Flir_script::inFlir ? sensor_point() : "spawnPointOutFlir");
    if (!point) return;
    // Point and sound are both settled before anything is spawned. Unlike the guns above, which
    // fire silently without a sound, a door gun without one holds its fire and its count.
    engine::AudioSource* sound = shot_sound();
    if (!sound) return;
    const engine::Transform& at = point->transform();
    if (Flir_script::inFlir) {
        // The round leaves where the sight looks: it takes the sensor's turn, and so does its push
        // (the gun object stays fixed at the door, so its own forward would send it out sideways).
        const Quaternion aim = minigun ? minigun->transform().rotation() : at.rotation();
        // Multiplying the rotation by the forward axis gives the direction the sight looks in, so
        // the round's heading and its push agree.
        fire_bullet(bulletPrefab, at, aim, (aim * Vector3::forward()) * 1500.0f);
    } else {
        fire_bullet(bulletPrefab, at, at.rotation(), at.forward() * 1000.0f);
    }
    flash(machine_gun_effect, at);
    sound->play();
    // One round costs two, so the 2500 load lasts 1250 rounds.
    count() -= 2;
}

// The base is not registered itself; the derived guns take these fields in through inherit.
void Door_gun_base::describe(engine::ClassInfo<Door_gun_base>& c) {
    c.field("bulletPrefab", &Door_gun_base::bulletPrefab)
        .field("machine_gun_effect", &Door_gun_base::machine_gun_effect)
        .field("savedTime", &Door_gun_base::savedTime)
        .field("fireRate", &Door_gun_base::fireRate)
        .field("nextFire", &Door_gun_base::nextFire)
        .field("minigun", &Door_gun_base::minigun)
        .field("weapon_Fire_Delay", &Door_gun_base::weapon_Fire_Delay,
               {.unit = "s", .doc = "set to 0.07 when created"})
        .field("weapon_Fire_Timer", &Door_gun_base::weapon_Fire_Timer, {.unit = "s"})
        .field("parentTransform", &Door_gun_base::parentTransform);
}

void uh60_gun::on_create() {
    Door_gun_base::on_create();
    m249_Sound = find_own_first(game_object(), "m249");
    minigun_AudioSource = game_object().get_component<engine::AudioSource>();
    // A missing "m249" is let pass here and reported by shot_sound when that gun is first heard,
    // so aircraft without one log nothing.
    if (m249_Sound) m249_AudioSource = m249_Sound->get_component<engine::AudioSource>();
}

engine::AudioSource* uh60_gun::shot_sound() {
    // All three conditions are needed: outside the sensor view the chinook sounds like the minigun
    // even with the gunner seat selected.
    const bool m249 = MouseLook::chinook && Flir_script::inFlir && GUI_gunner_change::click;
    engine::AudioSource* sound = m249 ? m249_AudioSource.get() : minigun_AudioSource.get();
    if (!sound)
        missing_.report(game_object(), m249 ? "no sound object \"m249\"" : "no AudioSource on the gun");
    return sound;
}

void uh60_gun::describe(engine::ClassInfo<uh60_gun>& c) {
    c.inherit<Door_gun_base>()
        .field("minigun_Sound", &uh60_gun::minigun_Sound)
        .field("m249_Sound", &uh60_gun::m249_Sound)
        .field("minigun_AudioSource", &uh60_gun::minigun_AudioSource)
        .field("m249_AudioSource", &uh60_gun::m249_AudioSource)
        .static_field("bullet_amount", &uh60_gun::bullet_amount);
}
ENGINE_REGISTER(uh60_gun);

void hh60_gun::on_create() { Door_gun_base::on_create(); }

engine::AudioSource* hh60_gun::shot_sound() {
    // Fetched at each shot and not stored, so an AudioSource added later is picked up.
    engine::AudioSource* sound = game_object().get_component<engine::AudioSource>();
    if (!sound) missing_.report(game_object(), "no AudioSource on the gun");
    return sound;
}

void hh60_gun::describe(engine::ClassInfo<hh60_gun>& c) {
    c.inherit<Door_gun_base>().static_field("bullet_amount", &hh60_gun::bullet_amount);
}
ENGINE_REGISTER(hh60_gun);

// --- fire buttons -----------------------------------------------------------------------------------------

void GUI_gun::on_create() { shooting = false; }

void GUI_gun::on_frame() {
    // Hides the button during a pause without touching the shooting flag.
    if (gun_BTN) gun_BTN->set_active(!Pause_script::pauseValue);
}

void GUI_gun::describe(engine::ClassInfo<GUI_gun>& c) {
    c.field("gun_BTN", &GUI_gun::gun_BTN)
        .method("GunStart", &GUI_gun::GunStart)
        .method("GunStop", &GUI_gun::GunStop)
        .static_field("shooting", &GUI_gun::shooting);
}
ENGINE_REGISTER(GUI_gun);

void GUI_gun_UH60::on_create() {
    shooting = false;
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.sprite = tex;
    image.set_enabled(true);
}

void GUI_gun_UH60::on_frame() {
    // Switches off the picture and not the whole object, so this script goes on running and can
    // show it again when play resumes.
    component_of<engine::Image>(game_object(), "Image").set_enabled(!Pause_script::pauseValue);
}

void GUI_gun_UH60::describe(engine::ClassInfo<GUI_gun_UH60>& c) {
    c.field("tex", &GUI_gun_UH60::tex)
        .method("GunStart", &GUI_gun_UH60::GunStart)
        .method("GunStop", &GUI_gun_UH60::GunStop)
        .static_field("shooting", &GUI_gun_UH60::shooting)
        .requires_component<engine::Image>("GUI_gun_UH60 needs its button picture, an Image on its object");
}
ENGINE_REGISTER(GUI_gun_UH60);

// --- gau17 -------------------------------------------------------------------------------------------------

void gau17::on_create() {
    gauIsOn = false;
    gauDown = false;
    if (anim) anim->set_bool("gau17_down", false);
}

void gau17::on_frame() {
    const float h = Dashboard_Gauges_Script::groundHit.distance;
    // The animator is told only when the height crosses 5, and gauIsOn remembers the side. Rising
    // from 4 to 6 sets gau17_down, and dropping to 4.9 clears it. At exactly 5 neither branch
    // runs, so the last state holds. The flag changes even without an animator.
    if (!gauIsOn && h > 5) {
        if (anim) anim->set_bool("gau17_down", true);
        gauIsOn = true;
    } else if (gauIsOn && h < 5) {
        if (anim) anim->set_bool("gau17_down", false);
        gauIsOn = false;
    }
}

void gau17::describe(engine::ClassInfo<gau17>& c) {
    c.field("anim", &gau17::anim)
        .static_field("gauIsOn", &gau17::gauIsOn)
        .static_field("gauDown", &gau17::gauDown);
}
ENGINE_REGISTER(gau17);

// --- view-bound gun models ---------------------------------------------------------------------------------

void gun_Flir::on_create() {
    if (gun) gun->set_active(false);
}

void gun_Flir::on_frame() {
    // The opposite of gun_Pevny below: this model shows in the sensor view, that one outside it.
    if (gun) gun->set_active(Flir_script::inFlir);
}

void gun_Flir::describe(engine::ClassInfo<gun_Flir>& c) { c.field("gun", &gun_Flir::gun); }
ENGINE_REGISTER(gun_Flir);

void gun_Pevny::on_create() {
    if (gun) gun->set_active(true);
}

void gun_Pevny::on_frame() {
    if (gun) gun->set_active(!Flir_script::inFlir);
}

void gun_Pevny::describe(engine::ClassInfo<gun_Pevny>& c) { c.field("gun", &gun_Pevny::gun); }
ENGINE_REGISTER(gun_Pevny);

// --- Gun_rotation ------------------------------------------------------------------------------------------

void Gun_rotation::on_frame() {
    // Held, the barrels turn 90 degrees a frame and the counter is kept at 50. After release the
    // steps are 49, 48 and so on down to 0, in all 1225 degrees over 50 frames. Both phases count
    // frames and not seconds, so the spin-down takes about 0.83 s at 60 frames per second and
    // longer at lower rates.
    if (GUI_gun_UH60::shooting) {
        transform().rotate(Vector3::forward(), 90);
        i = 50;
    } else if (i > 0) {
        --i;
        transform().rotate(Vector3::forward(), static_cast<float>(i));
    }
}

void Gun_rotation::describe(engine::ClassInfo<Gun_rotation>& c) {
    c.field("gunCam", &Gun_rotation::gunCam).field("i", &Gun_rotation::i, {.doc = "the spin-down counter"});
}
ENGINE_REGISTER(Gun_rotation);

}  // namespace KORVA
