// The tilt-rotor's modes on a scripted flight: take-off in VERTI with a refused FLIGHT press, TO and
// then FLIGHT inside the speed bands, back through TO to VERTI and a landing, checked on the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr const char* kFields =
    "v22_paka.current_mode,Rotor_angle.angle_value,Dashboard_Gauges_Script.rychlostInt,"
    "Dashboard_Gauges_Script.vyskaInt,GUI_v22_bar_kontrolka.ready,helicopter_script.crashedHelicopter,"
    "Nacelle_left.rotation,player_Helicopter.rotation";

// The nacelle's tilt against the airframe (the nacelle turns only about its own x axis).
double nacelle(const test::Csv& t, std::size_t row) {
    return engine::mathf::delta_angle(static_cast<float>(t.number(row, "player_Helicopter.rotation.x")),
                                      static_cast<float>(t.number(row, "Nacelle_left.rotation.x")));
}

std::size_t first_where(const test::Csv& t, std::size_t from, bool (*pred)(const test::Csv&, std::size_t)) {
    for (std::size_t r = from; r < t.rows.size(); ++r)
        if (pred(t, r)) return r;
    return t.rows.size();
}

TEST(TiltrotorFlight, ClimbsConvertsToPlaneModeAndBackAndLands) {
    const test::Csv t = test::fly_flight("Level_9_v22", "v22", "v22_modes.json", 1500, kFields);
    ASSERT_EQ(t.rows.size(), 1500u);
    const auto mode = [&](std::size_t r) { return t.number(r, "v22_paka.current_mode"); };
    const auto speed = [&](std::size_t r) { return t.number(r, "Dashboard_Gauges_Script.rychlostInt"); };

    EXPECT_EQ(mode(0), 1);
    EXPECT_FLOAT_EQ(t.number(0, "Rotor_angle.angle_value"), 0.285f);
    EXPECT_NEAR(nacelle(t, 0), -90, 1) << "rotors up on the pad";

    // The FLIGHT press at 3 s, slow and climbing, is refused.
    EXPECT_LE(speed(80), 280);
    EXPECT_EQ(mode(80), 1);

    const std::size_t to = test::first_row(t, "v22_paka.current_mode", "2");
    const std::size_t flight = test::first_row(t, "v22_paka.current_mode", "3", to);
    ASSERT_LT(flight, t.rows.size());
    EXPECT_GT(to, 80u);
    EXPECT_FLOAT_EQ(t.number(to + 1, "Rotor_angle.angle_value"), 0.35f);
    EXPECT_NEAR(nacelle(t, to + 50), -60, 1);

    const std::size_t fast = first_where(t, to, [](const test::Csv& c, std::size_t r) {
        return c.number(r, "Dashboard_Gauges_Script.rychlostInt") >= 281;
    });
    EXPECT_LT(fast, flight) << "the speed reaches 281 before FLIGHT is pressed";
    EXPECT_GT(speed(flight - 1), 281);
    EXPECT_FLOAT_EQ(t.number(flight + 1, "Rotor_angle.angle_value"), 0.412f);
    EXPECT_GT(nacelle(t, flight + 24), -15) << "the nacelles turn forward";

    const std::size_t lamp = test::first_row(t, "GUI_v22_bar_kontrolka.ready", "1");
    EXPECT_GE(lamp, fast);
    EXPECT_GT(t.number(lamp, "Dashboard_Gauges_Script.vyskaInt"), 66) << "more than 20 m under the aircraft";

    const std::size_t back_to = test::first_row(t, "v22_paka.current_mode", "2", flight);
    const std::size_t verti = test::first_row(t, "v22_paka.current_mode", "1", back_to);
    ASSERT_LT(verti, t.rows.size());
    EXPECT_LT(speed(back_to - 1), 400);
    EXPECT_LT(speed(verti - 1), 320);
    EXPECT_FLOAT_EQ(t.number(verti + 1, "Rotor_angle.angle_value"), 0.285f);

    const std::size_t end = t.rows.size() - 1;
    for (std::size_t r = 0; r <= end; ++r)
        ASSERT_EQ(t.number(r, "helicopter_script.crashedHelicopter"), 0) << r;
    // It touches down on the hillside at walking pace; on its wheels it may roll on down the slope.
    const std::size_t down = first_where(t, verti, [](const test::Csv& c, std::size_t r) {
        return c.number(r, "Dashboard_Gauges_Script.vyskaInt") <= 5;
    });
    ASSERT_LT(down, t.rows.size()) << "landed";
    EXPECT_LE(speed(down), 20);
    EXPECT_LE(t.number(end, "Dashboard_Gauges_Script.vyskaInt"), 5);
    EXPECT_NEAR(nacelle(t, end), -90, 2) << "rotors up again";
}

}  // namespace
