#include "game/missions/banners.h"

#include <cstddef>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/frontend/loading.h"
#include "game/missions/airstrike.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/escorts.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// Its deck raises the failure flag without the banner.
constexpr int deck_mission = 4;

engine::ScreenTexture& image_of(const engine::GameObject& object) {
    return component_of<engine::ScreenTexture>(object, "ScreenTexture");
}

// A tap on the banner counts only while it is up.
bool banner_tapped(const engine::GameObject& object, bool showGUI) {
    return showGUI && image_of(object).tapped_this_frame();
}

// The result banners' sequence; `picture` is the class's banner picture.
template <class Banner>
engine::Sequence result_banner(Banner& banner, engine::TextureRef Banner::*picture) {
    co_await engine::wait_seconds(2);
    component_of<engine::AudioSource>(banner.game_object(), "AudioSource").play();
    engine::ScreenTexture& image = image_of(banner.game_object());
    image.set_enabled(true);
    image.texture = banner.*picture;
    banner.showGUI = true;
    co_await banner.Fade(1, 0, 2);
    co_await engine::next_frame();
    co_await engine::wait_seconds(7);
    image_of(banner.game_object()).set_enabled(false);
    banner.showGUI = false;
    engine::Prefs::set_int("mission_complete", 0);
}

}  // namespace

engine::Sequence banner_fade(engine::ScreenTexture& image, float startLevel, float endLevel, float duration) {
    const float speed = 0.25f / duration;
    float t = 0;
    for (;;) {
        image.color.a = startLevel + (endLevel - startLevel) * t;
        co_await engine::next_frame();
        t += engine::Time::delta_time() * speed;
        if (t >= 1) co_return;
    }
}

bool failure_refuses_completion(int mission) {
    return mission == deck_mission ? Mission_failed::bannerRaised : Mission_failed::missionFailed;
}

bool mission_failure_holds(int mission, const engine::Ref<engine::GameObject>& target) {
    switch (mission) {
        case 2:
            // A killed vehicle of mission 2 stays hidden rather than destroyed.
            // One removed altogether is lost just the same.
            return !trigger_landing_vip::splneno &&
                   (!target || !component_of<engine::Renderer>(*target, "Renderer").enabled());
        case 3:
        case 4:
            return !target;
        case 5:
        case 26:
            return Mission_failed_targets::friendly_fire;
        case 11:
            return City_trigger::inTrigger;
        case 17:
        case 18:
        case 19:
            return boat_collision::boat_lost;
        case 20:
            return boat_collision::boat_lost || boat_collision1::boat_lost;
        case 28:
            return radar_trigger::spotted;
        case 33:
            return trigger_land_chinook::failed;
        case 35:
            return Start_move_iMove_on_trigger::failed;
        case 39:
            return Complete_mission_39::failed;
        default:
            return false;
    }
}

// --- Mission_complete ------------------------------------------------------------------------------

engine::Sequence Mission_complete::Delay() { return result_banner(*this, &Mission_complete::guiComplete); }

engine::Sequence Mission_complete::Fade(float startLevel, float endLevel, float duration) {
    return banner_fade(image_of(game_object()), startLevel, endLevel, duration);
}

void Mission_complete::on_create() {
    missionComplete = false;
    image_of(game_object()).set_enabled(false);
    showGUI = false;
}

void Mission_complete::on_frame() {
    if (banner_tapped(game_object(), showGUI)) {
        missionComplete = true;
        way_back();
    }
    const int mission = target_waypoint::missionNr;
    // A failed mission never completes, also in the missions whose own rules ignore the failure.
    if (complete_flag(mission) && !helicopter_script::crashedHelicopter && !missionComplete &&
        !failure_refuses_completion(mission)) {
        engine::Prefs::set_int("mission_complete", mission);
        engine::Prefs::set_int("level" + std::to_string(mission), 1);
        missionComplete = true;
        start_sequence(Delay());
    }
}

// The banner's end resets "mission_complete"; a quit afterwards must still leave the result for the
// menus.
void Mission_complete::on_app_quit() {
    if (missionComplete) engine::Prefs::set_int("mission_complete", target_waypoint::missionNr);
}

void Mission_complete::describe(engine::ClassInfo<Mission_complete>& c) {
    c.field("guiComplete", &Mission_complete::guiComplete)
        .field("showGUI", &Mission_complete::showGUI)
        .method("Delay", &Mission_complete::Delay)
        .static_field("missionComplete", &Mission_complete::missionComplete);
}
ENGINE_REGISTER(Mission_complete);

// --- Mission_failed --------------------------------------------------------------------------------

engine::Sequence Mission_failed::Delay() { return result_banner(*this, &Mission_failed::GUI_missionFailed); }

engine::Sequence Mission_failed::Fade(float startLevel, float endLevel, float duration) {
    return banner_fade(image_of(game_object()), startLevel, endLevel, duration);
}

void Mission_failed::on_create() {
    image_of(game_object()).set_enabled(false);
    missionFailed = false;
    bannerRaised = false;
    showGUI = false;
}

void Mission_failed::on_frame() {
    if (banner_tapped(game_object(), showGUI)) {
        missionFailed = true;
        way_back();
    }
    const int mission = target_waypoint::missionNr;
    // Raised elsewhere (the deck landing of mission 4) it shows no banner. Mission 4 still watches its
    // target then: that loss is final, and only the banner keeps the mission from completing.
    if (missionFailed && (bannerRaised || mission != deck_mission)) return;
    if (mission_failure_holds(mission, target)) {
        missionFailed = true;
        bannerRaised = true;
        start_sequence(Delay());
    }
}

void Mission_failed::describe(engine::ClassInfo<Mission_failed>& c) {
    c.field("GUI_missionFailed", &Mission_failed::GUI_missionFailed)
        .field("showGUI", &Mission_failed::showGUI)
        .field("target", &Mission_failed::target)
        .method("Delay", &Mission_failed::Delay)
        .static_field("missionFailed", &Mission_failed::missionFailed)
        .static_field("bannerRaised", &Mission_failed::bannerRaised);
}
ENGINE_REGISTER(Mission_failed);

// --- Mission_failed_targets ------------------------------------------------------------------------

// Element i of the protected list, or nullptr past the end of a short list (reported once, and
// counted as kept so that the elements after it are still watched).
const engine::Ref<engine::GameObject>* Mission_failed_targets::element(std::size_t i) {
    if (i < enemy.size()) return &enemy[i];
    if (!short_list_reported_) {
        short_list_reported_ = true;
        engine::log::error(game_object().describe(), ": its enemy list has ", enemy.size(),
                           " elements, element ", i, " is needed; the missing ones count as kept");
    }
    return nullptr;
}

void Mission_failed_targets::on_first_frame() {
    Mission_failed::missionFailed = false;
    friendly_fire = false;
}

void Mission_failed_targets::on_frame() {
    if (Mission_failed::missionFailed) return;
    const auto destroyed = [&](std::size_t i) {
        const engine::Ref<engine::GameObject>* e = element(i);
        return e && !*e;
    };
    if (target_waypoint::missionNr == 26) {
        for (std::size_t i = 0; i < 4; ++i)
            if (!destroyed(i)) return;
        friendly_fire = true;
        return;
    }
    // A soldier's object gains a rigid body when he is killed; one that is gone altogether is lost
    // just the same.
    for (std::size_t i = 0; i < 7; ++i) {
        const engine::Ref<engine::GameObject>* e = element(i);
        if (e && (!*e || (*e)->get_component<engine::Rigidbody>())) {
            friendly_fire = true;
            return;
        }
    }
    if (destroyed(7) || destroyed(8)) friendly_fire = true;
}

void Mission_failed_targets::describe(engine::ClassInfo<Mission_failed_targets>& c) {
    c.field("enemy", &Mission_failed_targets::enemy, {.doc = "the protected units"})
        .static_field("friendly_fire", &Mission_failed_targets::friendly_fire);
}
ENGINE_REGISTER(Mission_failed_targets);

}  // namespace KORVA
