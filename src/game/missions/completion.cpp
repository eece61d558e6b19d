/*
 * Runs one mission's completion rule against the live level. Creation lowers the flags, then each
 * frame walks the objectives in rule order, raises those that are met and finally tests whether
 * the mission is complete. A rule holds pointers to static flags, many owned by other classes, so
 * progress passes through those statics and not through calls. Lists, own flags and effects are
 * reached through virtual methods of the class template, which is also registered here once per
 * mission number.
 */
#include "game/missions/completion.h"

#include <array>
#include <string>
#include <utility>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/missions/banners.h"
#include "game/missions/objective.h"

namespace KORVA {

namespace {

template <class C>
C& component_of(const engine::Ref<engine::GameObject>& object, const char* what) {
    if (C* c = object->get_component<C>()) return *c;
    throw engine::MissingObject(object->describe() + " has no " + what);
}

template <int... N>
std::array<bool*, sizeof...(N)> complete_flags(std::integer_sequence<int, N...>) {
    return {&Complete_mission<N>::complete...};
}

template <int... N>
void add_completion_classes(engine::ClassRegistry& r, std::integer_sequence<int, N...>) {
    (r.add<Complete_mission<N>>("Complete_mission_" + std::to_string(N)), ...);
}

// The initialiser does the work during static initialisation; nothing reads the bool itself.
[[maybe_unused]] const bool completion_classes_registered =
    engine::detail::add_registration([](engine::ClassRegistry& r) {
        add_completion_classes(r, std::make_integer_sequence<int, mission_count>{});
    });

// list_problems walks this array, so a list left out here would not have its length checked.
constexpr MissionList all_lists[] = {
    MissionList::enemy,        MissionList::terrorist,    MissionList::friendly,    MissionList::Radar1_enemy,
    MissionList::Radar2_enemy, MissionList::Radar3_enemy, MissionList::Radar4_enemy};

// Layers of the slung boat and of what it must not hit while it is not hooked.
constexpr int boat_layer_a = 2;
constexpr int boat_layer_b = 22;

}  // namespace

// Entry i of the table is the address of Complete_mission<i>::complete, so a caller reads and
// writes the class's own flag, not a copy.
bool& complete_flag(int mission) {
    static const std::array<bool*, mission_count> flags =
        complete_flags(std::make_integer_sequence<int, mission_count>{});
    static bool outside = false;
    // Drops whatever a caller wrote through an earlier reference, so an unknown mission number
    // reads false again.
    outside = false;
    return mission >= 0 && mission < mission_count ? *flags[static_cast<std::size_t>(mission)] : outside;
}

// --- the shared pattern ------------------------------------------------------------------------------

MissionCompletion::MissionCompletion(int mission, bool& complete)
    : mission_(mission), complete_(&complete), rule_(&mission_rule(mission)) {}

void MissionCompletion::on_create() {
    // The flags are statics and outlive the level's object; without this a mission played again
    // would start with its objectives already met.
    clear_own_flags();
    for (bool* flag : rule_->cleared_on_create) *flag = false;
}

void MissionCompletion::on_frame() {
    if (rule_->hooked) engine::Physics::ignore_layer_collision(boat_layer_a, boat_layer_b, !*rule_->hooked);
    for (const ObjectiveRule& o : rule_->objectives) {
        // The order matters: a raised flag ends all work on the objective, its loss watches
        // included, and held_back runs before met because it must record losses while the
        // objective is still unmet.
        if (*o.flag || held_back(o) || !met(o)) continue;
        *o.flag = true;
        for (bool* flag : o.raises) *flag = true;
        if (o.step != 0 && !(o.step_unless_reached && target_waypoint::reached(o.step)))
            target_waypoint::step_done(o.step);
        apply(o.effect);
    }
    // After the objectives, so the frame that meets the last one can complete the mission.
    if (completes()) *complete_ = true;
}

bool MissionCompletion::holds(const ListRange& range) const {
    const ObjectList* objects = list(range.list);
    // A list too short for the range is a content fault; validation reports it, the objective stays open.
    if (!objects || range.last >= static_cast<int>(objects->size())) return false;
    for (int i = range.first; i <= range.last; ++i) {
        const engine::GameObject* o = (*objects)[static_cast<std::size_t>(i)].get();
        // A killed unit must still exist and carry a Rigidbody, so an empty reference does not
        // count as killed. A destroyed one is the opposite: only an empty reference counts.
        if (range.kind == ListRange::killed) {
            if (!o || !o->get_component<engine::Rigidbody>()) return false;
        } else if (o) {
            return false;  // still there, hidden or not
        }
    }
    return true;
}

// Besides answering, this raises the failure flags. Every watch is visited even when an earlier
// one already holds the objective back, so each can report its own loss.
bool MissionCompletion::held_back(const ObjectiveRule& objective) {
    bool held = false;
    for (const LossWatch& w : objective.losses) {
        const ObjectList* objects = list(w.watched.list);
        // A missing list counts as empty. Watching 0 to 3 in a list of three objects holds the
        // objective back too, as 3 >= 3, but raises no flag.
        const int size = objects ? static_cast<int>(objects->size()) : 0;
        bool lost = false;
        for (int i = w.watched.first; i <= w.watched.last && i < size && !lost; ++i)
            lost = !(*objects)[static_cast<std::size_t>(i)];
        if (lost) {
            *w.flag = true;
            target_waypoint::step_done(w.step);
        }
        // Units missing from a short list are not losses, but the objective cannot be met without them.
        held = held || lost || w.watched.last >= size;
    }
    return held;
}

bool MissionCompletion::met(const ObjectiveRule& objective) const {
    for (const ListRange& r : objective.ranges)
        if (!holds(r)) return false;
    for (const bool* flag : objective.needs)
        if (!*flag) return false;
    return true;
}

// All conditions must hold in the same frame. on_frame only ever raises `complete`, so a crash
// after that does not take it back.
bool MissionCompletion::completes() const {
    if (helicopter_script::crashedHelicopter) return false;
    if (rule_->pad && !Refuel_Script::inRefuelCollider) return false;
    if (rule_->not_failed && Mission_failed::missionFailed) return false;
    for (const bool* flag : rule_->needs)
        if (!*flag) return false;
    return true;
}

std::string MissionCompletion::list_problems() const {
    std::string problems;
    for (MissionList l : all_lists) {
        const ObjectList* objects = list(l);
        // Mission 7 reads enemy 0 to 15 and so needs 16; with 12 objects the text is "enemy holds
        // 12 objects, mission 7 needs at least 16".
        const int needed = minimum_length(*rule_, l);
        if (!objects || static_cast<int>(objects->size()) >= needed) continue;
        if (!problems.empty()) problems += "; ";
        problems += std::string(list_name(l)) + " holds " + std::to_string(objects->size()) +
                    " objects, mission " + std::to_string(mission_) + " needs at least " +
                    std::to_string(needed);
    }
    return problems;
}

// --- the members of single missions -----------------------------------------------------------------------

namespace mission_members {

void RadarPanel::show(engine::Behaviour& owner) {
    component_of<engine::AudioSource>(TextCanvas, "audio source").play();
    component_of<engine::Image>(TextCanvas, "image").set_enabled(true);
    textRadar->set_enabled(true);
    // The panel is a plain struct, so the delayed hiding has to run as a sequence of the behaviour
    // that contains it.
    owner.start_sequence(hide());
}

void RadarPanel::hide_now() {
    component_of<engine::Image>(TextCanvas, "image").set_enabled(false);
    textRadar->set_enabled(false);
}

engine::Sequence RadarPanel::hide() {
    co_await engine::wait_seconds(5);
    hide_now();
    co_await engine::next_frame();
}

void VehiclesSwitchedOff::switch_off_vehicles() {
    // The lookup by name replaces whatever the level's content put in this field.
    vypnout_some_vehicles = engine::find("VYPNOUT_mission_39");
    engine::destroy(vypnout_some_vehicles);
}

// A rule's cleared_on_create can only lower flags, so setting the cursor to 1 needs code of its
// own.
void reset_mission_38_start() {
    Mission_failed::missionFailed = false;
    target_waypoint::waypoint_nr = 1;
}

}  // namespace mission_members

}  // namespace KORVA
