// The enemy rocket position of the location-9 levels through `heli run`: the apache flies from the
// pad into the long-range launcher's zone; the launcher turns toward it and fires, the warning flag
// rises with the shot and falls when the rocket ends, and the launcher fires again 30 s later (that
// rocket reaches the hovering aircraft and crashes it).
// Checked on the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr std::size_t seconds = 25;
// Where the generator puts the long-range launcher.
constexpr double launcher_x = 700, launcher_z = 0;

// Degrees between the launcher's heading and the bearing from it to the aircraft, at `row`.
double aim_error(const test::Csv& t, std::size_t row) {
    const double dx = t.number(row, "player_Helicopter.position.x") - launcher_x;
    const double dz = t.number(row, "player_Helicopter.position.z") - launcher_z;
    const double bearing = std::atan2(dx, dz) * 180 / std::numbers::pi;
    const double d = std::fmod(t.number(row, "Rocket_launcher.rotation.y") - bearing + 540, 360) - 180;
    return std::abs(d);
}

TEST(LauncherEngagement, TheLauncherTurnsFiresRaisesTheWarningUntilTheRocketEndsAndFiresAgainAfter30s) {
    const test::Csv t = test::fly_flight(
        "Level_9_apache", "apache", "launcher_engagement.json", 1600,
        "player_Helicopter.position,Rocket_launcher.rotation,rocket_radius.inRadius,raketomet_rotation.fired,"
        "incoming_missile.showNote,rocket(Clone).active,helicopter_script.crashedHelicopter");
    ASSERT_EQ(t.rows.size(), 1600u);

    // Off the zone on the pad: the launcher sits still.
    EXPECT_EQ(t.number(0, "rocket_radius.inRadius"), 0);
    const std::size_t entry = test::first_row(t, "rocket_radius.inRadius", "1");
    ASSERT_LT(entry, t.rows.size());
    EXPECT_EQ(t.number(entry - 1, "Rocket_launcher.rotation.y"), 0);

    // The first shot leaves as the aircraft enters, before the launcher faces it; the warning rises.
    const std::size_t shot = test::first_row(t, "raketomet_rotation.fired", "1");
    ASSERT_LT(shot, t.rows.size());
    EXPECT_LE(shot - entry, 1u);
    EXPECT_EQ(t.cell(shot, "rocket(Clone).active"), "1");
    EXPECT_EQ(t.number(shot, "incoming_missile.showNote"), 1);
    EXPECT_GT(aim_error(t, shot), 30) << "turned only by a frame's share";
    EXPECT_LT(aim_error(t, shot + 3 * seconds), aim_error(t, shot)) << "it turns toward the aircraft";

    // The warning falls when the rocket ends, within its 10 s lifetime.
    const std::size_t cleared = test::first_row(t, "incoming_missile.showNote", "0", shot);
    ASSERT_LT(cleared, t.rows.size());
    EXPECT_EQ(t.cell(cleared, "rocket(Clone).active"), "");
    EXPECT_EQ(t.cell(cleared - 1, "rocket(Clone).active"), "1");
    EXPECT_LE(cleared - shot, 10 * seconds);

    // Re-armed 30 s after the shot and, still inside the zone, it fires again at once.
    const std::size_t rearmed = test::first_row(t, "raketomet_rotation.fired", "0", shot);
    ASSERT_LT(rearmed + 1, t.rows.size());
    EXPECT_NEAR(static_cast<double>(rearmed - shot), 30.0 * seconds, 2);
    EXPECT_EQ(t.number(rearmed + 1, "raketomet_rotation.fired"), 1);
    EXPECT_EQ(t.number(rearmed + 1, "incoming_missile.showNote"), 1);
    EXPECT_EQ(t.cell(rearmed + 1, "rocket(Clone).active"), "1");
    for (std::size_t r = shot; r < rearmed; ++r) ASSERT_EQ(t.number(r, "raketomet_rotation.fired"), 1) << r;
    // Whole until then: a crash would have stopped the launcher.
    EXPECT_EQ(t.number(rearmed + 1, "helicopter_script.crashedHelicopter"), 0);
}

}  // namespace
