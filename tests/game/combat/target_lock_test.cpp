// The target lock: requests decided by the next sight ray, cancelling taps, requests waiting out the
// outside view, re-locking after a kill, laser-only mode and its marks, the lock box on the GUI draw
// list, the lock and unlock icons and the crosshair tint.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/minimap.h"
#include "game/aircraft/views.h"
#include "game/combat/target_lock.h"
#include "game/frontend/pause.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::GUI_target_switch;
using KORVA::target_helfires;

// The expected pixels further down follow from this size: a point on a camera's axis lands at 400,
// 300, and the laser mark test scales its height by half of 600.
constexpr int screen_w = 800;
constexpr int screen_h = 600;

// Sight cameras at the origin. Around them, 50 m out: "tank" ahead (+z), "tank2" right (+x), the
// laser target "target2" left (-x), all tagged "Enemy", and an untagged "hill" behind. Straight up
// there is nothing. The laser marks follow "target1" (ahead, 10 m up, no collider), "target2" and
// "target3" (behind the camera).
const char* const range_scene = R"({"objects": [
    {"name": "FlirCam", "components": [{"type": "Camera"}]},
    {"name": "CockpitSight", "components": [{"type": "Camera"}]},
    {"name": "CockpitCam", "components": [{"type": "Camera"}]},
    {"name": "tank", "tag": "Enemy", "position": [0, 0, 50], "components": [{"type": "BoxCollider", "size": [4, 4, 4]}]},
    {"name": "tank2", "tag": "Enemy", "position": [50, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 4, 4]}]},
    {"name": "target2", "tag": "Enemy", "position": [-50, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 4, 4]}]},
    {"name": "hill", "position": [0, 0, -50], "components": [{"type": "BoxCollider", "size": [40, 40, 4]}]},
    {"name": "target1", "position": [0, 10, 100]},
    {"name": "target3", "position": [0, 0, -30]},
    {"name": "Sight", "position": [0.5, 0.5, 0], "components": [{"type": "ScreenTexture"},
        {"type": "target_helfires", "aTexture": "box_green", "bTexture": "box_other", "cTexture": "box_sensor",
         "CockpitCamera": "CockpitCam", "FlirCockpitCamera": "CockpitSight", "FlirCamera": "FlirCam",
         "xOffset": -10, "yOffset": 20}]},
    {"name": "Marks", "components": [{"type": "target_laser_mark", "cTexture": "laser_mark", "FlirCamera": "FlirCam",
         "xOffset": -50, "yOffset": 50, "Laser_only": true,
         "targetPos1": "target1", "targetPos2": "target2", "targetPos3": "target3"}]},
    {"name": "LockIcon"}, {"name": "UnlockIcon"},
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "play_on_start": false}]},
    {"name": "GUI_Helfire_Artillery", "components": [{"type": "AudioSource", "clip": "laser", "play_on_start": false}]},
    {"name": "Switch", "components": [{"type": "GUI_target_switch", "target_lock": "LockIcon",
         "target_unlock": "UnlockIcon", "Click_sound": "Click"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "LockButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"target": "Switch", "method": "TargetLock"}]}]},
        {"name": "MarkButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"target": "Switch", "method": "TargetLockLaseerOnly"}]}]},
        {"name": "Cross", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "cross_active", "cross_active_tex": "crosshair"}]}]}]})";

// The three views exclude one another. The tests switch between them with view(), and the tables
// use them to pick which sight is active.
enum class View { outside, cockpit, sensor };
// Where the sight cameras point.
enum class Aim { tank, tank2, laser2, hill, sky };

// Expected outcome of a request in the case tables. {true, false} is a lock taken, {false, false}
// a request turned down or cancelled, and {false, true} a request still waiting.
struct Lock {
    bool locked, tempLocked;
};

// A test calls start(), picks a view, aims the sight cameras, taps a button and steps frames. It
// then reads the result from the static fields of target_helfires, from object states and from the
// GUI draw list. Those statics outlive a world, so a table that loads the range anew for each row
// calls next_case() before start(); otherwise a lock or request from one row would leak into the
// next.
class TargetLockTest : public test::WorldTest {
  protected:
    // Only registers the scene. Loading waits for start(), which lets a test plant leftover
    // statics first and check what the level's first frame does with them.
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("range", range_scene);
    }
    // Loads the range in the outside view and runs its first frame.
    void start(const std::string& vehicle = "uh60") {
        // The vehicle preference and the view flags are in place before the load, so whatever runs
        // in the first frame already finds them.
        make_world({.screen_width = screen_w, .screen_height = screen_h});
        engine::Prefs::set_string("vehicle", vehicle);
        view(View::outside);
        load("range");
        step();
    }
    // Each case of a table starts as a fresh run would: statics carry over between levels.
    static void next_case() { engine::ClassRegistry::instance().reset_statics(); }
    // The result is dereferenced unchecked, so the range has to be loaded first. Settings made
    // through it belong to the loaded level and must be made after start().
    target_helfires& sight() { return *object("Sight").get_component<target_helfires>(); }
    // Writes all three flags each time, so that exactly one is true. Setting just the wanted flag
    // would leave the previous view switched on as well.
    static void view(View v) {
        Flir_script::inThird = v == View::outside;
        Flir_script::inCockpit = v == View::cockpit;
        Flir_script::inFlir = v == View::sensor;
    }
    // Both sight cameras.
    void aim(Aim a) {
        // Yaw turns from +z towards +x, so 90 faces tank2 and -90 faces target2, while a pitch of
        // -90 looks straight up. The last branch catches everything else, so a new Aim value
        // without its own branch would point at the hill.
        const engine::Quaternion r = a == Aim::sky      ? engine::Quaternion::euler(-90, 0, 0)
                                     : a == Aim::tank   ? engine::Quaternion::euler(0, 0, 0)
                                     : a == Aim::tank2  ? engine::Quaternion::euler(0, 90, 0)
                                     : a == Aim::laser2 ? engine::Quaternion::euler(0, -90, 0)
                                                        : engine::Quaternion::euler(0, 180, 0);
        object("FlirCam").transform().set_rotation(r);
        object("CockpitSight").transform().set_rotation(r);
    }
    // Points the other view's sight at the sky, so only the sight of `v` can find anything.
    void only_sight_of(View v) {
        // Call it after aim(), which turns both cameras and would undo this. For View::cockpit it
        // lifts FlirCam; for the sensor and the outside view it lifts CockpitSight.
        object(v == View::cockpit ? "FlirCam" : "CockpitSight")
            .transform()
            .set_rotation(engine::Quaternion::euler(-90, 0, 0));
    }
    // Goes through the button's on_click entry in the scene, so the wiring to the Switch object is
    // tested too. The handler runs within the call, and its effect can be checked before the next
    // step.
    void press(const std::string& button) {
        object("Canvas/" + button).get_component<engine::Button>()->click();
    }
    void tap() { press("LockButton"); }
    // Gives an empty name both when nothing was ever targeted and when the target has been
    // destroyed, because the handle then yields null. The tables write either outcome as "".
    static std::string locked_on() {
        engine::Transform* t = target_helfires::targetPos.get();
        return t ? t->game_object().name() : "";
    }
    // Takes a lock on what the sight rests on, from the sensor view.
    void lock_on(Aim a) {
        // Leaves the sensor view on and both cameras aimed at the target; tests that need another
        // setup change it afterwards. It must start unlocked with no request pending, since a tap
        // would otherwise cancel instead of request.
        aim(a);
        view(View::sensor);
        tap();
        step();
        // A failed ASSERT in a helper returns from the helper alone. The test is marked as failed,
        // but its remaining lines still run.
        ASSERT_TRUE(target_helfires::locked);
    }
    // Lock boxes and laser marks are both texture items, so a count covers the two kinds together.
    // The items are copied out, so the result does not change when later frames draw.
    static std::vector<engine::GuiDrawItem> boxes() {
        std::vector<engine::GuiDrawItem> out;
        for (const auto& item : engine::Gui::draw_list().items())
            if (item.kind == engine::GuiDrawItem::Kind::texture) out.push_back(item);
        return out;
    }
    // Rectangles come from a float projection, so they are compared to a thousandth of a pixel
    // rather than exactly.
    static void expect_rect(const engine::Rect& r, const engine::Rect& want) {
        EXPECT_NEAR(r.x, want.x, 1e-3f);
        EXPECT_NEAR(r.y, want.y, 1e-3f);
        EXPECT_NEAR(r.width, want.width, 1e-3f);
        EXPECT_NEAR(r.height, want.height, 1e-3f);
    }
    // This is the ScreenTexture component on the Sight object, separate from the box on the draw
    // list. It can be on while no box is drawn.
    bool indicator_shown() { return object("Sight").get_component<engine::ScreenTexture>()->enabled(); }
    engine::AudioSource& sound(const std::string& name) {
        return *object(name).get_component<engine::AudioSource>();
    }
};

// Used for the trace text, so that a failing table row can be told from the others.
const char* view_name(View v) {
    return v == View::outside ? "outside" : v == View::cockpit ? "cockpit" : "sensor";
}

TEST_F(TargetLockTest, ALevelStartsUnlockedWithTheEnemiesCollected) {
    // Set before start() on purpose: the level has to clear the lock and the crosshair flag
    // itself, while the request must survive.
    target_helfires::locked = true;  // both left over from the last level
    target_helfires::tempLocked = true;
    target_helfires::cross_active = true;
    start();
    EXPECT_FALSE(target_helfires::locked);
    EXPECT_TRUE(target_helfires::tempLocked) << "a pending request carries over into the new level";
    EXPECT_FALSE(target_helfires::cross_active);
    EXPECT_FALSE(indicator_shown());
    // The three objects tagged "Enemy" are tank, tank2 and target2. The hill, target1 and target3
    // carry no tag and stay out. The tank comes first, which the kill test relies on when it looks
    // at entry 0.
    ASSERT_EQ(target_helfires::mytargets.size(), 3u);
    EXPECT_EQ(target_helfires::mytargets[0]->name(), "tank");
}

TEST_F(TargetLockTest, ARequestIsDecidedByTheNextSightRayOfTheCockpitOrSensorView) {
    struct Case {
        View view;
        Aim aim;
        int taps;
        Lock after;
        const char* target;
    };
    // Covers each way a request can end: an enemy hit locks, while an untagged hit and a miss both
    // use the request up. The outside view leaves it pending, a second tap takes it back, and
    // without a tap resting on an enemy does nothing.
    const Case cases[] = {
        {View::sensor, Aim::tank, 1, {true, false}, "tank"},
        {View::cockpit, Aim::tank2, 1, {true, false}, "tank2"},
        {View::sensor, Aim::hill, 1, {false, false}, ""},
        {View::cockpit, Aim::hill, 1, {false, false}, ""},
        {View::sensor, Aim::sky, 1, {false, false}, ""},
        {View::outside, Aim::tank, 1, {false, true}, ""},
        {View::sensor, Aim::tank, 2, {false, false}, ""},
        {View::sensor, Aim::tank, 0, {false, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(view_name(c.view)) + " aim " + std::to_string(static_cast<int>(c.aim)) +
                     ", " + std::to_string(c.taps) + " taps");
        next_case();
        start();
        aim(c.aim);
        // With the other camera on empty sky, a lock proves that the ray came from the sight of
        // the view being shown.
        only_sight_of(c.view);
        view(c.view);
        // All taps fall before the next frame, so in the two-tap row the second one meets a
        // request that no ray has decided yet.
        for (int i = 0; i < c.taps; ++i) tap();
        // The first frame is enough to decide a request; the second checks that the outcome holds.
        step(2);
        EXPECT_EQ(target_helfires::locked, c.after.locked);
        EXPECT_EQ(target_helfires::tempLocked, c.after.tempLocked);
        EXPECT_EQ(locked_on(), c.target);
        EXPECT_EQ(indicator_shown(), c.after.locked);
        // The click sounds for any tap, including one that cancels.
        EXPECT_EQ(sound("Click").is_playing(), c.taps > 0);
    }
}

TEST_F(TargetLockTest, TheSightLooksThroughTriggerVolumesAtTheTarget) {
    // A soldier's reaction zone round his body, a launcher's zone: nothing the player sees.
    start();
    engine::GameObject& zone = engine::create_object("zone");
    // The sphere spans z 34 to 46 and the tank's near face is at 48, so a ray from the origin
    // meets the zone first. If triggers counted as hits, the untagged zone would turn the request
    // down.
    zone.transform().set_position({0, 0, 40});
    auto& volume = zone.add_component<engine::SphereCollider>();
    volume.set_is_trigger(true);
    volume.set_radius(6);
    step();
    lock_on(Aim::tank);
    EXPECT_EQ(locked_on(), "tank");
    // The stored hit must name the tank as well, not just the published target.
    EXPECT_EQ(sight().hit.game_object(), &object("tank"));
}

TEST_F(TargetLockTest, ATapCancelsALockOrAPendingRequestAtOnceAndTheTargetIsKept) {
    start();
    lock_on(Aim::tank);
    // The sight now rests on another enemy. If a ray were still cast and applied while locked, the
    // target would change to tank2.
    aim(Aim::tank2);
    step();
    EXPECT_EQ(locked_on(), "tank") << "no ray is cast while locked";
    // No step follows before the checks: the button handler clears the lock itself rather than
    // leaving it to the next frame.
    tap();
    EXPECT_FALSE(target_helfires::locked);
    EXPECT_FALSE(target_helfires::tempLocked);
    step();
    EXPECT_FALSE(indicator_shown());
    EXPECT_EQ(locked_on(), "tank") << "the last target stays published";

    // The outside view casts no deciding ray, so the first tap stays a pending request and the
    // second has something to cancel.
    view(View::outside);
    tap();
    tap();
    EXPECT_FALSE(target_helfires::tempLocked);
    // Both sights still rest on tank2, so a request that had survived the second tap would lock
    // here.
    view(View::sensor);
    step();
    EXPECT_FALSE(target_helfires::locked);
}

TEST_F(TargetLockTest, AKillReLocksOnWhatTheSightRestsOnAtTheFirstSightViewFrame) {
    struct Case {
        View kill_view;  // the view shown when the target dies
        View next_view;  // the first sight view afterwards
        Aim aim;
        Lock after;
        const char* target;
    };
    // The two pairs separate the cases: a kill seen in a sight view is settled during the steps
    // right after it, a kill seen from outside only once next_view is shown. Where the sight finds
    // no enemy the request is spent, and the target name is empty because the tank is gone.
    const Case cases[] = {
        {View::sensor, View::sensor, Aim::tank2, {true, false}, "tank2"},
        {View::outside, View::cockpit, Aim::tank2, {true, false}, "tank2"},
        {View::outside, View::sensor, Aim::sky, {false, false}, ""},
        {View::sensor, View::sensor, Aim::hill, {false, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(view_name(c.kill_view)) + " then " + view_name(c.next_view));
        next_case();
        start();
        lock_on(Aim::tank);
        view(c.kill_view);
        aim(c.aim);
        // Raises the sight that next_view does not use, so the new lock has to come from the right
        // camera.
        only_sight_of(c.next_view);
        // The kill rules drop the lock and request a new one; the wreck leaves.
        target_helfires::locked = false;
        // Done by hand because this scene holds no kill rules. The lock must be dropped too: while
        // it is held no ray is cast, and the request would not be decided.
        target_helfires::tempLocked = true;
        engine::destroy(object("tank"));
        step(3);
        // In this branch the list still holds three entries, with entry 0 reading as null. Code
        // that walks mytargets in the outside view therefore has to allow for dead entries.
        if (c.kill_view == View::outside) {
            EXPECT_FALSE(target_helfires::locked);
            EXPECT_TRUE(target_helfires::tempLocked) << "the request waits out the outside view";
            EXPECT_FALSE(target_helfires::targetPos) << "the dead target's transform reads as gone";
            ASSERT_EQ(target_helfires::mytargets.size(), 3u) << "collected only in the sight views";
            EXPECT_FALSE(target_helfires::mytargets[0]);
            view(c.next_view);
            step();
        }
        EXPECT_EQ(target_helfires::locked, c.after.locked);
        EXPECT_EQ(target_helfires::tempLocked, c.after.tempLocked);
        EXPECT_EQ(locked_on(), c.target);
        // The first sight frame collects the enemies afresh, leaving tank2 and target2.
        EXPECT_EQ(target_helfires::mytargets.size(), 2u);
    }
}

TEST_F(TargetLockTest, ATargetGoneWithoutAKillLeavesTheLockAndTheBoxWhereTheyWere) {
    start();
    lock_on(Aim::tank);
    // Copied before the tank goes. The later comparison is exact, which holds because the position
    // is left untouched, not recomputed to nearly the same value.
    const engine::Vector3 where = target_helfires::screenPos;
    // Unlike in the kill test, locked stays true and no request is made, so nothing tells the
    // sight to look for a new target.
    engine::destroy(object("tank"));
    step(2);
    EXPECT_TRUE(target_helfires::locked);
    EXPECT_TRUE(indicator_shown());
    EXPECT_EQ(target_helfires::screenPos, where);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(TargetLockTest, IdleSightsTellWhetherTheyRestOnAnEnemy) {
    start();
    struct Case {
        View view;
        Aim aim;
        bool before, after;
    };
    // The flag is preset to the opposite of the result where a hit should write it. In the last
    // two rows it is preset to true and must stay so: a miss and the outside view both leave the
    // old value alone.
    const Case cases[] = {
        {View::sensor, Aim::tank, false, true},   {View::sensor, Aim::hill, true, false},
        {View::cockpit, Aim::tank2, false, true}, {View::cockpit, Aim::hill, true, false},
        {View::sensor, Aim::sky, true, true},     {View::outside, Aim::hill, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(view_name(c.view));
        // The level is loaded once for all rows, so this preset is what keeps one row's result
        // from deciding the next.
        target_helfires::cross_active = c.before;
        view(c.view);
        aim(c.aim);
        step();
        EXPECT_EQ(target_helfires::cross_active, c.after);
        EXPECT_FALSE(target_helfires::locked) << "no lock without a request";
    }
}

TEST_F(TargetLockTest, LaserOnlyModeTakesAndDropsTheLockWithTheSightAndNoTap) {
    start();
    // The scene leaves this off for the Sight, so it is switched on after the load.
    sight().Laser_only = true;
    view(View::sensor);
    struct Case {
        Aim aim;
        bool locked, target2, cross;
    };
    // The rows form one sequence and their order matters. The sky row keeps what the row before it
    // set, the tank row replaces a laser target with a plain enemy, and the last row shows that a
    // lock dropped on the hill is taken again without a tap.
    const Case cases[] = {
        {Aim::laser2, true, true, true},   // a laser target tagged "Enemy"
        {Aim::sky, true, true, true},      // a miss changes nothing
        {Aim::tank, true, false, false},   // an enemy, but no laser target
        {Aim::hill, false, false, false},  // anything else drops the lock
        {Aim::laser2, true, true, true},
    };
    // Rows are numbered because two of them share the same aim.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++n);
        aim(c.aim);
        step();
        EXPECT_EQ(target_helfires::locked, c.locked);
        EXPECT_FALSE(target_helfires::target1);
        EXPECT_EQ(target_helfires::target2, c.target2);
        EXPECT_FALSE(target_helfires::target3);
        EXPECT_EQ(target_helfires::cross_active, c.cross);
    }
    EXPECT_EQ(locked_on(), "target2");

    // The cockpit sight still needs a request in laser-only mode.
    view(View::cockpit);
    // Cleared directly, not with a tap, so the frame that follows starts unlocked and with no
    // request. The tap after it is then the first request the cockpit sight gets.
    target_helfires::locked = false;
    aim(Aim::tank);
    step();
    EXPECT_FALSE(target_helfires::locked);
    tap();
    step();
    EXPECT_TRUE(target_helfires::locked);
}

TEST_F(TargetLockTest, TheMarkButtonMarksOnlyTheLaserTargetUnderTheSight) {
    for (Aim a : {Aim::laser2, Aim::tank}) {
        const bool on_target2 = a == Aim::laser2;
        SCOPED_TRACE(on_target2 ? "on target2" : "on tank");
        next_case();
        start();
        sight().Laser_only = true;
        view(View::sensor);
        aim(a);
        // The sight works out which laser target it rests on during a frame, so one has to run
        // between aiming and pressing the button.
        step();
        press("MarkButton");
        EXPECT_FALSE(GUI_target_switch::target1_marked);
        EXPECT_EQ(GUI_target_switch::target2_marked, on_target2);
        EXPECT_FALSE(GUI_target_switch::target3_marked);
        // The laser sounds only when a target was really marked, while the click answers every
        // press.
        EXPECT_EQ(sound("GUI_Helfire_Artillery").is_playing(), on_target2) << "the laser sound";
        EXPECT_TRUE(sound("Click").is_playing());
    }
}

TEST_F(TargetLockTest, MarksStartSetOnlyWhenTheLastMissionNumberIs25) {
    for (int mission : {24, 25, 26}) {
        SCOPED_TRACE(mission);
        next_case();
        KORVA::target_waypoint::missionNr = mission;
        // Preset to the opposite of what is expected. For 25 the mark begins false and must be
        // set; for 24 and 26 it begins true and must be cleared, so a start that leaves marks
        // alone would fail in every row.
        GUI_target_switch::target2_marked = mission != 25;
        start();
        EXPECT_EQ(GUI_target_switch::target1_marked, mission == 25);
        EXPECT_EQ(GUI_target_switch::target2_marked, mission == 25);
        EXPECT_EQ(GUI_target_switch::target3_marked, mission == 25);
    }
}

// The tank sits on the sight's axis, so it projects to the screen's centre (400, 300 from the
// bottom-left; 400, 300 in GUI pixels too). The level's offsets are -10, 20.
TEST_F(TargetLockTest, TheLockBoxTakesItsSizeTextureAndPlaceFromTheViewAndAircraft) {
    // rect is in GUI pixels, with y counted down from the top.
    struct Case {
        View view;
        bool comanche, laser_only, green;
        const char* texture;
        engine::Rect rect;
    };
    // Rows not marked as centred place the corner by the offsets: 400 - 10 = 390 and 300 - 20 =
    // 280. The centred ones take half the size off the middle, as in 400 - 90 / 2 = 355 and 300 -
    // 90 / 2 = 255. The last row keeps the corner of the 150-pixel box, 325 and 225, but has the
    // 100-pixel laser-only size. greenHud picks between the two cockpit textures; the sensor has
    // its own.
    const Case cases[] = {
        {View::cockpit, false, false, true, "box_green", {390, 280, 30, 30}},
        {View::cockpit, false, false, false, "box_other", {390, 280, 30, 30}},
        {View::cockpit, true, false, true, "box_green", {355, 255, 90, 90}},  // centred
        {View::sensor, false, false, false, "box_sensor", {390, 280, 50, 50}},
        {View::sensor, true, false, false, "box_sensor", {325, 225, 150, 150}},  // centred
        {View::sensor, false, true, false, "box_sensor", {390, 280, 100, 100}},
        {View::sensor, true, true, false, "box_sensor", {325, 225, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(view_name(c.view)) + (c.comanche ? " comanche" : "") +
                     (c.laser_only ? " laser-only" : ""));
        next_case();
        start(c.comanche ? "comanche" : "uh60");
        KORVA::helicopter_script::comanche = c.comanche;
        KORVA::GUI_Hud::greenHud = c.green;
        // Set on the loaded component, so it has to follow start().
        sight().Laser_only = c.laser_only;
        aim(Aim::tank);
        only_sight_of(c.view);  // the cockpit projects through its own camera, not the sensor's
        view(c.view);
        tap();
        step(2);
        ASSERT_TRUE(target_helfires::locked);
        EXPECT_NEAR(target_helfires::screenPos.x, 400, 1e-3f);
        EXPECT_NEAR(target_helfires::screenPos.y, 300, 1e-3f);
        // z is the distance along the view axis to the tank's position, 50, not to its near face
        // at 48.
        EXPECT_NEAR(target_helfires::screenPos.z, 50, 1e-3f);
        const auto drawn = boxes();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].texture.name(), c.texture);
        EXPECT_TRUE(drawn[0].alpha_blend);
        expect_rect(drawn[0].rect, c.rect);
    }
}

TEST_F(TargetLockTest, NoLockBoxBehindTheCameraUnderTheMinimapOrInThePausedCockpit) {
    struct Case {
        const char* what;
        View view;
        bool turn_away, map, paused;
        bool drawn;
    };
    // The pause hides the box in the cockpit but not in the sensor view, while the minimap hides
    // it in both.
    const Case cases[] = {
        {"sensor", View::sensor, false, false, false, true},
        {"target behind the sensor", View::sensor, true, false, false, false},
        {"minimap over the sensor view", View::sensor, false, true, false, false},
        {"minimap over the cockpit", View::cockpit, false, true, false, false},
        {"paused cockpit", View::cockpit, false, false, true, false},
        {"paused sensor", View::sensor, false, false, true, true},
        {"outside", View::outside, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        next_case();
        start();
        // The lock is taken before the map, the pause or the turned camera comes in, so a missing
        // box cannot be down to a missing lock.
        lock_on(Aim::tank);
        // The outside row runs this frame in the sensor view, so a lock and a position in front of
        // the camera are there when the view changes. The empty draw list is then due to the view
        // alone.
        view(c.view == View::outside ? View::sensor : c.view);
        // Turning the camera away keeps the lock, as no ray is cast while locked. Only the sign of
        // the projected depth changes.
        if (c.turn_away) object("FlirCam").transform().set_rotation(engine::Quaternion::euler(0, 180, 0));
        KORVA::Map_script::showMap = c.map;
        KORVA::Pause_script::pauseValue = c.paused;
        step();
        view(c.view);
        step();
        // Confirms the reason for each row: with the map or the pause on, the target is still in
        // front, so it is those flags that hide the box.
        EXPECT_EQ(target_helfires::screenPos.z > 0, !c.turn_away);
        EXPECT_EQ(boxes().size(), c.drawn ? 1u : 0u);
    }
}

TEST_F(TargetLockTest, LaserMarksDrawOverMarkedTargetsInFrontOfTheSensorOnly) {
    start();
    // No lock is requested in this test, so every texture on the draw list is a laser mark.
    GUI_target_switch::target1_marked = true;
    GUI_target_switch::target2_marked = true;  // level with the camera: depth 0
    GUI_target_switch::target3_marked = true;  // behind the camera
    KORVA::Map_script::showMap = true;         // neither hides the marks
    KORVA::Pause_script::pauseValue = true;
    view(View::cockpit);
    step();
    EXPECT_TRUE(boxes().empty()) << "marks only in the sensor view";

    view(View::sensor);
    step();
    // target1 is 10 m up at 100 m: tan(30°) of the 60° view spans half the 600-pixel height.
    const float y =
        screen_h / 2.0f + (10.0f / 100.0f) / std::tan(30.0f * 3.14159265f / 180.0f) * screen_h / 2.0f;
    // The height comes to about 300 + 0.1 / 0.577 * 300 = 352 pixels from the bottom.
    EXPECT_NEAR(KORVA::target_laser_mark::screenPos1.y, y, 1e-2f);
    const auto drawn = boxes();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture.name(), "laser_mark");
    // The GUI counts y from the top, so the corner lies at about 600 - 352 - 50 = 198. The offsets
    // of -50 and 50 are half the 100-pixel size, which centres the mark on the target.
    expect_rect(drawn[0].rect, {400 - 50, screen_h - y - 50, 100, 100});

    // Clearing the flag removes the mark by the next frame.
    GUI_target_switch::target1_marked = false;
    step();
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TargetLockTest, TheLockIconShowsUntilLockedThenTheUnlockIconBothHiddenOutsideOrPaused) {
    struct Case {
        View view;
        bool paused, locked;
        bool lock_icon, unlock_icon;
    };
    // The paused sensor row and the last outside row are locked yet show no icon, so hiding wins
    // over the lock state.
    const Case cases[] = {
        {View::sensor, false, false, true, false},  {View::cockpit, false, true, false, true},
        {View::sensor, true, true, false, false},   {View::outside, false, false, false, false},
        {View::outside, false, true, false, false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(view_name(c.view)) + (c.paused ? " paused" : "") +
                     (c.locked ? " locked" : ""));
        aim(Aim::sky);  // keeps the sight from changing the lock
        view(c.view);
        KORVA::Pause_script::pauseValue = c.paused;
        // Written directly, without any target behind it: the icons have to follow this flag
        // alone.
        target_helfires::locked = c.locked;
        step();
        EXPECT_EQ(object("LockIcon").active_self(), c.lock_icon);
        EXPECT_EQ(object("UnlockIcon").active_self(), c.unlock_icon);
    }
}

TEST_F(TargetLockTest, TheCrosshairShowsOnATargetTintedByViewAndAircraft) {
    struct Case {
        const char* vehicle;
        View view;
        Aim aim;
        bool shown;
        engine::Color color;
    };
    // In the sensor view the tint depends on the vehicle, while the cockpit rows that show the
    // crosshair use green. The uh60 shows none in its cockpit even with the sight on an enemy.
    // Hidden rows leave the colour empty because it is not compared.
    const Case cases[] = {
        {"cobra", View::sensor, Aim::tank, true, engine::Color::black()},
        {"uh60", View::sensor, Aim::tank, true, engine::Color::white()},
        {"apache", View::cockpit, Aim::tank, true, engine::Color::green()},
        {"comanche", View::cockpit, Aim::tank, true, engine::Color::green()},
        {"uh60", View::cockpit, Aim::tank, false, {}},
        {"apache", View::sensor, Aim::hill, false, {}},
        {"apache", View::outside, Aim::tank, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + " " + view_name(c.view));
        next_case();
        start(c.vehicle);
        // Fetched after start(), since each row loads the scene again.
        auto& image = *object("Canvas/Cross").get_component<engine::Image>();
        EXPECT_EQ(image.sprite.name(), "crosshair");
        // The outside view does not update this flag, so it stays true there and the crosshair
        // must be hidden because of the view. In the hill row the sight clears it during the
        // frame.
        target_helfires::cross_active = true;  // left from a sight view, for the outside case
        aim(c.aim);
        view(c.view);
        step();
        EXPECT_EQ(image.enabled(), c.shown);
        if (c.shown) {
            EXPECT_EQ(image.color, c.color);
        }
    }
}

}  // namespace
