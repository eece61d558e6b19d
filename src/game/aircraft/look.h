// Cockpit and sensor look.
//
// Statics owned here: Cockpit_Look.vycentrovat and Cockpit_Look_HUD.doKokpitu (re-centre requests of
// the cockpit look), MouseLook.calibrateFlir (re-centre request of the sensor look), MouseLook.hh60 and
// MouseLook.chinook. The view button sets the re-centre requests.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Cockpit_Look : public engine::Behaviour {
  public:
    static inline bool vycentrovat = false;

    static void describe(engine::ClassInfo<Cockpit_Look>& c);
};

class Cockpit_Look_HUD : public engine::Behaviour {
  public:
    static inline bool doKokpitu = false;

    static void describe(engine::ClassInfo<Cockpit_Look_HUD>& c);
};

class MouseLook : public engine::Behaviour {
  public:
    static inline bool calibrateFlir = false;
    static inline bool hh60 = false;
    static inline bool chinook = false;

    static void describe(engine::ClassInfo<MouseLook>& c);
};

}  // namespace KORVA
