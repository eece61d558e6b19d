// The two scenes between the menus and the levels, and the steps every exit from a level takes.
//
// "temp_scene" loads Menu_controls.temp_load behind a progress bar; "temp_scene_menu" loads the menu
// the player came from ("Main_menu" after a free flight, "missions" after a mission, "_LO" variants
// on screens under 1000 pixels).
#pragma once

#include <string>

#include "engine/engine.h"

namespace KORVA {

// The way back from a level (mission banners, the pause menu's quit): stores "freeflight" (1 when
// the level has no "mission_GO" object, else 0) and switches to "temp_scene_menu".
void way_back();

// The restart after a crash: the running level again through "temp_scene", under its own name.
void restart_level();

// The bar's value for a load progress: 0.9 (the engine's last step before the switch) fills it.
float loading_bar_value(float progress);

// The menu the return scene loads: "Main_menu" after a free flight ("freeflight" 1), "missions"
// otherwise; "_LO" when the low-resolution flag is set or the screen is under 1000 pixels wide.
std::string return_menu_scene(int freeflight, int screen_width, bool low_res);

// The loading scene's script.
class temp_scene : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> loadingScreen;  // inactive until the load starts
    engine::Ref<engine::Slider> slider;             // progress, 0..1
    std::string scene;

    // Starts the load sequence; it loads Menu_controls.temp_load, whatever the argument.
    void LoadLevel(std::string scene);
    engine::Sequence LoadNewScene();

    void on_first_frame() override;

    static void describe(engine::ClassInfo<temp_scene>& c);
};

// The return scene's script.
class temp_scene_menu : public engine::Behaviour {
  public:
    std::string scene;

    engine::Sequence LoadNewScene();

    void on_create() override;
    void on_first_frame() override;

    static void describe(engine::ClassInfo<temp_scene_menu>& c);
};

}  // namespace KORVA
