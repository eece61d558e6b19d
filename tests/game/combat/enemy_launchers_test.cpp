// Enemy rocket launchers and their zones: the aim (interpolated, nearest "Player", snapped), where and
// how a rocket starts, the warning and the 30 s re-arm on scaled time, the per-class fired flags,
// what creation resets, the crash and pause rules, a missing spawn child, and the zones' entry, stay
// and exit rules, with the aircraft's body collider on a child object.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/incoming_missile.h"
#include "game/combat/enemy_launchers.h"
#include "support/world_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using KORVA::helicopter_script;
using KORVA::incoming_missile;
using KORVA::raketomet_rotation;
using KORVA::raketomet_rotation_ai;
using KORVA::raketomet_rotation_short;
using KORVA::raketomet_rotation_short_2;
using KORVA::rocket_radius;
using KORVA::rocket_radius_short;
using KORVA::rocket_radius_short_2;
using KORVA::rpg_radius;
using KORVA::rpg_rotation;

// The length of one frame in seconds; the expected turns below are worked out from it.
constexpr double frame = 1.0 / 25;

// A launcher object of `cls` at the origin facing +z, with its spawn child `spawn` (none when empty)
// 2 m in front, turned 30 degrees about y; `extra` adds fields.
std::string launcher(const std::string& name, const std::string& cls, const std::string& spawn,
                     std::string extra = "", bool aim = true) {
    // The fixed-aim and short-range launchers aim at the aircraft through their `target`.
    if (aim && (cls.ends_with("_ai") || cls.find("_short") != std::string::npos))
        extra += R"(, "target": "player_Helicopter")";
    // The child's own 30 degree turn makes its rotation differ from both the launcher's and the
    // world axes, so a test can see which of them a rocket took. An empty `spawn` gives an empty
    // child list.
    std::string children =
        spawn.empty() ? "" : R"({"name": ")" + spawn + R"(", "position": [0, 0, 2], "rotation": [0, 30, 0]})";
    // `extra` is pasted right after a field, so it has to begin with a comma. Passing `aim` as
    // false leaves out the target that the fixed-aim and short-range classes would otherwise get.
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + cls +
           R"(", "rocketPrefab": "dummy_rocket")" + extra + R"(}], "children": [)" + children + "]}";
}

// The aircraft 100 m to the right of the launchers, its body collider on a child as in the levels.
constexpr const char* aircraft = R"(
    {"name": "player_Helicopter", "tag": "Player", "position": [100, 0, 0],
     "components": [{"type": "Rigidbody", "is_kinematic": true}],
     "children": [{"name": "Collider", "components": [{"type": "BoxCollider", "size": [2, 2, 6]}]}]},
    {"name": "Bystander", "components": [{"type": "BoxCollider"}]})";

class LauncherTest : public test::WorldTest {
  protected:
    // The base set-up runs first, before the template is added to the content. The rocket is a
    // bare object without components, so it neither flies off nor expires: its start can be read
    // after the frame, and a count gives the total fired so far.
    void SetUp() override {
        WorldTest::SetUp();
        content_.tmpl("dummy_rocket", R"({"object": {"name": "dummy"}})");
    }
    // The aircraft is listed before the case's own objects, which decides ties between equally
    // near players. No frame is run here, so a test can set the zone and crash flags between
    // loading and the first frame.
    void start(const std::string& objects) {
        content_.scene("s", std::string(R"({"objects": [)") + aircraft + "," + objects + "]}");
        make_world();
        // The fixed-aim launcher resets nothing: start each case armed.
        raketomet_rotation::fired = false;
        load("s");
    }
    int rockets() {
        int n = 0;
        // Instances carry the template object's name with "(Clone)" added and stand at the root of
        // the scene. Each comparison adds 0 or 1 to the count.
        for (engine::GameObject* o : world().roots()) n += o->name() == "dummy(Clone)";
        return n;
    }
    engine::GameObject* rocket() {
        for (engine::GameObject* o : world().roots())
            if (o->name() == "dummy(Clone)") return o;
        return nullptr;
    }
    // Call this after start(), since creating a launcher or a zone clears some of these flags.
    // Raising them all lets a case engage its launcher whatever its class.
    static void all_zones(bool in) {
        rocket_radius::inRadius = rocket_radius_short::inRadius = rocket_radius_short_2::inRadius =
            rpg_radius::inRadius = in;
    }
    // Degrees of yaw of an object's forward axis from +z toward +x.
    double yaw(const std::string& name) {
        // With x as the first argument of atan2, facing +z gives 0 and facing +x gives 90, which
        // is the direction of the aircraft from a launcher at the origin.
        const Vector3 f = object(name).transform().forward();
        return std::atan2(f.x, f.z) * 180 / std::numbers::pi;
    }
};

TEST_F(LauncherTest, TheAimTurnsByFrameTimeTimesDampOrSnapsAndTheShotLeavesTheSameFrame) {
    struct Case {
        const char* cls;
        float damp;
        float time_scale;
        // One frame closes the share damp * 0.04 of the 90 degrees: damp 1 gives 3.6 degrees, damp
        // 5 gives 18, and damp 2 on the rpg class gives 7.2.
        double yaw;  // after one frame, toward the aircraft at 90 degrees
    };
    // Damp 100 would give a factor of 4 and turn far past the target if it were not clamped. The
    // short-range class ignores both damp and the time scale, so it faces the aircraft even in a
    // pause.
    const Case cases[] = {
        {"raketomet_rotation", 1, 1, 90 * frame},
        {"raketomet_rotation", 5, 1, 90 * 5 * frame},
        {"raketomet_rotation", 100, 1, 90},  // the factor is clamped to 1
        {"rpg_rotation", 2, 1, 90 * 2 * frame},
        {"raketomet_rotation", 1, 0, 0},  // paused: no turn, but the shot still leaves
        {"raketomet_rotation_short", 1, 1, 90},
        {"raketomet_rotation_short", 1, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " damp " + std::to_string(c.damp) + " scale " +
                     std::to_string(c.time_scale));
        // The short-range class looks for its spawn child under another name and would hold its
        // fire with the common one.
        const std::string spawn =
            std::string(c.cls) == "raketomet_rotation_short" ? "spawnPoint_short" : "spawnPoint";
        // Five characters of the printed number are enough: 1 becomes "1.000" and 100 becomes
        // "100.0", both valid in the scene text.
        start(launcher("L", c.cls, spawn, R"(, "damp": )" + std::to_string(c.damp).substr(0, 5)));
        all_zones(true);
        // The scale is set after loading, so it affects just the one frame measured, and is put
        // back at once because it is shared by the whole engine and would carry over into the next
        // case.
        engine::Time::set_time_scale(c.time_scale);
        world().step_frame(frame);
        engine::Time::set_time_scale(1);
        EXPECT_NEAR(yaw("L"), c.yaw, 0.05);
        EXPECT_EQ(rockets(), 1) << "fired before facing the aircraft";
    }
}

TEST_F(LauncherTest, TheNearestPlayerIsPickedAndOfEquallyNearOnesTheFirst) {
    struct Case {
        const char* name;
        // The launchers stand at the origin, so the distance of the second player is the absolute
        // value of this.
        float other_x;  // a second "Player" on the x axis; the aircraft is at 100
        const char* picked;
    };
    // At -100 both players are 100 m away on opposite sides. The aircraft comes first in the scene
    // and is kept, so a later player has to be strictly nearer to replace it.
    const Case cases[] = {{"nearer", 50, "Other"},
                          {"farther", 150, "player_Helicopter"},
                          {"tie keeps the first", -100, "player_Helicopter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One launcher of each searching class is loaded, because each class keeps its chosen
        // target in a static of its own.
        start(R"({"name": "Other", "tag": "Player", "position": [)" + std::to_string(c.other_x) +
              R"(, 0, 0]},)" + launcher("L", "raketomet_rotation", "spawnPoint") + "," +
              launcher("R", "rpg_rotation", "spawnPoint"));
        all_zones(true);
        step();
        // The target has to be checked before it is followed to its object, so a missing one ends
        // the test here.
        ASSERT_TRUE(raketomet_rotation::rocket_target);
        EXPECT_EQ(&raketomet_rotation::rocket_target->game_object(), &object(c.picked));
        ASSERT_TRUE(rpg_rotation::rocket_target);
        EXPECT_EQ(&rpg_rotation::rocket_target->game_object(), &object(c.picked));
    }
}

TEST_F(LauncherTest, ARocketStartsAtTheSpawnChildWithItsRotationOrAlongTheWorldAxes) {
    struct Case {
        const char* cls;
        bool child_rotation;
    };
    for (const Case& c : {Case{"raketomet_rotation", true}, Case{"raketomet_rotation_ai", false}}) {
        SCOPED_TRACE(c.cls);
        start(launcher("L", c.cls, "spawnPoint"));
        all_zones(true);
        step();
        engine::GameObject* r = rocket();
        ASSERT_NE(r, nullptr);
        // The spawn point is read after the frame and so includes any turn the launcher made in
        // it. The rocket matches it only if it was placed after that turn.
        const engine::Transform& spawn = object("L/spawnPoint").transform();
        EXPECT_LT(Vector3::distance(r->transform().position(), spawn.position()), 1e-4f);
        // The fixed-aim class takes the position of the spawn child but not its rotation, so its
        // rocket starts unrotated although the child is turned.
        const Quaternion expected = c.child_rotation ? spawn.rotation() : Quaternion::identity();
        EXPECT_LT(Quaternion::angle(r->transform().rotation(), expected), 0.01f);
    }
}

TEST_F(LauncherTest, AShotRaisesTheWarningAndTheClassReArms30SecondsOfGameTimeLater) {
    struct Case {
        const char* cls;
        const char* spawn;
        bool* fired;
        bool warns;
        bool rearms;
    };
    // The fixed-aim launcher raises the long-range class's flag but gives no warning and starts no
    // re-arm wait, so with no other launcher in the scene it fires a single rocket.
    const Case cases[] = {
        {"raketomet_rotation", "spawnPoint", &raketomet_rotation::fired, true, true},
        {"raketomet_rotation_ai", "spawnPoint", &raketomet_rotation::fired, false, false},
        {"raketomet_rotation_short", "spawnPoint_short", &raketomet_rotation_short::fired, true, true},
        {"raketomet_rotation_short_2", "spawnPoint_short_2", &raketomet_rotation_short_2::fired, true, true},
        {"rpg_rotation", "spawnPoint", &rpg_rotation::fired, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        start(launcher("L", c.cls, c.spawn));
        all_zones(true);
        // The warning is a static, so one raised by an earlier case has to be cleared before this
        // shot can be judged.
        incoming_missile::showNote = false;
        step();
        EXPECT_EQ(rockets(), 1);
        EXPECT_TRUE(*c.fired);
        EXPECT_EQ(incoming_missile::showNote, c.warns);

        // Paused, the wait stands still; an armed launcher would fire, but this one is fired.
        engine::Time::set_time_scale(0);
        // These 1000 frames would be 40 s at normal speed, longer than the 30 s wait, so a wait
        // counted in real time or in frames would end here and show as a second rocket.
        step(40 * 25);
        engine::Time::set_time_scale(1);
        EXPECT_TRUE(*c.fired);
        EXPECT_EQ(rockets(), 1);

        // The two runs bracket the limit: after 29 s the class is still blocked, and after 31 s it
        // has fired once more. The second rocket starts a new wait, so the count stops at 2.
        step(29 * 25);
        EXPECT_TRUE(*c.fired) << "still within 30 s";
        EXPECT_EQ(rockets(), 1);
        step(2 * 25);
        EXPECT_EQ(rockets(), c.rearms ? 2 : 1) << "fires again once re-armed";
    }
}

TEST_F(LauncherTest, OneFiredFlagPerClassBlocksEveryLauncherOfIt) {
    // Two long-range launchers and the fixed-aim one share a flag; the short-range class has its own.
    start(launcher("A", "raketomet_rotation", "spawnPoint") + "," +
          launcher("B", "raketomet_rotation", "spawnPoint") + "," +
          launcher("C", "raketomet_rotation_ai", "spawnPoint") + "," +
          launcher("S", "raketomet_rotation_short", "spawnPoint_short"));
    all_zones(true);
    // Ten frames are 0.4 s, far less than the 30 s wait, so no launcher is re-armed and a third
    // rocket could come only from a flag that is not shared.
    step(10);
    EXPECT_EQ(rockets(), 2) << "one long-range rocket and one short-range rocket";
}

TEST_F(LauncherTest, CreationResetsItsClassFlagsAndTheCrashFlag) {
    struct Case {
        const char* cls;
        const char* spawn;
        bool crash_cleared;
        bool long_zones, short_2_zone, rpg_zone;  // cleared
        // The fixed-aim launcher has null here because it clears no flag.
        bool* fired;                              // cleared, when not null
    };
    const Case cases[] = {
        {"raketomet_rotation", "spawnPoint", true, true, false, false, &raketomet_rotation::fired},
        {"raketomet_rotation_short", "spawnPoint_short", true, false, false, false,
         &raketomet_rotation_short::fired},
        {"raketomet_rotation_short_2", "spawnPoint_short_2", true, false, true, false,
         &raketomet_rotation_short_2::fired},
        {"rpg_rotation", "spawnPoint", true, false, false, true, &rpg_rotation::fired},
        {"raketomet_rotation_ai", "spawnPoint", false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // The scene is loaded by hand instead of through start(), because the flags have to be
        // raised between making the world and loading, and start() would also clear the long-range
        // flag itself.
        content_.scene(
            "s", std::string(R"({"objects": [)") + aircraft + "," + launcher("L", c.cls, c.spawn) + "]}");
        make_world();
        // Everything a launcher might clear is raised first, so a flag found down after loading
        // was cleared by the creation of this one launcher, and one still up was left alone.
        all_zones(true);
        helicopter_script::crashedHelicopter = true;
        raketomet_rotation::fired = raketomet_rotation_short::fired = raketomet_rotation_short_2::fired =
            rpg_rotation::fired = true;
        // Emptied so that the check below shows the target being filled in while the scene loads,
        // before any frame has run.
        raketomet_rotation_short::rocket_target = nullptr;
        load("s");
        // The table says what is cleared, so the value expected of a flag is the opposite.
        EXPECT_EQ(helicopter_script::crashedHelicopter, !c.crash_cleared);
        EXPECT_EQ(rocket_radius::inRadius, !c.long_zones);
        // The long-range launcher also clears the first short-range zone.
        EXPECT_EQ(rocket_radius_short::inRadius,
                  !(c.long_zones || std::string(c.cls) == "raketomet_rotation_short"));
        EXPECT_EQ(rocket_radius_short_2::inRadius, !c.short_2_zone);
        EXPECT_EQ(rpg_radius::inRadius, !c.rpg_zone);
        if (c.fired) {
            EXPECT_FALSE(*c.fired);
        }
        if (std::string(c.cls) == "raketomet_rotation_short") {
            ASSERT_TRUE(raketomet_rotation_short::rocket_target);
            EXPECT_EQ(&raketomet_rotation_short::rocket_target->game_object(), &object("player_Helicopter"));
        }
        if (std::string(c.cls) == "raketomet_rotation_ai") {
            EXPECT_TRUE(raketomet_rotation::fired) << "the fixed-aim launcher resets nothing";
        }
    }
}

TEST_F(LauncherTest, AfterACrashOnlyTheShortRangeLaunchersTurnAndFire) {
    struct Case {
        const char* cls;
        const char* spawn;
        bool acts;
    };
    const Case cases[] = {{"raketomet_rotation", "spawnPoint", false},
                          {"raketomet_rotation_ai", "spawnPoint", false},
                          {"rpg_rotation", "spawnPoint", false},
                          {"raketomet_rotation_short", "spawnPoint_short", true},
                          {"raketomet_rotation_short_2", "spawnPoint_short_2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        start(launcher("L", c.cls, c.spawn));
        all_zones(true);
        // With the shared target emptied, a long-range launcher that still searched after the
        // crash would be caught by filling it again.
        raketomet_rotation::rocket_target = nullptr;
        // Set after loading, because the creation of most launcher classes clears the crash flag.
        helicopter_script::crashedHelicopter = true;
        step();
        EXPECT_EQ(rockets(), c.acts ? 1 : 0);
        // The short-range classes snap to their target, so a single frame takes them the full 90
        // degrees; the others keep facing +z.
        EXPECT_NEAR(yaw("L"), c.acts ? 90 : 0, 0.05);
        if (!c.acts && std::string(c.cls) == "raketomet_rotation") {
            EXPECT_FALSE(raketomet_rotation::rocket_target);
        }
    }
}

TEST_F(LauncherTest, WithoutItsZoneOrAimPointALauncherStaysStill) {
    struct Case {
        const char* name;
        const char* cls;
        const char* spawn;
        bool zone;
    };
    const Case cases[] = {
        {"outside the zone", "raketomet_rotation", "spawnPoint", false},
        {"short-range without target", "raketomet_rotation_short", "spawnPoint_short", true},
        {"fixed aim without target and none shared", "raketomet_rotation_ai", "spawnPoint", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument leaves the target field out. It makes no difference to the long-range
        // launcher, which searches for its target and is held here by its zone flag instead.
        start(launcher("L", c.cls, c.spawn, "", false));
        all_zones(c.zone);
        // The fixed-aim launcher can fall back on the long-range class's shared target, so one
        // left by an earlier test has to be emptied for it to have nothing to aim at.
        raketomet_rotation::rocket_target = nullptr;
        step();
        EXPECT_EQ(rockets(), 0);
        EXPECT_NEAR(yaw("L"), 0, 1e-4);
    }
}

TEST_F(LauncherTest, AMissingSpawnChildHoldsFireWithoutFlagsAndIsReportedOnce) {
    // The launcher gets no spawn child, while an unrelated object has one of the right name, so a
    // search over the whole level would find it and fire.
    start(launcher("L", "raketomet_rotation", "") + "," +
          // Another object's spawn point of the same name must not serve.
          R"({"name": "Elsewhere", "children": [{"name": "spawnPoint"}]})");
    all_zones(true);
    incoming_missile::showNote = false;
    engine::LogCapture log;
    // The launcher stays engaged for five frames and fails to fire in each, yet the warning is
    // expected once.
    step(5);
    EXPECT_EQ(rockets(), 0);
    // A flag raised without a rocket would block the other launchers of the class for nothing.
    EXPECT_FALSE(raketomet_rotation::fired);
    EXPECT_FALSE(incoming_missile::showNote);
    EXPECT_EQ(log.count("spawnPoint", engine::LogLevel::warning), 1u);
}

// --- zones -----------------------------------------------------------------------------------------

engine::Behaviour* zone_of(const engine::GameObject& o) {
    // The case names its zone class as text, so each type is tried in turn. The result is the
    // common base, through which the handlers are called, or null when the object has no zone.
    if (auto* z = o.get_component<rocket_radius>()) return z;
    if (auto* z = o.get_component<rocket_radius_short>()) return z;
    if (auto* z = o.get_component<rocket_radius_short_2>()) return z;
    return o.get_component<rpg_radius>();
}

TEST_F(LauncherTest, ZonesFollowThePlayersBodyColliderAndTheirOwnExitRules) {
    enum class Event { enter, stay, exit };
    struct Case {
        const char* name;
        const char* zone;
        bool* flag;
        Event event;
        bool player;  // the aircraft's body collider, else a bystander's
        // The flag is forced to `before` ahead of the event, so a case can begin with the player
        // inside without any entry having taken place.
        bool before, after;
    };
    // The classes differ in their rules. The long-range and rpg zones are cleared only by the
    // player's exit, while a bystander leaving either short-range zone clears it too. The rpg zone
    // does not react to an entry and is raised by the player's stay.
    const Case cases[] = {
        {"long: player enters", "rocket_radius", &rocket_radius::inRadius, Event::enter, true, false, true},
        {"long: other enters", "rocket_radius", &rocket_radius::inRadius, Event::enter, false, false, false},
        {"long: other leaves", "rocket_radius", &rocket_radius::inRadius, Event::exit, false, true, true},
        {"long: player leaves", "rocket_radius", &rocket_radius::inRadius, Event::exit, true, true, false},
        {"short: player enters", "rocket_radius_short", &rocket_radius_short::inRadius, Event::enter, true,
         false, true},
        {"short: other enters", "rocket_radius_short", &rocket_radius_short::inRadius, Event::enter, false,
         false, false},
        {"short: other leaves", "rocket_radius_short", &rocket_radius_short::inRadius, Event::exit, false,
         true, false},
        {"short 2: other leaves", "rocket_radius_short_2", &rocket_radius_short_2::inRadius, Event::exit,
         false, true, false},
        {"short 2: player enters", "rocket_radius_short_2", &rocket_radius_short_2::inRadius, Event::enter,
         true, false, true},
        {"rpg: entry alone", "rpg_radius", &rpg_radius::inRadius, Event::enter, true, false, false},
        {"rpg: player stays", "rpg_radius", &rpg_radius::inRadius, Event::stay, true, false, true},
        {"rpg: other stays", "rpg_radius", &rpg_radius::inRadius, Event::stay, false, false, false},
        {"rpg: other leaves", "rpg_radius", &rpg_radius::inRadius, Event::exit, false, true, true},
        {"rpg: player leaves", "rpg_radius", &rpg_radius::inRadius, Event::exit, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone is 500 m away with a radius of 10 m, so neither the aircraft nor the bystander
        // touches it, and the flag changes only through the one handler called below.
        start(R"({"name": "Zone", "position": [0, 0, 500], "components": [
            {"type": "SphereCollider", "is_trigger": true, "radius": 10},
            {"type": ")" +
              std::string(c.zone) + R"(", "player": "player_Helicopter"}]})");
        // The flag is static and several cases leave it raised, so this also shows that a new zone
        // does not inherit the state of the last one.
        EXPECT_FALSE(*c.flag) << "cleared at creation";
        step();  // the colliders join their bodies
        *c.flag = c.before;
        // The player is represented by the collider on the aircraft's child, so the zone has to
        // find out which object that collider belongs to.
        engine::Collider& other = c.player ? at<engine::BoxCollider>("player_Helicopter/Collider")
                                           : at<engine::BoxCollider>("Bystander");
        engine::Behaviour* zone = zone_of(object("Zone"));
        ASSERT_NE(zone, nullptr);
        switch (c.event) {
            case Event::enter:
                zone->on_trigger_enter(other);
                break;
            case Event::stay:
                zone->on_trigger_stay(other);
                break;
            case Event::exit:
                zone->on_trigger_exit(other);
                break;
        }
        EXPECT_EQ(*c.flag, c.after);
    }
}

TEST_F(LauncherTest, TheAircraftFlyingIntoAZoneRaisesItsFlagAndLeavingClearsIt) {
    // The sphere spans z from 20 to 60 at the aircraft's x. The aircraft's box is 6 m long and
    // reaches z = 3, so it begins 17 m short of the zone.
    start(R"({"name": "Zone", "layer": 2, "position": [100, 0, 40], "components": [
        {"type": "SphereCollider", "is_trigger": true, "radius": 20},
        {"type": "rocket_radius", "player": "player_Helicopter"}]})");
    step(2);
    EXPECT_FALSE(rocket_radius::inRadius);
    // The aircraft is placed at the centre of the sphere in one move, and the frames that follow
    // let physics find the overlap and report it. Here no handler is called by hand, unlike in the
    // table of cases above.
    object("player_Helicopter").transform().set_position({100, 0, 40});
    step(2);
    EXPECT_TRUE(rocket_radius::inRadius) << "the body collider on the aircraft's child counts as the player";
    object("player_Helicopter").transform().set_position({100, 0, 0});
    step(2);
    EXPECT_FALSE(rocket_radius::inRadius);
}

}  // namespace
