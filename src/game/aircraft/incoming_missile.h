// The incoming-missile warning: a screen-space picture shown while an enemy rocket is in the air.
//
// Statics owned here: incoming_missile.showNote (an enemy rocket has been fired and has not yet
// ended). The enemy launchers raise it when they fire; their rockets clear it when they end.
//
// The picture shows only while showNote is raised and one of the three rocket launchers' fired
// flags is set: the shoulder launcher raises showNote but not the warning. Pause and views do not
// matter; the picture and its base pixel inset come from the level content.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// On an object with a ScreenTexture (the warning picture).
class incoming_missile : public engine::Behaviour {
  public:
    static inline bool showNote = false;

    // Whether the warning shows for the current flags.
    static bool warning_up();

    void on_first_frame() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<incoming_missile>& c);
};

}  // namespace KORVA
