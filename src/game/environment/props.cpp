/*
 * Runs small scene behaviours from engine callbacks (delayed removal, turning parts, pulsing
 * light, arrestor wires, a gunship's reveal, a held vehicle) and computes a repeating 3D noise.
 * Delays run as sequences that a callback starts and that act after their wait. Two behaviours
 * work together through a static flag: ac130_radius raises enable_ac130 and renderer_enable polls
 * it each frame. Perlin3D stands apart from the behaviours and needs init() to fill its table
 * before value() gives noise.
 */
#include "game/environment/props.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/aircraft/flight_model.h"
#include "game/combat/destruction.h"

namespace KORVA {

namespace {

// The flag belongs to the calling object, so each object warns once; callers that run every frame
// or physics step would otherwise flood the log.
void warn_once(const engine::Behaviour& self, bool& warned, std::string_view what) {
    if (warned) return;
    warned = true;
    engine::log::warning(self.game_object().describe(), ": ", what);
}

// A reference that gives no object is skipped, so callers need no check of their own.
void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->set_active(shown);
}

}  // namespace

// --- Prefab_destroy --------------------------------------------------------------------------------

void Prefab_destroy::on_frame() {
    // `movable` is static, so setting it starts a countdown on each of these objects. The
    // running() test stops later frames from starting another one.
    if (movable && !wait_.running()) wait_ = start_sequence(Destroy_wreck());
}

// Does not look at `movable` again after the wait, so clearing the flag does not save an object
// whose countdown has begun.
engine::Sequence Prefab_destroy::Destroy_wreck() {
    co_await engine::wait_seconds(static_cast<float>(Destruct::respawnTime));
    engine::destroy(game_object());
}

void Prefab_destroy::describe(engine::ClassInfo<Prefab_destroy>& c) {
    c.static_field("movable", &Prefab_destroy::movable)
        .method("Destroy_wreck", &Prefab_destroy::Destroy_wreck);
}
ENGINE_REGISTER(Prefab_destroy);

// --- mlyn_rotate -----------------------------------------------------------------------------------

void mlyn_rotate::on_first_frame() {
    // Drawn once per object, so rotors differ in speed but share a direction. At 60 degrees per
    // second a full turn takes 6 seconds.
    m_EulerAngleVelocity = {0, static_cast<float>(engine::random_range(60, 90)), 0};
    m_Rigidbody = get_component<engine::Rigidbody>();
}

void mlyn_rotate::on_physics_step() {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!body) {
        warn_once(*this, warned_, "mlyn_rotate has no Rigidbody to turn; the rotor stands");
        return;
    }
    // Degrees per second times the step's length: 60 over a step of 0.02 s turns the body by 1.2
    // degrees.
    const engine::Quaternion turn =
        engine::Quaternion::euler(m_EulerAngleVelocity * engine::Time::delta_time());
    // With the turn as the right-hand factor it applies about the body's own up axis. Normalizing
    // keeps rounding errors from building up over many steps.
    body->move_rotation((body->rotation() * turn).normalized());
}

void mlyn_rotate::describe(engine::ClassInfo<mlyn_rotate>& c) {
    c.field("m_Rigidbody", &mlyn_rotate::m_Rigidbody, {.doc = "its own physics body, taken at the start"})
        .field("m_EulerAngleVelocity", &mlyn_rotate::m_EulerAngleVelocity,
               {.unit = "deg/s", .doc = "drawn at the start: 60 to 89 about the up axis"})
        .requires_component<engine::Rigidbody>("mlyn_rotate turns a Rigidbody on its object");
}
ENGINE_REGISTER(mlyn_rotate);

// --- Rotate_object and NoRotation ------------------------------------------------------------------

void Rotate_object::on_frame() {
    transform().rotate(engine::Vector3::up(), step_degrees, engine::Space::self);
}

void Rotate_object::describe(engine::ClassInfo<Rotate_object>&) {}
ENGINE_REGISTER(Rotate_object);

// Takes x and z from helicopter_script and leaves y and w as they are. These are raw quaternion
// components, not angles in degrees.
void NoRotation::on_frame() {
    engine::Quaternion q = transform().rotation();
    q.x = helicopter_script::xHeli;
    q.z = helicopter_script::zHeli;
    transform().set_rotation(q);
}

void NoRotation::describe(engine::ClassInfo<NoRotation>&) {}
ENGINE_REGISTER(NoRotation);

// --- Light_Pulse_Script ----------------------------------------------------------------------------

float Light_Pulse_Script::intensity_at(float time) { return std::sin(2 * time) - 0.5f; }

void Light_Pulse_Script::on_frame() {
    engine::Light* light = get_component<engine::Light>();
    if (!light) {
        warn_once(*this, warned_, "Light_Pulse_Script has no Light to pulse");
        return;
    }
    // The value swings between -1.5 and 0.5 and repeats about every 3.14 seconds. It is above zero
    // only while the sine exceeds 0.5, a third of each cycle.
    light->set_intensity(intensity_at(engine::Time::time()));
}

void Light_Pulse_Script::describe(engine::ClassInfo<Light_Pulse_Script>& c) {
    c.requires_component<engine::Light>("Light_Pulse_Script pulses a Light on its object");
}
ENGINE_REGISTER(Light_Pulse_Script);

// --- sail_foam -------------------------------------------------------------------------------------

void sail_foam::on_first_frame() {
    // The list is made once, so renderers added below this object later do not follow it.
    listOfChildren.clear();
    for (engine::Renderer* r : game_object().get_components_in_children<engine::Renderer>())
        listOfChildren.emplace_back(r);
}

void sail_foam::on_frame() {
    const engine::Renderer* own = get_component<engine::Renderer>();
    if (!own) {
        warn_once(*this, warned_, "sail_foam has no Renderer of its own to follow");
        return;
    }
    // The object's own renderer is the master switch. It may be in the list as well, where it
    // merely gets its own state back.
    const bool shown = own->enabled();
    for (const engine::Ref<engine::Renderer>& r : listOfChildren)
        if (engine::Renderer* part = r.get()) part->set_enabled(shown);
}

void sail_foam::describe(engine::ClassInfo<sail_foam>& c) {
    c.field("listOfChildren", &sail_foam::listOfChildren,
            {.doc = "renderers of itself and its descendants, collected at the start"})
        .requires_component<engine::Renderer>("sail_foam follows the Renderer on its object");
}
ENGINE_REGISTER(sail_foam);

// --- Nimitz_rope -----------------------------------------------------------------------------------

namespace {
// Serves twice: as the name of the wire to look up and as the name of the collider that counts as
// a catch.
constexpr std::string_view straight_wire = "Drat_4";
constexpr std::string_view pulled_wire = "Drat_4V";
constexpr std::string_view jet_sound = "Hornet_sound_trigger";
}  // namespace

void Nimitz_rope::find_wires() {
    // The V wire is switched off whenever the straight one is up, so an inactive wire counts too.
    auto find_wire = [](std::string_view name) { return engine::World::current().find_any(name); };
    drat4 = find_wire(straight_wire);
    drat4V = find_wire(pulled_wire);
    // A missing wire is not fatal, as set_wires skips it. The second lookup in Recheck_wires does
    // not repeat the warning.
    if (!drat4 || !drat4V)
        warn_once(*this, warned_, "no \"Drat_4\" or no \"Drat_4V\" in the level; that wire stays as it is");
}

// The two wires always get opposite states, so they are never both switched on by this call.
void Nimitz_rope::set_wires(bool straight) {
    set_shown(drat4, straight);
    set_shown(drat4V, !straight);
}

void Nimitz_rope::on_create() {
    find_wires();
    set_wires(true);
    // Static, so creating any of these objects resets it for all.
    hookUp = false;
}

void Nimitz_rope::on_first_frame() { start_sequence(Recheck_wires()); }

// Looks the wires up again, which finds any that were not yet in the level at on_create, and puts
// the straight one up.
engine::Sequence Nimitz_rope::Recheck_wires() {
    co_await engine::wait_seconds(recheck_delay);
    find_wires();
    set_wires(true);
}

engine::Sequence Nimitz_rope::Release_wire() {
    co_await engine::wait_seconds(caught_time);
    set_wires(true);
}

// Sorts contacts by the other object's name: the sound trigger plays its sound and leaves the
// wires alone, the straight wire is caught, and anything else is ignored.
void Nimitz_rope::on_trigger_enter(engine::Collider& other) {
    const std::string& name = other.game_object().name();
    if (name == jet_sound) {
        if (engine::AudioSource* sound = other.game_object().get_component<engine::AudioSource>())
            sound->play();
        return;
    }
    if (name != straight_wire) return;
    // Switches off the very wire that was just touched and shows the V in its place; Release_wire
    // reverses this after caught_time.
    set_wires(false);
    if (gear_smoke) engine::instantiate(gear_smoke, transform().position(), transform().rotation());
    start_sequence(Release_wire());
    if (engine::Animation* animation = get_component<engine::Animation>()) animation->play();
}

void Nimitz_rope::describe(engine::ClassInfo<Nimitz_rope>& c) {
    c.field("drat4", &Nimitz_rope::drat4, {.doc = "the straight wire, found by its name \"Drat_4\""})
        .field("drat4V", &Nimitz_rope::drat4V,
               {.doc = "the wire pulled into a V, found by its name \"Drat_4V\""})
        .field("gear_smoke", &Nimitz_rope::gear_smoke, {.doc = "copied at the jet when it catches the wire"})
        .static_field("hookUp", &Nimitz_rope::hookUp)
        .method("Recheck_wires", &Nimitz_rope::Recheck_wires)
        .method("Release_wire", &Nimitz_rope::Release_wire)
        .requires_component<engine::Collider>(
            "Nimitz_rope meets the wire with a trigger Collider on its object");
}
ENGINE_REGISTER(Nimitz_rope);

// --- ac130_radius and renderer_enable --------------------------------------------------------------

void ac130_radius::on_first_frame() {
    // The flag is static and outlives the object that raised it, so a newly started zone has to
    // lower it again.
    enable_ac130 = false;
    if (!player)
        engine::log::warning(game_object().describe(), ": player is not set; nothing reveals the gunship");
    else if (!iMoveScript)
        engine::log::warning(game_object().describe(), ": iMoveScript is not set; the gunship will not move");
}

void ac130_radius::on_trigger_enter(engine::Collider& other) {
    // Compares the object itself, so a collider on a child of the player does not set the zone
    // off.
    if (!player || &other.game_object() != player.get()) return;
    enable_ac130 = true;
    if (engine::PathMover* mover = iMoveScript.get()) mover->start();
    // Removes the zone so that it fires only once; the flag stays raised for renderer_enable to
    // read.
    engine::destroy(game_object());
}

void ac130_radius::describe(engine::ClassInfo<ac130_radius>& c) {
    c.field("iMoveScript", &ac130_radius::iMoveScript, {.doc = "the gunship's path mover"})
        .field("player", &ac130_radius::player, {.doc = "the object whose own colliders set the zone off"})
        .static_field("enable_ac130", &ac130_radius::enable_ac130)
        .requires_component<engine::Collider>("ac130_radius needs its trigger volume, a Collider");
}
ENGINE_REGISTER(ac130_radius);

void renderer_enable::show(bool shown) {
    if (engine::Renderer* r = get_component<engine::Renderer>()) r->set_enabled(shown);
    set_shown(red_light, shown);
    set_shown(green_light, shown);
    set_shown(white_light, shown);
}

// Starts hidden and silent, and stays so until on_frame sees the flag.
void renderer_enable::on_first_frame() {
    show(false);
    if (engine::AudioSource* sound = get_component<engine::AudioSource>()) sound->stop();
}

void renderer_enable::on_frame() {
    if (!ac130_radius::enable_ac130) return;
    show(true);
    engine::AudioSource* sound = get_component<engine::AudioSource>();
    // Started again whenever it has run out, so even a clip that does not loop keeps sounding.
    if (sound && !sound->is_playing()) sound->play();
}

void renderer_enable::describe(engine::ClassInfo<renderer_enable>& c) {
    c.field("red_light", &renderer_enable::red_light)
        .field("green_light", &renderer_enable::green_light)
        .field("white_light", &renderer_enable::white_light)
        .requires_component<engine::Renderer>("renderer_enable shows the Renderer on its object");
}
ENGINE_REGISTER(renderer_enable);

// --- Civil_vehicle_wait ----------------------------------------------------------------------------

void Civil_vehicle_wait::on_first_frame() {
    imoveScript = get_component<engine::PathMover>();
    engine::PathMover* mover = imoveScript.get();
    if (!mover) {
        engine::log::warning(game_object().describe(), ": Civil_vehicle_wait has no PathMover to hold");
        return;
    }
    // Holds the mover by disabling it; only Wait_and_go enables it again, after waiting_time.
    mover->set_enabled(false);
    start_sequence(Wait_and_go());
}

engine::Sequence Civil_vehicle_wait::Wait_and_go() {
    co_await engine::wait_seconds(waiting_time);
    // The reference is read afresh because the mover may have gone during the wait.
    if (engine::PathMover* mover = imoveScript.get()) mover->set_enabled(true);
}

void Civil_vehicle_wait::describe(engine::ClassInfo<Civil_vehicle_wait>& c) {
    c.field("imoveScript", &Civil_vehicle_wait::imoveScript,
            {.doc = "its own path mover, taken at the start"})
        .field("waiting_time", &Civil_vehicle_wait::waiting_time, {.unit = "s"})
        .method("Wait_and_go", &Civil_vehicle_wait::Wait_and_go)
        .requires_component<engine::PathMover>("Civil_vehicle_wait holds a PathMover on its object");
}
ENGINE_REGISTER(Civil_vehicle_wait);

// --- Reload_delay ----------------------------------------------------------------------------------

void Reload_delay::on_create() { invoke("DestroyNow", timeOut); }

// on_create asks for "DestroyNow" by this name, so the two strings have to change together.
void Reload_delay::describe(engine::ClassInfo<Reload_delay>& c) {
    c.field("timeOut", &Reload_delay::timeOut, {.unit = "s"})
        .field("detachChildren", &Reload_delay::detachChildren, {.doc = "not read"})
        .method("DestroyNow", &Reload_delay::DestroyNow);
}
ENGINE_REGISTER(Reload_delay);

// --- Perlin3D --------------------------------------------------------------------------------------

void Perlin3D::init() {
    engine::Random& random = engine::World::current().random();
    // The fixed seed gives the same table on every run. The generator is the world's own, so draws
    // made from it elsewhere after this call continue from that seed too.
    random.reseed(137);
    for (auto& plane : rand)
        for (auto& row : plane)
            for (float& v : row) v = random.value();
}

// The neighbour of the last cell is cell 0, which lets the noise repeat without a seam.
int Perlin3D::next(int N) { return N + 1 == tileN ? 0 : N + 1; }

// Wraps the coordinate into 0 up to but not including tileN, rather than limiting it. If tileN
// were 16, 18 would give 2 and -1 would give 15.
float Perlin3D::clamp(float coord) {
    const float n = static_cast<float>(tileN);
    const float q = coord / n;
    float f = q - std::trunc(q);
    if (coord < 0) f += 1;
    // A negative whole multiple of tileN has no fraction and becomes exactly 1 in the line above;
    // it belongs at 0.
    if (f == 1) f = 0;
    f = std::max(f * n, 0.0f);
    // Rounding can bring the product up to n, and the cell index taken from it would then lie past
    // the end of the table.
    if (f >= n) f = n - 0.00001f;
    return f;
}

// Blends the eight table entries around the scaled point by its position between them, so the
// result stays within the range of those entries.
float Perlin3D::value(float scale, engine::Vector3 poi) {
    const engine::Vector3 p = poi * scale;
    const float x = clamp(p.x), z = clamp(p.z), y = clamp(p.y);
    // Truncation equals rounding down here because clamp never returns a negative value.
    const int X = static_cast<int>(x), Z = static_cast<int>(z), Y = static_cast<int>(y);
    const float fx = x - static_cast<float>(X), fz = z - static_cast<float>(Z),
                fy = y - static_cast<float>(Y);
    const int X1 = next(X), Z1 = next(Z), Y1 = next(Y);
    // The table is indexed x, z, y, with the height last; all eight lookups have to keep that
    // order.
    auto at = [](int i, int j, int k) {
        return rand[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
    };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    // Four blends along x, then two along z and one along y. With fx = 0.25, entries of 0.2 and
    // 0.6 give 0.3.
    const float z0y0 = lerp(at(X, Z, Y), at(X1, Z, Y), fx);
    const float z1y0 = lerp(at(X, Z1, Y), at(X1, Z1, Y), fx);
    const float z0y1 = lerp(at(X, Z, Y1), at(X1, Z, Y1), fx);
    const float z1y1 = lerp(at(X, Z1, Y1), at(X1, Z1, Y1), fx);
    return lerp(lerp(z0y0, z1y0, fz), lerp(z0y1, z1y1, fz), fy);
}

}  // namespace KORVA
