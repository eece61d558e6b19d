/*
 * Runs the game command in-process and hands tests its trace as a parsed CSV. The other runners
 * fill in options and end in scripted_run(), which does the checking. Preferences live in scratch
 * files that must last until the run is over.
 */
#include "support/scripted_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "support/world_fixture.h"

namespace test {

Csv scripted_run(heli::RunOptions o) {
    // This replaces any trace target the caller set, because the result is parsed from `out`.
    o.trace = "-";
    if (o.content.empty()) o.content = HELI_CONTENT_DIR;
    std::ostringstream out, err;
    engine::LogCapture log;
    // A failed expectation does not stop the function, so the caller still gets whatever trace was
    // written.
    EXPECT_EQ(heli::run_command(o, out, err), 0) << err.str() << log.text();
    EXPECT_EQ(log.errors(), 0u) << log.text();
    return parse_csv(out.str());
}

StoredRun stored_run(heli::RunOptions o, const std::string& prefs) {
    ScratchContent scratch;
    scratch.file("prefs.json", prefs);
    o.prefs = (scratch.root() / "prefs.json").string();
    StoredRun run{scripted_run(o), {}};
    // Read after the run and while `scratch` still exists, to pick up what the run wrote.
    run.stored = nlohmann::json::parse(read_file(scratch.root() / "prefs.json"));
    return run;
}

StoredRun mission_list_run(const std::string& script, std::uint64_t frames, int width, int height,
                           const std::string& fields) {
    heli::RunOptions o;
    o.scene = "missions";
    o.frames = frames;
    o.screen_width = width;
    o.screen_height = height;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/" + script;
    o.trace_fields = fields;
    return stored_run(o);
}

Csv fly_flight(const std::string& scene, const std::string& vehicle, const std::string& script,
               std::uint64_t frames, const std::string& fields, int width, int height) {
    ScratchContent scratch;
    // The vehicle name is pasted in unescaped, so it must hold no quotes or backslashes.
    scratch.file("prefs.json", R"({"int": {}, "float": {}, "string": {"vehicle": ")" + vehicle + "\"}}");
    heli::RunOptions o;
    o.scene = scene;
    o.frames = frames;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/" + script;
    o.prefs = (scratch.root() / "prefs.json").string();
    o.trace_fields = fields;
    // Giving just one dimension has no effect; both must be positive.
    if (width > 0 && height > 0) {
        o.screen_width = width;
        o.screen_height = height;
    }
    return scripted_run(o);
}

std::size_t first_row(const Csv& csv, const std::string& column, const std::string& value, std::size_t from) {
    for (std::size_t r = from; r < csv.rows.size(); ++r)
        if (csv.cell(r, column) == value) return r;
    ADD_FAILURE() << column << " never reads " << value;
    return csv.rows.size();
}

}  // namespace test
