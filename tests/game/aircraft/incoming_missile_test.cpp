// The incoming-missile warning: its place on the screen per screen width, and when it shows (the
// warning flag together with one of the three rocket launchers' fired flags; the shoulder
// launcher's alone is not enough; pause and views change nothing).
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/incoming_missile.h"
#include "game/aircraft/views.h"
#include "game/combat/enemy_launchers.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::incoming_missile;

// The inset's x, width and height are the base values that get scaled. Its y of 10 is only a
// starting value, since the component replaces it with a share of the screen height.
const char* const warning_scene = R"({"objects": [
    {"name": "Warning", "position": [0.5, 0, 1], "components": [
        {"type": "ScreenTexture", "texture": "warn", "pixel_inset": [-100, 10, 200, 50]},
        {"type": "incoming_missile"}]}]})";

class IncomingMissileTest : public test::WorldTest {
  protected:
    void start(int w, int h) {
        // The warning and fired flags are static and outlive a world, so they are reset before a
        // new one is built.
        engine::ClassRegistry::instance().reset_statics();
        content_.scene("warning", warning_scene);
        make_world({.screen_width = w, .screen_height = h});
        load("warning");
    }
    engine::ScreenTexture& picture() { return at<engine::ScreenTexture>("Warning"); }
};

TEST_F(IncomingMissileTest, TheFirstFrameHidesItClearsTheFlagAndSizesItForTheScreen) {
    struct Case {
        int w, h;
        engine::Rect inset;
    };
    // The width alone picks the scale, and the height only sets y. For 1920 x 1080 the inset
    // becomes -100 x 1.69 = -169, 200 x 1.69 = 338 and 50 x 1.69 = 84.5, with y at 0.4 x 1080 =
    // 432. At a width of 2000 the size stays as it is, because doubling starts above that.
    const Case cases[] = {
        {800, 600, {-100, 240, 200, 50}},        // kept; y at 0.4 of the height
        {1920, 1080, {-169, 432, 338, 84.5f}},   // x 1.69
        {1334, 750, {-117, 300, 234, 58.5f}},    // x 1.17
        {2048, 1536, {-200, 614.4f, 400, 100}},  // wide: doubled
        {2000, 1200, {-100, 480, 200, 50}},      // not above 2000
    };
    for (const Case& c : cases) {
        start(c.w, c.h);
        // Both conditions for showing the warning are set before the first frame, so the picture
        // can only stay hidden if that frame clears the flag first.
        incoming_missile::showNote = true;
        KORVA::raketomet_rotation::fired = true;
        step();
        const std::string screen = std::to_string(c.w) + "x" + std::to_string(c.h);
        // Cleared on the first frame, before the frame's own check.
        EXPECT_FALSE(incoming_missile::showNote) << screen;
        EXPECT_FALSE(picture().enabled()) << screen;
        const engine::Rect r = picture().pixel_inset;
        EXPECT_NEAR(r.x, c.inset.x, 1e-3f) << screen;
        EXPECT_NEAR(r.y, c.inset.y, 1e-3f) << screen;
        EXPECT_NEAR(r.width, c.inset.width, 1e-3f) << screen;
        EXPECT_NEAR(r.height, c.inset.height, 1e-3f) << screen;
    }
}

TEST_F(IncomingMissileTest, ShowsWhileTheFlagIsUpAndALauncherHasFired) {
    start(800, 600);
    // The first frame clears the warning flag, so it has to be over before the cases set the flag
    // themselves.
    step();
    struct Case {
        const char* what;
        bool note, longer, shorter, shorter_2, rpg;
        bool paused = false;
        bool cockpit = false;
        bool shown;
    };
    // The shoulder launcher neither raises the warning nor holds it back: alone it shows nothing,
    // with a long-range shot the warning shows. With the flag down, even all four launchers fired
    // show nothing.
    const Case cases[] = {
        {"long-range launcher", true, true, false, false, false, false, false, true},
        {"short-range launcher", true, false, true, false, false, false, false, true},
        {"second short-range launcher", true, false, false, true, false, false, false, true},
        {"shoulder launcher alone", true, false, false, false, true, false, false, false},
        {"shoulder launcher with a long-range shot", true, true, false, false, true, false, false, true},
        {"a rocket ended, the launcher not re-armed", false, true, true, true, true, false, false, false},
        {"re-armed with the flag still up", true, false, false, false, false, false, false, false},
        {"paused", true, true, false, false, false, true, false, true},
        {"cockpit view", true, true, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        // All cases share one world, so each one writes every flag; a flag left out would keep its
        // value from the case before.
        incoming_missile::showNote = c.note;
        KORVA::raketomet_rotation::fired = c.longer;
        KORVA::raketomet_rotation_short::fired = c.shorter;
        KORVA::raketomet_rotation_short_2::fired = c.shorter_2;
        KORVA::rpg_rotation::fired = c.rpg;
        KORVA::Pause_script::pauseValue = c.paused;
        KORVA::Flir_script::inCockpit = c.cockpit;
        KORVA::Flir_script::inThird = !c.cockpit;
        // One frame is enough, as the picture follows the flags in the same frame in both
        // directions.
        step();
        EXPECT_EQ(picture().enabled(), c.shown) << c.what;
    }
}

}  // namespace
