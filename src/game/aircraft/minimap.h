// The overhead map of the outside view.
//
// Statics owned here: Map_script.showMap (the map is open), read by the lock box.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Map_script : public engine::Behaviour {
  public:
    static inline bool showMap = false;

    static void describe(engine::ClassInfo<Map_script>& c);
};

}  // namespace KORVA
