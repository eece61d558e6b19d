// The headless commands of the `heli` program, callable from tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace heli {

struct RunOptions {
    std::string scene;
    std::uint64_t frames = 250;
    int screen_width = 1920;
    int screen_height = 1080;
    std::string input;         // input script path; empty: none
    std::string trace;         // trace path, "-" for standard output; empty: none
    std::string trace_fields;  // comma-separated
    std::string prefs;         // preference file; empty: in memory only
    std::filesystem::path content;
};

struct PlayOptions {
    std::string scene = "Boot";
    std::uint64_t frames = 0;  // 0: until the window is closed
    int screen_width = 1280;
    int screen_height = 800;
    std::string input;       // input script path; with it (or --frames) frames are a fixed 1/25 s
    std::string screenshot;  // PNG of the last frame; empty: none
    std::string prefs;       // preference file; empty: the player's own
    std::filesystem::path content;
};

// The window command lives with the window platform; programs that have one install it here.
using PlayCommand = int (*)(const PlayOptions& options, std::ostream& out, std::ostream& err);
void set_play_command(PlayCommand command);

// Runs headless and deterministic; 0 on a completed run, 1 on bad arguments, content errors
// reported during the run (broken materials, sounds, terrains...), scripts, or a trace that could
// not be written (the reason goes to `err`).
int run_command(const RunOptions& options, std::ostream& out, std::ostream& err);

// Loads every scene and template and reads every material, animation clip, sound and terrain;
// prints each problem as FILE:LINE:COL: JSONPATH: message (FILE: message where a file has no
// place, such as an entry that cannot be read).
int validate_command(const std::filesystem::path& content, bool list_classes, std::ostream& out,
                     std::ostream& err);

// Level-building tools run as `heli NAME JOB [--out DIR] [--quiet]`: a job file in, its outputs
// written under DIR (default: the job file's folder). Programs install the tools they carry.
struct ToolOptions {
    std::filesystem::path job;
    std::filesystem::path out;  // empty: the job file's folder
    bool progress = true;       // a progress bar on `err` during long passes
};
using ToolCommand = int (*)(const ToolOptions& options, std::ostream& out, std::ostream& err);
void add_tool_command(std::string name, std::string description, ToolCommand command);

// "1920x1080" -> width and height (1..16384 each).
bool parse_screen_size(const std::string& text, int& width, int& height);

// The content folder to use when none is given: ./content if it exists, else the source tree's.
std::filesystem::path default_content_dir();

}  // namespace heli
