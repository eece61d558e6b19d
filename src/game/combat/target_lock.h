// Target lock and laser marks.
//
// Statics owned here: target_helfires.locked (a lock is held), tempLocked (a lock request waits for the
// next sight ray), mytargets (the objects tagged "Enemy"), targetPos (the locked object's transform,
// kept after the lock ends), screenPos, target1..target3 and cross_active. The lock behaviour comes
// with the combat issue; the view button reads `locked` now.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace KORVA {

class target_helfires : public engine::Behaviour {
  public:
    static inline engine::Vector3 screenPos;
    static inline std::vector<engine::Ref<engine::GameObject>> mytargets;
    static inline bool target1 = false;
    static inline bool target2 = false;
    static inline bool target3 = false;
    static inline bool locked = false;
    static inline engine::Ref<engine::Transform> targetPos;
    static inline bool tempLocked = false;
    static inline bool cross_active = false;

    static void describe(engine::ClassInfo<target_helfires>& c);
};

}  // namespace KORVA
