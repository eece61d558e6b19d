// Game over: the picture that comes up 2 s after a crash; a tap on it restarts the level.
//
// Statics owned here: GUI_GameOver.gameOver (false; cleared when this object, the collective lever,
// the engine button and the tilt-rotor lever are created; nothing raises it).
#pragma once

#include "engine/engine.h"

namespace KORVA {

// The content rectangle of the game-over image placed for a screen `screen_width` pixels wide:
// 2436 scales width, height and x by 1.7 and puts y at -510; other widths above 2000 scale by 2 with
// y -600; 2000 and below only put y at -300.
engine::Rect game_over_rect(engine::Rect content, int screen_width);

// On an object with a ScreenTexture (the game-over image, its rectangle from the content).
class GUI_GameOver : public engine::Behaviour {
  public:
    static inline bool gameOver = false;

    engine::TextureRef gameOverTexture;

    // Wait 2 s, then show the image.
    engine::Sequence Delay();

    void on_create() override;
    void on_frame() override;

    static void describe(engine::ClassInfo<GUI_GameOver>& c);

  private:
    engine::SequenceHandle reveal_;
};

}  // namespace KORVA
