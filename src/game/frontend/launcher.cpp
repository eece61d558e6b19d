/*
 * Runs the menu's side of a launch through static flags polled each frame. Mission_Start and
 * Tutorial_Start only record a request; Menu_controls::on_frame later finds it, resolves it
 * through launch_table, leaves the level name in temp_load and loads "temp_scene". The statics
 * outlive a scene change, so the buttons clear their requests when they are created. Other
 * behaviours here move between menu scenes or hold a toggle.
 */
#include "game/frontend/launcher.h"

#include "game/frontend/boot.h"
#include "game/frontend/launch_table.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

#include "engine/prefs/counter.h"

namespace KORVA {

namespace {

void show_sprite(const engine::GameObject& object, const engine::TextureRef& sprite) {
    engine::Image& image = component_of<engine::Image>(object, "Image");
    image.set_enabled(true);
    image.sprite = sprite;
}

void play_click(const engine::GameObject& object) {
    component_of<engine::AudioSource>(object, "AudioSource").play();
}

// A menu undoes the pause a level may have been left in.
void unpause_audio() {
    engine::AudioListener::set_paused(false);
    engine::AudioListener::set_volume(1);
}

}  // namespace

// --- Mission1, Fly_control -------------------------------------------------------------------------

void Mission1::on_create() {
    vehicle = "uh60";
    // Code 0 is neither free flight (1) nor a mission row, so launch_level returns none for it.
    mission = 0;
}

// Polls the stored selection each frame. Menu_controls passes this copy of location to
// launch_level, so a free flight needs a running Mission1 to see a changed location; the aircraft
// it reads from the preferences itself.
void Mission1::on_frame() {
    vehicle = engine::Prefs::get_string("vehicle");
    location = engine::Prefs::get_string("location");
}

void Mission1::describe(engine::ClassInfo<Mission1>& c) {
    c.static_field("mission", &Mission1::mission)
        .static_field("vehicle", &Mission1::vehicle)
        .static_field("location", &Mission1::location);
}
ENGINE_REGISTER(Mission1);

void Fly_control::describe(engine::ClassInfo<Fly_control>& c) {
    c.static_field("chopper", &Fly_control::chopper);
}
ENGINE_REGISTER(Fly_control);

// --- simulation_btn, ControlsInfo ------------------------------------------------------------------

void simulation_btn::Mission_Start() {
    // For a button made in "missions" with "5" stored, the code is 15; the same entry in another
    // scene gives 1.
    const std::optional<int> code =
        launch_table::launch_code(sceneName, engine::Prefs::get_string("mission"));
    // An entry without a row leaves the flag and the previous code alone, and the press makes no
    // sound.
    if (!code) return;
    play_click(game_object());
    flySimulation = true;
    Mission1::mission = *code;
}

void simulation_btn::on_create() {
    show_sprite(game_object(), simulation);
    // Clears a request left by an earlier menu, which Menu_controls would otherwise launch on its
    // next frame.
    flySimulation = false;
    unpause_audio();
    Mission1::mission = 1;
    // Taken once here; launch_code compares it at each press.
    sceneName = engine::Scenes::active_name();
}

void simulation_btn::describe(engine::ClassInfo<simulation_btn>& c) {
    c.field("simulation", &simulation_btn::simulation)
        .method("Mission_Start", &simulation_btn::Mission_Start)
        .static_field("flySimulation", &simulation_btn::flySimulation);
}
ENGINE_REGISTER(simulation_btn);

void ControlsInfo::Tutorial_Start() {
    play_click(game_object());
    // Picked up by Menu_controls::on_frame, unless a fly request is set too: that branch is tested
    // first.
    flyTutorial = true;
}

void ControlsInfo::on_create() {
    show_sprite(game_object(), guiFreeFlight);
    freeflight = false;
    flyTutorial = false;
}

void ControlsInfo::describe(engine::ClassInfo<ControlsInfo>& c) {
    c.field("guiFreeFlight", &ControlsInfo::guiFreeFlight)
        .method("Tutorial_Start", &ControlsInfo::Tutorial_Start)
        .static_field("flyTutorial", &ControlsInfo::flyTutorial)
        .static_field("freeflight", &ControlsInfo::freeflight);
}
ENGINE_REGISTER(ControlsInfo);

// --- Menu_controls ---------------------------------------------------------------------------------

engine::Sequence Menu_controls::FlyDelay() {
    if (simulation_btn::flySimulation) co_await engine::wait_seconds(0.5f);
}

engine::Sequence Menu_controls::NoDelay() { co_await engine::wait_seconds(0); }

// Starts the menu with the pause flag and time scale at their running values, whatever a level set
// them to before.
void Menu_controls::on_first_frame() {
    Pause_script::pauseValue = false;
    engine::Time::set_time_scale(1);
    stopMusic = false;
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").set_enabled(false);
}

void Menu_controls::on_frame() {
    const int width = engine::Screen::width();
    std::string level;
    if (simulation_btn::flySimulation) {
        stopMusic = true;
        // Aircraft and location matter only for code 1. A mission takes both its level and
        // aircraft from its row, so an unknown stored location cannot stop it.
        const std::optional<launch_table::Launch> launch =
            launch_table::launch_level(Mission1::mission, engine::Prefs::get_string("vehicle"),
                                       Mission1::location, width, Resolution_script::lowRes);
        if (!launch) {
            // Nothing to fly: drop the request, or the menu would wait for it for good.
            engine::log::warning("no level for launch code ", Mission1::mission, " with aircraft \"",
                                 engine::Prefs::get_string("vehicle"), "\" and location \"",
                                 Mission1::location, "\"; the launch is dropped");
            simulation_btn::flySimulation = false;
            return;
        }
        // Stored before the scene switch: code 13 stores "apache", for example. Free flight
        // returns an empty vehicle, which leaves the player's own choice in place.
        if (!launch->vehicle.empty()) engine::Prefs::set_string("vehicle", std::string(launch->vehicle));
        level = launch->level;
    } else if (ControlsInfo::flyTutorial) {
        engine::Prefs::set_int("tutorial", engine::count_up(engine::Prefs::get_int("tutorial")));
        level = launch_table::tutorial_level(engine::Prefs::get_string("vehicle"), width,
                                             Resolution_script::lowRes);
    } else {
        return;
    }
    // Must be set before the switch, because temp_scene::LoadNewScene reads temp_load to learn
    // which level to load.
    temp_load = level;
    engine::Scenes::load("temp_scene");
}

void Menu_controls::describe(engine::ClassInfo<Menu_controls>& c) {
    c.method("FlyDelay", &Menu_controls::FlyDelay)
        .method("NoDelay", &Menu_controls::NoDelay)
        .static_field("temp_load", &Menu_controls::temp_load)
        .static_field("stopMusic", &Menu_controls::stopMusic);
}
ENGINE_REGISTER(Menu_controls);

// --- missions_btn, Back, help_button ---------------------------------------------------------------

void missions_btn::Campaign() {
    play_click(game_object());
    // The name has to be exactly "missions": launch_code compares against it to tell missions from
    // free flight.
    engine::Scenes::load("missions");
}

void missions_btn::on_create() {
    show_sprite(game_object(), simulation);
    unpause_audio();
}

void missions_btn::describe(engine::ClassInfo<missions_btn>& c) {
    c.field("simulation", &missions_btn::simulation).method("Campaign", &missions_btn::Campaign);
}
ENGINE_REGISTER(missions_btn);

void Back::Back_BTN() {
    engine::Scenes::load("Main_menu");
    play_click(game_object());
}

void Back::on_create() { show_sprite(game_object(), backBtn); }

void Back::describe(engine::ClassInfo<Back>& c) {
    c.field("backBtn", &Back::backBtn).method("Back_BTN", &Back::Back_BTN);
}
ENGINE_REGISTER(Back);

void help_button::Help_BTN() { show_help = !show_help; }

void help_button::on_create() {
    // A stored 0 opens the help and is replaced by 1 at once, so the next creation starts with it
    // closed even if the button was never pressed.
    if (engine::Prefs::get_int("first_launch_v2") == 0) {
        show_help = true;
        engine::Prefs::set_int("first_launch_v2", 1);
    } else {
        show_help = false;
    }
}

void help_button::describe(engine::ClassInfo<help_button>& c) {
    c.method("Help_BTN", &help_button::Help_BTN).static_field("show_help", &help_button::show_help);
}
ENGINE_REGISTER(help_button);

// --- behaviours without effect ---------------------------------------------------------------------

void arcade_btn::on_create() { flyArcade = false; }

void arcade_btn::describe(engine::ClassInfo<arcade_btn>& c) {
    c.static_field("flyArcade", &arcade_btn::flyArcade);
}
ENGINE_REGISTER(arcade_btn);

// Registers the class with no fields or methods, so content has nothing to set or call on it.
void chopper_select::describe(engine::ClassInfo<chopper_select>&) {}
ENGINE_REGISTER(chopper_select);

void location_select::describe(engine::ClassInfo<location_select>&) {}
ENGINE_REGISTER(location_select);

}  // namespace KORVA
