// The headless commands of the `heli` program, callable from tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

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

// Runs headless and deterministic; 0 on a completed run, 1 on bad arguments, content or scripts
// (the reason goes to `err`).
int run_command(const RunOptions& options, std::ostream& out, std::ostream& err);

// Loads every scene and template; prints each problem as FILE:LINE:COL: JSONPATH: message.
int validate_command(const std::filesystem::path& content, bool list_classes, std::ostream& out,
                     std::ostream& err);

// "1920x1080" -> width and height (1..16384 each).
bool parse_screen_size(const std::string& text, int& width, int& height);

// The content folder to use when none is given: ./content if it exists, else the source tree's.
std::filesystem::path default_content_dir();

}  // namespace heli
