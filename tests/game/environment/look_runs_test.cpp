// The world's look through `heli run`, view by view. On the pad of mission 13 in the apache, the
// outside view keeps the dark grey night and the darkened world objects; the cockpit's night vision
// turns the ambient light and the sky green; the sensor's white-hot brightens the world objects and
// gives back the grey night; black-hot dims them. On the carrier the sensor view shows the sea's
// thermal twin instead of its surface.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

TEST(LookRuns, EachViewTintsTheNightItsOwnWay) {
    const test::Csv t =
        test::fly_flight("mission13", "apache", "look_night_views.json", 200,
                         "Flir_script.inCockpit,Flir_script.inFlir,FLIR_BHOT.active,ambient_light,"
                         "Launcher_base.color,mainCamera_sky.tint,Texture_change.noc,Night_look.color");
    ASSERT_EQ(t.rows.size(), 200u);
    const std::size_t cockpit = test::first_row(t, "Flir_script.inCockpit", "1");
    const std::size_t sensor = test::first_row(t, "Flir_script.inFlir", "1");
    const std::size_t black = test::first_row(t, "FLIR_BHOT.active", "1", sensor + 1);
    ASSERT_LT(cockpit, sensor);
    ASSERT_LT(black, t.rows.size()) << "the polarity button selects black-hot";
    EXPECT_EQ(t.cell(cockpit - 1, "Texture_change.noc"), "1");
    EXPECT_TRUE(t.cell(cockpit - 1, "Night_look.color.r").empty()) << "an object without a renderer";

    // Just before the cockpit view: the dark grey night, the world objects darkened, the sky as it is.
    const std::size_t outside = cockpit - 1;
    EXPECT_NEAR(t.number(outside, "ambient_light.r"), 0.13, 1e-3);
    EXPECT_NEAR(t.number(outside, "ambient_light.g"), 0.13, 1e-3);
    EXPECT_NEAR(t.number(outside, "Launcher_base.color.r"), 0.2, 1e-3);
    EXPECT_NEAR(t.number(outside, "mainCamera_sky.tint.g"), 0.5, 1e-3);

    // Within 2 s in the cockpit: green ambient light, green sky.
    const std::size_t green = cockpit + 50 < sensor ? cockpit + 50 : sensor - 1;
    EXPECT_GT(t.number(green, "ambient_light.g"), t.number(green, "ambient_light.r") + 0.3);
    EXPECT_GT(t.number(green, "mainCamera_sky.tint.g"), t.number(green, "mainCamera_sky.tint.r") + 0.3);
    EXPECT_NEAR(t.number(green, "Launcher_base.color.r"), 0.2, 1e-3) << "the cockpit leaves the objects";

    // In the sensor view before black-hot: white-hot world objects (night: doubled), grey night again.
    const std::size_t white = black - 1;
    EXPECT_EQ(t.cell(white, "Flir_script.inFlir"), "1");
    EXPECT_NEAR(t.number(white, "Launcher_base.color.r"), 2, 1e-3);
    EXPECT_NEAR(t.number(white, "ambient_light.g"), 0.13, 1e-3);
    EXPECT_NEAR(t.number(white, "mainCamera_sky.tint.g"), 0.5, 1e-3);

    // Black-hot from the frame after its label shows.
    EXPECT_NEAR(t.number(t.rows.size() - 1, "Launcher_base.color.r"), 0.1, 1e-3);
}

TEST(LookRuns, TheCarriersSeaTurnsThermalInTheSensorViewOnly) {
    const test::Csv t = test::fly_flight("Level_12_apache", "apache", "look_night_views.json", 200,
                                         "Flir_script.inFlir,Sea_surface.active,Sea_surface_flir.active");
    ASSERT_EQ(t.rows.size(), 200u);
    const std::size_t sensor = test::first_row(t, "Flir_script.inFlir", "1");
    ASSERT_LT(sensor, t.rows.size());
    for (std::size_t r = 1; r < t.rows.size(); ++r) {
        const bool thermal = t.cell(r, "Flir_script.inFlir") == "1";
        EXPECT_EQ(t.cell(r, "Sea_surface.active"), thermal ? "0" : "1") << r;
        EXPECT_EQ(t.cell(r, "Sea_surface_flir.active"), thermal ? "1" : "0") << r;
    }
}

}  // namespace
