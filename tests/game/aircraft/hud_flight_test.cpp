// The cockpit HUD on a scripted flight (scripts/flights/hud_climb.json in the uh60's free-flight
// level): hidden until the view button brings the cockpit view, then the symbols, picture and
// boresight show; a tap on the colour button turns the symbols red; the pitch ladder tilts with the
// aircraft as it noses down to speed up and back as it levels, while the heading tape keeps the
// aircraft's heading. Flown on the three screen sizes the HUD is laid out for.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "../../support/scripted_run.h"
#include "game/aircraft/hud.h"

namespace {

constexpr const char* kFields =
    "Flir_script.inCockpit,Dashboard_Gauges_Script.vyskaInt,Dashboard_Gauges_Script.rychlostInt,"
    "player_Helicopter.rotation,Pitch_ladder.renderer,Pitch_ladder.rotation,Heading_tape.renderer,"
    "Heading_tape.rotation,Flight_path_marker.renderer,HUD_picture.screen_texture,HUD_boresight.screen_"
    "texture,"
    "HUD_color_button.screen_texture,HUD_color.hudColor,GUI_Hud.greenHud";

// Degrees 0..360 as -180..180.
double signed_degrees(double a) { return a > 180 ? a - 360 : a; }

class HudFlight : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HudFlight, TheHudShowsInTheCockpitAndFollowsTheClimbAndTheRunForward) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "hud_climb.json", 700, kFields,
                                         GetParam().first, GetParam().second);
    ASSERT_GT(t.rows.size(), 600u);

    // Hidden until the cockpit view is on, then shown.
    const std::size_t cockpit = test::first_row(t, "Flir_script.inCockpit", "1");
    ASSERT_LT(cockpit, t.rows.size());
    for (const char* shown :
         {"Pitch_ladder.renderer", "Heading_tape.renderer", "Flight_path_marker.renderer",
          "HUD_picture.screen_texture", "HUD_boresight.screen_texture", "HUD_color_button.screen_texture"}) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(t.number(0, shown), 0);
        EXPECT_EQ(test::first_row(t, shown, "1"), cockpit);
        EXPECT_EQ(t.number(t.rows.size() - 1, shown), 1);
    }

    // The colour tap: green until it, red from it on; the HUD picture stays green.
    const std::size_t red = test::first_row(t, "HUD_color.hudColor", "2");
    ASSERT_LT(red, t.rows.size());
    EXPECT_GT(red, cockpit);
    EXPECT_EQ(t.number(red - 1, "HUD_color.hudColor"), 1);
    EXPECT_EQ(t.number(t.rows.size() - 1, "HUD_color.hudColor"), 2);
    EXPECT_EQ(t.number(t.rows.size() - 1, "GUI_Hud.greenHud"), 1);

    // It climbs, then noses down and speeds up: the ladder's pitch (hence its scroll) follows the
    // aircraft's, and the heading tape keeps the aircraft's heading.
    std::size_t nose_down = t.rows.size();
    double steepest = 0, fastest = 0;
    for (std::size_t r = cockpit; r < t.rows.size(); ++r) {
        const double pitch = signed_degrees(t.number(r, "player_Helicopter.rotation.x"));
        EXPECT_NEAR(signed_degrees(t.number(r, "Pitch_ladder.rotation.x")), pitch, 0.01) << "row " << r;
        EXPECT_NEAR(
            std::remainder(
                t.number(r, "Heading_tape.rotation.y") - t.number(r, "player_Helicopter.rotation.y"), 360.0),
            0, 0.01)
            << "row " << r;
        if (pitch > 5 && nose_down == t.rows.size()) nose_down = r;
        steepest = std::max(steepest, pitch);
        fastest = std::max(fastest, t.number(r, "Dashboard_Gauges_Script.rychlostInt"));
    }
    ASSERT_LT(nose_down, t.rows.size());
    EXPECT_GT(t.number(nose_down, "Dashboard_Gauges_Script.vyskaInt"),
              t.number(cockpit, "Dashboard_Gauges_Script.vyskaInt") + 50);
    EXPECT_GT(fastest, t.number(nose_down, "Dashboard_Gauges_Script.rychlostInt") + 30);
    // Nosed down the ladder scrolls away from its level-flight place; level again it comes back.
    const float level = KORVA::ladder_offset(KORVA::ladder_pitch(0), 0.799f / 360);
    const float down = KORVA::ladder_offset(KORVA::ladder_pitch(static_cast<float>(steepest)), 0.799f / 360);
    EXPECT_GT(down - level, 0.02f);
    const double last = signed_degrees(t.number(t.rows.size() - 1, "Pitch_ladder.rotation.x"));
    EXPECT_LT(std::abs(last), steepest / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudFlight,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{2048, 1536},
                                           std::pair{960, 640}));

}  // namespace
