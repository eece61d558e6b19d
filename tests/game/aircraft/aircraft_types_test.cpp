// Every aircraft flies as its type yet hovers in the same band of the collective lever: for each
// shipped aircraft, its hover lever (from its template's mass and rotor force) holds it at a height,
// and a full lever climbs; a heavy-lift aircraft climbs slower than a scout. Scripted free flights
// over location 9, checked on the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr double kGravity = 9.81;
constexpr double kFps = 25;
constexpr const char* kHeight = "player_Helicopter.position.y";

// The lever that balances the aircraft's weight: lift is max_Rotor_Force x lever.
double hover_lever(const std::string& key) {
    const auto t = nlohmann::json::parse(
        test::read_file(std::string(HELI_CONTENT_DIR) + "/templates/aircraft_" + key + ".json"));
    double mass = 0, force = 0;
    for (const auto& c : t["object"]["components"]) {
        if (c["type"] == "Rigidbody") mass = c["mass"].get<double>();
        if (c["type"] == "helicopter_script") force = c["max_Rotor_Force"].get<double>();
    }
    EXPECT_GT(force, 0) << key << ": the template sets no max_Rotor_Force";
    return force > 0 ? mass * kGravity / force : 0;
}

class AircraftTypes : public ::testing::Test {
  protected:
    // Level 9 in the aircraft `key` with the lever moved to `levers` (seconds, value); the trace.
    test::Csv fly(const std::string& key, const std::vector<std::pair<double, double>>& levers,
                  double seconds) {
        scratch_.file("prefs.json", R"({"int": {}, "float": {}, "string": {"vehicle": ")" + key + "\"}}");
        std::ostringstream events;
        events.precision(9);
        for (const auto& [at, value] : levers)
            events << (events.tellp() > 0 ? ", " : "") << R"({"at": )" << at
                   << R"(, "slider": "Paka", "value": )" << value << "}";
        scratch_.file("script.json", "{\"events\": [" + events.str() + "]}");
        heli::RunOptions o;
        o.scene = "Level_9_" + key;
        o.frames = static_cast<std::uint64_t>(seconds * kFps);
        o.input = (scratch_.root() / "script.json").string();
        o.prefs = (scratch_.root() / "prefs.json").string();
        o.trace_fields = "player_Helicopter.position,helicopter_script.crashedHelicopter";
        return test::scripted_run(o);
    }
    static std::size_t row(double seconds) { return static_cast<std::size_t>(seconds * kFps); }
    // Metres climbed at the full lever from the pad over [3 s, 10 s] of a climb started at 1 s.
    double full_lever_climb(const std::string& key) {
        const test::Csv t = fly(key, {{1, 1.0}}, 10.5);
        return t.number(row(10), kHeight) - t.number(row(3), kHeight);
    }

    test::ScratchContent scratch_;
};

class EachAircraft : public AircraftTypes, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachAircraft, HoversInTheCommonLeverBandAndClimbsAtFullLever) {
    const std::string key = GetParam();
    const double lever = hover_lever(key);
    EXPECT_GE(lever, 0.55) << "the lever band is shared so it is learned once";
    EXPECT_LE(lever, 0.65) << "the lever band is shared so it is learned once";

    // Off the pad, then the hover lever until the lift-off's climb has died away, then the full lever.
    const test::Csv t = fly(key, {{1, 0.8}, {2, lever}, {31, 1.0}}, 40);
    ASSERT_EQ(t.rows.size(), row(40));
    double low = 1e30, high = -1e30;
    for (std::size_t r = row(26); r < row(31); ++r) {
        low = std::min(low, t.number(r, kHeight));
        high = std::max(high, t.number(r, kHeight));
    }
    EXPECT_GT(low, 10) << "airborne while hovering";
    EXPECT_LT(high - low, 3) << "metres of height lost or gained over 5 s at the hover lever " << lever;
    EXPECT_GT(t.number(row(39), kHeight) - t.number(row(31), kHeight), 50)
        << "metres climbed in 8 s at full lever";
    EXPECT_EQ(t.number(row(40) - 1, "helicopter_script.crashedHelicopter"), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachAircraft,
                         ::testing::Values("uh60", "mi8", "apache", "uh1", "oh6", "mi24", "ka50", "cobra",
                                           "chinook", "ch53", "kiowa", "tiger", "stealthhawk", "v22",
                                           "pavehawk", "comanche", "skycrane"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(AircraftTypes, HeavyLiftClimbsSlowerThanScouts) {
    double slowest_scout = 1e30, fastest_heavy = -1e30;
    for (const char* scout : {"oh6", "kiowa"})
        slowest_scout = std::min(slowest_scout, full_lever_climb(scout));
    for (const char* heavy : {"chinook", "ch53", "skycrane", "v22"})
        fastest_heavy = std::max(fastest_heavy, full_lever_climb(heavy));
    EXPECT_GT(fastest_heavy, 0) << "heavy lift still climbs";
    EXPECT_LT(fastest_heavy, slowest_scout * 0.8) << "metres climbed in 7 s at full lever";
}

}  // namespace
