// The fading hint chain of the tutorial flights.
//
// Statics owned here: GUI_FLIR_tutorial.pause_camera_switch (the sensor-view note is up; the view
// button holds the outside view while it is set).
#pragma once

#include "engine/engine.h"

namespace KORVA {

class GUI_FLIR_tutorial : public engine::Behaviour {
  public:
    static inline bool pause_camera_switch = false;

    static void describe(engine::ClassInfo<GUI_FLIR_tutorial>& c);
};

}  // namespace KORVA
