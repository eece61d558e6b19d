// The incoming-missile warning through `heli run`: the apache flies from the location-9 pad into
// the long-range launcher's zone; the warning picture comes up with the launcher's shot, stays while
// the rocket flies, goes when the rocket ends, and comes back with the next shot 30 s later.
// Checked on the trace.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

TEST(MissileWarningFlight, TheWarningShowsWhileTheLaunchersRocketFliesAndGoesWhenItEnds) {
    const test::Csv t = test::fly_flight("Level_9_apache", "apache", "launcher_engagement.json", 1600,
                                         "Incoming_missile.screen_texture,incoming_missile.showNote,"
                                         "raketomet_rotation.fired,rocket(Clone).active");
    ASSERT_EQ(t.rows.size(), 1600u);
    const std::string warning = "Incoming_missile.screen_texture";

    const std::size_t shot = test::first_row(t, "raketomet_rotation.fired", "1");
    ASSERT_LT(shot, t.rows.size());
    for (std::size_t r = 0; r < shot; ++r) ASSERT_EQ(t.cell(r, warning), "0") << "before the shot, row " << r;

    // Up with the shot (at most a frame later: the launcher may run after the warning).
    const std::size_t up = test::first_row(t, warning, "1", shot);
    ASSERT_LT(up, t.rows.size());
    EXPECT_LE(up - shot, 1u);

    // Up while the rocket flies; down once it has ended.
    const std::size_t ended = test::first_row(t, "rocket(Clone).active", "", up);
    const std::size_t down = test::first_row(t, warning, "0", up);
    ASSERT_LT(ended, t.rows.size());
    ASSERT_LT(down, t.rows.size());
    for (std::size_t r = up; r + 1 < ended; ++r)
        ASSERT_EQ(t.cell(r, warning), "1") << "rocket in the air, row " << r;
    EXPECT_GE(down + 1, ended) << "not before the rocket ends";
    EXPECT_LE(down, ended + 1) << "at once after it ends";
    EXPECT_EQ(t.number(down, "incoming_missile.showNote"), 0);
    EXPECT_EQ(t.number(down, "raketomet_rotation.fired"), 1) << "the launcher has not yet re-armed";

    // Down until the launcher fires again, then up again.
    const std::size_t rearmed = test::first_row(t, "raketomet_rotation.fired", "0", shot);
    ASSERT_LT(rearmed + 2, t.rows.size());
    for (std::size_t r = down; r < rearmed; ++r)
        ASSERT_EQ(t.cell(r, warning), "0") << "between shots, row " << r;
    const std::size_t again = test::first_row(t, warning, "1", rearmed);
    ASSERT_LT(again, t.rows.size());
    EXPECT_LE(again - rearmed, 2u);
}

}  // namespace
