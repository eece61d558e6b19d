// Sensor and night tinting: the world objects' looks by view, polarity, day TV, aircraft and level;
// the night and night-vision levels; the ambient light and sky in the cockpit, after a crash and
// beside the fixed dim ambient; the night road; the thermal water swap; the sun against the heading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/sensor_modes.h"
#include "game/environment/tinting.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::Color;

// One frame is 0.04 s, the share of the way to green that the ambient is expected to cover per
// step. The blending expectations hold only while step() advances the world by this same time.
constexpr float frame_time = 1.0f / 25;

enum class View { outside, cockpit, sensor };

// Writes all three flags, so exactly one is true afterwards. They are static and outlive a frame
// and a test case, so setting only the new one would leave two views on at once.
void set_view(View v) {
    Flir_script::inThird = v == View::outside;
    Flir_script::inCockpit = v == View::cockpit;
    Flir_script::inFlir = v == View::sensor;
}

// Compares channel by channel within 0.00001, since blended colours come out of float arithmetic
// and need not match to the last bit.
void expect_color(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

class TintTest : public test::WorldTest {
  protected:
    // Being a member, it lives as long as the test object: a hand call of SetUp() does not empty
    // it, and the warning counts below cover everything logged since the fixture was built.
    engine::LogCapture log_;  // placeholder textures
};

// --- world objects in the sensor view --------------------------------------------------------------

class SensorTintTest : public TintTest {
  protected:
    // A world object "crate" with its own texture "day" under material colour `paint` (white), and
    // the black-hot indicator when `indicator` is "active" or "inactive".
    void start(const std::string& scene, const std::string& vehicle,
               const std::string& indicator = "active") {
        content_.file("materials/paint.json", R"({"color": [1, 1, 1, 1], "textures": {"_MainTex": "day"}})");
        std::string objects;
        // "none" leaves the object out altogether, while any other word except "active" creates it
        // switched off. The comma travels with the object, so the list stays valid JSON without
        // it.
        if (indicator != "none")
            objects += R"({"name": "FLIR_BHOT", "active": )" +
                       std::string(indicator == "active" ? "true" : "false") + "},";
        content_.scene(scene, R"({"objects": [)" + objects + R"(
            {"name": "crate", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                {"type": "MeshRenderer", "materials": ["paint"]},
                {"type": "Texture_change", "whiteTex": "hot"}]}]})");
        make_world();
        // Stored before the scene loads, because Texture_change::apache is expected to be settled
        // as soon as loading ends, before any frame has run.
        engine::Prefs::set_string("vehicle", vehicle);
        load(scene);
    }
    engine::Material& crate() { return at<engine::MeshRenderer>("crate").material(); }
    std::string texture() { return std::string(crate().main_texture().name()); }
    // Reaches the indicator even while it is inactive, which the "late" case relies on. The scene
    // must have been started with an indicator.
    void black_hot(bool on) { object("FLIR_BHOT").set_active(on); }
};

TEST_F(SensorTintTest, LooksByViewPolarityDayTvAndLevel) {
    struct Case {
        const char* scene;
        View view;
        bool day_tv;
        bool black_hot;
        const char* texture;
        Color color;
    };
    // The grey follows the level: 0.2 on night levels such as mission13, 0.6 elsewhere. Black-hot
    // ignores this and is 0.1 on mission1 and mission14 alike.
    const Color night_grey{0.2f, 0.2f, 0.2f, 1}, day_grey{0.6f, 0.6f, 0.6f, 1};
    const Case cases[] = {
        {"mission1", View::sensor, true, false, "day", day_grey},
        {"mission13", View::sensor, true, false, "day", night_grey},
        {"mission13", View::sensor, true, true, "day", night_grey},  // day TV wins over the polarity
        {"mission1", View::sensor, false, true, "day", {0.1f, 0.1f, 0.1f, 1}},
        {"mission14", View::sensor, false, true, "day", {0.1f, 0.1f, 0.1f, 1}},
        {"mission1", View::sensor, false, false, "hot", {1, 1, 1, 1}},
        {"mission28", View::sensor, false, false, "hot", {2, 2, 2, 1.5f}},
        {"mission1", View::outside, false, false, "day", day_grey},
        {"mission27", View::cockpit, false, false, "day", night_grey},
        {"mission27", View::outside, true, true, "day", night_grey},  // sensor flags count only in its view
        // The "LO_" twin of a night-vision level is a day level for the world objects.
        {"LO_mission27", View::cockpit, false, false, "day", day_grey},
        {"LO_mission27", View::sensor, false, false, "hot", {1, 1, 1, 1}},
        {"LO_mission27", View::sensor, true, false, "day", day_grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " view " + std::to_string(static_cast<int>(c.view)) + " day TV " +
                     std::to_string(c.day_tv) + " black-hot " + std::to_string(c.black_hot));
        // gtest has already run SetUp() once before the body. Calling it again per case repeats
        // the fixture's preparation before the next scene is written and loaded.
        SetUp();
        start(c.scene, "apache");
        // The scene starts with the indicator active, so the crate can find it at creation. Only
        // then may it be switched off: the crate goes on following an indicator it has already
        // found.
        black_hot(c.black_hot);
        set_view(c.view);
        DTV_script::dtvOn = c.day_tv;
        step();
        EXPECT_EQ(texture(), c.texture);
        expect_color(crate().color(), c.color);
    }
}

// Two conditions must both hold for the crate to react: a listed aircraft name, matched with its
// case ("Apache" does not count), and an indicator that was active when the crate was created.
TEST_F(SensorTintTest, OnlySensorAircraftAndOnlyWithTheIndicatorFoundAtCreation) {
    struct Case {
        const char* vehicle;
        const char* indicator;  // "active", "none", or "late": switched on only after creation
        // Kept apart from `follows` because the aircraft flag depends on the name alone: "apache"
        // without an indicator still has the flag set, yet its crate never changes.
        bool sensor_aircraft;
        bool follows;
    };
    const Case cases[] = {
        {"apache", "active", true, true},
        {"ka50", "active", true, true},
        {"cobra", "active", true, true},
        {"kiowa", "active", true, true},
        {"tiger", "active", true, true},
        {"comanche", "active", true, true},
        {"v22", "active", true, true},
        {"uh60", "active", false, false},
        {"", "active", false, false},
        {"Apache", "active", false, false},
        {"apache", "none", true, false},
        // A lookup by name finds only active objects, so the world objects never react.
        {"apache", "late", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + " with the indicator " + c.indicator);
        SetUp();
        const std::string indicator = c.indicator;
        start("mission1", c.vehicle, indicator == "late" ? "inactive" : indicator);
        // Switched on after loading, so in this frame the indicator looks just as in the "active"
        // cases. Only the moment of the lookup differs.
        if (indicator == "late") black_hot(true);
        EXPECT_EQ(at<Texture_change>("crate").apache, c.sensor_aircraft);
        set_view(View::sensor);
        step();
        // The indicator is active in these cases, so following it means black-hot, 0.1 grey.
        if (c.follows) {
            expect_color(crate().color(), {0.1f, 0.1f, 0.1f, 1});
        } else {
            // Not reacting means no write at all: the crate keeps the asset's white, not even
            // taking the 0.6 grey that mission1 gives in other views.
            EXPECT_EQ(texture(), "day");
            expect_color(crate().color(), {1, 1, 1, 1});
        }
    }
}

// Black-hot changes the colour but not the texture, so the look depends on what came before: "day"
// at 0.1 grey when entered directly, "hot" at 0.1 grey after white-hot. Leaving the sensor view
// must undo both.
TEST_F(SensorTintTest, BlackHotAfterWhiteHotKeepsTheWhiteTextureAndOtherViewsBringTheOwnBack) {
    start("mission13", "apache");
    black_hot(false);
    set_view(View::sensor);
    step();
    // Fatal on failure, because the next check proves nothing unless the white texture was really
    // in place before the polarity changed.
    ASSERT_EQ(texture(), "hot");
    black_hot(true);
    step();
    EXPECT_EQ(texture(), "hot");
    expect_color(crate().color(), {0.1f, 0.1f, 0.1f, 1});
    // Taken before the view changes, to show that restoring the look also moves the material's
    // version on, not just its values.
    const auto version = crate().version();
    set_view(View::cockpit);
    step();
    EXPECT_EQ(texture(), "day");
    expect_color(crate().color(), {0.2f, 0.2f, 0.2f, 1});
    EXPECT_NE(crate().version(), version);
    // The shared material stays as the asset made it.
    EXPECT_EQ(engine::load_material("paint")->color(), Color(1, 1, 1, 1));
}

// The crate has a renderer but no white texture, and "bare" has no renderer at all. Each must warn
// and carry on without stopping the other.
TEST_F(SensorTintTest, MissingWhiteTextureOrRendererWarnsOnceAndChangesNoTexture) {
    content_.file("materials/paint.json", R"({"textures": {"_MainTex": "day"}})");
    content_.scene("mission1", R"({"objects": [{"name": "FLIR_BHOT"},
        {"name": "crate", "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "materials": ["paint"]}, {"type": "Texture_change"}]},
        {"name": "bare", "components": [{"type": "Texture_change"}]}]})");
    make_world();
    engine::Prefs::set_string("vehicle", "apache");
    ASSERT_TRUE(world().load_scene_now("mission1"));  // creation warnings reach this test's capture
    // Active while the scene loads so that it can be found, then off to select white-hot, the one
    // look that asks for the missing texture.
    object("FLIR_BHOT").set_active(false);
    set_view(View::sensor);
    // Several frames, so that a warning repeated per frame would push the counts below past one.
    step(3);
    engine::Material& m = at<engine::MeshRenderer>("crate").material();
    EXPECT_EQ(m.main_texture().name(), "day");
    expect_color(m.color(), {1, 1, 1, 1});  // white-hot by day
    EXPECT_EQ(log_.count("whiteTex not set"), 1u);
    EXPECT_EQ(log_.count("'bare': no renderer"), 1u);
}

// --- night levels ----------------------------------------------------------------------------------

TEST_F(TintTest, NightAndNightVisionLevelsByName) {
    // The two flags are independent. Names are compared whole: "mission270" is neither, though it
    // begins like mission27. The "LO_" prefix takes the night flag away from mission27 but leaves
    // night vision.
    struct Case {
        const char* scene;
        bool night;
        bool night_vision;
    };
    const Case cases[] = {
        {"mission13", true, false},     {"mission14", true, false},    {"mission27", true, true},
        {"mission28", true, true},      {"LO_mission27", false, true}, {"LO_mission28", false, true},
        {"LO_mission13", false, false}, {"mission1", false, false},    {"mission270", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        content_.scene(c.scene, R"({"objects": [{"name": "crate", "components": [{"type": "Texture_change"}]},
            {"name": "sky", "components": [{"type": "Texture_change_ambient"}]}]})");
        make_world();
        // Starts from the opposite of the expected value, so the check passes only if the crate
        // really writes the flag; a leftover from the previous case cannot help.
        Texture_change::noc = !c.night;
        load(c.scene);
        step();
        EXPECT_EQ(Texture_change::noc, c.night);
        EXPECT_EQ(at<Texture_change_ambient>("sky").stealthhawk_night, c.night_vision);
    }
}

// The flag is static and is written when an object with Texture_change is created. mission1 has
// none, so the value from mission14 stays until mission2 writes it again. No frame is stepped,
// which shows that loading alone does it.
TEST_F(TintTest, TheNightFlagLastsIntoLevelsWithoutWorldObjectsThatChange) {
    content_.scene("mission14",
                   R"({"objects": [{"name": "crate", "components": [{"type": "Texture_change"}]}]})");
    content_.scene("mission1", R"({"objects": [{"name": "ground"}]})");
    content_.scene("mission2",
                   R"({"objects": [{"name": "crate", "components": [{"type": "Texture_change"}]}]})");
    make_world();
    load("mission14");
    load("mission1");
    EXPECT_TRUE(Texture_change::noc);
    load("mission2");
    EXPECT_FALSE(Texture_change::noc);
}

// --- ambient light and sky -------------------------------------------------------------------------

class AmbientTest : public TintTest {
  protected:
    // `after` is pasted straight behind the "night" object, so it must be empty or begin with a
    // comma. Its objects therefore come later in the scene, which the test with two ambient
    // behaviours depends on. The starting ambient of 0.5 and tint of 0.3 differ from every
    // expected result, so an unchanged value shows up.
    void start(const std::string& scene, bool sky = true, const std::string& after = "") {
        content_.file("materials/sky.json", R"({"shader": "Sky", "colors": {"_Tint": [0.3, 0.3, 0.3, 1]}})");
        content_.scene(scene, R"({"objects": [
            {"name": "settings", "components": [{"type": "RenderSettings", "ambient_light": [0.5, 0.5, 0.5, 1])" +
                                  std::string(sky ? R"(, "skybox": "sky")" : "") + R"(}]},
            {"name": "night", "components": [{"type": "Texture_change_ambient"}]})" +
                                  after + "]}");
        make_world();
        load(scene);
    }
    Color ambient() { return engine::RenderSettings::ambient_light(); }
    // Goes through the skybox, so it may be used only after start() with a sky.
    Color sky_tint() { return engine::RenderSettings::skybox()->get_color("_Tint"); }
};

const Color dark{0.13f, 0.13f, 0.13f, 1};
const Color green{0, 1, 0, 1};
const Color green_sky{0.1f, 0.6f, 0, 1};
const Color grey_sky{0.5f, 0.5f, 0.5f, 1};
// With a share of 0.04, red and blue fall from 0.13 to 0.13 x 0.96 = 0.1248 and green rises from
// 0.13 to 0.13 + 0.87 x 0.04 = 0.1648. It must stay below the colours it uses, as globals in a
// file are initialised in order.
const Color one_step = Color::lerp(dark, green, frame_time);

// No frame is stepped, so both effects belong to creation: the scene's ambient of 0.5 is replaced
// by 0.13, and the flag, lowered first, is raised again.
TEST_F(AmbientTest, CreationDarkensTheAmbientAndRaisesTheDimmingFlag) {
    Flir_script::stmivani = false;
    start("mission1");
    expect_color(ambient(), dark);
    EXPECT_TRUE(Flir_script::stmivani);
}

// Green applies in the cockpit on any level in the table, and in every view listed for a
// night-vision level. Otherwise ambient and sky are grey. The sky takes its colour at once, while
// the ambient blends frame by frame.
TEST_F(AmbientTest, AmbientAndSkyByLevelViewAndCrash) {
    struct Case {
        const char* scene;
        View view;
        bool crashed;
        Color ambient_after_one_frame;
        Color sky;
        bool keeps_blending;  // later frames come nearer to green
    };
    const Case cases[] = {
        {"mission1", View::outside, false, dark, grey_sky, false},
        {"mission1", View::sensor, false, dark, grey_sky, false},
        {"mission1", View::cockpit, false, one_step, green_sky, true},
        {"mission13", View::outside, false, dark, grey_sky, false},  // night, but not night vision
        {"mission27", View::outside, false, one_step, green_sky, true},
        {"LO_mission27", View::sensor, false, one_step, green_sky, true},
        {"LO_mission28", View::cockpit, false, one_step, green_sky, true},
        // After a crash: back to grey each frame, then one step towards green.
        {"mission27", View::outside, true, one_step, green_sky, false},
        {"mission1", View::cockpit, true, one_step, green_sky, false},
        {"mission1", View::outside, true, dark, grey_sky, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " view " + std::to_string(static_cast<int>(c.view)) +
                     (c.crashed ? " crashed" : ""));
        SetUp();
        start(c.scene);
        set_view(c.view);
        // A crash does not choose the colour. It only sends the ambient back to dark before each
        // blend, so it never gets further than one step.
        helicopter_script::crashedHelicopter = c.crashed;
        step();
        expect_color(ambient(), c.ambient_after_one_frame);
        expect_color(sky_tint(), c.sky);
        // Makes 51 frames in all. Covering 0.04 of the remaining way each time leaves 0.96^51,
        // about 0.125, of the distance: green is then near 0.89 and red near 0.016, well inside
        // the limits below.
        step(50);
        if (c.keeps_blending) {
            EXPECT_GT(ambient().g, 0.8f);
            EXPECT_LT(ambient().r, 0.03f);
        } else {
            // Exactly the value of the first frame: grey has nothing to blend towards, and after a
            // crash each frame repeats the same single step.
            expect_color(ambient(), c.ambient_after_one_frame);
        }
        expect_color(sky_tint(), c.sky);
    }
}

// The way back is a jump, not a blend: ten cockpit frames have moved the ambient towards green,
// and a single outside frame returns it to dark.
TEST_F(AmbientTest, LeavingTheCockpitFallsBackToGrey) {
    start("mission1");
    set_view(View::cockpit);
    step(10);
    set_view(View::outside);
    step();
    expect_color(ambient(), dark);
    expect_color(sky_tint(), grey_sky);
}

// The sky object names the same material as the scene's skybox. Reading through shared_material()
// shows that the tint was written to the material both use, not to a copy private to one of them.
TEST_F(AmbientTest, SkyObjectsDrawnWithTheScenesSkyMaterialTurnGreenToo) {
    start("mission1", true,
          R"(, {"name": "mainCamera_sky", "components": [{"type": "MeshFilter", "mesh": "Sphere"},
        {"type": "MeshRenderer", "materials": ["sky"]}]})");
    set_view(View::cockpit);
    step();
    expect_color(at<engine::MeshRenderer>("mainCamera_sky").shared_material()->get_color("_Tint"), green_sky);
}

// Five blends take green to about 0.29 and red down to about 0.11, so the missing sky does not
// hold up the ambient. The warning must not repeat with the frames.
TEST_F(AmbientTest, WithoutASkyOnlyTheAmbientChangesWithOneWarning) {
    start("mission27", false);
    step(5);
    EXPECT_GT(ambient().g, ambient().r);
    EXPECT_EQ(log_.count("no sky material"), 1u);
}

// mission27 alone would turn the ambient green, but "dim" stands later in the scene and overwrites
// it with 0.15 in the same frame. It leaves the sky alone, so the tint is still green.
TEST_F(AmbientTest, TheLaterOfTheTwoAmbientBehavioursWins) {
    start("mission27", true, R"(, {"name": "dim", "components": [{"type": "ambient_reset"}]})");
    step(3);
    expect_color(ambient(), {0.15f, 0.15f, 0.15f, 1});
    expect_color(sky_tint(), green_sky);
}

TEST_F(TintTest, FixedDimAmbientFromTheFirstFrame) {
    content_.scene("hangar", R"({"objects": [
        {"name": "settings", "components": [{"type": "RenderSettings", "ambient_light": [0.5, 0.5, 0.5, 1]}]},
        {"name": "dim", "components": [{"type": "ambient_reset"}]}]})");
    make_world();
    load("hangar");
    step();
    expect_color(engine::RenderSettings::ambient_light(), {0.15f, 0.15f, 0.15f, 1});
    // Overwriting the ambient between frames shows that the dim value is set again every frame,
    // not just once at the start.
    engine::RenderSettings::set_ambient_light(green);
    step();
    expect_color(engine::RenderSettings::ambient_light(), {0.15f, 0.15f, 0.15f, 1});
}

// --- night road ------------------------------------------------------------------------------------

TEST_F(TintTest, RoadGreenInTheCockpitOnNightLevelsOnly) {
    // Must equal the colour in the material file below, as it is also what the component is
    // expected to remember.
    const Color asphalt{0.3f, 0.3f, 0.35f, 1};
    struct Case {
        bool night;
        View view;
        Color color;
    };
    const Color untouched{0.9f, 0, 0, 1};  // written by the test after the first frame
    // At night each view writes a colour: green in the cockpit, the remembered asphalt elsewhere.
    // By day nothing is written, so the test's red survives.
    const Case cases[] = {
        {true, View::cockpit, green_sky},
        {true, View::outside, asphalt},
        {true, View::sensor, asphalt},
        {false, View::cockpit, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.night ? "night" : "day") + " view " +
                     std::to_string(static_cast<int>(c.view)));
        SetUp();
        content_.file("materials/asphalt.json", R"({"colors": {"Color": [0.3, 0.3, 0.35, 1]}})");
        content_.scene("road",
                       R"({"objects": [{"name": "road", "components": [{"type": "MeshFilter", "mesh": "Quad"},
            {"type": "MeshRenderer", "materials": ["asphalt"]}, {"type": "_GreenColorTex_Road"}]}]})");
        make_world();
        load("road");
        // This frame lets the component remember the material's own colour before the test paints
        // over it. Painting first could make it remember red instead.
        step();
        engine::Material& m = at<engine::MeshRenderer>("road").material();
        m.set_color("Color", untouched);
        // Set by hand, since the scene holds no Texture_change that would derive it from the level
        // name.
        Texture_change::noc = c.night;
        set_view(c.view);
        step();
        expect_color(m.get_color("Color"), c.color);
        expect_color(at<_GreenColorTex_Road>("road").color, asphalt);
    }
}

// --- thermal water ---------------------------------------------------------------------------------

TEST_F(TintTest, ThermalWaterOnlyInTheSensorView) {
    content_.scene("sea", R"({"objects": [{"name": "water", "active": false}, {"name": "water_flir"},
        {"name": "switch", "components": [{"type": "water_switch", "SmartWater": "water", "FlirWater": "water_flir"}]}]})");
    make_world();
    // Chosen before loading, so that the very first frame already runs in the sensor view.
    set_view(View::sensor);
    load("sea");
    step();  // the first frame shows the normal water, then the sensor view swaps it in the same frame
    EXPECT_FALSE(object("water").active_self());
    EXPECT_TRUE(object("water_flir").active_self());
    // Both other views must bring the normal water back; the second pass also shows that it stays
    // when neither view is the sensor.
    for (View v : {View::cockpit, View::outside}) {
        set_view(v);
        step();
        EXPECT_TRUE(object("water").active_self());
        EXPECT_FALSE(object("water_flir").active_self());
    }
}

// The missing twin is no reason to stop: the normal water is still hidden in the sensor view, and
// three frames give one warning.
TEST_F(TintTest, ThermalWaterWithoutItsTwinSwitchesTheOtherAndWarnsOnce) {
    content_.scene("sea", R"({"objects": [{"name": "water"},
        {"name": "switch", "components": [{"type": "water_switch", "SmartWater": "water"}]}]})");
    make_world();
    load("sea");
    set_view(View::sensor);
    step(3);
    EXPECT_FALSE(object("water").active_self());
    EXPECT_EQ(log_.count("FlirWater not set"), 1u);
}

// --- sun -------------------------------------------------------------------------------------------

TEST_F(TintTest, SunTakesTheNegatedYOfTheAircraftsRotation) {
    content_.scene("field", R"({"objects": [{"name": "player_Helicopter", "rotation": [10, 70, 5]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Sun_rotate"}]}]})");
    make_world();
    load("field");
    // Both rotations are read before the frame, because stepping overwrites the sun's own and the
    // expected value is built from the old one.
    const engine::Quaternion sun = object("Sun").transform().rotation();
    const engine::Quaternion heli = object("player_Helicopter").transform().rotation();
    step();
    const engine::Quaternion got = object("Sun").transform().rotation();
    // Only the quaternion's y component is replaced, which is not the same as negating the heading
    // in degrees. The result no longer has length 1, so it is normalised before comparing. The
    // signs must match too, although q and -q describe the same rotation.
    engine::Quaternion want{sun.x, -heli.y, sun.z, sun.w};
    const float len = std::sqrt(want.x * want.x + want.y * want.y + want.z * want.z + want.w * want.w);
    EXPECT_NEAR(got.x, want.x / len, 1e-5f);
    EXPECT_NEAR(got.y, want.y / len, 1e-5f);
    EXPECT_NEAR(got.z, want.z / len, 1e-5f);
    EXPECT_NEAR(got.w, want.w / len, 1e-5f);
}

TEST_F(TintTest, SunWithoutTheAircraftStaysPutWithOneWarning) {
    content_.scene("field", R"({"objects": [{"name": "Sun", "rotation": [50, -30, 0],
        "components": [{"type": "Sun_rotate"}]}]})");
    make_world();
    load("field");
    const engine::Quaternion before = object("Sun").transform().rotation();
    step(3);
    const engine::Quaternion after = object("Sun").transform().rotation();
    // Only y is compared, the component that would have come from the aircraft.
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_EQ(log_.count("no \"player_Helicopter\""), 1u);
}

}  // namespace
