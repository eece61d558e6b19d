// Pause: the pause flag, the pause button, the resume and quit buttons, and the older pause screen of
// screen-space textures.
//
// Statics owned here: Pause_script.pauseValue (the game is paused; while set the pause owner holds the
// time scale at 0 and audio paused; about fifty behaviours read it), GUI_guit.mission_GO (the level's
// "mission_GO" marker, none in free flight).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The pause owner, on a retained-UI image that shows the resume picture while paused (its click
// calls Pause_BTN). Every frame it sets the time scale and the global audio pause from the flag.
class Pause_script : public engine::Behaviour {
  public:
    static inline bool pauseValue = false;

    engine::TextureRef guiResume;

    // Resume.
    void Pause_BTN();
    // Started by nothing.
    engine::Sequence Unpause();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;
    // Leaving and returning alike: a player who comes back finds the level paused.
    void on_app_pause(bool paused) override;

    static void describe(engine::ClassInfo<Pause_script>& c);
};

// The pause button's script: hides the object "Pause_btn" while paused.
class Pause_icon : public engine::Behaviour {
  public:
    void PauseClicked();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Pause_icon>& c);

  private:
    // Held from creation on: once inactive it can no longer be found by name.
    engine::Ref<engine::GameObject> pauseButton;
};

// The quit button, on a retained-UI image shown while paused (its click calls Quit_BTN).
class GUI_guit : public engine::Behaviour {
  public:
    static inline engine::Ref<engine::GameObject> mission_GO;

    engine::TextureRef guiQuit;

    void Quit_BTN();

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_guit>& c);
};

// The older pause owner, on a screen-space texture covering the screen.
class PauseMenu_script : public engine::Behaviour {
  public:
    engine::TextureRef guiResume;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<PauseMenu_script>& c);
};

// The older resume picture, a screen-space texture.
class PauseMenu_banner : public engine::Behaviour {
  public:
    engine::TextureRef guiResume;

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<PauseMenu_banner>& c);
};

// The mission's objective picture, a screen-space texture shown while paused.
class GUI_objective : public engine::Behaviour {
  public:
    engine::TextureRef objective;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_objective>& c);
};

}  // namespace KORVA
