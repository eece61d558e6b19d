// The pylon models through `heli run`: two launches at the target range from the cockpit view and a
// refuel on the pad, for each aircraft that carries them, checked on the trace.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

TEST(PylonsFlight, TwoLaunchesHideTheirModelsAndTheRefuelBringsThemBack) {
    struct Case {
        const char* vehicle;
        int models;
        // Shown models after each step, in member order; the refuel shows a member only when the
        // refilled count is its show count.
        const char *first, *second, *refuelled;
    };
    const Case cases[] = {
        {"apache", 8, "00000011", "00000011", "11111111"},
        {"comanche", 6, "011111", "001111", "101111"},  // only the first comes back
        {"kiowa", 2, "01", "00", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        auto model = [](int i) {
            return "player_Helicopter/Pylon_missiles/pylon_missile_" + std::to_string(i + 1) + ".renderer";
        };
        std::string fields = "Create_missile.helfire_number,Create_missile.justFired,Fuel.refuel";
        for (int i = 0; i < c.models; ++i) fields += "," + model(i);
        const test::Csv t = test::fly_flight(std::string("Level_9_") + c.vehicle, c.vehicle,
                                             "pylons_launch_refuel.json", 400, fields);
        auto shown = [&](std::size_t row) {
            std::string s;
            for (int i = 0; i < c.models; ++i) s += t.cell(row, model(i));
            return s;
        };
        const int load = c.models;
        const std::size_t first =
            test::first_row(t, "Create_missile.helfire_number", std::to_string(load - 1));
        ASSERT_LT(first, t.rows.size());
        EXPECT_EQ(shown(first - 1), std::string(static_cast<std::size_t>(c.models), '1'))
            << "all on the pylons";
        const std::size_t second =
            test::first_row(t, "Create_missile.helfire_number", std::to_string(load - 2), first);
        ASSERT_LT(second, t.rows.size());
        EXPECT_EQ(shown(second - 1), c.first) << "after the first launch";
        const std::size_t refuel = test::first_row(t, "Fuel.refuel", "1", second);
        ASSERT_LT(refuel, t.rows.size());
        EXPECT_EQ(t.number(refuel - 1, "Create_missile.justFired"), 0) << "the second missile has ended";
        EXPECT_EQ(shown(refuel - 1), c.second) << "after the second launch";
        EXPECT_EQ(t.number(refuel, "Create_missile.helfire_number"), load);
        EXPECT_EQ(shown(t.rows.size() - 1), c.refuelled) << "after the refuel";
    }
}

}  // namespace
