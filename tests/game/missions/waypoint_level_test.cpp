// The shipped mission 0 in-process: the loader's ground and no free-flight marker, the objective
// marker over the current waypoint's beacon in the outside and the cockpit view, and the beacons and
// the volume following the cursor when the aircraft is put into volume 1. Free flight gets the
// free-flight marker from its loader instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/aircraft/hud.h"
#include "game/aircraft/views.h"
#include "game/missions/objective.h"
#include "game/missions/waypoints.h"
#include "support/world_fixture.h"

namespace {

using KORVA::target_waypoint;

// Both tests start with fly(), and the helpers then look objects up in the live world by name. The
// marker is checked in two places: the screenPos kept by the cursor, and the item that reached the
// GUI draw list. A marker that is computed but not drawn, or drawn elsewhere, therefore fails.
class WaypointLevel : public test::WorldTest {
  protected:
    void fly(const std::string& scene) {
        // The 640 here is repeated in expect_marker_on(), which flips y with it; change both
        // together.
        make_world({.content_root = HELI_CONTENT_DIR, .screen_width = 1136, .screen_height = 640});
        // Stored before the load, so the preference is already there when the scene's scripts
        // first run.
        engine::Prefs::set_string("vehicle", "uh60");
        load(scene);
        step(2);
    }
    target_waypoint& cursor() { return at<target_waypoint>("player_Helicopter"); }
    // Where the marker must be: the beacon through the view's camera.
    engine::Vector3 projected(const std::string& camera, const std::string& beacon) {
        return at<engine::Camera>(camera).world_to_screen_point(object(beacon).transform().position());
    }
    std::vector<engine::GuiDrawItem> markers() {
        std::vector<engine::GuiDrawItem> out;
        // Matched by prefix, so a second marker of another colour would also be collected and
        // break the count of one.
        for (const auto& item : engine::Gui::draw_list().items())
            if (item.texture.name().starts_with("objective_marker_")) out.push_back(item);
        return out;
    }
    void expect_marker_on(const std::string& camera, const std::string& beacon, const std::string& what) {
        const engine::Vector3 want = projected(camera, beacon);
        // z is the depth in front of the camera. A point behind it still gives an x and y, so
        // without this check the comparisons below could pass or fail on meaningless numbers.
        ASSERT_GT(want.z, 0) << what << ": the beacon is ahead";
        EXPECT_NEAR(cursor().screenPos.x, want.x, 0.5f) << what;
        EXPECT_NEAR(cursor().screenPos.y, want.y, 0.5f) << what;
        const auto drawn = markers();
        ASSERT_EQ(drawn.size(), 1u) << what;
        EXPECT_NEAR(drawn[0].rect.x, want.x, 0.5f) << what;
        // Screen y counts up from the bottom and GUI y down from the top, and the marker sits
        // another 20 above the beacon: want.y = 400 gives 640 - 400 - 20 = 220. x has no such
        // offset.
        EXPECT_NEAR(drawn[0].rect.y, 640 - want.y - 20, 0.5f) << what;
        EXPECT_EQ(drawn[0].texture.name(), "objective_marker_green") << what;
    }
    engine::Color beacon(int k) {
        return at<engine::Renderer>("Beacons/Beacon_" + std::to_string(k)).material().color();
    }
    void click(const std::string& name) {
        // act() returns something that tests true when the click fails, and that is what
        // ASSERT_FALSE prints.
        ASSERT_FALSE(world().ui_driver()->act(object(name), engine::UiDriver::Action::click)) << name;
    }
};

// Alpha is not compared.
void expect_colour(engine::Color c, engine::Color want, const std::string& what) {
    EXPECT_NEAR(c.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(c.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(c.b, want.b, 1e-4f) << what;
}

TEST_F(WaypointLevel, TheMarkerFollowsTheCursorFromBeaconToBeaconInBothViews) {
    fly("mission0");
    EXPECT_TRUE(world().find("terrain_10(Clone)")) << "the loader made the ground";
    EXPECT_FALSE(world().find("FreeFlight_marker(Clone)")) << "a mission level has its own marker";
    EXPECT_EQ(target_waypoint::missionNr, 0);

    expect_marker_on("main_Camera", "Beacons/Beacon_1", "outside view, step 1");
    expect_colour(beacon(1), KORVA::beacon_current, "beacon 1 on step 1");
    expect_colour(beacon(2), KORVA::beacon_other, "beacon 2 on step 1");

    click("Camera_button");
    step(2);
    ASSERT_TRUE(KORVA::Flir_script::inCockpit);
    expect_marker_on("Cockpit_camera", "Beacons/Beacon_1", "cockpit view, step 1");

    // Into volume 1: step 1 is done, the volume goes, the marker and the white light move on.
    engine::Rigidbody& body = at<engine::Rigidbody>("player_Helicopter");
    const engine::Vector3 inside =
        object("Waypoints/Waypoint_1").transform().position() + engine::Vector3(0, 60, 0);
    // The aircraft is turned towards beacon 2 so that it lies ahead of the cockpit camera, as
    // expect_marker_on() demands. Dropping the height difference keeps the aircraft level instead
    // of pitching it at the beacon.
    engine::Vector3 ahead = object("Beacons/Beacon_2").transform().position() - inside;
    ahead.y = 0;
    body.set_position(inside);
    body.set_rotation(engine::Quaternion::look_rotation(ahead, engine::Vector3::up()));
    // Without speed left over from before the move, the body stays where it was put while the next
    // steps run.
    body.set_velocity({});
    step(3);
    EXPECT_TRUE(target_waypoint::waypoint1_reached);
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    EXPECT_FALSE(world().find("Waypoint_1")) << "the volume removes itself";
    expect_colour(beacon(1), KORVA::beacon_other, "beacon 1 after step 1");
    expect_colour(beacon(2), KORVA::beacon_current, "beacon 2 on step 2");
    // Still the cockpit camera: the view was switched once above and the step change must not
    // switch it back.
    expect_marker_on("Cockpit_camera", "Beacons/Beacon_2", "cockpit view, step 2");
}

TEST_F(WaypointLevel, FreeFlightGetsTheFreeFlightMarkerFromItsLoader) {
    fly("Level_10_uh60");
    EXPECT_TRUE(world().find("terrain_10(Clone)"));
    EXPECT_TRUE(world().find("FreeFlight_marker(Clone)"));
}

}  // namespace
