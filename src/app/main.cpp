#include "commands.h"
#include "heli_app.h"
#include "platform/window/play.h"

int main(int argc, char** argv) {
    heli::set_play_command(&platform::play_command);
    return heli::main(argc, argv);
}
