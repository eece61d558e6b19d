/*
 * Runs the water-bombing loop through static flags that the components read from one another. The
 * hose end raises the tank level while it is in water and sets `waterTankFull`; the button shows
 * itself by that flag, and a press raises `waterReleased`. While that second flag is up, the hose
 * end drains the tank, the button drops water and a fire with its collider inside starts its
 * countdown. Statics outlive the level's objects, so the `on_create` methods reset them. The hose
 * picture is separate and follows only the height reading.
 */
#include "game/missions/fire.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "game/aircraft/flight_data.h"

namespace KORVA {

namespace {

// A reference that yields no object counts as inactive, so callers can test optional level objects
// directly.
bool active(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->active_self();
}

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// `field` is the name printed in the warning when `present` is false.
struct Piece {
    bool present;
    const char* field;
};

// One warning per object, naming every piece its level left out; those pieces are skipped.
void warn_missing(const engine::Behaviour& b, std::initializer_list<Piece> pieces) {
    // With both hoses unset the list grows to "hadice_static" and then "hadice_static,
    // hadice_joint"; the separator is added only once something is already in it.
    std::string missing;
    for (const Piece& p : pieces)
        if (!p.present) missing += std::string(missing.empty() ? "" : ", ") + p.field;
    if (!missing.empty()) engine::log::warning(b.describe(), ": no ", missing, "; left out");
}

bool is_water(const engine::Collider& other) { return other.game_object().compare_tag("water"); }

}  // namespace

// --- Skycrane_hadice -------------------------------------------------------------------------------

void Skycrane_hadice::on_first_frame() {
    warn_missing(*this, {{bool(hadice_static), "hadice_static"}, {bool(hadice_joint), "hadice_joint"}});
    // The straight hose is the starting state. If the level begins at 14 ft or more, `on_frame`
    // swaps the two, because it finds the straight one active.
    show(hadice_static, true);
    show(hadice_joint, false);
}

void Skycrane_hadice::on_frame() {
    const int h = Dashboard_Gauges_Script::vyskaInt;
    // Each branch also asks whether the wrong hose is still active, so the objects are switched
    // only on crossing the limit and not every frame. The reading is an integer: 13 selects the
    // straight hose and 14 the jointed one.
    if (h < jointed_from_feet && active(hadice_joint)) {
        show(hadice_static, true);
        show(hadice_joint, false);
    }
    if (h >= jointed_from_feet && active(hadice_static)) {
        show(hadice_static, false);
        show(hadice_joint, true);
    }
}

void Skycrane_hadice::describe(engine::ClassInfo<Skycrane_hadice>& c) {
    c.field("hadice_static", &Skycrane_hadice::hadice_static,
            {.doc = "the hose hanging straight, below 14 ft"})
        .field("hadice_joint", &Skycrane_hadice::hadice_joint, {.doc = "the jointed hose, from 14 ft up"});
}
ENGINE_REGISTER(Skycrane_hadice);

// --- Skycrane_hadice_konec_collision ---------------------------------------------------------------

// A new level starts with an empty tank: a level left while filling or draining would otherwise
// hand its level on to the next.
void Skycrane_hadice_konec_collision::on_create() {
    waterTankFull = false;
    // The button clears this flag in its own `on_create` too, so it does not matter which of the
    // two is created first.
    Drop_water_btn::waterReleased = false;
    sec = 0;
    show_level();
}

void Skycrane_hadice_konec_collision::on_first_frame() {
    warn_missing(*this, {{bool(waterSlider), "waterSlider"}, {bool(waterTouch_effect), "waterTouch_effect"}});
}

void Skycrane_hadice_konec_collision::on_trigger_stay(engine::Collider& other) {
    if (!is_water(other)) return;
    // Shown before the level test, so the effect stays on while the hose end rests in water with a
    // tank that takes no more.
    show(waterTouch_effect, true);
    // Tested before adding, so the last step may carry the level slightly past 5; the slider has
    // to allow for that.
    if (sec > fills_up_to) return;
    sec += engine::World::current().clock().fixed_delta_time();
    show_level();
    // Full begins above 4 although filling goes on to 5, so the button becomes usable before the
    // level stops rising.
    if (sec > full_above) {
        waterTankFull = true;
        // Refilling past 4 ends a release under way, since the button, the fires and the draining
        // below all read this flag.
        Drop_water_btn::waterReleased = false;
    }
}

void Skycrane_hadice_konec_collision::on_trigger_exit(engine::Collider& other) {
    // With overlapping water volumes, leaving one hides the effect until the next stay call for
    // another shows it again.
    if (is_water(other)) show(waterTouch_effect, false);
}

// Objective step 1 of the mission is the completion rule's: it raises its own flag from
// `waterTankFull`, so the hose end leaves that flag alone.
void Skycrane_hadice_konec_collision::on_frame() {
    if (!Drop_water_btn::waterReleased) return;
    if (sec > 0) {
        // The level was above zero before this step, so it can end below zero by no more than one
        // frame's drain.
        sec -= drain_rate * engine::Time::delta_time();
        show_level();
    }
    // Once raised, the flag holds until the tank is dry: falling from 5 through 4 does not clear
    // it. At two units a second, a level of 5 lasts 2.5 s, less than the 3 s release.
    if (sec <= 0) waterTankFull = false;
}

void Skycrane_hadice_konec_collision::show_level() const {
    // The level is passed on unscaled, so the slider's range must be in the same units as `sec`.
    if (engine::Slider* slider = waterSlider.get()) slider->set_value(sec);
}

void Skycrane_hadice_konec_collision::describe(engine::ClassInfo<Skycrane_hadice_konec_collision>& c) {
    c.field("waterSlider", &Skycrane_hadice_konec_collision::waterSlider,
            {.doc = "the slider that shows the tank level (0 to just over 5)"})
        .field("waterTouch_effect", &Skycrane_hadice_konec_collision::waterTouch_effect,
               {.doc = "shown while the hose end is in water"})
        .static_field("sec", &Skycrane_hadice_konec_collision::sec)
        .static_field("waterTankFull", &Skycrane_hadice_konec_collision::waterTankFull)
        .requires_component<engine::Collider>(
            "Skycrane_hadice_konec_collision needs the hose end's trigger volume, a Collider");
}
ENGINE_REGISTER(Skycrane_hadice_konec_collision);

// --- Drop_water_btn --------------------------------------------------------------------------------

void Drop_water_btn::on_create() { waterReleased = false; }

void Drop_water_btn::on_first_frame() {
    warn_missing(*this, {{get_component<engine::Image>() != nullptr, "Image"},
                         {bool(water_drop_prefab), "water_drop_prefab"},
                         {bool(release_point), "release_point"},
                         {bool(waterTankEmpty_panelText), "waterTankEmpty_panelText"}});
}

void Drop_water_btn::on_frame() {
    const bool full = Skycrane_hadice_konec_collision::waterTankFull;
    // Only the Image is switched, not the object, so this method can go on watching the flag and
    // show the button again.
    if (engine::Image* image = get_component<engine::Image>()) image->set_enabled(full);
    show(waterTankEmpty_panelText, !full);

    if (!waterReleased) return;
    // Tested before the clock advances, so the frame that passes 3 s still drops water and the
    // release ends on the following one.
    if (sec > release_seconds) {
        waterReleased = false;
        return;
    }
    sec += engine::Time::delta_time();
    // The water keeps coming for the whole release, even once the tank shows empty.
    const engine::GameObject* at = release_point.get();
    if (at && water_drop_prefab)
        engine::instantiate(water_drop_prefab, at->transform().position(), at->transform().rotation());
}

// Does nothing unless the tank counts as full. That flag stays up while draining, so a press in
// the middle of a release restarts the 3 s clock.
void Drop_water_btn::DropWater() {
    if (!Skycrane_hadice_konec_collision::waterTankFull) return;
    // The clock still holds the time of the previous release; without this reset the new one could
    // end on its first frame.
    sec = 0;
    waterReleased = true;
}

void Drop_water_btn::describe(engine::ClassInfo<Drop_water_btn>& c) {
    c.field("water_drop_prefab", &Drop_water_btn::water_drop_prefab,
            {.doc = "one portion of falling water, made every frame of a release"})
        .field("release_point", &Drop_water_btn::release_point,
               {.doc = "where the water is released: its position and rotation"})
        .field("waterTankEmpty_panelText", &Drop_water_btn::waterTankEmpty_panelText,
               {.doc = "the text saying the tank is empty, shown while it is not full"})
        .field("sec", &Drop_water_btn::sec, {.unit = "s", .doc = "time since the current release began"})
        .static_field("waterReleased", &Drop_water_btn::waterReleased)
        .method("DropWater", &Drop_water_btn::DropWater)
        .requires_component<engine::Image>("Drop_water_btn needs the button's Image on its object");
}
ENGINE_REGISTER(Drop_water_btn);

// --- fires -----------------------------------------------------------------------------------------

// The aircraft may have been over this fire when the last level ended.
void FireFight::on_create() {
    // Both members are references that the derived class binds to its own statics, so this code
    // resets and updates the flags of one fire without touching the other's.
    fire_done_ = false;
    in_trigger_ = false;
}

void FireFight::on_first_frame() { warn_missing(*this, {{bool(col), "col"}}); }

void FireFight::on_trigger_enter(engine::Collider& other) {
    // Compares object identity, not name or tag, so other parts of the aircraft entering the
    // volume do not count.
    if (&other.game_object() == col.get()) in_trigger_ = true;
}

void FireFight::on_trigger_exit(engine::Collider& other) {
    if (&other.game_object() == col.get()) in_trigger_ = false;
}

// One sequence for every frame of release over the fire; the first to finish puts it out and the
// rest find nothing more to do.
void FireFight::on_frame() {
    if (in_trigger_ && Drop_water_btn::waterReleased) start_sequence(Delay());
}

engine::Sequence FireFight::Delay() {
    // Neither flag is looked at again after the wait: leaving the volume or ending the release
    // does not save the fire.
    co_await engine::wait_seconds(burn_seconds);
    // The children are collected first, so that the destroying loop does not walk a child list it
    // may be changing.
    std::vector<engine::GameObject*> flames;
    for (engine::Transform* child : transform().children()) flames.push_back(&child->game_object());
    for (engine::GameObject* flame : flames) engine::destroy(*flame);
    fire_done_ = true;
}

void FireFight::describe(engine::ClassInfo<FireFight>& c) {
    c.field("col", &FireFight::col, {.doc = "the collider whose presence in the volume means over the fire"})
        .requires_component<engine::Collider>("a fire needs its trigger volume, a Collider");
}

void Fire_fight_script::describe(engine::ClassInfo<Fire_fight_script>& c) {
    // The shared field comes from the base class; the flags are registered per class because each
    // fire owns its own pair.
    c.inherit<FireFight>()
        .static_field("inTrigger", &Fire_fight_script::inTrigger)
        .static_field("fireDone", &Fire_fight_script::fireDone);
}
ENGINE_REGISTER(Fire_fight_script);

void Fire_fight_script_2::describe(engine::ClassInfo<Fire_fight_script_2>& c) {
    c.inherit<FireFight>()
        .static_field("inTrigger", &Fire_fight_script_2::inTrigger)
        .static_field("fireDone", &Fire_fight_script_2::fireDone);
}
ENGINE_REGISTER(Fire_fight_script_2);

}  // namespace KORVA
