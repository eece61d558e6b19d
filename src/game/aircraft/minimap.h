// The overhead map of the outside view.
//
// Statics owned here: Map_script.showMap (the map is open). The behaviours come with the minimap;
// the lock box reads the flag now.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Map_script : public engine::Behaviour {
  public:
    static inline bool showMap = false;

    static void describe(engine::ClassInfo<Map_script>& c);
};

}  // namespace KORVA
