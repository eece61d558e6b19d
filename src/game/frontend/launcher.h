// The menu's launcher: selection state, the fly and tutorial buttons, launch codes and level names,
// the navigation buttons and the help toggle.
//
// Statics owned here: Mission1.mission (launch code: 1 free flight, 10..19 and 110..141 missions),
// Mission1.vehicle, Mission1.location, simulation_btn.flySimulation, ControlsInfo.flyTutorial,
// ControlsInfo.freeflight, Menu_controls.temp_load (the level "temp_scene" loads next),
// Menu_controls.stopMusic, Fly_control.chopper (the aircraft carousel's current index: 0 "uh60",
// 1 "mi8", 2 "apache", ...), help_button.show_help, arcade_btn.flyArcade.
//
// The buttons are retained-UI images whose objects also carry the click sound; content binds their
// clicks to the named methods.
#pragma once

#include <string>

#include "engine/engine.h"

namespace KORVA {

// Owns the launch code and copies of the stored selection.
class Mission1 : public engine::Behaviour {
  public:
    static inline int mission = 0;
    static inline std::string vehicle;
    static inline std::string location;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Mission1>& c);
};

class Fly_control : public engine::Behaviour {
  public:
    static inline int chopper = 0;

    static void describe(engine::ClassInfo<Fly_control>& c);
};

// The fly button: turns the stored mission entry into a launch code.
class simulation_btn : public engine::Behaviour {
  public:
    static inline bool flySimulation = false;

    engine::TextureRef simulation;

    void Mission_Start();

    void on_create() override;

    static void describe(engine::ClassInfo<simulation_btn>& c);

  private:
    // The scene the button was made in: only "missions" launches missions.
    std::string sceneName;
};

// The tutorial button.
class ControlsInfo : public engine::Behaviour {
  public:
    static inline bool flyTutorial = false;
    static inline bool freeflight = false;

    engine::TextureRef guiFreeFlight;

    void Tutorial_Start();

    void on_create() override;

    static void describe(engine::ClassInfo<ControlsInfo>& c);
};

// Turns a pending launch into a level name and switches to the loading scene.
class Menu_controls : public engine::Behaviour {
  public:
    static inline std::string temp_load;
    static inline bool stopMusic = false;

    // Started by nothing.
    engine::Sequence FlyDelay();
    engine::Sequence NoDelay();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Menu_controls>& c);
};

// To the mission list.
class missions_btn : public engine::Behaviour {
  public:
    engine::TextureRef simulation;

    void Campaign();

    void on_create() override;

    static void describe(engine::ClassInfo<missions_btn>& c);
};

// Back to the main menu.
class Back : public engine::Behaviour {
  public:
    engine::TextureRef backBtn;

    void Back_BTN();

    void on_create() override;

    static void describe(engine::ClassInfo<Back>& c);
};

// The menu help overlay's toggle; opens it once on a first launch.
class help_button : public engine::Behaviour {
  public:
    static inline bool show_help = false;

    void Help_BTN();

    void on_create() override;

    static void describe(engine::ClassInfo<help_button>& c);
};

class arcade_btn : public engine::Behaviour {
  public:
    static inline bool flyArcade = false;

    void on_create() override;

    static void describe(engine::ClassInfo<arcade_btn>& c);
};

class chopper_select : public engine::Behaviour {
  public:
    static void describe(engine::ClassInfo<chopper_select>& c);
};

class location_select : public engine::Behaviour {
  public:
    static void describe(engine::ClassInfo<location_select>& c);
};

}  // namespace KORVA
