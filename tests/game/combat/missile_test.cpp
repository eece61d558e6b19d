// Laser-guided missiles: the loads per aircraft, the launch rules of both launchers and their button
// looks, where the lofted missile appears, the timed remover, the guidance's distance bands, climb
// and close-in snap, arming and impact, a lost target, and the lofted missile's time to impact.
#include <gtest/gtest.h>

#include <string>

#include "game/combat/missiles.h"
#include "game/combat/target_lock.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using KORVA::Create_missile;
using KORVA::Create_missile_artillery;
using KORVA::Homing_artillery;
using KORVA::target_helfires;

// Both missiles as the levels carry them: a dynamic body without gravity that only the guidance moves,
// and a trigger collider.
std::string missile_template(const std::string& name, const std::string& guidance) {
    // The guidance component is the one part in which the two missiles differ; body, collider,
    // speed, turn and blast are shared. Speed 96 is also a divisor and a factor in the
    // expectations below (S·dt, distance / 96), so a change here has to be carried there.
    return R"({"object": {"name": ")" + name + R"(", "components": [
        {"type": "Rigidbody", "use_gravity": false, "constraints": "freeze_all"},
        {"type": "SphereCollider", "radius": 0.5, "is_trigger": true},
        {"type": ")" +
           guidance + R"(", "Speed": 96, "Turn": 0.5, "explosionPrefab": "blast"}]}})";
}

// The aircraft inside a hangar (a static box), two enemies, the direct launcher with its two looks and
// the lofted launcher's button.
constexpr const char* range_scene = R"({"objects": [
    {"name": "player_Helicopter", "position": [2000, 40, -600], "rotation": [0, 70, 0]},
    {"name": "Hangar", "position": [2000, 40, -600], "components": [{"type": "BoxCollider", "size": [200, 200, 200]}]},
    {"name": "Tank", "tag": "Enemy"},
    {"name": "Truck", "tag": "Enemy", "position": [300, 12.5, -40]},
    {"name": "Ready"},
    {"name": "None"},
    {"name": "Launcher", "components": [
        {"type": "AudioSource", "clip": "launch", "play_on_start": false},
        {"type": "Create_missile", "projectile": "missile", "hellfire": "Ready", "hellfire_none": "None"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Lofted", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "AudioSource", "clip": "launch", "play_on_start": false},
            {"type": "Create_missile_artillery", "projectile": "missile_artillery",
             "helfireBtn": "btn_locked", "helfireBtn_none": "btn_none"}]}]}]})";

// dt of 1/32 s and S = 96 make every share of a frame's move exact: S·dt = 3.
constexpr double fine_frame = 1.0 / 32;
// Holds only while Speed in missile_template is 96: 96 / 32 = 3, so a quarter share is 0.75 and a
// third is 1.
constexpr float s_dt = 3;

// Lets one test body run against both launchers: the template, the clone's name and the in-flight
// flag are all picked from it.
enum class Kind { direct, lofted };

// Registers the content once per test, while start() builds a fresh world for each case. The
// launchers, the lock and the pause keep their state in static members, which outlive a world, so
// a case has to set whatever it depends on after start().
class MissileTest : public test::WorldTest {
  protected:
    // The template keys must match the projectile, explosionPrefab and debris names used in the
    // scene and the tests.
    void SetUp() override {
        WorldTest::SetUp();
        content_.tmpl("missile", missile_template("missile", "Homing"));
        content_.tmpl("missile_artillery", missile_template("missile_artillery", "Homing_artillery"));
        content_.tmpl("blast", R"({"object": {"name": "blast"}})");
        // The child exists to show what happens to children when the timed remover takes its
        // object away.
        content_.tmpl("debris", R"({"object": {"name": "debris", "components": [
            {"type": "Destructor", "timeOut": 0.2}], "children": [{"name": "part"}]}})");
        content_.scene("range", range_scene);
    }
    // The vehicle is stored before the scene loads, because the launchers choose their missile
    // loads from it during loading; a later change would not reach the counts the tests read
    // straight after this call.
    void start(const std::string& vehicle = "apache") {
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        load("range");
    }
    Create_missile& direct() { return *object("Launcher").get_component<Create_missile>(); }
    Create_missile_artillery& lofted() { return *object("Lofted").get_component<Create_missile_artillery>(); }
    // The lock as the sight leaves it: every enemy collected, `name` locked.
    void lock(const std::string& name) {
        // The list is static, so it is rebuilt from empty; otherwise a second lock in the same
        // test would list the enemies twice.
        target_helfires::mytargets.clear();
        for (engine::GameObject* o : engine::find_all_with_tag("Enemy"))
            target_helfires::mytargets.push_back(o);
        target_helfires::locked = true;
        target_helfires::targetPos = object(name).transform();
    }
    // Looks at root objects only and compares the whole name, so "missile(Clone)" does not also
    // count "missile_artillery(Clone)", and a copy placed under a parent would not be counted.
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }
    static const char* clone_of(Kind k) {
        return k == Kind::direct ? "missile(Clone)" : "missile_artillery(Clone)";
    }
    // Returns a reference to the launcher's own static flag, so tests can set it as well as read
    // it.
    static bool& in_flight(Kind k) {
        return k == Kind::direct ? Create_missile::justFired : Create_missile_artillery::justFired;
    }
    // Creates the missile directly, past the launcher: no missile is taken from the load and
    // justFired is not set here. Tests that depend on the flag, for arming or for seeing it
    // cleared, set it by hand.
    engine::GameObject& fire(Kind k, Vector3 at, Quaternion rotation = Quaternion::identity()) {
        return engine::instantiate(world().get_template(k == Kind::direct ? "missile" : "missile_artillery"),
                                   at, rotation);
    }
    // Bypasses the fixture's step(), whose frames are 0.04 s, so that the moves of a frame come
    // out as exact shares.
    void step_fine(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step_frame(fine_frame);
    }
};

// The counts are checked right after start(), without a step, so loading the level alone must set
// the loads, clear both in-flight flags and put the buttons in their unlocked look.
TEST_F(MissileTest, EachAircraftStartsWithItsLoadsAndTheLaunchersReady) {
    struct Case {
        const char* vehicle;
        int direct, lofted;
        bool comanche;
    };
    // The comanche row comes before another aircraft's: its flag must not carry over.
    const Case cases[] = {{"apache", 8, 8, false}, {"mi24", 4, 4, false},        {"ka50", 12, 12, false},
                          {"kiowa", 2, 20, false}, {"tiger", 4, 8, false},       {"comanche", 6, 6, true},
                          {"uh60", 8, 8, false},   {"stealthhawk", 8, 8, false}, {"", 8, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("vehicle \"") + c.vehicle + "\"");
        // Values that no row expects are planted first; a load or flag that the level failed to
        // reset would show up as 99 or true.
        Create_missile::justFired = Create_missile_artillery::justFired = true;  // left by the last level
        Create_missile::default_amount = 99;
        start(c.vehicle);
        EXPECT_EQ(Create_missile::helfire_number, c.direct);
        EXPECT_EQ(Create_missile::default_amount, c.direct);
        EXPECT_EQ(Create_missile_artillery::helfire_number, c.lofted);
        EXPECT_EQ(Create_missile::comanche, c.comanche);
        EXPECT_FALSE(Create_missile::justFired);
        EXPECT_FALSE(Create_missile_artillery::justFired);
        EXPECT_EQ(direct().playerHelicopter, engine::Ref<engine::GameObject>(object("player_Helicopter")));
        EXPECT_FALSE(object("Ready").active_self());
        EXPECT_TRUE(object("None").active_self());
        const auto& image = *object("Lofted").get_component<engine::Image>();
        EXPECT_TRUE(image.enabled());
        EXPECT_EQ(image.sprite.name(), "btn_none");
    }
}

// Both launchers are tried in the same world. They share the pause, the lock and the enemy list
// but have separate counts and flags, so the direct launch coming first must not block the lofted
// one: in "ready" each goes from 3 to 2.
TEST_F(MissileTest, ALaunchNeedsTheGameRunningALockAMissileLeftAndNoneInFlight) {
    struct Outcome {
        int left;
        bool launched;
    };
    // The defaults describe a launch that is allowed, so each row names only what departs from it.
    // Designated initializers must keep the order of these members.
    struct Case {
        const char* name;
        bool paused = false, locked = true;
        int left = 3;
        bool in_flight = false, no_enemy = false, target_removed = false;
        Outcome direct, lofted;
    };
    const Case cases[] = {
        {.name = "ready", .direct = {2, true}, .lofted = {2, true}},
        {.name = "paused", .paused = true, .direct = {3, false}, .lofted = {3, false}},
        {.name = "not locked", .locked = false, .direct = {3, false}, .lofted = {3, false}},
        {.name = "none left", .left = 0, .direct = {0, false}, .lofted = {0, false}},
        {.name = "one in flight", .in_flight = true, .direct = {3, false}, .lofted = {3, false}},
        {.name = "no enemy left spends one", .no_enemy = true, .direct = {2, false}, .lofted = {2, false}},
        // The lofted launcher has nothing to drop onto and stays free for the next lock.
        {.name = "locked object removed", .target_removed = true, .direct = {2, true}, .lofted = {2, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        lock("Tank");
        // Destruction needs a frame before the reference reads as absent. lock() listed Truck too,
        // so this is a lost target with an enemy still listed, unlike no_enemy, and the direct
        // launcher still fires.
        if (c.target_removed) {
            engine::destroy(object("Tank"));
            step();
            ASSERT_FALSE(target_helfires::targetPos) << "a removed object reads as absent";
        }
        // Set after the frame that the removal may have run, so that nothing in that frame can
        // alter the conditions the launch calls see.
        target_helfires::locked = c.locked;
        if (c.no_enemy) target_helfires::mytargets.clear();
        KORVA::Pause_script::pauseValue = c.paused;
        Create_missile::helfire_number = Create_missile_artillery::helfire_number = c.left;
        Create_missile::justFired = Create_missile_artillery::justFired = c.in_flight;

        direct().HellfireStart();
        lofted().Hellfire_Artilery();

        for (Kind k : {Kind::direct, Kind::lofted}) {
            SCOPED_TRACE(k == Kind::direct ? "direct" : "lofted");
            const Outcome& o = k == Kind::direct ? c.direct : c.lofted;
            const int left =
                k == Kind::direct ? Create_missile::helfire_number : Create_missile_artillery::helfire_number;
            engine::GameObject& button = object(k == Kind::direct ? "Launcher" : "Lofted");
            EXPECT_EQ(left, o.left);
            EXPECT_EQ(count(clone_of(k)), o.launched ? 1 : 0);
            EXPECT_EQ(button.get_component<engine::AudioSource>()->is_playing(), o.launched);
            // A refused launch leaves the flag as it was. With no enemy left the count drops from
            // 3 to 2 yet the flag stays false, so the launcher is not blocked waiting for a
            // missile that was never created.
            EXPECT_EQ(in_flight(k), c.in_flight || o.launched);
        }
    }
}

// The direct launcher switches between two objects, the lofted one swaps the sprite of a single
// image. A pause hides all of them, so that row has neither Ready nor None active.
TEST_F(MissileTest, TheButtonsShowWhetherAMissileCanLeave) {
    struct Case {
        const char* name;
        bool paused, locked;
        int left;
        bool ready, none, image;
        const char* sprite;
    };
    // The lofted sprite follows the lock alone, even with nothing left.
    const Case cases[] = {{"locked", false, true, 2, true, false, true, "btn_locked"},
                          {"locked, none left", false, true, 0, false, true, true, "btn_locked"},
                          {"not locked", false, false, 2, false, true, true, "btn_none"},
                          {"paused", true, true, 2, false, false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        KORVA::Pause_script::pauseValue = c.paused;
        target_helfires::locked = c.locked;
        Create_missile::helfire_number = Create_missile_artillery::helfire_number = c.left;
        // The looks are refreshed by the launchers' frame update, so one step has to pass after
        // the state is set.
        step();
        EXPECT_EQ(object("Ready").active_self(), c.ready);
        EXPECT_EQ(object("None").active_self(), c.none);
        const auto& image = *object("Lofted").get_component<engine::Image>();
        EXPECT_EQ(image.enabled(), c.image);
        // A null sprite marks the paused row, where the image is disabled and its sprite does not
        // matter.
        if (c.sprite) {
            EXPECT_EQ(image.sprite.name(), c.sprite);
        }
    }
}

// The height is added to the target's own: Truck stands at y = 12.5, so the missile appears at
// 2512.5. No frame runs between the launches and the checks, which is why the positions can be
// compared exactly.
TEST_F(MissileTest, TheLoftedMissileAppears2500AboveTheTargetFacingTheAircraftsWay) {
    start();
    step();
    lock("Truck");
    lofted().Hellfire_Artilery();
    direct().HellfireStart();
    const engine::Transform& heli = object("player_Helicopter").transform();
    const engine::Transform& dropped = object("missile_artillery(Clone)").transform();
    EXPECT_EQ(dropped.position(), Vector3(300, 2512.5f, -40));
    EXPECT_TRUE(Quaternion::approximately(dropped.rotation(), Quaternion::euler(0, 70, 0)));
    const engine::Transform& fired = object("missile(Clone)").transform();
    EXPECT_EQ(fired.position(), heli.position());
    EXPECT_TRUE(Quaternion::approximately(fired.rotation(), heli.rotation()));
}

// The remover clears the direct launcher's flag even though the object it removes is not a
// missile. With a timeOut of 0.2 s and 0.04 s frames, the object outlives four steps and goes on
// the fifth.
TEST_F(MissileTest, ATimedRemoverFreesTheDirectLauncherAndCanLeaveItsChildren) {
    for (bool detach : {false, true}) {
        SCOPED_TRACE(detach ? "children detached" : "children kept");
        start();
        step();
        engine::TemplateRef debris = world().get_template("debris");
        // Set on the template before the copy is made, so the copy starts with it; both values are
        // assigned explicitly, one per pass.
        debris.root()->get_component<KORVA::Destructor>()->detachChildren = detach;
        engine::Ref<engine::GameObject> copy =
            engine::instantiate(debris, Vector3(1, 2, 3), Quaternion::identity());
        // Taken while the parent still exists, since the child cannot be looked up through the
        // copy once that is gone.
        engine::Ref<engine::Transform> part = copy->transform().find("part");
        Create_missile::justFired = true;  // a missile is still in flight
        step(4);                           // 0.16 s
        EXPECT_TRUE(copy);
        EXPECT_TRUE(Create_missile::justFired);
        step();  // 0.2 s
        EXPECT_FALSE(copy);
        EXPECT_FALSE(Create_missile::justFired);
        // Stops the test on a mismatch, because the checks that follow dereference part. A kept
        // child goes with its parent; a detached one becomes a root and keeps its world position.
        ASSERT_EQ(static_cast<bool>(part), detach);
        if (detach) {
            EXPECT_EQ(part->parent(), nullptr);
            EXPECT_EQ(part->position(), Vector3(1, 2, 3));
        }
    }
}

// One frame of a missile facing the target at the origin straight along +z: every move of the frame
// is along the line, so its length is the sum of that frame's shares of S.
TEST_F(MissileTest, TheDistanceBandsAddTheirShareOfSpeed) {
    struct Case {
        float d;        // the distance the band test sees, after the frame's earlier moves
        bool heli_far;  // the aircraft more than 400 from the target
        float direct;   // shares of S·dt in that frame
        float lofted;
    };
    // The rows sit on both sides of the limits. Below 400 the close-in share is added, between 500
    // and 1000 a middle one, above 1000 the largest; 450, 500 and 1000 add nothing, so the limits
    // at 500 and 1000 are exclusive. With the aircraft near, the climb's share replaces the
    // close-in one, which is why the direct totals at 399 are equal.
    const Case cases[] = {
        {399, false, 1 / 4.f + 1 / 3.f, 1 + 1},       // climb at once, no close-in
        {399, true, 1 / 4.f + 1 / 3.f, 1 + 1 / 4.f},  // climb later, close-in
        {450, true, 1 / 4.f, 1},
        {500, true, 1 / 4.f, 1},
        {999, true, 1 / 4.f + 1 / 2.f, 1 + 1 / 3.f},
        {1000, true, 1 / 4.f, 1},
        {1001, true, 1 / 4.f + 1, 1 + 1 / 2.f},
    };
    for (const Case& c : cases) {
        for (Kind k : {Kind::direct, Kind::lofted}) {
            SCOPED_TRACE(std::string(k == Kind::direct ? "direct" : "lofted") + " at " + std::to_string(c.d) +
                         (c.heli_far ? ", aircraft far" : ", aircraft near"));
            start();
            step();
            object("player_Helicopter")
                .transform()
                .set_position(c.heli_far ? Vector3(5000, 0, 0) : Vector3(100, 0, 0));
            lock("Tank");
            // The moves before the band test: the base move, and the climb's at once when the aircraft is
            // near.
            const float before =
                k == Kind::direct ? (c.heli_far ? 0.75f : 1.75f) : (c.heli_far ? 3.0f : 6.0f);
            // Starts the missile back by the earlier moves so that the band test sees exactly c.d.
            // Direct at 999 with the aircraft far: it starts at z = -999.75, the base move of 0.75
            // brings it to -999, and the band adds 1.5, for a total of 2.25 = 3/4 · 3.
            engine::GameObject& m = fire(k, Vector3(0, 0, -(c.d + before)));
            step_fine();
            const float share = k == Kind::direct ? c.direct : c.lofted;
            // The start was at -(c.d + before), so adding that back leaves the distance moved in
            // the frame.
            EXPECT_NEAR(m.transform().position().z + (c.d + before), share * s_dt, 1e-4f);
            EXPECT_EQ(m.transform().position().x, 0);
            EXPECT_EQ(m.transform().position().y, 0);
            // closeOk records that the aircraft was far enough away, and it is what separates the
            // two rows at 399.
            EXPECT_EQ(m.get_component<KORVA::Homing_base>()->closeOk, c.heli_far);
        }
    }
}

// Tank is at the origin, so the aircraft is 5000 or 100 away from it, on either side of the 400
// limit. The missile itself starts at 300, within close-in range in both passes, so only the
// aircraft's distance can make the difference.
TEST_F(MissileTest, OnlyAnAircraftBeyond400LetsTheMissileClimbAndSnapOntoTheTarget) {
    for (bool heli_far : {false, true}) {
        SCOPED_TRACE(heli_far ? "aircraft far" : "aircraft near");
        start();
        step();
        object("player_Helicopter")
            .transform()
            .set_position(heli_far ? Vector3(5000, 0, 0) : Vector3(100, 0, 0));
        lock("Tank");
        // 300 from the target, looking 30 degrees off it.
        engine::GameObject& m = fire(Kind::direct, Vector3(0, 0, -300), Quaternion::euler(0, 30, 0));
        // With the target at the origin, the negated position is the direction to it; the angle is
        // 30 degrees at the start.
        auto off_target = [&] {
            const engine::Transform& t = m.transform();
            return Vector3::angle(t.forward(), -t.position());
        };
        // One frame tells a snap from a turn: the snap brings the angle to nearly zero at once,
        // while the gradual turn takes off less than a degree.
        step_fine();
        if (heli_far)
            EXPECT_LT(off_target(), 0.1f);
        else
            EXPECT_GT(off_target(), 29.0f);
        // Together with the first frame this makes 32 frames of 1/32 s. That is long enough for
        // the delayed climb to lift the far case off the plane, while the near case stays at y = 0
        // and is still turning.
        step_fine(31);  // 1 s
        if (heli_far) {
            EXPECT_GT(m.transform().position().y, 1.0f);
        } else {
            EXPECT_NEAR(m.transform().position().y, 0, 1e-3f);
            EXPECT_LT(off_target(), 29.0f) << "it still turns toward the target";
            EXPECT_GT(off_target(), 1.0f);
        }
    }
}

// Until it arms, the collider is a trigger and overlaps do not count as contacts. With 0.04 s
// frames the 0.15 s limit falls between the fourth step (0.12 s) and the fifth (0.16 s).
TEST_F(MissileTest, TheColliderArmsAfter015sAndTheFirstContactEndsTheMissile) {
    for (Kind k : {Kind::direct, Kind::lofted}) {
        SCOPED_TRACE(k == Kind::direct ? "direct" : "lofted");
        start();
        step();
        lock("Tank");
        // Both flags are raised so that the impact can be seen to clear only the flag of the
        // launcher that the missile belongs to.
        Create_missile::justFired = Create_missile_artillery::justFired = true;
        // Inside the hangar from the start: overlapping the aircraft's surroundings must not end it.
        engine::Ref<engine::GameObject> m = fire(k, object("player_Helicopter").transform().position());
        auto& collider = *m->get_component<engine::Collider>();
        step(4);  // 0.12 s after the first frame
        ASSERT_TRUE(m);
        EXPECT_TRUE(collider.is_trigger());
        EXPECT_EQ(count("blast(Clone)"), 0);
        step();  // 0.16 s: armed, the contact begins at the next step
        EXPECT_FALSE(collider.is_trigger());
        // The contact comes in the physics phase; the guidance moves the missile on after it.
        Vector3 after_physics;
        // Records the position between physics and the later guidance move. The blast is placed at
        // the point of contact, so comparing it with the missile's position at the end of the
        // frame would fail.
        world().set_phase_observer([&](engine::FramePhase p) {
            if (p == engine::FramePhase::early_flush) after_physics = m->transform().position();
        });
        step();
        // The observer captures locals by reference and dereferences the missile, which is removed
        // a few frames later, so it must be taken off before stepping on.
        world().set_phase_observer(nullptr);
        ASSERT_EQ(count("blast(Clone)"), 1);
        EXPECT_EQ(object("blast(Clone)").transform().position(), after_physics);
        EXPECT_FALSE(in_flight(k));
        EXPECT_TRUE(in_flight(k == Kind::direct ? Kind::lofted : Kind::direct))
            << "the other launcher stays busy";
        // The missile object outlasts its explosion for a moment: it is still there after 0.08 s
        // and gone by 0.12 s.
        step(2);  // 0.08 s
        EXPECT_TRUE(m);
        step();  // 0.12 s
        EXPECT_FALSE(m);
    }
}

// From 1500 away the missile covers only a few units in these frames, so the explosion can come
// only from the lost target, not from an impact.
TEST_F(MissileTest, AMissileWhoseTargetIsGoneEndsAndFreesItsLauncher) {
    for (Kind k : {Kind::direct, Kind::lofted}) {
        SCOPED_TRACE(k == Kind::direct ? "direct" : "lofted");
        start();
        step();
        lock("Tank");
        engine::Ref<engine::GameObject> m = fire(k, Vector3(0, 0, -1500));
        // Raised by hand because fire() goes past the launcher; without it the later check that
        // the flag is cleared would prove nothing.
        in_flight(k) = true;
        step();
        engine::destroy(object("Tank"));
        step();
        EXPECT_FALSE(target_helfires::targetPos);
        ASSERT_EQ(count("blast(Clone)"), 1) << "it explodes where it is";
        EXPECT_FALSE(in_flight(k)) << "the launcher is free for the next lock";
        // Time for the delayed removal to finish; the missile keeps running until then and must
        // not explode a second time.
        step(3);  // 0.12 s
        EXPECT_FALSE(m);
        EXPECT_EQ(count("blast(Clone)"), 1) << "one explosion";
    }
}

// An empty enemy list is not the same as a lost target: the locked object still exists, so the
// missile waits in place instead of exploding, and its launcher stays busy.
TEST_F(MissileTest, AMissileStandsStillWhileNoEnemyIsListedAndResumesOnTheNextLock) {
    for (Kind k : {Kind::direct, Kind::lofted}) {
        SCOPED_TRACE(k == Kind::direct ? "direct" : "lofted");
        start();
        step();
        object("player_Helicopter").transform().set_position(Vector3(100, 0, 0));  // no delayed climbs
        lock("Tank");
        engine::GameObject& m = fire(k, Vector3(0, 0, -1500));
        step();
        // Only the list is emptied; targetPos still refers to Tank.
        target_helfires::mytargets.clear();
        in_flight(k) = true;  // from now on the missile would arm
        step();
        const Vector3 held = m.transform().position();
        const Quaternion facing = m.transform().rotation();
        // 30 frames are 1.2 s, far beyond the 0.15 s arming time, so a collider that is still a
        // trigger shows that arming waits too.
        step(30);
        EXPECT_EQ(m.transform().position(), held);
        EXPECT_TRUE(Quaternion::approximately(m.transform().rotation(), facing));
        EXPECT_TRUE(m.get_component<engine::Collider>()->is_trigger()) << "no arming without enemies";
        EXPECT_TRUE(in_flight(k));
        // The missile was fired at Tank but now closes on Truck: the guidance reads the shared
        // lock each time and does not keep the target it was launched at.
        lock("Truck");
        step();
        EXPECT_LT(Vector3::distance(m.transform().position(), object("Truck").transform().position()),
                  Vector3::distance(held, object("Truck").transform().position()));
    }
}

// The values are static, so they can be read without the missile. The time is simply the distance
// divided by Speed, whatever share of it the current band adds: about 2500 / 96 = 26 s here.
TEST_F(MissileTest, TheLoftedMissilePublishesItsDistanceAndTimeToImpact) {
    start();
    step();
    lock("Tank");
    lofted().Hellfire_Artilery();
    engine::GameObject& m = object("missile_artillery(Clone)");
    step();
    const float d = Vector3::distance(m.transform().position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Homing_artillery::vzdalenost, d);
    EXPECT_FLOAT_EQ(Homing_artillery::cas, d / 96);
    // Leaves room for the one frame already flown: at one and a half times S, 0.04 s covers 5.76,
    // which is 0.06 s of the published time.
    EXPECT_NEAR(Homing_artillery::cas, 2500.0f / 96, 0.1f);
    EXPECT_EQ(Homing_artillery::target, target_helfires::targetPos);

    // With the target gone there is no distance to measure, so the last values stay. d was copied
    // beforehand, so the checks do not touch the missile, which may be removed by now.
    engine::destroy(object("Tank"));
    step(3);
    EXPECT_FLOAT_EQ(Homing_artillery::vzdalenost, d) << "kept once the target is gone";
    EXPECT_FLOAT_EQ(Homing_artillery::cas, d / 96);
}

}  // namespace
