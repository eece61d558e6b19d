// Rockets: the loads per aircraft and their refill, when a request made by a tap launches a pair (the
// sensor view, double taps, no pairs left, the cadence, the pause), the button's looks, and the
// rocket's launch push, its renderer following the view, and its impact.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/fuel.h"
#include "game/aircraft/views.h"
#include "game/combat/rockets.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using engine::Vector3;
using KORVA::apache_rockets;
using KORVA::Flir_script;
using KORVA::GUI_rockets;

// The pods with their launch points on a body facing +x, the rocket button, and the refuel button.
constexpr const char* pods_scene = R"({"objects": [
    {"name": "Heli", "position": [0, 50, 0], "rotation": [0, 90, 0], "children": [
        {"name": "Pods", "components": [{"type": "apache_rockets", "bulletPrefab": "hydra", "weapon_Fire_Delay": 0.4,
            "rocket_spawnPointL": "Heli/Pods/L", "rocket_spawnPointR": "Heli/Pods/R"}],
         "children": [{"name": "L", "position": [-2, 0, 0]}, {"name": "R", "position": [2, 0, 0]}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Rockets", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "GUI_rockets", "rockets_tex": "ready", "rockets_none": "none"}]},
        {"name": "Refuel", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "AudioSource", "play_on_start": false}, {"type": "Refuel_button_script"}]}]}]})";

// The names tie the pieces together: the pods' bulletPrefab asks for "hydra" and explosionImpact
// asks for "impact". The renderer lets a test read whether the rocket is drawn, the solid box
// gives it contacts, and with gravity off its velocity comes from the launch push alone.
constexpr const char* rocket_template = R"({"object": {"name": "hydra", "components": [
    {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
    {"type": "Rigidbody", "mass": 1.2, "use_gravity": false}, {"type": "BoxCollider"},
    {"type": "hydra_collision", "explosionImpact": "impact"}]}})";

// Each test builds its own world from the content set up here. Ammunition, the pending request,
// the view and the pause are static members, so tests set and read them directly between frames.
class RocketsTest : public test::WorldTest {
  protected:
    // Only content is registered here, no world is made, so a test can add a scene of its own
    // before it calls make_world.
    void SetUp() override {
        WorldTest::SetUp();
        content_.tmpl("hydra", rocket_template);
        content_.tmpl("impact", R"({"object": {"name": "impact"}})");
        content_.scene("pods", pods_scene);
    }
    // The vehicle must be stored before the scene loads: the pods have their load as soon as
    // loading ends, without a frame being run.
    void start(const std::string& vehicle = "apache") {
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        load("pods");
    }
    // Looks at root objects only. Launched rockets and impacts are roots named with "(Clone)", so
    // one pair counts as 2.
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }
    // Calls the button's handler directly, without pointer input. It only raises the request; a
    // pair can leave in a later step at the earliest.
    void tap() { object("Rockets").get_component<GUI_rockets>()->RocketsStart(); }
    // Frames of 1/25 s until the pods' delay of 0.4 s has surely passed.
    void wait_cadence() { step(11); }
    engine::Image& button() { return at<engine::Image>("Rockets"); }
};

TEST_F(RocketsTest, EachAircraftCarriesItsLoadAndARefillBringsItBack) {
    struct Case {
        const char* vehicle;
        int pairs;
    };
    // The empty name stands for a vehicle that was never chosen and gets the same 38 pairs as the
    // apache.
    const Case cases[] = {{"apache", 38}, {"mi24", 80},  {"kiowa", 7}, {"tiger", 24},
                          {"ka50", 38},   {"cobra", 38}, {"", 38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("vehicle \"") + c.vehicle + "\"");
        // A fresh world for each vehicle, so no rockets of the previous case are counted.
        start(c.vehicle);
        EXPECT_EQ(apache_rockets::bullet_amount, c.pairs);
        EXPECT_EQ(apache_rockets::default_amount, c.pairs);
        wait_cadence();
        tap();
        step();
        EXPECT_EQ(apache_rockets::bullet_amount, c.pairs - 1) << "one pair";
        EXPECT_EQ(count("hydra(Clone)"), 2);
        // No frame runs between the refill and the check, so the amount has to be back when the
        // call returns.
        object("Refuel").get_component<KORVA::Refuel_button_script>()->Refuel_BTN();
        EXPECT_EQ(apache_rockets::bullet_amount, c.pairs) << "the aircraft's own load";
    }
}

// Each case: the taps and view changes of one request, and how many pairs leave.
TEST_F(RocketsTest, ATapRequestsOnePairOutsideTheSensorViewOnly) {
    // The two taps set the view first and then press, without running a frame; wait runs eleven
    // frames and frame runs one.
    enum Step { tap_outside, tap_sensor, to_sensor, wait, frame };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int pairs;
    };
    // The view counts when the tap is made, not when the pair leaves, so the second case still
    // launches. The request is a flag, not a counter: in the third case two taps give one pair, 38
    // to 37, and the last tap stays pending because no frame follows it. In the fourth, one frame
    // is 0.04 s, short of the 0.4 s delay.
    const Case cases[] = {
        {"a tap in the sensor view requests nothing", {tap_sensor, wait, frame}, 0},
        {"a tap outside, then the sensor view before the cadence allows",
         {tap_outside, to_sensor, wait, frame},
         1},
        {"two taps before the pair leaves", {tap_outside, tap_outside, wait, frame, tap_outside}, 1},
        {"a tap before the delay since creation waits for it", {tap_outside, frame}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        for (Step s : c.steps) {
            switch (s) {
                case tap_outside:
                    Flir_script::inFlir = false;
                    tap();
                    break;
                case tap_sensor:
                    Flir_script::inFlir = true;
                    tap();
                    break;
                case to_sensor:
                    Flir_script::inFlir = true;
                    break;
                case wait:
                    wait_cadence();
                    break;
                case frame:
                    step();
                    break;
            }
        }
        EXPECT_EQ(count("hydra(Clone)"), 2 * c.pairs);
        EXPECT_EQ(apache_rockets::bullet_amount, 38 - c.pairs);
        // The view flag is static, so it is put back by hand before the next case.
        Flir_script::inFlir = false;
    }
}

TEST_F(RocketsTest, ARequestWithNoPairsLeftWaitsForARefillAndTheCadence) {
    start();
    wait_cadence();
    apache_rockets::bullet_amount = 0;
    tap();
    // Twenty frames are 0.8 s, twice the delay, so only the empty load can be holding the request
    // back.
    step(20);
    EXPECT_TRUE(GUI_rockets::shooting) << "pending";
    EXPECT_EQ(count("hydra(Clone)"), 0);
    apache_rockets::bullet_amount = 3;
    step();
    EXPECT_EQ(count("hydra(Clone)"), 2) << "the next frame, the timer having passed the delay long ago";
    EXPECT_FALSE(GUI_rockets::shooting);
    EXPECT_EQ(apache_rockets::bullet_amount, 2);
    // A new request right after a pair waits for the delay: 0.4 s is ten frames of 1/25 s.
    tap();
    // Nine frames are 0.36 s, still short of the delay; the two after them make 0.44 s. The tenth
    // frame, right on the limit, is not checked, as rounding could tip it either way.
    step(9);
    EXPECT_EQ(count("hydra(Clone)"), 2);
    step(2);
    EXPECT_EQ(count("hydra(Clone)"), 4);
}

// This scene gives the pods no rocket_spawnPointL or rocket_spawnPointR. The request stays
// unserved over 60 frames, 2.4 s, yet the warning must come once and not every frame.
TEST_F(RocketsTest, PodsWithoutALaunchPointFireNothingAndSayItOnce) {
    content_.scene("bare", R"({"objects": [
        {"name": "Pods", "components": [{"type": "apache_rockets", "bulletPrefab": "hydra"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Rockets", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "GUI_rockets"}]}]}]})");
    // The capture starts before the world is made, so a warning given during loading is counted
    // too.
    engine::LogCapture log;
    make_world();
    load("bare");
    tap();
    step(60);
    EXPECT_EQ(count("hydra(Clone)"), 0);
    EXPECT_EQ(apache_rockets::bullet_amount, 38) << "nothing spent";
    EXPECT_EQ(log.count("launch point", engine::LogLevel::warning), 1u) << log.text();
}

// The request is made before the pause and must outlive it. The thirty paused frames add nothing
// to the timer at time scale 0, so the pair needs the twelve frames afterwards, 0.48 s.
TEST_F(RocketsTest, PausedNothingLeavesAndTheButtonIsHidden) {
    start();
    tap();
    KORVA::Pause_script::pauseValue = true;
    engine::Time::set_time_scale(0);
    step(30);
    EXPECT_EQ(count("hydra(Clone)"), 0) << "the cadence timer stands still";
    EXPECT_FALSE(button().enabled());
    KORVA::Pause_script::pauseValue = false;
    engine::Time::set_time_scale(1);
    step(12);
    EXPECT_EQ(count("hydra(Clone)"), 2);
    EXPECT_TRUE(button().enabled());
}

TEST_F(RocketsTest, TheButtonShowsItsSensorViewLookThere) {
    start();
    // Taken before any frame has run, then compared after a round trip through the sensor view;
    // each change of view needs a step before the button shows it.
    const engine::TextureRef ready = button().sprite;
    Flir_script::inFlir = true;
    step();
    EXPECT_NE(button().sprite, ready);
    Flir_script::inFlir = false;
    step();
    EXPECT_EQ(button().sprite, ready);
}

TEST_F(RocketsTest, ARocketIsPushedAlongThePodsAndDrawnOnlyInTheSensorView) {
    start();
    wait_cadence();
    tap();
    step();
    // The pods keep a reference to the left rocket they launched, which tells it apart from the
    // right one of the same name.
    engine::Transform* launched = object("Pods").get_component<apache_rockets>()->bulletL.get();
    ASSERT_NE(launched, nullptr);
    engine::GameObject* left = &launched->game_object();
    // Checked in the launch frame, before the push has moved the rocket: at over 100 m/s a single
    // frame carries it more than 4 m, far beyond the 0.5 m allowed.
    EXPECT_LT(Vector3::distance(left->transform().position(), object("Heli/Pods/L").transform().position()),
              0.5f)
        << "at the left launch point";
    auto drawn = [&] { return left->get_component<engine::Renderer>()->enabled(); };
    EXPECT_FALSE(drawn());
    step();
    // The push shows in the velocity one frame after the launch. The body is turned 90 degrees
    // about y, which takes forward from +z to +x.
    const Vector3 v = left->get_component<engine::Rigidbody>()->velocity();
    EXPECT_GT(v.x, 100) << "along the pods' forward, +x";
    EXPECT_NEAR(v.y, 0, 1e-3) << "no gravity";
    // On, off and on again with the same rocket, so the renderer has to follow the view during
    // flight and not just at launch.
    for (bool sensor : {true, false, true}) {
        Flir_script::inFlir = sensor;
        step();
        EXPECT_EQ(drawn(), sensor);
    }
}

TEST_F(RocketsTest, AContactSpawnsTheImpactAndTheRocketEndsATenthOfASecondLater) {
    content_.scene("wall", R"({"objects": [
        {"name": "Wall", "position": [0, 0, 30], "components": [{"type": "BoxCollider", "size": [20, 20, 2]}]}]})");
    make_world();
    load("wall");
    // Launched without pods: the rocket pushes itself along its own forward, here +z towards the
    // wall.
    engine::instantiate(world().get_template("hydra"), Vector3{0, 0, 0}, engine::Quaternion::identity());
    int frames = 0;
    // The limit of 25 frames, one second, ends the loop if no impact appears. The near face is at
    // 29 m, which a rocket at over 100 m/s reaches in under 0.3 s, about eight frames.
    while (count("impact(Clone)") == 0 && frames < 25) {
        step();
        ++frames;
    }
    ASSERT_GE(count("impact(Clone)"), 1) << "the rocket reaches the wall 30 m ahead";
    EXPECT_EQ(count("hydra(Clone)"), 1);
    // Three frames are 0.12 s, just past the tenth of a second for which the rocket outlasts its
    // impact.
    step(3);
    EXPECT_EQ(count("hydra(Clone)"), 0);
}

}  // namespace
