/*
 * Moves between levels and menus through two in-between scenes. "temp_scene" loads the level named
 * in Menu_controls::temp_load; "temp_scene_menu" works out its menu from the "freeflight"
 * preference and the screen. way_back and restart_level fill in those inputs before they switch
 * scenes. Both loaders are sequences that check their load once per frame until it is done or has
 * failed.
 */
#include "game/frontend/loading.h"

#include <algorithm>
#include <memory>

#include "game/frontend/boot.h"
#include "game/frontend/launcher.h"
#include "game/frontend/pause.h"

namespace KORVA {

void way_back() {
    // With mission_GO set this stores 0, which leads to "missions"; otherwise 1 leads to
    // "Main_menu". It is written before the switch because temp_scene_menu::on_create reads it.
    engine::Prefs::set_int("freeflight", GUI_guit::mission_GO ? 0 : 1);
    engine::Scenes::load("temp_scene_menu");
}

void restart_level() {
    Menu_controls::temp_load = engine::Scenes::active_name();
    engine::Scenes::load("temp_scene");
}

// Progress 0.45 gives 0.5, and anything from 0.9 up gives a full bar.
float loading_bar_value(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string return_menu_scene(int freeflight, int screen_width, bool low_res) {
    // The limit is exclusive: with freeflight 1, width 960 gives "Main_menu_LO" and width 1000
    // gives "Main_menu", unless low_res is set.
    const bool narrow = low_res || screen_width < 1000;
    std::string menu = freeflight == 1 ? "Main_menu" : "missions";
    if (narrow) menu += "_LO";
    return menu;
}

// --- temp_scene ------------------------------------------------------------------------------------

void temp_scene::LoadLevel(std::string /*scene*/) { start_sequence(LoadNewScene()); }

engine::Sequence temp_scene::LoadNewScene() {
    // Replaces any scene name set by content; LoadLevel's argument is unused too, so temp_load
    // alone decides.
    scene = Menu_controls::temp_load;
    const std::shared_ptr<engine::AsyncLoad> load = engine::Scenes::load_async(scene);
    loadingScreen->set_active(true);
    while (!load->is_done()) {
        if (load->failed()) {
            // A level the content does not carry: back to the menus rather than a loading screen for good.
            engine::log::error("the level \"", scene, "\" cannot be loaded; back to the menu");
            way_back();
            co_return;
        }
        slider->set_value(loading_bar_value(load->progress()));
        co_await engine::next_frame();
    }
}

void temp_scene::on_first_frame() { start_sequence(LoadNewScene()); }

void temp_scene::describe(engine::ClassInfo<temp_scene>& c) {
    c.field("loadingScreen", &temp_scene::loadingScreen)
        .field("slider", &temp_scene::slider)
        .field("scene", &temp_scene::scene)
        .method("LoadLevel", &temp_scene::LoadLevel)
        .method("LoadNewScene", &temp_scene::LoadNewScene);
}
ENGINE_REGISTER(temp_scene);

// --- temp_scene_menu -------------------------------------------------------------------------------

engine::Sequence temp_scene_menu::LoadNewScene() {
    const std::shared_ptr<engine::AsyncLoad> load = engine::Scenes::load_async(scene);
    while (!load->is_done()) {
        if (load->failed()) {
            // Nothing left to wait for; the engine has logged why.
            engine::log::error("the menu \"", scene, "\" cannot be loaded");
            // Ends here without way_back, which loads "temp_scene_menu" and would only try for a
            // menu again.
            co_return;
        }
        co_await engine::next_frame();
    }
}

void temp_scene_menu::on_create() {
    // Has to be chosen before on_first_frame starts LoadNewScene, which loads whatever name scene
    // holds.
    scene = return_menu_scene(engine::Prefs::get_int("freeflight"), engine::Screen::width(),
                              Resolution_script::lowRes);
}

void temp_scene_menu::on_first_frame() { start_sequence(LoadNewScene()); }

void temp_scene_menu::describe(engine::ClassInfo<temp_scene_menu>& c) {
    c.field("scene", &temp_scene_menu::scene).method("LoadNewScene", &temp_scene_menu::LoadNewScene);
}
ENGINE_REGISTER(temp_scene_menu);

}  // namespace KORVA
