// Scripted runs of `heli run` in-process, as the path tests use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "support/text_helpers.h"

namespace test {

// Runs with the trace on standard output (and the shipped content unless `options` names other);
// a run that does not end cleanly (exit status 0, no error logged) fails the test. The trace.
Csv scripted_run(heli::RunOptions options);

// A scripted run on a preference file of its own that outlives the run: the file holds `prefs`
// before it; `stored` is what the game left in it.
struct StoredRun {
    Csv trace;
    nlohmann::json stored;
};
StoredRun stored_run(heli::RunOptions options, const std::string& prefs = "{}");

// `script` from scripts/flights played from the mission list ("missions") on a `width` x `height`
// screen for `frames` frames, tracing `fields`, on a fresh preference file.
StoredRun mission_list_run(const std::string& script, std::uint64_t frames, int width, int height,
                           const std::string& fields);

// The first row at or after `from` whose `column` reads `value`; the row count, and a test
// failure, when there is none.
// `script` from scripts/flights flown in `scene` by `vehicle` (the chosen aircraft is a preference,
// kept in a scratch file for the run), for `frames` frames, tracing `fields`; on the run's default
// screen unless `width` and `height` are given.
Csv fly_flight(const std::string& scene, const std::string& vehicle, const std::string& script,
               std::uint64_t frames, const std::string& fields, int width = 0, int height = 0);

std::size_t first_row(const Csv& csv, const std::string& column, const std::string& value,
                      std::size_t from = 0);

}  // namespace test
