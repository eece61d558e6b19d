// The attitude and heading instruments: the cockpit's attitude and heading drums, the line that
// follows the HUD's horizon line, and the screen attitude indicator (frame, tilting foreground,
// rolling horizon lines, pitch tape).
//
// Statics owned here: horizont_cylinder.ka50 (the chosen aircraft is the ka50: its drum never rolls).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The attitude drum in the cockpit: pitches (and rolls) against the aircraft; shown with its
// "Ladder_compass" companion only in the cockpit view before a crash.
class horizont_cylinder : public engine::Behaviour {
  public:
    static inline bool ka50 = false;

    engine::Ref<engine::GameObject> mainCamera;  // "player_Helicopter"
    float normRot = 0;
    float normRotZ = 0;
    engine::TextureRef hudTex;
    engine::Ref<engine::GameObject> compassCam;  // "Ladder_compass"

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<horizont_cylinder>& c);

  private:
    bool warned_ = false;
};

// The heading drum: turns with the cockpit camera's heading in the cockpit view (green) and with the
// sensor camera's in the sensor view (white); hidden with "Camera_compass" outside or after a crash.
class compass_cylinder : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> mainCamera;  // "Cockpit_camera"
    engine::Ref<engine::GameObject> flirCamera;  // "Flir_camera"
    float normRot = 0;
    engine::TextureRef hudTex;
    engine::TextureRef flirTex;
    engine::Ref<engine::GameObject> compassCam;  // "Camera_compass"

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<compass_cylinder>& c);

  private:
    bool warned_ = false;
};

// A line that eases after the HUD's horizon line ("_HUD_line") and shows only while that is active.
class Horizont_line : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;  // "_HUD_line"

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Horizont_line>& c);
};

// The screen attitude indicator's frame.
class guiFrame : public engine::Behaviour {
  public:
    engine::TextureRef frameTex;

    void on_first_frame() override;

    static void describe(engine::ClassInfo<guiFrame>& c);
};

// The indicator's foreground, tilted with the aircraft's roll in the GUI pass.
class guihorizon : public engine::Behaviour {
  public:
    engine::GuiSkin mainskin;
    engine::TextureRef fgImage;
    float tilt = 0;
    engine::Ref<engine::GameObject> player;  // "player_Helicopter"

    static constexpr engine::Vector2 pivot{42, 45};

    void on_create() override;
    void on_gui() override;

    static void describe(engine::ClassInfo<guihorizon>& c);
};

// Horizon bars that roll against (horizonLine) or with (horizonLine_inverted) the aircraft.
class horizonLine : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;  // "player_Helicopter"

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<horizonLine>& c);
};

class horizonLine_inverted : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;  // "player_Helicopter"

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<horizonLine_inverted>& c);
};

// The pitch tape: its texture slides with the aircraft's signed pitch.
class horizonPitch : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;  // "player_Helicopter"
    float pitch = 0;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<horizonPitch>& c);
};

}  // namespace KORVA
