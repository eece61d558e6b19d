// The return-to-base banners: each mission's two stage banners, each shown once a level.
//
// Return_to_base watches the current mission's stage conditions every frame and, the first time one
// holds while the aircraft is intact, switches the shared banner image to that stage's picture and
// runs the banner sequence of the result banners (without taps). Mission 25's first stage also starts
// its two scripted movers. Completion is not decided here.
#pragma once

#include "engine/engine.h"

namespace KORVA {

// Whether stage `stage` (1 or 2) of `mission` holds now, the failure guard included. False for a
// mission without that stage.
bool return_stage_holds(int mission, int stage);

// On an object with a ScreenTexture (the banner image) and an AudioSource (its sound).
class Return_to_base : public engine::Behaviour {
  public:
    engine::TextureRef tex;    // stage 1
    engine::TextureRef tex_2;  // stage 2
    bool show = false;         // stage 1 has been started
    bool show2 = false;        // stage 2 has been started

    // Wait 2 s, sound and image, fade, one frame and 7 s more, hide; "mission_complete" = 0.
    engine::Sequence Delay();
    engine::Sequence Fade(float startLevel, float endLevel, float duration);

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<Return_to_base>& c);
};

}  // namespace KORVA
