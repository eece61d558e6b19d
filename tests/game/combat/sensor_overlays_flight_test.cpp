// The sensor view's overlays in the shipped apache level: through `heli run` at 2048 and 1920 pixels
// wide, which overlay shows in which view and with the lock (on the trace); in-process, where the
// heading frames, the tape's viewport and the sight land on each screen kind, the narrow-screen twin
// at 960 x 640 included.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/gui/gui_service.h"
#include "game/aircraft/views.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"
#include "support/world_fixture.h"

namespace {

constexpr const char* locked_mark = "Sensor_cross_locked.screen_texture";
constexpr const char* centre_mark = "Sensor_cross_center.screen_texture";
constexpr const char* gui_frame = "GUI_FLIR_heading_frame.screen_texture";
constexpr const char* tape = "FLIR_heading/FLIR_cylinder.renderer";
constexpr const char* tape_camera = "FLIR_heading/Camera_flirHeading.active";

TEST(SensorOverlaysFlight, TheOverlaysShowInTheSensorViewOnlyAndTheLockSwapsTheCentreMark) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{2048, 1536}, Screen{1920, 1080}}) {
        SCOPED_TRACE(s.width);
        const test::Csv t = test::fly_flight(
            "Level_9_apache", "apache", "overlays_sensor_view.json", 140,
            std::string("Flir_script.inFlir,Flir_script.inCockpit,target_helfires.locked,") + locked_mark +
                "," + centre_mark + "," + gui_frame + "," + tape + "," + tape_camera,
            s.width, s.height);
        auto overlays = [&](std::size_t row) {
            // An inactive object is absent from the trace: its cell is empty.
            std::string out;
            for (const char* f : {locked_mark, centre_mark, gui_frame, tape, tape_camera})
                out += t.cell(row, f) == "1" ? '1' : '0';
            return out;
        };
        // Outside and cockpit: nothing (the apache shows no heading in the cockpit).
        const std::size_t cockpit = test::first_row(t, "Flir_script.inCockpit", "1");
        EXPECT_EQ(overlays(cockpit - 1), "00000");
        EXPECT_EQ(overlays(cockpit), "00000");
        // The sensor view, nothing locked: the centre mark, the frame and the tape with its camera.
        const std::size_t sensor = test::first_row(t, "Flir_script.inFlir", "1", cockpit);
        EXPECT_EQ(overlays(sensor), "01111");
        const std::size_t out = test::first_row(t, "Flir_script.inFlir", "0", sensor);
        EXPECT_EQ(overlays(out), "00000");
        // Locked from the cockpit, back in the sensor view: the locked mark instead of the centre mark.
        const std::size_t lock = test::first_row(t, "target_helfires.locked", "1", out);
        const std::size_t again = test::first_row(t, "Flir_script.inFlir", "1", lock);
        ASSERT_LT(again, t.rows.size());
        EXPECT_EQ(overlays(again), "10111");
        const std::size_t last = test::first_row(t, "Flir_script.inFlir", "0", again);
        ASSERT_LT(last, t.rows.size());
        EXPECT_EQ(overlays(last), "00000");
    }
}

// Rectangles in GUI pixels, origin top-left.
bool inside(const engine::Rect& in, const engine::Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
           in.y + in.height <= out.y + out.height;
}
bool apart(const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

class SensorOverlaysLayout : public test::WorldTest {
  protected:
    std::optional<engine::Rect> drawn(const engine::GuiDrawList& list, const std::string& object) {
        for (const engine::GuiDrawItem& item : list.items())
            if (item.source && item.source->name() == object) return item.rect;
        return std::nullopt;
    }
};

TEST_F(SensorOverlaysLayout, TheTapeSitsInsideBothFramesAndClearOfTheSightOnEveryScreenKind) {
    struct Case {
        const char* scene;
        int width, height;
        engine::Rect frame;  // the GUI frame, top-left origin
    };
    const Case cases[] = {
        {"Level_9_apache", 2048, 1536, {824, 530, 400, 140}},
        {"Level_9_apache", 1920, 1080, {860, 395, 200, 70}},
        {"LO_Level_9_apache", 960, 640, {380, 169, 200, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + std::string(" at ") + std::to_string(c.width));
        make_world({.content_root = HELI_CONTENT_DIR, .screen_width = c.width, .screen_height = c.height});
        engine::Prefs::set_string("vehicle", "apache");
        load(c.scene);
        step();
        engine::Button& view = at<engine::Button>("Camera_button");
        view.click();
        step();
        view.click();
        step(2);
        ASSERT_TRUE(KORVA::Flir_script::inFlir);
        const engine::GuiDrawList list = engine::GuiService::of(world())->compose();
        const auto frame = drawn(list, "GUI_FLIR_heading_frame");
        const auto inner = drawn(list, "FLIR_heading_frame");
        const auto cross = drawn(list, "Sensor_cross");
        const auto centre = drawn(list, "Sensor_cross_center");
        ASSERT_TRUE(frame && inner && cross && centre) << "every overlay is drawn";
        EXPECT_NEAR(frame->x, c.frame.x, 0.5);
        EXPECT_NEAR(frame->y, c.frame.y, 0.5);
        EXPECT_NEAR(frame->width, c.frame.width, 0.5);
        EXPECT_NEAR(frame->height, c.frame.height, 0.5);

        engine::Rect view_rect = at<engine::Camera>("FLIR_heading/Camera_flirHeading").pixel_rect();
        view_rect.y = static_cast<float>(c.height) - view_rect.y - view_rect.height;  // to top-left origin
        EXPECT_TRUE(inside(view_rect, *frame)) << "the tape inside the GUI frame";
        EXPECT_TRUE(inside(view_rect, *inner)) << "and inside the retained-UI frame";
        EXPECT_TRUE(inside(*inner, *frame));
        EXPECT_TRUE(apart(*frame, *cross)) << "clear of the sight";
        EXPECT_TRUE(inside(*centre, *cross));
        EXPECT_NEAR(cross->x + cross->width / 2, c.width / 2.0, 1);
        EXPECT_NEAR(cross->y + cross->height / 2, c.height / 2.0, 1);
    }
}

}  // namespace
