// The readouts on a flight through `heli run` at three screen widths: the apache lifts off, flies
// forward and fires the cannon; the readout strings on the trace follow the flight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

// The number in a readout string ("SPD: 12 kts" gives 12); -1 when the cell holds none.
long number_in(const std::string& text) {
    // The search starts at the first digit, so the label, and a minus sign too, is skipped: "-5"
    // would give 5. That keeps -1 free to mean a cell without digits. strtol stops at the first
    // character after the number, which drops the unit.
    const auto digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? -1 : std::strtol(text.c_str() + digit, nullptr, 10);
}

class ReadoutsFlight : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ReadoutsFlight, SpeedAndAltitudeRiseFuelDoesNotAndTheGunCountFalls) {
    test::ScratchContent scratch;
    scratch.file("prefs.json", R"({"string": {"vehicle": "apache"}})");
    heli::RunOptions o;
    o.scene = "Level_9_apache";
    o.frames = 450;
    o.screen_width = GetParam().first;
    o.screen_height = GetParam().second;
    o.input = HELI_FLIGHTS_DIR "/readouts_climb_fire.json";
    o.prefs = (scratch.root() / "prefs.json").string();
    o.trace_fields =
        "GUI_gun.shooting,Screen_readouts/Text_rychlost.text,Screen_readouts/Text_vyska.text,"
        "Screen_readouts/Text_fuel.text,Screen_readouts/Text_gun.text,Screen_readouts/Text_hellfire.text";
    const test::Csv t = test::scripted_run(o);
    ASSERT_EQ(t.rows.size(), 450u);
    // The fatal row check above must come first: with no rows, this unsigned subtraction would
    // wrap and every later lookup of the last row would be out of range.
    const std::size_t last = t.rows.size() - 1;
    const auto cell = [&](std::size_t row, const char* name) {
        return t.cell(row, std::string("Screen_readouts/") + name + ".text");
    };

    EXPECT_EQ(cell(1, "Text_rychlost"), "SPD: 0 kts") << "at rest on the pad";
    EXPECT_EQ(cell(1, "Text_gun"), "GUN: 1200");
    EXPECT_EQ(cell(1, "Text_hellfire"), "HELLFIRE: 8");
    EXPECT_GT(number_in(cell(last, "Text_rychlost")), number_in(cell(1, "Text_rychlost")));
    EXPECT_GT(number_in(cell(last, "Text_vyska")), number_in(cell(1, "Text_vyska")) + 20);
    EXPECT_LE(number_in(cell(last, "Text_fuel")), number_in(cell(1, "Text_fuel")));
    // An empty last cell would read as -1 and pass the comparison above, so this makes sure a fuel
    // readout is there. Searching backwards from position 0 can match only at the start of the
    // text.
    EXPECT_EQ(cell(last, "Text_fuel").rfind("FUEL: ", 0), 0u);

    const std::size_t press = test::first_row(t, "GUI_gun.shooting", "1");
    // The search begins at the press row, so the zeros from before the shot are not taken for the
    // release.
    const std::size_t release = test::first_row(t, "GUI_gun.shooting", "0", press);
    ASSERT_LT(release, t.rows.size());
    EXPECT_EQ(cell(press - 1, "Text_gun"), "GUN: 1200") << "nothing spent before the press";
    EXPECT_LT(number_in(cell(release, "Text_gun")), 1200);
    // The comparison starts one row after the release, so a count that still drops in the release
    // frame itself is allowed.
    EXPECT_EQ(cell(last, "Text_gun"), cell(release + 1, "Text_gun")) << "nothing after release";
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadoutsFlight,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{2048, 1536},
                                           std::pair{960, 640}));

}  // namespace
