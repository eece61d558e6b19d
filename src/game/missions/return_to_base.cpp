/*
 * Decides when a mission's return banners start and plays them. A constant table gives each
 * mission up to two stages, each a function that reads static flags owned by other mission
 * scripts. Every frame on_frame picks the row for target_waypoint::missionNr, tests both stages
 * and starts Delay for one that holds for the first time. The `show` flags latch each start, so a
 * condition that later falls or stays true has no further effect. Both stages share one image and
 * one sound on the object.
 */
#include "game/missions/return_to_base.h"

#include <array>

#include "game/aircraft/flight_model.h"
#include "game/missions/banners.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/deck.h"
#include "game/missions/escorts.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

using Test = bool (*)();

// Turns a static flag into a plain function of type Test. The flag is a template argument, so the
// table can be built at compile time while the value is read afresh at every call.
template <bool& Flag>
bool is() {
    return Flag;
}
template <bool& A, bool& B>
bool both() {
    return A && B;
}
template <bool& A, bool& B>
bool either() {
    return A || B;
}

// A stage: its condition (none: the mission has no such stage) and whether a failed mission blocks it.
struct Stage {
    // Null means no such stage and must be tested before the call; holds() does that.
    Test holds = nullptr;
    bool guarded = false;  // only while the mission has not failed
};
struct StageRow {
    int mission;
    Stage first;
    Stage second;
    bool starts_movers = false;  // the first stage also sends the two scripted movers off
};

// Written as the second value of a Stage, it sets `guarded`, so Mission_failed::missionFailed
// blocks that stage.
constexpr bool nf = true;
constexpr Stage none{};

// The stage of a mission with a single completion flag. It leaves `guarded` false, so a failed
// mission does not block it.
template <int N>
constexpr Stage own_flag() {
    return {&is<Complete_mission<N>::splneno>};
}

using C13 = Complete_mission_13;
using C20 = Complete_mission_20;
using C23 = Complete_mission_23;
using C25 = Complete_mission_25;
using C40 = Complete_mission_40;
using C41 = Complete_mission_41;

// Indexed by mission number, so missions without stages, such as 0 and 29, still need a row. The
// guard is set per stage: in mission 10 a failure blocks the second but not the first. Where a
// second stage uses `both`, it needs the first flag as well: in mission 23 splneno1 alone starts
// stage 1, and stage 2 waits until splneno2 joins it. In mission 13 either flag will do for stage
// 1.
constexpr std::array<StageRow, mission_count> stage_rows = {{
    {0, none, none},
    {1, {&is<target_waypoint::waypoint3_reached>}, none},
    {2, {&is<trigger_landing_vip::splneno>}, none},
    {3, {&is<most_vip::splneno>, nf}, none},
    {4, {&is<lod_vip::splneno>, nf}, none},
    {5, {&is<trigger_landing_vip::splneno>, nf}, none},
    {6, {&is<trigger_landing_in::splneno>, nf}, {&is<trigger_landing::splneno>, nf}},
    {7, {&is<target_waypoint::waypoint2_reached>}, none},
    {8, own_flag<8>(), none},
    {9, own_flag<9>(), none},
    {10, {&is<trigger_landing_vip::splneno>}, {&is<Complete_mission_10::splneno>, nf}},
    {11, own_flag<11>(), none},
    {12, own_flag<12>(), none},
    {13, {&either<C13::splneno1, C13::splneno2>}, {&both<C13::splneno1, C13::splneno2>}},
    {14, own_flag<14>(), none},
    {15, {&is<trigger_landing_in::splneno>, nf}, {&is<trigger_landing::splneno>, nf}},
    {16, own_flag<16>(), none},
    {17, {&is<Boat_trigger_1::splneno>, nf}, {&is<Boat_trigger_2::inTrigger>, nf}},
    {18, {&is<Boat_trigger_1::splneno>, nf}, {&is<Boat_trigger_2::inTrigger>, nf}},
    {19, {&is<Boat_trigger_1::splneno>, nf}, {&is<Boat_trigger_2::inTrigger>, nf}},
    {20, {&is<C20::splneno1>, nf}, {&is<C20::splneno2>, nf}},
    {21, {&is<trigger_landing_in_21::splneno>, nf}, {&is<trigger_landing_21::splneno>, nf}},
    {22, own_flag<22>(), none},
    {23, {&is<C23::splneno1>}, {&both<C23::splneno1, C23::splneno2>}},
    {24, own_flag<24>(), none},
    {25, {&is<C25::splneno1>}, {&both<C25::splneno1, C25::splneno2>}, true},
    {26, own_flag<26>(), none},
    {27, own_flag<27>(), {&both<trigger_landing_vip::splneno, Complete_mission_27::splneno>}},
    {28, own_flag<28>(), none},
    {29, none, none},
    {30, {&is<trigger_landing_in_30::splneno>}, none},
    {31, {&is<trigger_landing_in_31::shownote>, nf}, {&is<Complete_mission_31::splneno>, nf}},
    {32, own_flag<32>(), {&both<trigger_landing_vip::splneno, Complete_mission_32::splneno>}},
    {33, own_flag<33>(), {&both<trigger_land_chinook::safe, Complete_mission_33::splneno>}},
    {34, {&is<Boat_trigger_1::splneno>}, {&both<Boat_trigger_1::splneno, Boat_trigger_2::splneno>}},
    {35, {&is<trigger_start_move::splneno>}, {&is<Complete_mission_35::splneno>, nf}},
    {36, own_flag<36>(), none},
    {37, own_flag<37>(), none},
    {38, own_flag<38>(), none},
    {39, own_flag<39>(), none},
    {40, {&is<C40::splneno1>}, {&is<C40::splneno2>}},
    {41, {&is<C41::splneno1>}, {&is<C41::splneno2>}},
}};

// Also catches a row left out at the end: the array fills the gap with mission 0, which does not
// match its index.
constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < stage_rows.size(); ++i)
        if (stage_rows[i].mission != static_cast<int>(i)) return false;
    return true;
}
static_assert(rows_in_order(), "one stage row per mission, in mission order");

// The range is checked before the cast, since -1 would become a huge index. Null tells callers
// there is nothing to do.
const StageRow* row_of(int mission) {
    if (mission < 0 || mission >= mission_count) return nullptr;
    return &stage_rows[static_cast<std::size_t>(mission)];
}

bool holds(const Stage& stage) {
    if (!stage.holds) return false;
    // Read at every call, so a failure blocks a guarded stage only while it is set.
    if (stage.guarded && Mission_failed::missionFailed) return false;
    return stage.holds();
}

engine::ScreenTexture& image_of(const engine::GameObject& object) {
    return component_of<engine::ScreenTexture>(object, "ScreenTexture");
}

}  // namespace

// Reads the conditions alone: a crash or a banner already shown makes no difference, so the result
// can be true long after the stage's banner has run. Mission 1, stage 2 gives false because the
// row has no second condition.
bool return_stage_holds(int mission, int stage) {
    const StageRow* row = row_of(mission);
    if (!row || (stage != 1 && stage != 2)) return false;
    return holds(stage == 1 ? row->first : row->second);
}

// The picture is chosen by on_frame before the start; this only times it. With a 2 s fade the
// image goes off about 11 s after the stage began: 2 s of waiting, 2 s of fading and 7 s more.
engine::Sequence Return_to_base::Delay() {
    co_await engine::wait_seconds(2);
    component_of<engine::AudioSource>(game_object(), "AudioSource").play();
    image_of(game_object()).set_enabled(true);
    co_await Fade(1, 0, 2);
    co_await engine::next_frame();
    co_await engine::wait_seconds(7);
    image_of(game_object()).set_enabled(false);
    engine::Prefs::set_int("mission_complete", 0);
}

engine::Sequence Return_to_base::Fade(float startLevel, float endLevel, float duration) {
    return banner_fade(image_of(game_object()), startLevel, endLevel, duration);
}

// The image starts hidden, so nothing is seen until Delay switches it on.
void Return_to_base::on_create() {
    show = false;
    show2 = false;
    engine::ScreenTexture& image = image_of(game_object());
    image.texture = tex;
    image.set_enabled(false);
}

void Return_to_base::on_frame() {
    const int mission = target_waypoint::missionNr;
    const StageRow* row = row_of(mission);
    if (!row) return;
    // A crash blocks the stages not yet begun; a banner already running goes on.
    if (!helicopter_script::crashedHelicopter && !show && holds(row->first)) {
        image_of(game_object()).texture = tex;
        // Latched before the sequence starts; without it every later frame would start another
        // Delay.
        show = true;
        // The movers go off at once, not after the 2 s wait before the banner.
        if (row->starts_movers) {
            Start_move_iMove::spustit = true;
            Start_move_iMove2::spustit = true;
        }
        start_sequence(Delay());
    }
    // Does not wait for `show`. In mission 40 the two flags are separate, so stage 2 can start
    // first or alone. When both stages start in one frame, this block runs last and leaves tex_2
    // in the image.
    if (!helicopter_script::crashedHelicopter && !show2 && holds(row->second)) {
        image_of(game_object()).texture = tex_2;
        show2 = true;
        start_sequence(Delay());
    }
}

void Return_to_base::describe(engine::ClassInfo<Return_to_base>& c) {
    c.field("tex", &Return_to_base::tex, {.doc = "the first stage's picture"})
        .field("tex_2", &Return_to_base::tex_2, {.doc = "the second stage's picture"})
        .field("show", &Return_to_base::show)
        .field("show2", &Return_to_base::show2)
        .method("Delay", &Return_to_base::Delay);
}
ENGINE_REGISTER(Return_to_base);

}  // namespace KORVA
