// Enemy homing rockets: every way a rocket ends (lifetime with and without left-behind children,
// contact, the named trigger entries, the ApacheHit pulse), which ends clear the warning and that a
// rocket ends once; the homing, the aim points of each rocket, the crash forcing and the pause.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/incoming_missile.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/enemy_launchers.h"
#include "game/combat/enemy_rockets.h"
#include "support/world_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using KORVA::Apache_2_collider;
using KORVA::helicopter_script;
using KORVA::Hover;
using KORVA::incoming_missile;
using KORVA::raketomet_rotation;
using KORVA::raketomet_rotation_short;
using KORVA::raketomet_rotation_short_2;
using KORVA::Rotor_Destruction_Script;

// A rocket of `cls` with a child trail; Speed 50 and Turn 0 by default, so it flies straight.
std::string rocket_template(const std::string& name, const std::string& cls, bool detach, float turn = 0) {
    // std::to_string writes the turn with six decimals, so 100 becomes 100.000000, which JSON
    // still reads as a number. Only rocket_destroy_short gets an "explosion" entry, so only short
    // rockets can leave a "blast" behind.
    return R"({"object": {"name": ")" + name + R"(", "components": [
        {"type": ")" +
           cls + R"(", "timeOut": 2, "Speed": 50, "Turn": )" + std::to_string(turn) +
           R"(, "detachChildren": )" + (detach ? "true" : "false") + R"(, "incomingPrefab": "incoming")" +
           (cls == "rocket_destroy_short" ? R"(, "explosion": "blast")" : "") +
           R"(}], "children": [{"name": "trail"}]}})";
}

// Rockets start at the origin, so "Aim" lies along +x and the aircraft along +z, and a rocket's
// heading tells which of them it follows. rotor_down and rotor_Down differ only in case, on
// purpose: one ends a short rocket and the other must not.
constexpr const char* scene = R"({"objects": [
    {"name": "player_Helicopter", "position": [0, 0, 100]},
    {"name": "Aim", "position": [100, 0, 0]},
    {"name": "Collider"}, {"name": "rotor_down"}, {"name": "main_Rotor"}, {"name": "rotor_Down"},
    {"name": "Apache_2"}, {"name": "Rock"}]})";

// Fixture with one template per rocket variant. SetUp builds a first world; tests that loop over
// cases call start() again, so each case gets a fresh scene. References to objects of the earlier
// world must not be used after that.
class RocketTest : public test::WorldTest {
  protected:
    // The templates and the scene are registered before start(), which loads the scene by its name
    // "s".
    void SetUp() override {
        WorldTest::SetUp();
        content_.tmpl("long", rocket_template("rocket", "rocket_destroy", false));
        content_.tmpl("long_detach", rocket_template("rocket", "rocket_destroy", true));
        content_.tmpl("short", rocket_template("rocket better aim short", "rocket_destroy_short", false));
        content_.tmpl("short_turning",
                      rocket_template("rocket better aim short", "rocket_destroy_short", false, 100));
        content_.tmpl("incoming", R"({"object": {"name": "incoming", "position": [5, 6, 7]}})");
        content_.tmpl("blast", R"({"object": {"name": "blast"}})");
        content_.scene("s", scene);
        start();
    }
    // Builds a new world from the registered content. player_Helicopter gets no collider here, so
    // a test that needs one adds it itself.
    void start() {
        make_world();
        load("s");
        // Colliders for the trigger notices, by the names the rockets test.
        for (const char* n : {"Collider", "rotor_down", "main_Rotor", "rotor_Down", "Apache_2", "Rock"})
            object(n).add_component<engine::SphereCollider>();
    }
    // Puts the rocket at the origin with no rotation, so its distance from the origin is the
    // distance it has flown.
    engine::GameObject& fire(const std::string& tmpl) {
        return engine::instantiate(world().get_template(tmpl), Vector3(), Quaternion::identity());
    }
    // Looks at root objects only. A "trail" that is still a child of its rocket is not counted, so
    // a count of 1 means it was detached and left behind.
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }
    // Lets the tests drive both rocket types through the common base. The second lookup is
    // dereferenced without a check, so the object must carry one of the two scripts.
    static engine::Behaviour& behaviour(engine::GameObject& r) {
        if (auto* b = r.get_component<KORVA::rocket_destroy>()) return *b;
        return *r.get_component<KORVA::rocket_destroy_short>();
    }
    engine::Collider& collider(const std::string& name) { return at<engine::SphereCollider>(name); }
};

// Each case builds a world, raises the warning, brings about one end, tries to end the rocket
// again where it still exists, and then compares the roots and the static values with the row.
TEST_F(RocketTest, EveryEndRemovesTheRocketOnceAndClearsTheWarningAsItsRuleSays) {
    enum class End { lifetime, contact, trigger, apache_hit };
    // The defaults describe the plain end: rocket gone, warning cleared, nothing left behind,
    // rotor unharmed. A row names only what differs. Designated initializers must follow the order
    // of these fields.
    struct Case {
        const char* name;
        const char* tmpl;
        End end;
        const char* entering = "";
        bool ends = true;
        bool clears = true;
        bool trail_stays = false;
        bool explosion = false;
        bool rotor_hit = false;
    };
    // The two types react to opposite names: "Collider" ends a short rocket but not a long one.
    // The pulse ends only the long one, and that is the one end that leaves the warning up.
    const Case cases[] = {
        {.name = "long: lifetime", .tmpl = "long", .end = End::lifetime},
        {.name = "long: lifetime leaves the children",
         .tmpl = "long_detach",
         .end = End::lifetime,
         .trail_stays = true},
        {.name = "long: contact takes the children", .tmpl = "long_detach", .end = End::contact},
        {.name = "long: the aircraft's object enters",
         .tmpl = "long",
         .end = End::trigger,
         .entering = "player_Helicopter"},
        {.name = "long: the wingman enters", .tmpl = "long", .end = End::trigger, .entering = "Apache_2"},
        {.name = "long: the body collider enters",
         .tmpl = "long",
         .end = End::trigger,
         .entering = "Collider",
         .ends = false},
        {.name = "long: the pulse", .tmpl = "long", .end = End::apache_hit, .clears = false},
        {.name = "short: lifetime", .tmpl = "short", .end = End::lifetime},
        {.name = "short: contact", .tmpl = "short", .end = End::contact, .explosion = true},
        {.name = "short: body",
         .tmpl = "short",
         .end = End::trigger,
         .entering = "Collider",
         .explosion = true,
         .rotor_hit = true},
        {.name = "short: tail rotor",
         .tmpl = "short",
         .end = End::trigger,
         .entering = "rotor_down",
         .explosion = true,
         .rotor_hit = true},
        {.name = "short: main rotor",
         .tmpl = "short",
         .end = End::trigger,
         .entering = "main_Rotor",
         .explosion = true,
         .rotor_hit = true},
        {.name = "short: capitalised rotor_Down",
         .tmpl = "short",
         .end = End::trigger,
         .entering = "rotor_Down",
         .ends = false},
        {.name = "short: anything else",
         .tmpl = "short",
         .end = End::trigger,
         .entering = "Rock",
         .ends = false},
        {.name = "short: the pulse", .tmpl = "short", .end = End::apache_hit, .ends = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // These are static values, so each case sets them again. Health 50 and hover on are
        // starting values that a rotor hit visibly changes, to 0 and off.
        raketomet_rotation::rocket_target = object("Aim").transform();
        Rotor_Destruction_Script::health = 50;
        Hover::hoverIsOn = true;
        incoming_missile::showNote = true;
        engine::GameObject& r = fire(c.tmpl);
        // Copied, because the rocket may be destroyed by the time its name is counted.
        const std::string name = r.name();
        step();
        engine::Collider* entering = nullptr;
        // The aircraft's object has no collider from start(), so it is added here; the other names
        // already have theirs.
        if (c.end == End::trigger) {
            if (std::string(c.entering) == "player_Helicopter")
                entering = &object("player_Helicopter").add_component<engine::SphereCollider>();
            else
                entering = &collider(c.entering);
        }
        switch (c.end) {
            case End::lifetime:
                // 50 frames of 0.04 s are the 2 s of timeOut. With the step before and the one
                // after the switch the rocket gets 52 frames, or 2.08 s, so rounding at the limit
                // does not matter.
                step(2 * 25);
                break;
            case End::contact:
                behaviour(r).on_contact_begin(engine::Contact{});
                break;
            case End::trigger:
                behaviour(r).on_trigger_enter(*entering);
                break;
            case End::apache_hit:
                // The rocket reads this flag during a frame, so a step has to follow while it is
                // up.
                Apache_2_collider::ApacheHit = true;
                step();
                break;
        }
        // Only these two ends are called directly with no step after them, so the rocket object
        // still exists and can be called again. After a lifetime or pulse end a frame has already
        // run and r may be gone.
        if (c.ends && (c.end == End::contact || c.end == End::trigger)) {
            // A second end in the same step, after a new shot raised the warning again: no effect.
            const bool cleared = !incoming_missile::showNote;
            incoming_missile::showNote = true;
            behaviour(r).on_contact_begin(engine::Contact{});
            if (entering) behaviour(r).on_trigger_enter(*entering);
            behaviour(r).call_method("DestroyNow");
            EXPECT_TRUE(incoming_missile::showNote) << "the rocket already ended";
            // Puts back what the first end left, so the warning check below judges that end and
            // not the value raised for the second try.
            incoming_missile::showNote = !cleared;
        }
        // Dropped before the last step, which lets pending removals take effect before the roots
        // are counted.
        Apache_2_collider::ApacheHit = false;
        step();
        EXPECT_EQ(count(name), c.ends ? 0 : 1);
        // The warning falls only if the rocket ended and that end clears it. For the long pulse
        // this is !(true && false), still up; for the short pulse !(false && true), also still up.
        EXPECT_EQ(incoming_missile::showNote, !(c.ends && c.clears));
        EXPECT_EQ(count("trail"), c.trail_stays ? 1 : 0);
        EXPECT_EQ(count("blast(Clone)"), c.explosion ? 1 : 0);
        EXPECT_EQ(Rotor_Destruction_Script::health, c.rotor_hit ? 0 : 50);
        EXPECT_EQ(Hover::hoverIsOn, !c.rotor_hit);
        EXPECT_EQ(count("incoming(Clone)"), 1) << "one incoming effect per rocket";
    }
}

// Each case runs one measured frame from the origin. Aim is at +x, Back at -z and the aircraft at
// +z, so the three possible targets of a short rocket cannot be confused.
TEST_F(RocketTest, RocketsHomeAtConstantSpeedOnTheirAimPointsAndStandStillWithoutOne) {
    struct Case {
        const char* name;
        const char* tmpl;
        bool long_aim, short_aim, short_2_aim;
        bool moves;
        Vector3 toward;              // the point the rocket turns to after one frame
        bool aim_destroyed = false;  // "Aim" removed before the rocket's first frame
    };
    // The first row sets both short-range aims but not the long one: a long rocket must ignore
    // them and stand still. The last row is the reverse, where a short rocket ignores the long aim
    // and goes for the aircraft.
    const Case cases[] = {
        {"long without aim", "long", false, true, true, false, {}},
        {"long whose aim is destroyed", "long", true, false, false, false, {}, true},
        {"short whose first aim is destroyed follows the second",
         "short_turning",
         false,
         true,
         true,
         true,
         {0, 0, -100},
         true},
        {"long", "long", true, false, false, true, {100, 0, 0}},
        {"short prefers the first launcher's aim", "short_turning", false, true, true, true, {100, 0, 0}},
        {"short falls back on the second", "short_turning", false, false, true, true, {0, 0, -100}},
        {"short keeps the aircraft", "short_turning", true, false, false, true, {0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        engine::GameObject& back = engine::create_object("Back");
        back.transform().set_position({0, 0, -100});
        // All three are assigned in every case, null included, and only after start(), since they
        // point at transforms of the current world.
        raketomet_rotation::rocket_target = c.long_aim ? &object("Aim").transform() : nullptr;
        raketomet_rotation_short::rocket_target = c.short_aim ? &object("Aim").transform() : nullptr;
        raketomet_rotation_short_2::rocket_target = c.short_2_aim ? &back.transform() : nullptr;
        engine::GameObject& r = fire(c.tmpl);
        if (c.aim_destroyed) {
            engine::destroy(object("Aim"));
            step();  // the removal takes effect; the rocket's first frame has no aim yet
            // Back to the origin, so the distance checked below covers a single frame whatever the
            // frame above did.
            r.transform().set_position({});
        }
        step();
        const engine::Transform& t = r.transform();
        if (!c.moves) {
            EXPECT_LT(t.position().magnitude(), 1e-5f);
            continue;
        }
        // At Speed 50 and 0.04 s a frame, this is 2 units.
        EXPECT_NEAR(t.position().magnitude(), 50.0 / 25, 1e-3) << "Speed x frame time";
        // Turn 100 x 0.04 s gives 4. The "long" template has Turn 0 and keeps its first heading,
        // so no direction is checked for it.
        if (std::string(c.tmpl) == "short_turning") {  // Turn x frame time above 1: faces it at once
            EXPECT_LT(Vector3::angle(t.forward(), c.toward), 0.1f);
        }
    }
}

TEST_F(RocketTest, AfterACrashRocketsInFlightHoldTheRotorStoppedAndShortOnesItsHealthAtZero) {
    raketomet_rotation::rocket_target = object("Aim").transform();
    engine::GameObject& l = fire("long");
    step();
    helicopter_script::crashedHelicopter = true;
    // Both values are set again before each step. A rocket that forced them once at the crash
    // would pass the first round and fail the second.
    for (int i = 0; i < 3; ++i) {
        helicopter_script::rotor_Velocity = 500;
        Rotor_Destruction_Script::health = 40;
        step();
        EXPECT_EQ(helicopter_script::rotor_Velocity, 0);
        EXPECT_EQ(Rotor_Destruction_Script::health, 40) << "the long-range rocket leaves the health";
    }
    // Removes the long-range rocket, so that the stopped rotor in the next loop is the work of the
    // short one.
    engine::destroy(l);
    fire("short");
    for (int i = 0; i < 3; ++i) {
        helicopter_script::rotor_Velocity = 500;
        Rotor_Destruction_Script::health = 40;
        step();
        EXPECT_EQ(helicopter_script::rotor_Velocity, 0);
        EXPECT_EQ(Rotor_Destruction_Script::health, 0);
    }
}

TEST_F(RocketTest, PausedRocketsNeitherMoveNorAge) {
    raketomet_rotation::rocket_target = object("Aim").transform();
    engine::GameObject& r = fire("long");
    const std::string name = r.name();
    engine::Time::set_time_scale(0);
    // 125 frames, more than twice the 2 s lifetime if paused time counted. At Speed 50 a moving
    // rocket would be 250 units away.
    step(5 * 25);
    engine::Time::set_time_scale(1);
    EXPECT_EQ(count(name), 1);
    EXPECT_LT(r.transform().position().magnitude(), 1e-5f);
    // 51 frames, 2.04 s of play: just past the lifetime, which therefore starts counting only now.
    step(2 * 25 + 1);
    EXPECT_EQ(count(name), 0);
}

// Covers how the flag rises and falls; what the flag does to a rocket in flight is covered by the
// two pulse rows of the first test.
TEST_F(RocketTest, ARocketEnteringTheWingmansVolumeEndsEveryLongRangeRocketFor03Seconds) {
    object("Apache_2").add_component<KORVA::Apache_2_collider>();
    auto& volume = *object("Apache_2").get_component<KORVA::Apache_2_collider>();
    // The name begins with a rocket's full name, so a test for a prefix or a part of the name
    // would wrongly raise the flag.
    engine::GameObject& stranger = engine::create_object("rocket(Clone) trail");
    volume.on_trigger_enter(stranger.add_component<engine::SphereCollider>());
    EXPECT_FALSE(Apache_2_collider::ApacheHit) << "only the rockets' names count";

    // A short rocket survives the pulse it raises, so its collider is still there for the second
    // entry.
    engine::GameObject& entering = fire("short");
    volume.on_trigger_enter(entering.add_component<engine::SphereCollider>());
    EXPECT_TRUE(Apache_2_collider::ApacheHit);
    step(5);  // 0.2 s: a second entry
    volume.on_trigger_enter(*entering.get_component<engine::SphereCollider>());
    // Eight frames after the first entry but only 0.12 s after the second. If the second entry
    // restarted the 0.3 s, the flag would still be up here.
    step(3);  // 0.32 s after the first entry
    EXPECT_FALSE(Apache_2_collider::ApacheHit) << "falls 0.3 s after the entry that raised it";
}

}  // namespace
