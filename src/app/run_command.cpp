/*
 * Runs a scene in fixed steps of 1/25 s, optionally driven by an input script and recorded to a
 * trace. run_command first settles the class registry, script, trace fields and trace file, and
 * only then creates the world and loads the scene. Each frame applies the script's events, steps
 * the world and writes a trace row. TraceOutput remembers a failed write until it is closed, after
 * the world has quit, and that sets the exit status. Script events left over at the end only warn.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "commands.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/engine.h"
#include "input_script.h"
#include "script_player.h"
#include "trace.h"

namespace heli {

namespace {

// Where the trace goes: its file, or the command's standard output ("-"). The first failed write
// is kept with its reason, so that a full disk fails the run rather than leaving a cut trace.
class TraceOutput {
  public:
    TraceOutput(std::string path, std::ostream& standard_out) : path_(std::move(path)), out_(standard_out) {}

    bool open(std::string& error) {
        if (path_ == "-") return true;
        file_.reset(std::fopen(path_.c_str(), "wb"));
        if (!file_) {
            error = "cannot write the trace file " + path_ + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    // False once anything was lost.
    bool write(std::string_view text) {
        if (failed_) return false;
        if (file_) {
            // fwrite buffers, so success here doesn't yet mean the bytes are on disk; close()
            // catches what fails later.
            if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) fail(errno);
        } else if (!out_.write(text.data(), static_cast<std::streamsize>(text.size()))) {
            fail(0);
        }
        return !failed_;
    }
    // Flushes and closes; false with the reason when anything was lost.
    bool close(std::string& error) {
        if (file_) {
            // A separate flush records a late write error with its own errno before fclose runs.
            // release() empties file_, so the deleter doesn't close the stream a second time.
            if (std::fflush(file_.get()) != 0) fail(errno);
            if (std::fclose(file_.release()) != 0) fail(errno);
        } else if (!out_.flush()) {
            fail(0);
        }
        if (!failed_) return true;
        error = path_ == "-" ? "cannot write the trace to standard output"
                             : "cannot write the trace file " + path_;
        if (reason_) error += std::string(": ") + std::strerror(reason_);
        return false;
    }

  private:
    void fail(int reason) {
        if (failed_) return;
        failed_ = true;
        reason_ = reason;
    }

    std::string path_;
    std::ostream& out_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    bool failed_ = false;
    // errno of the first failure; 0 when the stream gave none, and close() then leaves the reason
    // out.
    int reason_ = 0;
};

}  // namespace

// "1280x720" splits at index 4 into 1280 and 720; a second x fails the digit check. width may
// already be overwritten when the height is refused, so the results count only on true.
bool parse_screen_size(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // Five digits at most keep std::stoi within range; 99999 passes here and falls to the
        // limit below.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        out = std::stoi(s);
        return out >= 1 && out <= 16384;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

std::filesystem::path default_content_dir() {
    std::error_code ec;
    if (std::filesystem::is_directory("content/scenes", ec)) return "content";
#ifdef HELI_DEFAULT_CONTENT
    return HELI_DEFAULT_CONTENT;
#else
    return "content";
#endif
}

int run_command(const RunOptions& o, std::ostream& out, std::ostream& err) {
    auto problems = engine::ClassRegistry::instance().problems();
    if (!problems.empty()) {
        for (const auto& p : problems) err << "heli run: class registry: " << p << "\n";
        return 1;
    }
    // Statics start as in a fresh program, so a second run in the same process is the same run.
    engine::ClassRegistry::instance().reset_statics();
    std::optional<InputScript> script;
    if (!o.input.empty()) {
        std::vector<std::string> errors;
        script = load_input_script(o.input, errors);
        if (!script) {
            for (const auto& e : errors) err << e << "\n";
            return 1;
        }
    }
    std::optional<Trace> trace;
    if (!o.trace.empty()) {
        std::string error;
        trace = Trace::parse(o.trace_fields, error);
        if (!trace) {
            err << "heli run: " << error << "\n";
            return 1;
        }
    } else if (!o.trace_fields.empty()) {
        err << "heli run: --trace-fields needs --trace FILE (or --trace - for standard output)\n";
        return 1;
    }
    std::optional<TraceOutput> trace_out;
    if (trace) {
        std::string error;
        // Opening empties an existing file, so it waits until the script and fields have parsed: a
        // mistake in those leaves an earlier trace intact.
        if (!trace_out.emplace(o.trace, out).open(error)) {
            err << "heli run: " << error << "\n";
            return 1;
        }
    }

    engine::WorldOptions wo;
    wo.content_root = o.content;
    wo.screen_width = o.screen_width;
    wo.screen_height = o.screen_height;
    if (!o.prefs.empty()) wo.prefs_file = o.prefs;
    auto world = engine::create_world(wo);
    if (!world->load_scene_now(o.scene)) {
        err << "heli run: scene \"" << o.scene << "\" could not be loaded (see above)\n";
        return 1;
    }
    // A trace that cannot be written ends the run: what follows would be lost too.
    bool traced = !trace || trace_out->write(trace->header());

    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script));
    int status = 0;
    // A failed trace write ends the loop with status still 0; closing the trace below turns it
    // into 1.
    for (std::uint64_t frame = 0; traced && frame < o.frames && !world->quit_requested(); ++frame) {
        if (player)
            if (auto problem = player->before_frame(*world, frame)) {
                err << *problem << "\n";
                status = 1;
                break;
            }
        // Events go in before the step and the row comes after it: an event at 1.0 s belongs to
        // frame 25, and row 25, stamped 25 / 25 = 1.0, shows the world after that step.
        world->step_frame(1.0 / kScriptFrameRate);
        if (trace)
            traced =
                trace_out->write(trace->row(*world, frame, static_cast<double>(frame) / kScriptFrameRate));
    }
    // With 50 frames the last is 49, so an event at 2.0 s (frame 50) is left over.
    if (player && status == 0 && traced && player->pending() > 0)
        err << "heli run: warning: " << player->pending() << " input event(s) fall after the last frame ("
            << o.frames << " frames) and were not applied\n";
    if (player && status == 0 && traced && player->piloting())
        err << "heli run: warning: the pilot was still flying at the last frame (" << o.frames
            << " frames)\n";
    world->app_quit();
    // Closed even after a script error, so the rows written before it are still flushed.
    if (std::string error; trace && !trace_out->close(error)) {
        err << "heli run: " << error << "\n";
        status = 1;
    }
    // Read after app_quit, so errors reported while quitting count too.
    if (status == 0 && !world->content_errors().empty()) {
        std::size_t errors = 0;
        for (const auto& e : world->content_errors())
            if (!e.warning) ++errors;
        if (errors) {
            err << "heli run: " << errors << " content error(s) were reported during the run (see above)\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace heli
