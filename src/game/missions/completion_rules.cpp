/*
 * Holds the completion rules of all missions as one table, indexed by mission number. Each row
 * names the flags to clear at creation, the objectives with their list ranges and needed flags,
 * and the flags that completion itself requires. Rows store addresses of static flags, not values,
 * so the table is built once and MissionCompletion reads the current state through it every frame.
 * The same ranges also give the minimum list lengths that content validation checks, so changing
 * an index here changes what a level must supply.
 */
#include "game/missions/completion_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "game/aircraft/fuel.h"
#include "game/combat/target_lock.h"
#include "game/missions/airstrike.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/deck.h"
#include "game/missions/escorts.h"
#include "game/missions/fire.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/missions/rescue.h"
#include "game/missions/troops.h"
#include "game/missions/waypoints.h"

namespace KORVA {

// The texts equal the field names the classes register, so a validation message names the content
// field to correct. The switch has no default, which lets compilers warn when an enumerator is
// added without a name.
std::string_view list_name(MissionList list) {
    switch (list) {
        case MissionList::enemy:
            return "enemy";
        case MissionList::terrorist:
            return "terrorist";
        case MissionList::friendly:
            return "friendly";
        case MissionList::Radar1_enemy:
            return "Radar1_enemy";
        case MissionList::Radar2_enemy:
            return "Radar2_enemy";
        case MissionList::Radar3_enemy:
            return "Radar3_enemy";
        case MissionList::Radar4_enemy:
            return "Radar4_enemy";
    }
    return "?";
}

namespace {

using L = MissionList;
using E = ObjectiveEffect;

// Both ends are inclusive: killed(L::enemy, 0, 7) covers eight units. The indexes are positions in
// the level's list, so the order of units in the content matters.
ListRange killed(L list, int first, int last) { return {list, first, last, ListRange::killed}; }
ListRange destroyed(L list, int first, int last) { return {list, first, last, ListRange::destroyed}; }

// Flags of the missions' own classes, short.
template <int N>
using C = Complete_mission<N>;

// Only the address is constant; the flag behind it changes during play and is read when completion
// is tested.
constexpr const bool* landed_vip = &trigger_landing_vip::splneno;

// Designated initialisers must follow the order in which the members are declared, so a new entry
// has to keep flag, ranges, needs, raises, effect, step in that order. Members a row leaves out
// keep their defaults.
std::array<MissionRule, mission_count> build_rules() {
    std::array<MissionRule, mission_count> m;
    // clang-format off
    m[0] = {.cleared_on_create = {&Refuel_Script::refuelReady}, .needs = {&target_waypoint::waypoint2_reached}};
    m[1] = {.needs = {&trigger_landing::splneno}};
    m[2] = {.needs = {landed_vip}};
    m[3] = {.needs = {&most_vip::splneno}};
    // The only row that turns the pad check off: with both flags raised and no crash, the mission
    // completes wherever the aircraft is.
    m[4] = {.needs = {&lod_land_trigger::landed, &lod_vip::splneno}, .pad = false};
    // Killing the attackers only silences the battle; the landing completes.
    m[5] = {.objectives = {{.flag = &C<5>::splneno, .ranges = {killed(L::enemy, 0, 7), destroyed(L::enemy, 8, 14)},
                            .effect = E::stop_war_audio}},
            .needs = {landed_vip}};
    m[6] = {.needs = {&trigger_landing::splneno}};
    // The objective's flag is both its result and the completion need. Sixteen references must be
    // empty; then the flag stays raised, step 2 is reported done, and only the pad and crash
    // checks remain.
    m[7] = {.objectives = {{.flag = &C<7>::splneno, .ranges = {destroyed(L::enemy, 0, 15)}, .step = 2}},
            .needs = {&C<7>::splneno}};
    m[8] = {.objectives = {{.flag = &C<8>::splneno, .ranges = {destroyed(L::enemy, 0, 2)}, .step = 3}},
            .needs = {&C<8>::splneno}};
    // The objective latches another class's flag: once `rescued` has been seen true, splneno stays
    // raised whatever `rescued` does afterwards.
    m[9] = {.objectives = {{.flag = &C<9>::splneno, .needs = {&Rescue_trigger::rescued}, .step = 1}},
            .needs = {&C<9>::splneno}};
    // Two independent conditions: the enemies' destruction is latched by the objective, while the
    // landing flag is read directly and must be true in the completing frame.
    m[10] = {.objectives = {{.flag = &C<10>::splneno, .ranges = {destroyed(L::enemy, 0, 1)}, .step = 3}},
             .needs = {landed_vip, &C<10>::splneno}};
    // Meeting the objective also raises a flag of the waypoint class, in the same frame and before
    // step 1 is reported done.
    m[11] = {.objectives = {{.flag = &C<11>::splneno, .ranges = {destroyed(L::enemy, 0, 5)},
                             .raises = {&waypoint1::inWaypoint}, .step = 1}},
             .needs = {&C<11>::splneno}, .not_failed = true};
    // One objective may mix both kinds of range. Units 0 to 8 must be killed but still present, 9
    // and 10 must be gone, and the list needs at least 11 entries.
    m[12] = {.objectives = {{.flag = &C<12>::splneno, .ranges = {killed(L::enemy, 0, 8), destroyed(L::enemy, 9, 10)},
                             .raises = {&waypoint1::inWaypoint}, .step = 1}},
             .needs = {&C<12>::splneno}, .not_failed = true};
    // One list is split between two objectives, 0 to 5 and 6 to 13. They are tested separately
    // each frame, so the groups may fall in either order. The list needs 14 entries even while
    // only the second group reads the last ones.
    m[13] = {.objectives = {{.flag = &C<13>::splneno1, .ranges = {killed(L::enemy, 0, 5)},
                             .raises = {&waypoint1::inWaypoint}, .step = 2},
                            {.flag = &C<13>::splneno2, .ranges = {killed(L::enemy, 6, 13)},
                             .raises = {&waypoint1::inWaypoint}, .step = 3}},
             .needs = {&C<13>::splneno1, &C<13>::splneno2}, .not_failed = true};
    m[14] = {.objectives = {{.flag = &C<14>::splneno, .ranges = {killed(L::enemy, 0, 11), destroyed(L::enemy, 12, 13)},
                             .step = 3}},
             .needs = {&C<14>::splneno}, .not_failed = true};
    m[15] = {.needs = {&trigger_landing::splneno}};
    m[16] = {.objectives = {{.flag = &C<16>::splneno, .ranges = {killed(L::enemy, 0, 16), destroyed(L::enemy, 17, 23)},
                             .step = 2}},
             .needs = {&C<16>::splneno}};
    // The trigger's state is sampled each frame and latched, so inTrigger need not still be true
    // when the aircraft reaches the pad. The next two missions work the same way.
    m[17] = {.objectives = {{.flag = &C<17>::splneno, .needs = {&Boat_trigger_2::inTrigger}, .step = 3}},
             .needs = {&C<17>::splneno}};
    m[18] = {.objectives = {{.flag = &C<18>::splneno, .needs = {&Boat_trigger_2::inTrigger}, .step = 3}},
             .needs = {&C<18>::splneno}};
    m[19] = {.objectives = {{.flag = &C<19>::splneno, .needs = {&Boat_trigger_2::inTrigger}, .step = 3}},
             .needs = {&C<19>::splneno}};
    // The `hooked` pointer makes on_frame switch the boat's layer collision every frame: ignored
    // while the flag is false, active while it is true.
    m[20] = {.objectives = {{.flag = &C<20>::splneno1, .needs = {&Boat_trigger_2::inTrigger}, .step = 2},
                            {.flag = &C<20>::splneno2, .needs = {&Boat_trigger_4::inTrigger}, .step = 4}},
             .needs = {&C<20>::splneno1, &C<20>::splneno2}, .hooked = &C<20>::hooked};
    m[21] = {.needs = {&trigger_landing_21::splneno}};
    m[22] = {.objectives = {{.flag = &C<22>::splneno, .ranges = {destroyed(L::enemy, 0, 5)}, .step = 2}},
             .needs = {&C<22>::splneno}, .not_failed = true};
    // The objectives read different lists, so each has its own minimum length: 6 for enemy and 7
    // for terrorist.
    m[23] = {.objectives = {{.flag = &C<23>::splneno1, .ranges = {destroyed(L::enemy, 0, 5)}, .step = 3},
                            {.flag = &C<23>::splneno2, .ranges = {killed(L::terrorist, 0, 6)}, .step = 4}},
             .needs = {&C<23>::splneno1, &C<23>::splneno2}, .not_failed = true};
    // The marks are statics of another class, which clear_own_flags does not touch. Without
    // clearing them at creation, marks left from earlier play would meet the objective on the
    // first frame.
    m[24] = {.cleared_on_create = {&GUI_target_switch::target1_marked, &GUI_target_switch::target2_marked,
                                   &GUI_target_switch::target3_marked},
             .objectives = {{.flag = &C<24>::splneno,
                             .needs = {&GUI_target_switch::target1_marked, &GUI_target_switch::target2_marked,
                                       &GUI_target_switch::target3_marked},
                             .step = 3}},
             .needs = {&C<24>::splneno}, .not_failed = true};
    // Indexes 0 to 2 and 3 to 4 are separate groups of the same list; an enemy moved across that
    // border counts for the other objective and the other step.
    m[25] = {.objectives = {{.flag = &C<25>::splneno1, .ranges = {destroyed(L::enemy, 0, 2)}, .step = 3},
                            {.flag = &C<25>::splneno2, .ranges = {destroyed(L::enemy, 3, 4)}, .step = 4}},
             .needs = {&C<25>::splneno1, &C<25>::splneno2}, .not_failed = true};
    m[26] = {.objectives = {{.flag = &C<26>::splneno, .needs = {&trigger_final::splneno}, .step = 4}},
             .needs = {&C<26>::splneno}, .not_failed = true};
    m[27] = {.objectives = {{.flag = &C<27>::splneno, .needs = {&Rope_trigger::rescued}}},
             .needs = {&C<27>::splneno, landed_vip}, .not_failed = true};
    m[28] = {.objectives = {{.flag = &C<28>::splneno, .needs = {&marine_triger_out::nalozeno}}},
             .needs = {&C<28>::splneno}, .not_failed = true};
    m[29] = {.cleared_on_create = {&Refuel_Script::refuelReady}, .needs = {&target_waypoint::waypoint3_reached}};
    // The landing flag is latched through an objective here, so it only has to be seen true once.
    m[30] = {.objectives = {{.flag = &C<30>::splneno, .needs = {&trigger_landing_30::splneno}}},
             .needs = {&C<30>::splneno}, .not_failed = true};
    // Here the landing flag is a direct need with no objective to latch it, so it must be true in
    // the same frame as the pad check.
    m[31] = {.objectives = {{.flag = &C<31>::splneno, .ranges = {killed(L::enemy, 0, 8), destroyed(L::enemy, 9, 11)},
                             .step = 4}},
             .needs = {&trigger_landing_in_31::splneno, &C<31>::splneno}, .not_failed = true};
    m[32] = {.objectives = {{.flag = &C<32>::splneno, .needs = {&Rope_trigger::rescued}, .step = 2}},
             .needs = {&C<32>::splneno, landed_vip}, .not_failed = true};
    m[33] = {.objectives = {{.flag = &C<33>::splneno, .ranges = {destroyed(L::enemy, 0, 1)}, .step = 3}},
             .needs = {&trigger_land_chinook::safe, &C<33>::splneno}, .not_failed = true};
    // No objectives at all: the class carries only `hooked`, and completion reads the two
    // triggers' own flags directly.
    m[34] = {.needs = {&Boat_trigger_1::splneno, &Boat_trigger_2::splneno}, .hooked = &C<34>::hooked};
    m[35] = {.objectives = {{.flag = &C<35>::splneno, .ranges = {killed(L::enemy, 0, 8), destroyed(L::enemy, 9, 9)},
                             .step = 2}},
             .needs = {&C<35>::splneno}, .not_failed = true};
    // The silos gone call in the air strike.
    m[36] = {.objectives = {{.flag = &C<36>::splneno, .ranges = {destroyed(L::enemy, 0, 3)},
                             .raises = {&trigger_f16::playAnim}, .step = 3}},
             .needs = {&C<36>::splneno}, .not_failed = true};
    // Four radar sites in any order, each stepping the cursor as it falls.
    m[37] = {.objectives = {{.flag = &C<37>::splneno1,
                             .ranges = {killed(L::Radar1_enemy, 0, 4), destroyed(L::Radar1_enemy, 5, 5)}, .step = 1},
                            {.flag = &C<37>::splneno2, .ranges = {killed(L::Radar2_enemy, 0, 3)}, .step = 2},
                            {.flag = &C<37>::splneno3,
                             .ranges = {killed(L::Radar3_enemy, 0, 4), destroyed(L::Radar3_enemy, 5, 5)}, .step = 3},
                            {.flag = &C<37>::splneno4,
                             .ranges = {killed(L::Radar4_enemy, 0, 4), destroyed(L::Radar4_enemy, 5, 5)}, .step = 4},
                            {.flag = &C<37>::splneno,
                             .needs = {&C<37>::splneno1, &C<37>::splneno2, &C<37>::splneno3, &C<37>::splneno4}}},
             .needs = {&C<37>::splneno}, .not_failed = true};
    // The last objective needs the flags of the two before it. As objectives run in order and
    // raise flags at once, it is met in the same frame as the second of them; placed first, it
    // would lag one frame. The radar panel is shown after step 2 has been reported done.
    m[38] = {.objectives = {{.flag = &C<38>::splneno1,
                             .ranges = {killed(L::Radar1_enemy, 0, 4), destroyed(L::Radar1_enemy, 5, 5)},
                             .effect = E::show_radar_panel, .step = 2},
                            {.flag = &C<38>::splneno2,
                             .ranges = {killed(L::Radar2_enemy, 0, 14), destroyed(L::Radar2_enemy, 15, 16)}, .step = 3},
                            {.flag = &C<38>::splneno, .needs = {&C<38>::splneno1, &C<38>::splneno2}}},
             .needs = {&C<38>::splneno}, .not_failed = true};
    // The escort: any friendly unit lost fails the mission for good.
    m[39] = {.objectives = {{.flag = &C<39>::splneno, .needs = {&trigger_final::splneno}, .step = 1,
                             .losses = {{.watched = destroyed(L::friendly, 0, 3), .flag = &C<39>::failed, .step = 1}}}},
             .needs = {&C<39>::splneno}, .not_failed = true};
    // The boat zones step the cursor themselves here.
    m[40] = {.objectives = {{.flag = &C<40>::splneno1, .needs = {&Boat_trigger_2::inTrigger}},
                            {.flag = &C<40>::splneno2, .needs = {&Boat_trigger_4::inTrigger}}},
             .needs = {&C<40>::splneno1, &C<40>::splneno2}, .hooked = &C<40>::hooked};
    // The fires may go out before the tank was ever full.
    m[41] = {.objectives = {{.flag = &C<41>::splneno1, .needs = {&Skycrane_hadice_konec_collision::waterTankFull},
                             .step = 1},
                            {.flag = &C<41>::splneno2, .needs = {&Fire_fight_script::fireDone, &Fire_fight_script_2::fireDone},
                             .step = 2, .step_unless_reached = true}},
             .needs = {&C<41>::splneno1, &C<41>::splneno2}};
    // clang-format on
    return m;
}

}  // namespace

// The table is built on the first call and lives until the program ends, which is why
// MissionCompletion can keep a pointer into it. An index out of range makes at() throw
// std::out_of_range; a negative number becomes a huge unsigned one and throws too.
const MissionRule& mission_rule(int mission) {
    static const std::array<MissionRule, mission_count> rules = build_rules();
    return rules.at(static_cast<std::size_t>(mission));
}

// Gives 0 for a list the rule does not read, so any length passes. For mission 12 the enemy ranges
// end at 8 and 10, giving 9 and then 11.
int minimum_length(const MissionRule& rule, MissionList list) {
    int length = 0;
    auto need = [&](const ListRange& r) {
        // `last` is an inclusive index, hence the + 1; the maximum makes the result independent of
        // the order of the ranges.
        if (r.list == list) length = std::max(length, r.last + 1);
    };
    for (const ObjectiveRule& o : rule.objectives) {
        for (const ListRange& r : o.ranges) need(r);
        // Watched units count as well: mission 39 names its friendly list only in a loss watch, 0
        // to 3, and without this line its minimum would be 0 instead of 4.
        for (const LossWatch& w : o.losses) need(w.watched);
    }
    return length;
}

}  // namespace KORVA
