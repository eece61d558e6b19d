// Sensor-view and night tinting of world textures, ambient light and sky.
//
// Statics owned here: Texture_change.noc (the level is a night level) and Texture_change.prepinac.
// The view button reads `noc`.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Texture_change : public engine::Behaviour {
  public:
    static inline bool noc = false;
    static inline bool prepinac = false;

    static void describe(engine::ClassInfo<Texture_change>& c);
};

}  // namespace KORVA
