#include "heli_app.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "commands.h"

namespace heli {

int main(int argc, char** argv) {
    CLI::App app{"heli: a helicopter flight and combat game"};
    app.require_subcommand(1);

    RunOptions run;
    std::string screen = "1920x1080";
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

    bool list_classes = false;
    CLI::App* validate_cmd = app.add_subcommand("validate", "Check every scene and template of the content");
    validate_cmd->add_option("--content", content, "Content folder");
    validate_cmd->add_flag("--list-classes", list_classes, "Print every registered class instead");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 1;
    }
    std::filesystem::path content_dir =
        content.empty() ? default_content_dir() : std::filesystem::path(content);

    if (*run_cmd) {
        if (!parse_screen_size(screen, run.screen_width, run.screen_height)) {
            std::cerr << "heli run: --screen takes WIDTHxHEIGHT in pixels (1..16384 each), not \"" << screen
                      << "\"\n";
            return 1;
        }
        run.content = content_dir;
        return run_command(run, std::cout, std::cerr);
    }
    return validate_command(content_dir, list_classes, std::cout, std::cerr);
}

}  // namespace heli
