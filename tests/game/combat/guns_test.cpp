// The player's guns: the shared cadence at 25 frames a second, the loads and the cost of a shot per
// gun, the muzzle and aim per view, the door gun's sounds and sensor-view models, the buttons while
// paused, the barrel spin-down, the gun pod's height threshold and the missing muzzle point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/look.h"
#include "game/aircraft/views.h"
#include "game/combat/gunner_seat.h"
#include "game/combat/guns.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using KORVA::apache_gun;
using KORVA::Flir_script;
using KORVA::GUI_gun;
using KORVA::GUI_gun_UH60;

// Both fire buttons, bound as the levels bind them.
constexpr const char* buttons = R"(
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Gun_fire", "components": [{"type": "GUI_gun", "gun_BTN": "Canvas/Gun_button"}]},
        {"name": "Gun_button", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_pointer_down": [{"target": "Canvas/Gun_fire", "method": "GunStart"}],
             "on_pointer_up": [{"target": "Canvas/Gun_fire", "method": "GunStop"}]}]},
        {"name": "Door_button", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_pointer_down": [{"method": "GunStart"}], "on_pointer_up": [{"method": "GunStop"}]},
            {"type": "GUI_gun_UH60", "tex": "door_btn"}]}]})";

// An enemy position sharing the muzzle names, created first so that a lookup of the whole level
// would find it before the aircraft's own.
constexpr const char* decoy = R"(
    {"name": "Enemy_position", "position": [500, 0, 0], "children": [
        {"name": "spawnPoint"}, {"name": "spawnPoint_L"}, {"name": "spawnPointOutFlir"}, {"name": "m249"}]})";

// The text is glued together as JSON, so commas matter: `guns` must not be empty, since a comma
// already stands before it, while an empty `points` also drops its own comma. The two cameras are
// turned 30 degrees to opposite sides, so a bullet's yaw tells which one aimed it.
std::string scene_with(const std::string& guns, const std::string& points) {
    return std::string(R"({"objects": [)") + decoy + "," + buttons + R"(,
        {"name": "player_Helicopter", "children": [
            {"name": "Flir_camera", "rotation": [0, 30, 0]}, {"name": "Cockpit_camera", "rotation": [0, -30, 0]},)" +
           guns + (points.empty() ? "" : "," + points) + "]}]}";
}

// The gun is turned 90 degrees so that its forward, +x, differs from both cameras and from the
// muzzles. With play_on_start off, a playing source means that a shot started it. std::to_string
// writes six decimals, so 0.07f becomes "0.070000".
std::string cannon(float delay) {
    return R"({"name": "Gun", "rotation": [0, 90, 0], "components": [
        {"type": "AudioSource", "clip": "shot", "play_on_start": false},
        {"type": "apache_gun", "bulletPrefab": "bullet", "machine_gun_effect": "flash", "weapon_Fire_Delay": )" +
           std::to_string(delay) + "}]}";
}

// The three muzzles differ in z (5, 6, 7), so a bullet's position names the one it came from. The
// outside muzzle also has a yaw of 45 degrees, which would show if the aim were taken from it and
// not from a camera.
constexpr const char* cannon_points = R"(
    {"name": "spawnPoint", "position": [0, 0, 5]}, {"name": "spawnPoint_Cockpit", "position": [0, 0, 6]},
    {"name": "spawnPointOutFlir", "position": [0, 0, 7], "rotation": [0, 45, 0]})";

// The muzzles are wired by path here, not found by name. The outside pair stands at x = -2 and 2,
// the cockpit pair at -1 and 1, so |x| tells the pair and the sign tells the side. The sound
// source sits on "body", not on the gun.
constexpr const char* twin = R"(
    {"name": "body", "components": [{"type": "AudioSource", "clip": "shot", "play_on_start": false}]},
    {"name": "Gun", "components": [{"type": "oh6_gun", "bulletPrefab": "bullet", "machine_gun_effect": "flash",
        "rocket_spawnPointL": "player_Helicopter/L", "rocket_spawnPointR": "player_Helicopter/R",
        "rocket_spawnPointL_Cockpit": "player_Helicopter/LC", "rocket_spawnPointR_Cockpit": "player_Helicopter/RC"}]},
    {"name": "L", "position": [-2, 0, 1]}, {"name": "R", "position": [2, 0, 1]},
    {"name": "LC", "position": [-1, 0, 3]}, {"name": "RC", "position": [1, 0, 3]})";

// `kind` is the component type, so both door guns share one scene. Sensor_model must stay the
// first child, because the model check takes the front of the child list.
std::string door(const char* kind) {
    return std::string(R"({"name": "Gun", "rotation": [0, -90, 0], "components": [
        {"type": "AudioSource", "clip": "shot", "play_on_start": false},
        {"type": ")") +
           kind + R"(", "bulletPrefab": "bullet", "machine_gun_effect": "flash"}],
        "children": [{"name": "Sensor_model"}]})";
}

// The x values -2, -3 and -4 identify the muzzle used. "m249" carries a second sound source, so a
// test can tell which of the two a shot played.
constexpr const char* door_points = R"(
    {"name": "spawnPoint", "position": [-2, 0, 0]}, {"name": "spawnPoint_L", "position": [-3, 0, 0]},
    {"name": "spawnPointOutFlir", "position": [-4, 0, 0], "rotation": [0, -90, 0]},
    {"name": "m249", "components": [{"type": "AudioSource", "clip": "shot", "play_on_start": false}]})";

enum class View { outside, cockpit, sensor };

// The usual order in a test is start(), then view() and other static flags, then a button press,
// then step(). Shots are observed from outside, by counting clones among the root objects, so the
// tests need no hook inside the guns.
class GunsTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Gravity is off, so the force read back from a bullet has no downward part to allow for.
        content_.tmpl("bullet", R"({"object": {"name": "bullet", "components": [
            {"type": "Rigidbody", "use_gravity": false}, {"type": "SphereCollider", "radius": 0.1}]}})");
        // The flash needs no components: tests just count it and read its position.
        content_.tmpl("flash", R"({"object": {"name": "flash"}})");
    }
    // Loops call this once per case, reusing the scene name "guns" for new text. The vehicle has
    // to be stored before load(), since the starting load of the cannon depends on it: the same
    // scene gives 1200 for "apache" and 450 for "tiger".
    void start(const std::string& scene, const std::string& vehicle = "apache") {
        content_.scene("guns", scene);
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        load("guns");
    }
    // Exactly one of the three flags ends up true. They are static, so a test that cares about the
    // view sets them after start() for each case.
    static void view(View v) {
        Flir_script::inFlir = v == View::sensor;
        Flir_script::inCockpit = v == View::cockpit;
        Flir_script::inThird = v == View::outside;
    }
    // Looks at root objects alone and needs the full clone name, such as "bullet(Clone)"; the
    // comparison adds 1 for a match and 0 otherwise.
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }
    // Returns the last match in root order, or nullptr if there is none, which the camera-off
    // cases rely on.
    engine::GameObject* newest(const std::string& name) {
        engine::GameObject* last = nullptr;
        for (engine::GameObject* o : world().roots())
            if (o->name() == name) last = o;
        return last;
    }
    engine::Button& button(const std::string& name) { return at<engine::Button>("Canvas/" + name); }
    // Frames stepped, one character each: 'x' where a shot left.
    std::string timeline(int frames) {
        std::string out;
        // A frame gives one 'x' however many bullets it adds, so the string shows when shots leave
        // and not how many bullets each has. The count is compared across a single step, so
        // bullets from earlier frames don't matter.
        for (int i = 0; i < frames; ++i) {
            const int before = count("bullet(Clone)");
            step();
            out += count("bullet(Clone)") > before ? 'x' : '.';
        }
        return out;
    }
};

TEST_F(GunsTest, TheCadenceAtTwentyFiveFramesASecond) {
    struct Case {
        float delay;
        const char* shots;  // from the first frame after creation
    };
    // A frame lasts 0.04 s, and the timer must reach the delay before a shot. With 0.1 the sums
    // run 0.04, 0.08, 0.12, so three frames are needed and shots fall on frames 4, 7 and 10. With
    // 0.07 two frames suffice, giving frames 3, 5, 7 and 9.
    const Case cases[] = {
        {0.07f, "..x.x.x.x."},  // every second frame, 0.08 s apart
        {0.08f, "..x.x.x.x."},  // a timer equal to the delay fires
        {0.04f, ".xxxxxxxxx"},  // one frame
        {0.01f, ".xxxxxxxxx"},  // shorter than a frame: still once a frame
        {0.1f, "...x..x..x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        start(scene_with(cannon(c.delay), cannon_points));
        button("Gun_button").pointer_down();
        EXPECT_EQ(timeline(10), c.shots);
        button("Gun_button").pointer_up();
        // Four frames are enough even for the slowest gun: with delay 0.1 the last shot was on
        // frame 10 and the next would have come on frame 13, inside this window.
        EXPECT_EQ(timeline(4), "....") << "released";
    }
}

TEST_F(GunsTest, EachGunStartsWithItsLoadAndPaysPerShotUntilEmpty) {
    // `amount` points at the gun's static counter, so one loop body can read and overwrite the
    // ammunition of any gun type. `per_shot` is the cost in that counter and `bullets_per_shot`
    // the objects spawned; they differ, as the cannon pays 2 for one bullet and the twin gun 1 for
    // two.
    struct Case {
        const char* name;
        std::string guns, points;
        const char* vehicle;
        int* amount;
        int load, per_shot, bullets_per_shot;
        bool door;
        const char* sound;
    };
    const Case cases[] = {
        {"cannon", cannon(0.01f), cannon_points, "apache", &apache_gun::bullet_amount, 1200, 2, 1, false,
         "Gun"},
        {"tiger cannon", cannon(0.01f), cannon_points, "tiger", &apache_gun::bullet_amount, 450, 2, 1, false,
         "Gun"},
        {"comanche cannon", cannon(0.01f), cannon_points, "comanche", &apache_gun::bullet_amount, 500, 2, 1,
         false, "Gun"},
        {"twin gun", twin, "", "oh6", &KORVA::oh6_gun::bullet_amount, 2000, 1, 2, false, "body"},
        {"door gun", door("uh60_gun"), door_points, "uh60", &KORVA::uh60_gun::bullet_amount, 2500, 2, 1, true,
         "Gun"},
        {"door gun variant", door("hh60_gun"), door_points, "pavehawk", &KORVA::hh60_gun::bullet_amount, 2500,
         2, 1, true, "Gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 99 is no gun's load, so a matching value further down proves that loading the scene
        // wrote it and that it wasn't left from the case before.
        apache_gun::defaultBullet_amount = 99;
        start(scene_with(c.guns, c.points), c.vehicle);
        EXPECT_EQ(*c.amount, c.load);
        if (c.amount == &apache_gun::bullet_amount) {
            EXPECT_EQ(apache_gun::defaultBullet_amount, c.load);
        }
        engine::AudioSource& sound = at<engine::AudioSource>("player_Helicopter/" + std::string(c.sound));
        button(c.door ? "Door_button" : "Gun_button").pointer_down();
        int bullets = 0, before = *c.amount;
        // Steps until the counter moves, five frames at most, because the guns need not fire on
        // the same frame. `bullets` is retaken before each step, so the difference below covers
        // the firing frame alone.
        for (int i = 0; i < 5 && *c.amount == before; ++i) {
            bullets = count("bullet(Clone)");
            step();
        }
        EXPECT_EQ(before - *c.amount, c.per_shot);
        EXPECT_EQ(count("bullet(Clone)") - bullets, c.bullets_per_shot);
        EXPECT_TRUE(sound.is_playing());
        // The last shot empties the gun; held on, it stays silent and spawns nothing.
        *c.amount = c.per_shot;
        // The counter now holds the price of exactly one shot, and three frames leave time for it
        // to go.
        step(3);
        EXPECT_EQ(*c.amount, 0);
        const int fired = count("bullet(Clone)");
        // The last shot's sound may still be running. Stopping it by hand means that a playing
        // source after the ten frames could only come from a new trigger.
        sound.stop();
        step(10);
        EXPECT_EQ(count("bullet(Clone)"), fired);
        EXPECT_EQ(*c.amount, 0);
        EXPECT_FALSE(sound.is_playing());
    }
}

TEST_F(GunsTest, TheCannonFiresFromTheViewsOwnMuzzleAimedWithTheViewsCamera) {
    // `at` and `aim_yaw` are read only when `bullet` is true, so the camera-off rows leave them at
    // zero.
    struct Case {
        const char* name;
        View view;
        bool camera_on;
        bool bullet;
        Vector3 at;
        float aim_yaw;
        bool flash;
    };
    const Case cases[] = {
        {"sensor", View::sensor, true, true, {0, 0, 5}, 30, false},
        {"cockpit", View::cockpit, true, true, {0, 0, 6}, -30, false},
        {"outside", View::outside, false, true, {0, 0, 7}, 30, true},
        // The camera of the view is off: no bullet, yet the shot sounds and costs its bullets.
        {"sensor, camera off", View::sensor, false, false, {}, 0, false},
        {"cockpit, camera off", View::cockpit, false, false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(scene_with(cannon(0.01f), cannon_points));
        view(c.view);
        // Switches off just the camera belonging to the view under test. In "sensor, camera off"
        // the sensor camera goes off and the cockpit one stays on; the outside case keeps both on,
        // whatever `camera_on` holds.
        object("player_Helicopter/Flir_camera").set_active(c.camera_on || c.view != View::sensor);
        object("player_Helicopter/Cockpit_camera").set_active(c.camera_on || c.view != View::cockpit);
        button("Gun_button").pointer_down();
        // At a delay of 0.01 s the first shot leaves on the second frame, so two steps give a
        // single shot and 1200 - 2 = 1198 remain.
        step(2);
        EXPECT_EQ(apache_gun::bullet_amount, 1198);
        EXPECT_TRUE(at<engine::AudioSource>("player_Helicopter/Gun").is_playing());
        EXPECT_EQ(count("flash(Clone)"), c.flash ? 1 : 0);
        engine::GameObject* b = newest("bullet(Clone)");
        // Fails if a bullet appears where none is expected as well as if one is missing; the rows
        // without a bullet then skip the geometry checks.
        ASSERT_EQ(b != nullptr, c.bullet);
        if (!b) continue;
        EXPECT_LT(Vector3::distance(b->transform().position(), c.at), 1e-4f) << "the aircraft's own muzzle";
        // From outside the expected yaw is 30, the sensor camera's, although the muzzle there is
        // turned 45.
        EXPECT_NEAR(Quaternion::angle(b->transform().rotation(), Quaternion::euler({0, c.aim_yaw, 0})), 0,
                    0.01f);
        // Pushed once along the gun object's forward (turned 90 degrees: +x).
        const Vector3 push = b->get_component<engine::Rigidbody>()->accumulated_force();
        EXPECT_LT(Vector3::distance(push, {1000, 0, 0}), 0.01f);
    }
}

TEST_F(GunsTest, TheTwinGunFiresFromItsPointsAndOnlyItsFlashesMoveInTheCockpit) {
    for (View v : {View::outside, View::cockpit, View::sensor}) {
        SCOPED_TRACE(static_cast<int>(v));
        start(scene_with(twin, ""), "oh6");
        view(v);
        button("Gun_button").pointer_down();
        // Three frames cover one shot of this gun, hence exactly two bullets and two flashes
        // below.
        step(3);
        ASSERT_EQ(count("bullet(Clone)"), 2);
        ASSERT_EQ(count("flash(Clone)"), 2);
        float pushes = 0;
        for (engine::GameObject* o : world().roots()) {
            if (o->name() == "bullet(Clone)") {
                const float x = o->transform().position().x;
                // Holds in the cockpit view too: bullets keep leaving from x = -2 and 2 there,
                // while the flashes move to -1 and 1.
                EXPECT_EQ(std::abs(x), 2) << "the left and right points";
                const Vector3 push = o->get_component<engine::Rigidbody>()->accumulated_force();
                // The sides are pushed unequally, 1500 on the left and 2000 on the right, along +z
                // because this gun object isn't turned.
                EXPECT_NEAR(push.z, x < 0 ? 1500 : 2000, 0.01f);
                pushes += push.z;
            }
            if (o->name() == "flash(Clone)") {
                EXPECT_EQ(std::abs(o->transform().position().x), v == View::cockpit ? 1 : 2);
            }
        }
        // The sum shows that there was one bullet per side: two from the left would give 3000, two
        // from the right 4000.
        EXPECT_NEAR(pushes, 3500, 0.01f);
    }
}

TEST_F(GunsTest, TheDoorGunsMuzzleSoundAndSensorViewModels) {
    struct Case {
        const char* name;
        const char* kind;
        View view;
        bool chinook, gunner_seat;
        float muzzle_x;
        const char* sound;  // the one that plays
    };
    // The m249 sound needs the uh60_gun, the chinook flag, the gunner seat and the sensor view
    // together; the rows next to it drop one of these and get the gun's own sound back. The
    // cockpit view uses the outside muzzle at -4.
    const Case cases[] = {
        {"sensor", "uh60_gun", View::sensor, false, false, -2, "Gun"},
        {"outside", "uh60_gun", View::outside, false, false, -4, "Gun"},
        {"chinook gunner seat, sensor", "uh60_gun", View::sensor, true, true, -2, "m249"},
        {"chinook pilot seat, sensor", "uh60_gun", View::sensor, true, false, -2, "Gun"},
        {"chinook gunner seat, cockpit", "uh60_gun", View::cockpit, true, true, -4, "Gun"},
        {"variant, sensor", "hh60_gun", View::sensor, true, true, -3, "Gun"},
        {"variant, outside", "hh60_gun", View::outside, false, false, -4, "Gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(scene_with(door(c.kind), door_points), "uh60");
        view(c.view);
        KORVA::MouseLook::chinook = c.chinook;
        KORVA::GUI_gunner_change::click = c.gunner_seat;
        button("Door_button").pointer_down();
        step(3);
        // Fetched after the steps, since the gun switches the model to suit the view while frames
        // run.
        const engine::Transform& model = *object("player_Helicopter/Gun").transform().children().front();
        EXPECT_EQ(model.game_object().active_self(), c.view == View::sensor);
        engine::GameObject* b = newest("bullet(Clone)");
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->transform().position().x, c.muzzle_x, 1e-4f);
        EXPECT_EQ(count("flash(Clone)"), 1);
        // Along the sight in the sensor view (the camera is turned 30 degrees right), else along the
        // muzzle, out of the left door.
        const Vector3 push = b->get_component<engine::Rigidbody>()->accumulated_force();
        // The sensor vector is (sin 30, 0, cos 30) times 1500, about (750, 0, 1299). The other is
        // the outside muzzle's forward: a yaw of -90 degrees points to -x, with a force of 1000.
        const Vector3 expected =
            c.view == View::sensor ? Vector3(0.5f, 0, 0.8660254f) * 1500.0f : Vector3(-1000, 0, 0);
        EXPECT_NEAR(push.x, expected.x, 0.05f);
        EXPECT_NEAR(push.z, expected.z, 0.05f);
        EXPECT_TRUE(at<engine::AudioSource>(std::string("player_Helicopter/") + c.sound).is_playing());
        // The source not named by the case must stay silent, so a gun that played both would fail.
        const char* other = std::string(c.sound) == "m249" ? "Gun" : "m249";
        EXPECT_FALSE(at<engine::AudioSource>(std::string("player_Helicopter/") + other).is_playing());
    }
}

// Pausing doesn't release the buttons. With time scale 0 the shot timer stops growing, so a shot
// already due can still leave, but the timer then restarts and can't reach the delay again.
TEST_F(GunsTest, PausedTheButtonsHideTheFlagsHoldAndAtMostOneMoreShotLeaves) {
    struct Case {
        const char* name;
        int frames_before_pause;
        int shots_while_paused;
    };
    // A 0.07 s cannon: after 2 frames its timer has reached the delay, after 3 it has just fired.
    const Case cases[] = {{"timer at the delay", 2, 1}, {"just fired", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(scene_with(cannon(0.07f), cannon_points));
        engine::GameObject& gun_button = object("Canvas/Gun_button");
        button("Gun_button").pointer_down();
        button("Door_button").pointer_down();
        step(c.frames_before_pause);
        const int before = count("bullet(Clone)");
        // Both are set, as they act on different things: the pause flag hides the buttons, and the
        // zero time scale holds the timers still.
        KORVA::Pause_script::pauseValue = true;
        engine::Time::set_time_scale(0);
        step(10);
        EXPECT_EQ(count("bullet(Clone)") - before, c.shots_while_paused);
        EXPECT_TRUE(GUI_gun::shooting);
        EXPECT_TRUE(GUI_gun_UH60::shooting);
        // GUI_gun sits on an object apart from its button, so the whole button object goes
        // inactive. GUI_gun_UH60 shares its object with the button, and there the Image is what
        // gets switched off.
        EXPECT_FALSE(gun_button.active_self());
        EXPECT_FALSE(at<engine::Image>("Canvas/Door_button").enabled());
        KORVA::Pause_script::pauseValue = false;
        engine::Time::set_time_scale(1);
        // A single frame after the pause must be enough to bring both buttons back, the door
        // button with the sprite named by its `tex`.
        step();
        EXPECT_TRUE(gun_button.active_self());
        EXPECT_TRUE(at<engine::Image>("Canvas/Door_button").enabled());
        EXPECT_EQ(at<engine::Image>("Canvas/Door_button").sprite.name(), "door_btn");
    }
}

TEST_F(GunsTest, TheBarrelSpinsWhileHeldThenRunsDownFrom49Degrees) {
    start(scene_with(R"({"name": "Barrel", "components": [{"type": "Gun_rotation"}]})", ""));
    engine::Transform& barrel = object("player_Helicopter/Barrel").transform();
    // Measures the turn of one frame as the angle between the rotations before and after it. The
    // angle has no sign, so the direction of the spin isn't checked.
    const auto turned = [&] {
        const Quaternion was = barrel.local_rotation();
        step();
        return Quaternion::angle(was, barrel.local_rotation());
    };
    button("Door_button").pointer_down();
    EXPECT_NEAR(turned(), 90, 0.01f);
    EXPECT_NEAR(turned(), 90, 0.01f);
    button("Door_button").pointer_up();
    // The turn shrinks by one degree a frame, from 49 to 1, so the run-down covers 49 * 50 / 2 =
    // 1225 degrees in all.
    for (int degrees = 49; degrees >= 1; --degrees) ASSERT_NEAR(turned(), static_cast<float>(degrees), 0.02f);
    EXPECT_NEAR(turned(), 0, 0.01f) << "the fiftieth frame turns by 0";
    EXPECT_NEAR(turned(), 0, 0.01f) << "then it stands";
    EXPECT_EQ(at<KORVA::Gun_rotation>("player_Helicopter/Barrel").i, 0);
}

TEST_F(GunsTest, TheGunPodLowersAboveFiveMetresAndRisesBelow) {
    start(scene_with(R"({"name": "Pod", "components": [{"type": "Animator"},
        {"type": "gau17", "anim": "player_Helicopter/Pod"}]})",
                     ""));
    const engine::Animator& anim = at<engine::Animator>("player_Helicopter/Pod");
    struct Step {
        float height;
        bool down;
    };
    // Exactly 5 changes nothing and keeps the last state, which is why it appears three times: it
    // stays up at the start, stays down after 5.1, and stays up again after 4.9.
    const Step steps[] = {{0, false}, {5, false},    {5.1f, true}, {5, true},
                          {30, true}, {4.9f, false}, {5, false}};
    for (const Step& s : steps) {
        KORVA::Dashboard_Gauges_Script::groundHit.distance = s.height;
        step();
        // The static flag and the animator's own parameter are checked separately, since both have
        // to follow the height on the same frame.
        EXPECT_EQ(KORVA::gau17::gauIsOn, s.down) << s.height << " m";
        EXPECT_EQ(anim.get_bool("gau17_down"), s.down) << s.height << " m";
    }
}

TEST_F(GunsTest, AMissingMuzzleOrSoundSkipsTheShotAndIsLoggedOnce) {
    struct Case {
        const char* name;
        std::string scene;
        View view;
        bool chinook;
        int* amount;
        const char* named;
    };
    // Nothing of the aircraft's and nothing of the level: no decoy either.
    const std::string bare = std::string(R"({"objects": [)") + buttons + R"(,
        {"name": "player_Helicopter", "children": [{"name": "Flir_camera"}, )";
    // `bare` ends inside the aircraft's child list, after a comma, so each row adds its gun and
    // closes the brackets itself. The last row supplies a spawnPoint, leaving the m249 sound as
    // the missing piece.
    const Case cases[] = {
        {"cannon outside", bare + cannon(0.01f) + "]}]}", View::outside, false, &apache_gun::bullet_amount,
         "spawnPointOutFlir"},
        {"cannon sensor", bare + cannon(0.01f) + "]}]}", View::sensor, false, &apache_gun::bullet_amount,
         "spawnPoint"},
        {"door gun sensor", bare + door("uh60_gun") + "]}]}", View::sensor, false,
         &KORVA::uh60_gun::bullet_amount, "spawnPoint"},
        {"chinook gunner seat", bare + door("uh60_gun") + R"(, {"name": "spawnPoint"}]}]})", View::sensor,
         true, &KORVA::uh60_gun::bullet_amount, "m249"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.scene);
        view(c.view);
        KORVA::MouseLook::chinook = c.chinook;
        // The gunner seat is on in all rows, so the chinook flag alone picks out the row that
        // needs the m249.
        KORVA::GUI_gunner_change::click = true;
        const int load = *c.amount;
        // Capturing starts after the scene is loaded, so the count covers the frames with the
        // trigger held.
        engine::LogCapture log;
        // Both buttons are pressed because the rows mix cannon and door guns, which listen to
        // different ones.
        button("Gun_button").pointer_down();
        button("Door_button").pointer_down();
        // Twenty frames give the gun many chances to fire, so a count of one shows that the
        // warning isn't repeated per attempt.
        step(20);
        EXPECT_EQ(log.count(c.named, engine::LogLevel::warning), 1u);
        EXPECT_EQ(*c.amount, load) << "no shot";
        EXPECT_EQ(count("bullet(Clone)"), 0);
    }
}

}  // namespace
