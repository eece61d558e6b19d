// The mission result banners and the friendly-fire watch.
//
// Statics owned here: Mission_complete.missionComplete (the mission is complete; raised at most once
// a level), Mission_failed.missionFailed (the mission has failed). The banners come with the
// missions; the completion rules read the failure flag.
#pragma once

#include "engine/engine.h"

namespace KORVA {

class Mission_complete : public engine::Behaviour {
  public:
    static inline bool missionComplete = false;

    static void describe(engine::ClassInfo<Mission_complete>& c);
};

class Mission_failed : public engine::Behaviour {
  public:
    static inline bool missionFailed = false;

    static void describe(engine::ClassInfo<Mission_failed>& c);
};

}  // namespace KORVA
