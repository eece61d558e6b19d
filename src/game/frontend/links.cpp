/*
 * Handles the main menu's outward links and its promotion panel. Link buttons pass their address
 * and its field name to open_address, which hands a non-empty address to the engine's links
 * service. MoreGames flips the static other_Sims, which the background image follows each frame,
 * and also resets launcher statics, so using the panel discards the chosen launch code. The rating
 * button messages another object instead of opening an address.
 */
#include "game/frontend/links.h"

#include <algorithm>
#include <array>

#include "game/frontend/launcher.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

void play_click(const engine::GameObject& object) {
    component_of<engine::AudioSource>(object, "AudioSource").play();
}

engine::ScreenTexture& texture_of(const engine::GameObject& object) {
    return component_of<engine::ScreenTexture>(object, "ScreenTexture");
}

// An address content left empty is skipped with a warning naming the object and the field.
void open_address(const engine::Behaviour& from, const char* field, const std::string& address) {
    if (address.empty()) {
        engine::log::warning(from.describe(), ": no address in \"", field, "\"; nothing opened");
        return;
    }
    engine::Links::open(address);
}

}  // namespace

// --- OtherSims -------------------------------------------------------------------------------------

void OtherSims::on_create() {
    // other_Sims is static and would keep its value from an earlier menu, so the panel is marked
    // closed whenever the button is made.
    other_Sims = false;
    simulation_btn::flySimulation = false;
}

void OtherSims::MoreGames() {
    play_click(game_object());
    if (engine::GameObject* hint = engine::find("GUI_FLIR_tutorial(Clone)")) engine::destroy(*hint);
    // Code 0 has no level in launch_table, so a launch made with it is dropped; the next accepted
    // Mission_Start writes a new code.
    Mission1::mission = 0;
    ControlsInfo::freeflight = false;
    // Flips even when the panel is missing, because GUI_OtherSims_background follows this flag and
    // not the panel.
    other_Sims = !other_Sims;
    if (engine::GameObject* panel = otherSims_background.get()) {
        panel->set_active(other_Sims);
    } else if (!std::exchange(warned, true)) {
        // std::exchange sets warned on the first press without a panel, so later presses stay
        // quiet. It is not evaluated while the panel exists.
        engine::log::warning(game_object().describe(), ": no \"otherSims_background\" panel to show or hide");
    }
}

void OtherSims::describe(engine::ClassInfo<OtherSims>& c) {
    c.field("otherSims_background", &OtherSims::otherSims_background)
        .method("MoreGames", &OtherSims::MoreGames)
        .static_field("other_Sims", &OtherSims::other_Sims);
}
ENGINE_REGISTER(OtherSims);

// --- PromotedAppInfo -------------------------------------------------------------------------------

bool PromotedAppInfo::is_tablet_width(int width) {
    constexpr std::array<int, 5> tablet_widths = {2048, 1024, 2224, 2732, 2388};
    // Matches exact widths, not a threshold: 2048 counts as a tablet, while 2047 or 2050 gets the
    // phone address.
    return std::ranges::find(tablet_widths, width) != tablet_widths.end();
}

void PromotedAppInfo::Quillet_button() {
    if (is_tablet_width(engine::Screen::width()))
        open_address(*this, "tabletAddress", tabletAddress);
    else
        open_address(*this, "phoneAddress", phoneAddress);
}

// Both classes inherit the address fields and the press from PromotedAppInfo, which is not
// registered itself; a further promoted app needs its own subclass and registration.
ENGINE_REGISTER(OtherSims_ValtrinInfo);
ENGINE_REGISTER(OtherSims_MorvaneInfo);

// --- Facebook_page, Twitter, RateTheApp, GameCenter_btn --------------------------------------------

void Facebook_page::OpenFacebookPage() {
    // The two calls are independent: an empty in-app link only logs a warning, and the web address
    // is still tried.
    open_address(*this, "facebookApp", facebookApp);
    open_address(*this, "facebookAddress", facebookAddress);
}

void Facebook_page::describe(engine::ClassInfo<Facebook_page>& c) {
    c.field("facebookApp", &Facebook_page::facebookApp)
        .field("facebookAddress", &Facebook_page::facebookAddress)
        .method("OpenFacebookPage", &Facebook_page::OpenFacebookPage);
}
ENGINE_REGISTER(Facebook_page);

void Twitter::Twitter_Follow() { open_address(*this, "followAddress", followAddress); }

void Twitter::describe(engine::ClassInfo<Twitter>& c) {
    c.field("followAddress", &Twitter::followAddress).method("Twitter_Follow", &Twitter::Twitter_Follow);
}
ENGINE_REGISTER(Twitter);

void RateTheApp::Rate_The_App() {
    if (engine::GameObject* rater = engine::find("Pellrater"))
        engine::send_message(*rater, "ShowRaterPopupJS", {}, false);
}

void RateTheApp::describe(engine::ClassInfo<RateTheApp>& c) {
    c.method("Rate_The_App", &RateTheApp::Rate_The_App);
}
ENGINE_REGISTER(RateTheApp);

void GameCenter_btn::GameCenter() { play_click(game_object()); }

void GameCenter_btn::describe(engine::ClassInfo<GameCenter_btn>& c) {
    c.method("GameCenter", &GameCenter_btn::GameCenter);
}
ENGINE_REGISTER(GameCenter_btn);

// --- GUI_OtherSims_background, Base, ThankYou ------------------------------------------------------

void GUI_OtherSims_background::on_frame() {
    // Switches the image alone and not its object, so that on_frame keeps running and can show it
    // again.
    component_of<engine::Image>(game_object(), "Image").set_enabled(OtherSims::other_Sims);
}

void GUI_OtherSims_background::describe(engine::ClassInfo<GUI_OtherSims_background>&) {}
ENGINE_REGISTER(GUI_OtherSims_background);

void Base::on_create() { texture_of(game_object()).texture = guiFreeFlight; }

void Base::on_frame() {
    engine::ScreenTexture& texture = texture_of(game_object());
    // The pressed picture lasts until the next frame without a tap, which puts the normal one
    // back.
    if (texture.tapped_this_frame()) {
        texture.texture = guiFreeFlight_tapped;
        open_address(*this, "webAddress", webAddress);
    } else {
        texture.texture = guiFreeFlight;
    }
}

void Base::describe(engine::ClassInfo<Base>& c) {
    c.field("guiFreeFlight", &Base::guiFreeFlight)
        .field("guiFreeFlight_tapped", &Base::guiFreeFlight_tapped)
        .field("webAddress", &Base::webAddress);
}
ENGINE_REGISTER(Base);

engine::Sequence ThankYou::ShowThanks() {
    co_await engine::wait_seconds(2);
    // Counted from the start, the picture appears at 2 seconds and hides at 7. The component is
    // looked up again after each wait, so no reference is held across a suspension.
    texture_of(game_object()).set_enabled(true);
    co_await engine::wait_seconds(5);
    texture_of(game_object()).set_enabled(false);
}

void ThankYou::on_create() { texture_of(game_object()).set_enabled(false); }

void ThankYou::describe(engine::ClassInfo<ThankYou>& c) { c.method("ShowThanks", &ThankYou::ShowThanks); }
ENGINE_REGISTER(ThankYou);

}  // namespace KORVA
