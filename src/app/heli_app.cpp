/*
 * Reads the command line with CLI11 and passes the filled options to one command, whose return
 * value is passed back to the caller. The window command and the tools come in through
 * set_play_command and add_tool_command, which have to be called before main, since main makes one
 * subcommand for each tool listed at that moment. A tool is looked for first, then play, then run,
 * and what remains is validate. Parse errors and unusable screen sizes return 1 before a command
 * starts.
 */
#include "heli_app.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace heli {

namespace {
// Null until a program installs a window command; `play` is still listed then, but ends with a
// message and 1.
PlayCommand play_command = nullptr;

struct Tool {
    std::string name;
    std::string description;
    ToolCommand command;
};
// A static inside the function is built on first use, so tools can be added even while other
// globals are being initialised.
std::vector<Tool>& tools() {
    static std::vector<Tool> list;
    return list;
}
}  // namespace

void set_play_command(PlayCommand command) { play_command = command; }

void add_tool_command(std::string name, std::string description, ToolCommand command) {
    tools().push_back({std::move(name), std::move(description), command});
}

int main(int argc, char** argv) {
    CLI::App app{"heli: a helicopter flight and combat game"};
    app.require_subcommand(1);

    RunOptions run;
    std::string screen = "1920x1080";
    // Shared by run, play and validate. Only one subcommand is accepted per call, so they cannot
    // overwrite each other's value.
    std::string content;
    CLI::App* run_cmd = app.add_subcommand(
        "run", "Run a scene headless and deterministically, with an input script and a trace");
    run_cmd->add_option("--scene", run.scene, "Scene to start in")->required();
    run_cmd->add_option("--frames", run.frames, "Frames to run (25 per second)")
        ->check(CLI::Range(1ull, 100'000'000ull));
    run_cmd->add_option("--screen", screen, "Screen size WxH in pixels");
    run_cmd->add_option("--input", run.input, "Input script (JSON)");
    run_cmd->add_option("--trace", run.trace, "Trace file (CSV), - for standard output");
    run_cmd->add_option("--trace-fields", run.trace_fields, "Comma-separated fields to trace");
    run_cmd->add_option("--prefs", run.prefs, "Preference file (default: kept in memory for the run)");
    run_cmd->add_option("--content", content, "Content folder");

    PlayOptions play;
    std::string play_screen = "1280x800";
    CLI::App* play_cmd = app.add_subcommand("play", "Play in a window (mouse as touch, keys as tilt)");
    play_cmd->add_option("--scene", play.scene, "Scene to start in (default: Boot)");
    // 0 stands for no limit but only as the default: typing `--frames 0` is refused by the range.
    play_cmd->add_option("--frames", play.frames, "Stop after this many frames (default: until closed)")
        ->check(CLI::Range(1ull, 100'000'000ull));
    play_cmd->add_option("--screen", play_screen, "Window and screen size WxH in pixels (default: 1280x800)");
    play_cmd->add_option("--input", play.input, "Input script (JSON), as for run");
    play_cmd->add_option("--screenshot", play.screenshot, "Write the last frame to this PNG file");
    play_cmd->add_option("--prefs", play.prefs, "Preference file (default: the player's own)");
    play_cmd->add_option("--content", content, "Content folder");

    bool list_classes = false;
    CLI::App* validate_cmd = app.add_subcommand(
        "validate", "Check every scene, template, material, animation, sound and terrain of the content");
    validate_cmd->add_option("--content", content, "Content folder");
    validate_cmd->add_flag("--list-classes", list_classes, "Print every registered class instead");

    std::vector<CLI::App*> tool_cmds;
    tool_cmds.reserve(tools().size());
    // CLI11 keeps references to these strings until parsing, so the vectors get their full size
    // here and must not grow afterwards.
    std::vector<std::string> tool_jobs(tools().size()), tool_outs(tools().size());
    std::vector<bool> tool_quiet(tools().size(), false);
    for (std::size_t i = 0; i < tools().size(); ++i) {
        CLI::App* cmd = app.add_subcommand(tools()[i].name, tools()[i].description);
        cmd->add_option("job", tool_jobs[i], "Job file (JSON)")->required();
        cmd->add_option("--out", tool_outs[i], "Folder for the outputs (default: the job file's folder)");
        // A vector of bool has no plain bool to bind a flag to, so a callback sets the element.
        // The index is captured by value because the loop moves on.
        cmd->add_flag_callback(
            "--quiet", [&tool_quiet, i] { tool_quiet[i] = true; }, "No progress bar");
        tool_cmds.push_back(cmd);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error. Help gives 0, and CLI11's various error codes are reduced
        // to 1.
        int code = app.exit(e);
        return code == 0 ? 0 : 1;
    }
    std::filesystem::path content_dir =
        content.empty() ? default_content_dir() : std::filesystem::path(content);

    for (std::size_t i = 0; i < tool_cmds.size(); ++i) {
        // A subcommand converts to true if it was given. The index i also finds its tool, job,
        // folder and quiet flag.
        if (!*tool_cmds[i]) continue;
        ToolOptions options;
        options.job = tool_jobs[i];
        options.out = tool_outs[i];
        options.progress = !tool_quiet[i];
        return tools()[i].command(options, std::cout, std::cerr);
    }
    if (*play_cmd) {
        if (!parse_screen_size(play_screen, play.screen_width, play.screen_height)) {
            std::cerr << "heli play: --screen takes WIDTHxHEIGHT in pixels (1..16384 each), not \""
                      << play_screen << "\"\n";
            return 1;
        }
        if (!play_command) {
            std::cerr << "heli play: this program was built without the window platform\n";
            return 1;
        }
        play.content = content_dir;
        return play_command(play, std::cout, std::cerr);
    }
    if (*run_cmd) {
        if (!parse_screen_size(screen, run.screen_width, run.screen_height)) {
            std::cerr << "heli run: --screen takes WIDTHxHEIGHT in pixels (1..16384 each), not \"" << screen
                      << "\"\n";
            return 1;
        }
        run.content = content_dir;
        return run_command(run, std::cout, std::cerr);
    }
    // Exactly one subcommand is required, so with the others ruled out this is validate.
    return validate_command(content_dir, list_classes, std::cout, std::cerr);
}

}  // namespace heli
