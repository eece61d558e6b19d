// The numeric readouts: the formats and colours, the sizes by screen width, the screen readouts hidden
// while paused, the HUD labels' view and crash rules, the cockpit readouts, and no "nan" for a fuel
// percent that is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/readouts.h"
#include "game/aircraft/views.h"
#include "game/combat/guns.h"
#include "game/combat/missiles.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
namespace r = KORVA::readout;

TEST(ReadoutFormats, NumbersRoundHalvesToEvenAndPrintAsDigits) {
    struct Case {
        float value;
        const char* whole;
    };
    // Each half goes to its even neighbour: 34.5 falls to 34, while 35.5 rises to 36 and 49.5 to
    // 50. The value -0.2 rounds to a negative zero or plain zero and must print without a minus
    // sign.
    const Case cases[] = {{34.5f, "34"},  {35.5f, "36"}, {49.5f, "50"},
                          {1200, "1200"}, {0, "0"},      {-0.2f, "0"}};
    for (const Case& c : cases) EXPECT_EQ(r::whole(r::nearest_even(c.value)), c.whole) << c.value;
    // Knots are the speed value / 2.532: 1 gives 0.39, 4 gives 1.58.
    EXPECT_EQ(r::knots(0), 0);
    EXPECT_EQ(r::knots(1), 0);
    EXPECT_EQ(r::knots(4), 2);
    EXPECT_EQ(r::f1(12.34f), "12.3");
    EXPECT_EQ(r::f1(0), "0.0");
}

TEST(ReadoutFormats, FuelColourFollowsTheShownPercent) {
    const engine::Color red{1, 0, 0, 1}, yellow{1, 235.0f / 255, 4.0f / 255, 1}, white{1, 1, 1, 1};
    struct Case {
        float percent;
        engine::Color color;
    };
    // The colour is chosen from the rounded percent, so it agrees with the number on screen: 49.5
    // is below 50 but shows as 50 and is white, and 34.5 shows as 34 and is red. The whole values
    // 35 and 50 already belong to the higher colour.
    const Case cases[] = {{34.5f, red}, {48.5f, yellow}, {49.5f, white}, {35, yellow}, {50, white}};
    for (const Case& c : cases) {
        // The second argument is the colour kept when the percent gives no choice. Black matches
        // none of the expected colours, so a case that wrongly falls through to it fails.
        const engine::Color got = r::fuel_color(r::nearest_even(c.percent), {0, 0, 0, 0});
        EXPECT_EQ(got.r, c.color.r) << c.percent;
        EXPECT_EQ(got.g, c.color.g) << c.percent;
        EXPECT_EQ(got.b, c.color.b) << c.percent;
    }
}

// Not-a-number has to survive the rounding, because the text and the colour each test for it
// afterwards: the text becomes empty and the colour passed in comes back unchanged.
TEST(ReadoutFormats, NoFuelPercentShowsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(r::fuel_text(r::nearest_even(nan)), "");
    EXPECT_EQ(r::fuel_text(48), "FUEL: 48%");
    const engine::Color kept = r::fuel_color(nan, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(kept.r, 0.5f) << "the colour holds";
}

TEST(ReadoutFormats, LabelsScaleOnlyOnTheirScreenWidths) {
    // A width outside the scaled ones gives 1, which leaves a label at its own size. Being larger
    // is not enough: 2048 is wider than 1920 and still gets 1.
    const std::pair<int, float> cases[] = {{1920, 1.49f}, {1334, 1.39f}, {2436, 1.49f}, {2048, 1}, {960, 1}};
    for (const auto& [width, scale] : cases) EXPECT_EQ(r::label_scale(width), scale) << width;
}

// A canvas of screen readouts with their scripts on the canvas, two HUD labels and the rotor label,
// and two cockpit readouts.
constexpr const char* readouts_scene = R"({"objects": [
    {"name": "Screen", "components": [{"type": "Canvas"},
        {"type": "Text_rychlost", "rychlostText": "Screen/spd"},
        {"type": "Text_vyska", "vyskaText": "Screen/alt", "panel": "Screen/panel"},
        {"type": "Text_fuel", "fuelText": "Screen/fuel"},
        {"type": "Text_gun", "gunText": "Screen/gun"},
        {"type": "Text_laser", "hellText": "Screen/laser"}],
     "children": [
        {"name": "panel", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "spd", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "alt", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "fuel", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "gun", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "laser", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "spd_label", "components": [{"type": "TextMesh", "character_size": 1}, {"type": "MeshRenderer"},
        {"type": "Text_rychlost_napis", "Text": "spd_label"}]},
    {"name": "alt_label", "components": [{"type": "TextMesh", "character_size": 1}, {"type": "MeshRenderer"},
        {"type": "Text_vyska_napis", "Text": "alt_label"}]},
    {"name": "rpm_label", "components": [{"type": "TextMesh"}, {"type": "MeshRenderer"}, {"type": "Text_rpm"}]},
    {"name": "fuel_cockpit", "components": [{"type": "TextMesh"}, {"type": "MeshRenderer"}, {"type": "text_fuel_cockpit"}]},
    {"name": "spd_cockpit", "components": [{"type": "TextMesh"}, {"type": "MeshRenderer"},
        {"type": "text_rychlost_cockpit"}]}]})";

// The values the readouts show are static members, shared by all scripts, so a test drives the
// readouts by writing those statics and stepping a frame, with no flight model in the scene.
class ReadoutsTest : public test::WorldTest {
  protected:
    void open(int width) {
        content_.scene("readouts", readouts_scene);
        engine::WorldOptions o;
        o.content_root = content_.root();
        o.screen_width = width;
        make_world(o);
        load("readouts");
        // The statics are written after the load, so that nothing run while the scene is created
        // can overwrite them, and before the step, whose frame turns them into text. Speed 4
        // becomes 2 kts and fuel 48.5 becomes 48%.
        Dashboard_Gauges_Script::rychlostInt = 4;
        Dashboard_Gauges_Script::vyskaInt = 120;
        Dashboard_Gauges_Script::fYz = 48.5f;
        Dashboard_Gauges_Script::rpmInt = 97;
        apache_gun::bullet_amount = 1200;
        Flir_script::inThird = true;
        step();
    }
    std::string ui(const std::string& path) { return at<engine::Text>(path).text; }
    std::string mesh(const std::string& path) { return at<engine::TextMesh>(path).text(); }
    bool drawn(const std::string& path) { return at<engine::MeshRenderer>(path).enabled(); }
    // All three view flags are written each time, so none is left over from the view before, and
    // one frame runs so that the caller can check the labels at once.
    void view(bool third, bool cockpit, bool flir) {
        Flir_script::inThird = third;
        Flir_script::inCockpit = cockpit;
        Flir_script::inFlir = flir;
        step();
    }
};

TEST_F(ReadoutsTest, ScreenReadoutsShowTheirValuesAndHideWhilePaused) {
    open(1920);
    EXPECT_EQ(ui("Screen/spd"), "SPD: 2 kts");
    EXPECT_EQ(ui("Screen/alt"), "ALT: 120 ft");
    EXPECT_EQ(ui("Screen/fuel"), "FUEL: 48%");
    EXPECT_EQ(ui("Screen/gun"), "GUN: 1200");

    Pause_script::pauseValue = true;
    // The count changes while its readout is hidden. Reading 1100 after the pause shows that the
    // text is taken from the current value again, not brought back as it was.
    apache_gun::bullet_amount = 1100;
    step();
    for (const char* path : {"spd", "alt", "fuel", "gun", "panel"})
        EXPECT_FALSE(object(path).active_self()) << path;
    EXPECT_EQ(mesh("spd_label"), "SPD: 2 kts") << "the HUD labels keep updating";

    Pause_script::pauseValue = false;
    step();
    for (const char* path : {"spd", "alt", "fuel", "gun", "panel"})
        EXPECT_TRUE(object(path).active_self()) << path;
    EXPECT_EQ(ui("Screen/gun"), "GUN: 1100");
}

TEST_F(ReadoutsTest, FuelWithoutATankCounterShowsNothingAndTheColourCheckRunsAfterTwoSeconds) {
    open(1920);
    Dashboard_Gauges_Script::fYz = 34.5f;
    // The text follows in the next frame, but the colour is checked on a timer, so enough frames
    // must pass for the first check to happen.
    step(60);
    EXPECT_EQ(ui("Screen/fuel"), "FUEL: 34%");
    // Green alone tells the three fuel colours apart: 0 for red, 235/255 for yellow and 1 for
    // white.
    EXPECT_EQ(at<engine::Text>("Screen/fuel").color.g, 0) << "red at the first check";

    Dashboard_Gauges_Script::fYz = std::numeric_limits<float>::quiet_NaN();
    // This is a longer wait than the one that reached the first check, so the colour has had time
    // to change if it were going to.
    step(80);
    EXPECT_EQ(ui("Screen/fuel"), "");
    EXPECT_EQ(mesh("fuel_cockpit"), "");
    EXPECT_EQ(at<engine::Text>("Screen/fuel").color.g, 0) << "the colour holds";
}

TEST_F(ReadoutsTest, HudLabelsFollowViewAndCrash) {
    open(1920);
    EXPECT_EQ(mesh("alt_label"), "ALT: 120 ft");
    // At width 1920 the label size depends on the view, 1.3 outside and 1.2 in the cockpit, and
    // replaces the size of 1 given in the scene.
    EXPECT_FLOAT_EQ(at<engine::TextMesh>("spd_label").character_size(), 1.3f);
    EXPECT_FALSE(drawn("rpm_label")) << "the rotor label is a cockpit label";

    view(false, true, false);
    // The cockpit wording has no space before "ft" and the outside wording has one, so the string
    // also tells which view wrote it last.
    EXPECT_EQ(mesh("alt_label"), "ALT: 120ft");
    EXPECT_EQ(mesh("rpm_label"), "RPM:  97 %");
    EXPECT_FLOAT_EQ(at<engine::TextMesh>("spd_label").character_size(), 1.2f);
    EXPECT_FLOAT_EQ(at<engine::TextMesh>("rpm_label").character_size(), 1.5f);
    const engine::Color green = at<engine::MeshRenderer>("spd_label").material().color();
    EXPECT_EQ(green.a, 2) << "the HUD green carries alpha 2";

    // The sensor view keeps what the labels had.
    Dashboard_Gauges_Script::vyskaInt = 300;
    // The altitude is now 300, so a label still reading 120 shows that the sensor view does not
    // rewrite the text. It stays in the cockpit wording because that was the view before.
    view(false, false, true);
    EXPECT_EQ(mesh("alt_label"), "ALT: 120ft");
    EXPECT_TRUE(drawn("alt_label"));

    // After a crash the cockpit labels go; the outside ones stay.
    helicopter_script::crashedHelicopter = true;
    view(false, true, false);
    for (const char* path : {"spd_label", "alt_label", "rpm_label"}) EXPECT_FALSE(drawn(path)) << path;
    view(true, false, false);
    EXPECT_TRUE(drawn("spd_label"));
    // The outside view writes the text even after the crash, so the altitude of 300 set earlier
    // appears here.
    EXPECT_EQ(mesh("alt_label"), "ALT: 300 ft");
}

TEST_F(ReadoutsTest, LabelsKeepTheirSizeOnOtherScreensAndCockpitNumbersGoBareForTheAttackCockpit) {
    open(1334);
    // At width 1334 the scene's size of 1 is scaled by 1.39 and then stays the same in both views,
    // unlike at 1920.
    EXPECT_FLOAT_EQ(at<engine::TextMesh>("spd_label").character_size(), 1.39f);
    view(false, true, false);
    EXPECT_FLOAT_EQ(at<engine::TextMesh>("spd_label").character_size(), 1.39f);
    EXPECT_EQ(mesh("spd_cockpit"), "SPD: 2 kts");
    EXPECT_EQ(mesh("fuel_cockpit"), "FUEL:  48 %");
    // With this flag set, the cockpit texts lose their prefix and unit. The HUD speed label does
    // so too, because the cockpit view is still on.
    Flir_script::Apache = true;
    step();
    EXPECT_EQ(mesh("spd_cockpit"), "2");
    EXPECT_EQ(mesh("spd_label"), "2");
}

}  // namespace

namespace {

TEST_F(ReadoutsTest, TheTimeToImpactShowsOnlyInTheSensorViewWhileTheLoftedMissileFlies) {
    open(1920);
    Homing_artillery::cas = 12.34f;
    struct Case {
        bool flir, fired, crashed, paused, shown;
    };
    // The first row meets every condition, and each row after it breaks exactly one, so a failure
    // points to the condition that is not respected.
    const Case cases[] = {{true, true, false, false, true},
                          {false, true, false, false, false},
                          {true, false, false, false, false},
                          {true, true, true, false, false},
                          {true, true, false, true, false}};
    for (const Case& c : cases) {
        // All four flags are written for each row because the rows share one world. The outside
        // view flag stays true from the opening, so the sensor flag alone decides here.
        Flir_script::inFlir = c.flir;
        Create_missile_artillery::justFired = c.fired;
        helicopter_script::crashedHelicopter = c.crashed;
        Pause_script::pauseValue = c.paused;
        step();
        EXPECT_EQ(object("laser").active_self(), c.shown) << c.flir << c.fired << c.crashed << c.paused;
        // The text is checked only while the readout is shown; 12.34 is printed with one decimal.
        if (c.shown) {
            EXPECT_EQ(ui("Screen/laser"), "12.3");
        }
    }
}

}  // namespace
