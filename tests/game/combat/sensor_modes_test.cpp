// The sensor view's picture buttons: the polarity ramp offsets by day and night, the two-step zoom,
// a polarity press on a camera without the grayscale pass, the mode labels through day TV, view
// changes and pause; and a scripted run cycling the modes and the zoom on the shipped level.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/registry.h"
#include "game/aircraft/views.h"
#include "game/combat/sensor_modes.h"
#include "game/frontend/pause.h"
#include "support/scripted_run.h"
#include "support/world_fixture.h"

namespace {

using KORVA::DTV_script;
using KORVA::Flir_fov;
using KORVA::Flir_script;

// The sensor camera and the buttons and labels as the level template lays them out; without the
// grayscale pass there is no day-TV button, which needs the pass.
std::string sensor_scene(bool with_pass) {
    return std::string(R"({"objects": [
    {"name": "Flir_camera", "components": [{"type": "Camera", "field_of_view": 30})") +
           (with_pass ? R"(, {"type": "Grayscale"})" : "") + R"(]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Polarity", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Flir_bhot", "BHOT": "Canvas/FLIR_BHOT", "WHOT": "Canvas/FLIR_WHOT"}]},
        )" +
           (with_pass
                ? R"({"name": "Dtv", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "DTV_script"}]},)"
                : "") +
           R"(
        {"name": "Zoom", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Flir_fov"}]},
        {"name": "FLIR_WHOT", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "bHot_napis"}]},
        {"name": "FLIR_BHOT", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "bHot_napis"}]},
        {"name": "DTV_napis", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "DTV_napis"}]},
        {"name": "_FLIR_SWITCH"},
        {"name": "DTV_switch"}]}]})";
}

class SensorModesTest : public test::WorldTest {
  protected:
    // Loads the scene under `name` in the sensor view and runs its first frame.
    void start(const std::string& name = "sensor", bool with_pass = true) {
        content_.scene(name, sensor_scene(with_pass));
        make_world();
        Flir_script::inFlir = true;
        load(name);
        step();
        flir_ = world().find("Flir_camera");
        polarity_ = world().find("Canvas/Polarity");
        dtv_ = world().find("Canvas/Dtv");
        zoom_ = world().find("Canvas/Zoom");
        whot_ = world().find_any("FLIR_WHOT");
        bhot_ = world().find_any("FLIR_BHOT");
        napis_ = world().find_any("DTV_napis");
        flir_switch_ = world().find_any("_FLIR_SWITCH");
        dtv_switch_ = world().find_any("DTV_switch");
    }
    void press_polarity() { polarity_->get_component<KORVA::Flir_bhot>()->WHOT_BHOT(); }
    void press_dtv() { dtv_->get_component<DTV_script>()->DTV_BTN(); }
    void press_zoom() { zoom_->get_component<Flir_fov>()->Zoom_BTN(); }
    engine::Grayscale& pass() { return *flir_->get_component<engine::Grayscale>(); }
    engine::Camera& camera() { return *flir_->get_component<engine::Camera>(); }
    bool white_hot() { return polarity_->get_component<KORVA::Flir_bhot>()->bhot; }
    static bool shown(const engine::Ref<engine::GameObject>& o) {
        return o->active_in_hierarchy() && o->get_component<engine::Image>()->enabled();
    }

    engine::Ref<engine::GameObject> flir_, polarity_, dtv_, zoom_, whot_, bhot_, napis_, flir_switch_,
        dtv_switch_;
};

TEST_F(SensorModesTest, PolarityRampOffsetsFollowDayAndNight) {
    struct Case {
        const char* scene;
        float first, black_hot, white_hot;
    };
    // Night is only missions 13 and 14 and their twins; 27 and 28 are dark but count as day here.
    const Case cases[] = {
        {"Level_9_uh60", -0.08f, 0.08f, -0.08f},
        {"mission13", 0, 0.35f, 0.06f},
        {"LO_mission14", 0, 0.35f, 0.06f},
        {"mission27", -0.08f, 0.08f, -0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        start(c.scene);
        EXPECT_FLOAT_EQ(pass().ramp_offset(), c.first);
        EXPECT_TRUE(white_hot());
        EXPECT_TRUE(shown(whot_));
        EXPECT_FALSE(bhot_->active_self());

        press_polarity();
        EXPECT_FLOAT_EQ(pass().ramp_offset(), c.black_hot);
        EXPECT_FALSE(flir_switch_->active_self());
        step();
        EXPECT_TRUE(shown(bhot_));
        EXPECT_FALSE(whot_->active_self());

        press_polarity();
        EXPECT_FLOAT_EQ(pass().ramp_offset(), c.white_hot);
        EXPECT_TRUE(flir_switch_->active_self());
        EXPECT_TRUE(white_hot());
    }
}

TEST_F(SensorModesTest, ZoomStepsBetweenTwentyAndFourDegreesFromItsOwnFlag) {
    start();
    EXPECT_FLOAT_EQ(camera().field_of_view(), 20);
    EXPECT_TRUE(Flir_fov::wide);
    struct Case {
        bool wide;
        float fov_after;
    };
    // A pinch has left the camera at 12 degrees: the press goes by `wide` alone.
    for (const Case& c : {Case{true, 4}, Case{false, 20}}) {
        SCOPED_TRACE(c.wide);
        Flir_fov::wide = c.wide;
        camera().set_field_of_view(12);
        press_zoom();
        EXPECT_FLOAT_EQ(camera().field_of_view(), c.fov_after);
        EXPECT_EQ(Flir_fov::wide, !c.wide);
    }
    // Outside the sensor view it still zooms, and the button hides.
    Flir_script::inFlir = false;
    press_zoom();
    EXPECT_FLOAT_EQ(camera().field_of_view(), 4);
    step();
    EXPECT_FALSE(zoom_->get_component<engine::Image>()->enabled());
}

TEST_F(SensorModesTest, PolarityPressWithoutTheGrayscalePassChangesNothing) {
    start("bare", false);
    // Day TV's switch stands for day TV here.
    dtv_switch_->set_active(true);
    press_polarity();
    EXPECT_TRUE(white_hot());
    EXPECT_TRUE(flir_switch_->active_self());
    EXPECT_TRUE(dtv_switch_->active_self()) << "day TV is not ended by a press that did nothing";
}

TEST_F(SensorModesTest, LabelsFollowDayTvViewsAndPause) {
    start();
    struct Expect {
        bool whot, bhot, dtv_label, dtv_on, pass_on;
    };
    auto check = [&](const Expect& e) {
        EXPECT_EQ(shown(whot_), e.whot);
        EXPECT_EQ(shown(bhot_), e.bhot);
        EXPECT_EQ(shown(napis_), e.dtv_label);
        EXPECT_EQ(DTV_script::dtvOn, e.dtv_on);
        EXPECT_EQ(pass().enabled(), e.pass_on);
    };
    {
        SCOPED_TRACE("thermal, white-hot");
        check({true, false, false, false, true});
    }
    {
        SCOPED_TRACE("day TV");
        press_dtv();
        step();
        check({false, false, true, true, false});
        EXPECT_TRUE(dtv_switch_->active_self());
    }
    {
        SCOPED_TRACE("outside view: day TV lasts, its label hides");
        Flir_script::inFlir = false;
        Flir_script::inThird = true;
        step();
        check({false, false, false, true, false});
        EXPECT_TRUE(napis_->active_self());
        Flir_script::inFlir = true;
        Flir_script::inThird = false;
        step();
        check({false, false, true, true, false});
    }
    {
        SCOPED_TRACE("paused: labels and indicators hide");
        KORVA::Pause_script::pauseValue = true;
        step();
        check({false, false, false, true, false});
        KORVA::Pause_script::pauseValue = false;
    }
    {
        SCOPED_TRACE("polarity press in day TV: black-hot thermal next frame");
        press_polarity();
        step();
        check({false, true, false, false, true});
        EXPECT_FALSE(napis_->active_self());
        EXPECT_FLOAT_EQ(pass().ramp_offset(), 0.08f);
    }
}

// Into the sensor view of the shipped level, then through black-hot, day TV and back to white-hot
// (a polarity press ends day TV), and the zoom in and out.
TEST(SensorModesRun, TheSensorViewCyclesItsModesAndZooms) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "sensor_modes.json", 150,
                                         "Flir_script.inFlir,DTV_script.dtvOn,Flir_fov.wide,FLIR_WHOT.active,"
                                         "FLIR_BHOT.active,DTV_switch.active,DTV_napis.active");
    ASSERT_EQ(t.rows.size(), 150u);

    auto mode = [&](std::size_t r) -> std::string {
        if (t.cell(r, "Flir_script.inFlir") != "1") return "";
        if (t.cell(r, "DTV_script.dtvOn") == "1") {
            EXPECT_EQ(t.cell(r, "DTV_switch.active"), "1");
            EXPECT_EQ(t.cell(r, "DTV_napis.active"), "1");
            return "day TV";
        }
        EXPECT_EQ(t.cell(r, "DTV_napis.active"), "0");
        if (t.cell(r, "FLIR_WHOT.active") == "1" && t.cell(r, "FLIR_BHOT.active") == "0") return "white-hot";
        if (t.cell(r, "FLIR_BHOT.active") == "1" && t.cell(r, "FLIR_WHOT.active") == "0") return "black-hot";
        return "mixed";
    };
    // The modes in the order they were seen in the sensor view, each once per stretch.
    std::vector<std::string> modes;
    std::vector<std::string> zooms;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const std::string m = mode(r);
        if (!m.empty() && (modes.empty() || modes.back() != m)) modes.push_back(m);
        const std::string z = t.cell(r, "Flir_fov.wide");
        if (zooms.empty() || zooms.back() != z) zooms.push_back(z);
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"white-hot", "black-hot", "day TV", "white-hot"}));
    EXPECT_EQ(zooms, (std::vector<std::string>{"1", "0", "1"})) << "wide, narrow, wide again";
}

}  // namespace
