// A headless free flight of "Level_9_uh60" with a scripted flight (take-off, climb, forward flight,
// landing): frames per second of wall time. Goal: at least 5,000 (200x real time at 25 fps).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/engine.h"
#include "input_script.h"

namespace {

constexpr int kFrames = 1500;  // one minute of flight

const char* kScript = R"({"events": [
  {"at": 1, "slider": "Paka", "value": 0.75}, {"at": 5, "slider": "Paka", "value": 0.62},
  {"at": 8, "tilt": [0, 0.3, -0.95]}, {"at": 20, "tilt": [0, 0, -1]},
  {"at": 28, "slider": "Paka", "value": 0.56}, {"at": 55, "slider": "Paka", "value": 0.33}
]})";

// Written by Summary while results are reported and read by main afterwards; it stays 0 if no run
// delivers the counter.
double g_fps = 0;

void BM_FreeFlight(benchmark::State& state) {
    engine::log::set_stderr_level(engine::LogLevel::error);
    std::vector<std::string> errors;
    auto script = heli::parse_input_script(kScript, "flight", errors);
    if (!script) {
        state.SkipWithError("bad script");
        return;
    }
    for (auto _ : state) {
        // Loading the level and, further down, destroying the world are kept out of the measured
        // time, so the rate covers flying frames only.
        state.PauseTiming();
        engine::ClassRegistry::instance().reset_statics();
        engine::WorldOptions options;
        options.content_root = HELI_DEFAULT_CONTENT;
        auto world = engine::create_world(options);
        world->prefs().set_string("vehicle", "uh60");
        if (!world->load_scene_now("Level_9_uh60")) {
            state.SkipWithError("Level_9_uh60 did not load");
            return;
        }
        state.ResumeTiming();
        std::size_t next = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            // A loop, since several events may fall on one frame; all are applied before that
            // frame is stepped. Events must be in frame order: only the next one is compared, so
            // one whose frame has passed would hold back all behind it.
            while (next < script->events.size() &&
                   script->events[next].frame == static_cast<std::uint64_t>(frame))
                heli::apply_input_event(*world, script->events[next++]);
            world->step_frame(1.0 / 25.0);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    // The benchmark passes the total number of frames, and kIsRate makes the library divide it by
    // the measured time: 10 iterations are 15,000 frames, which over 2 s gives 7,500.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FreeFlight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Picks up the finished rate on its way to the console, because inside the benchmark function the
// counter still holds the plain frame total. If several runs carry it, the last one wins.
class Summary : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (auto it = r.counters.find("fps"); it != r.counters.end()) g_fps = it->second;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nfree flight of Level_9_uh60: %.0f frames per second (goal >= 5000): %s\n", g_fps,
                g_fps >= 5000 ? "met" : "MISSED");
    benchmark::Shutdown();
    return 0;
}
