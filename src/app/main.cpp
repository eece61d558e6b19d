/*
 * Installs the platform's play command and the path and road tools, then hands the command line to
 * heli::main. Registration has to come first, because heli::main runs the whole program and its
 * result is the exit status.
 */
#include "commands.h"
#include "game/environment/level_tools.h"
#include "heli_app.h"
#include "platform/window/play.h"

namespace {
int path_tool(const heli::ToolOptions& o, std::ostream& out, std::ostream& err) {
    return KORVA::path_job_command(o.job, o.out, o.progress, out, err);
}
int road_tool(const heli::ToolOptions& o, std::ostream& out, std::ostream& err) {
    return KORVA::road_job_command(o.job, o.out, o.progress, out, err);
}
}  // namespace

int main(int argc, char** argv) {
    heli::set_play_command(&platform::play_command);
    heli::add_tool_command("path", "Lay a terrain path: its spline mesh, collider and the fitted terrain",
                           &path_tool);
    heli::add_tool_command("road", "Lay a road strip along points, draped onto the ground", &road_tool);
    return heli::main(argc, argv);
}
