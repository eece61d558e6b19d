// `heli play`: the game in an SDL2 window with an OpenGL 3.3 core context and OpenAL sound.
//
// Controls: the left mouse button is the touch (and the primary pointer); with Ctrl held, a drag
// makes a second finger mirrored about the press point, for pinches. The arrow keys or WASD tilt
// the device (the tilt stays where it is left, like a held phone); C levels it again. The game's own
// keys (left shift) pass through. Losing the window's focus is the application's pause notice (and
// regaining it, as on a phone); closing the window quits, saving the preferences.
#pragma once

#include <iosfwd>

#include "commands.h"

namespace platform {

int play_command(const heli::PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace platform
