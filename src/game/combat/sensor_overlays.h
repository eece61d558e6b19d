// The overlays of the sensor view: the three sight marks (thermal or day-TV cross, the locked-target
// mark and the centre mark while nothing is locked), the heading cylinder that turns with the sensor
// camera's yaw and is seen by its own camera "Camera_flirHeading", and the two heading frames round
// it (a retained-UI image and a screen-space texture placed by the screen's width). The comanche also
// shows the heading display in the cockpit view, in green.
//
// Every overlay decides each frame from the shared flags whether it shows and with which picture or
// colour; none takes input.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The thermal or day-TV cross, on a retained-UI image: shown in the sensor view until a crash.
class GUI_cross : public engine::Behaviour {
  public:
    engine::TextureRef cross;
    engine::TextureRef cross_DTV;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_cross>& c);
};

// The locked-target mark, on a screen-space texture: shown in the sensor view while a lock is held.
class GUI_cross_TA : public engine::Behaviour {
  public:
    engine::TextureRef cross;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_cross_TA>& c);
};

// The centre mark, on a screen-space texture: shown in the sensor view while no lock is held. Its
// picture is put back only while the sensor is wide.
class GUI_cross_center : public engine::Behaviour {
  public:
    engine::TextureRef cross;

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_cross_center>& c);
};

// The heading cylinder: its renderer draws the heading tape, turned by a sixth of the sensor camera's
// local yaw, while "Camera_flirHeading" shows it.
class FLIR_cylinder : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> flirCamera;  // "Flir_camera"
    float normRot = 0;                           // the sensor's yaw plus 180, within (0, 360]
    engine::TextureRef flirTex;
    engine::Ref<engine::GameObject> Camera_FlirHeading;  // "Camera_flirHeading"

    // The cylinder's local yaw for a sensor yaw of `sensor_yaw` degrees (0 to 360): the sixth of
    // the sensor's turn, from just above -30 to 30, jumping where the sensor passes 180.
    static float cylinder_yaw(float sensor_yaw, float& norm_rot);

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<FLIR_cylinder>& c);

  private:
    void hide();
    void draw(engine::Color colour);
};

// The heading frame as a retained-UI image.
class FLIR_heading_frame : public engine::Behaviour {
  public:
    void on_frame() override;

    static void describe(engine::ClassInfo<FLIR_heading_frame>& c);
};

// The heading frame as a screen-space texture, its rectangle set once by the screen's exact width.
class GUI_FLIR_heading_frame : public engine::Behaviour {
  public:
    // The rectangle (x, y, width, height from the anchor, y up) for a screen `width` pixels wide.
    static engine::Rect frame_rect(int width);

    void on_create() override;
    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_FLIR_heading_frame>& c);
};

// A marker behaviour on the sight's objects; it does nothing each frame.
class crosshair : public engine::Behaviour {
  public:
    void on_frame() override {}

    static void describe(engine::ClassInfo<crosshair>& c);
};

}  // namespace KORVA
