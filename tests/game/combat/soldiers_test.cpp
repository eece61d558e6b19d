// Soldiers and terrorists: hit points per hitter, one death however many rows a hit matches, the
// terrorist's contact speed, the reaction zone's cover and run, the gun that goes with a rifle death,
// the rotation hold and the mission rules' count of dead figures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/services/tweening.h"
#include "game/combat/rifle.h"
#include "game/combat/soldiers.h"
#include "game/combat/target_lock.h"
#include "game/missions/completion.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using KORVA::Destruct_soldier;
using KORVA::Destruction_terrorist;
using KORVA::target_helfires;

// A soldier: root with animator (and a mover when `walks`), body, reaction zone.
std::string soldier(const std::string& name, int health, bool walks, const std::string& zone_fields = "",
                    int x = 0) {
    // The mover refers to its path by the name "route", so a scene with a walking soldier must
    // also contain the `route` objects.
    const std::string mover =
        walks ? R"(, {"type": "PathMover", "path": "route", "speed": 2, "start_on_create": true})" : "";
    // Three levels with separate jobs: contacts go to the body, trigger entries to the zone, and
    // the animator, the mover and the rigid body of a death belong to the root. `zone_fields` is
    // pasted straight after the component's type, so a non-empty value must begin with a comma.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0],
        "components": [{"type": "Animator"})" +
           mover + R"(],
        "children": [{"name": "body", "components": [{"type": "BoxCollider"},
            {"type": "Destruct_soldier", "walk": )" +
           (walks ? "true" : "false") + R"(, "health": )" + std::to_string(health) + R"(}],
          "children": [{"name": "zone", "components": [{"type": "SphereCollider", "is_trigger": true, "radius": 3},
            {"type": "terrorist_trigger")" +
           zone_fields + "}]}]}]}";
}

// Two objects joined by a comma but with none at the end: the caller adds the separator. "detour"
// takes effect only when a test hands it to a mover as the alternative path.
const char* route =
    R"({"name": "route", "components": [{"type": "WaypointPath", "nodes": [[0, 0, 100], [0, 0, 200]]}]},
    {"name": "detour", "components": [{"type": "WaypointPath", "nodes": [[50, 0, 0]]}]})";

// Unlike the soldier he is a single object with collider and script together, and he has a
// kinematic rigid body from the start. The gun is a separate object tied to him only by the name
// in "ter".
const char* terrorist = R"({"name": "ter", "position": [30, 0, 0], "components": [{"type": "Animator"},
    {"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"},
    {"type": "Destruction_terrorist", "coll": "ter"}]},
    {"name": "gun", "components": [{"type": "terrorist_kulomet_destroy", "ter": "ter"}]})";

// Contacts and trigger entries are made by hand and dispatched to the behaviours, so a test
// chooses the hitter's name, tag and speed exactly and needs no collision to happen.
class SoldiersTest : public test::WorldTest {
  protected:
    // These are statics and outlive a world. The lock starts as true because the tests look for it
    // being dropped, and the rifle's hit is emptied so that no collider from an earlier test's
    // world is left in it.
    void SetUp() override {
        WorldTest::SetUp();
        target_helfires::locked = true;
        target_helfires::tempLocked = false;
        KORVA::Sniper_gun::shoot = false;
        KORVA::Sniper_gun::hit = {};
    }

    // Each call replaces the world and runs one frame. It leaves the static lock and rifle state
    // alone, so a loop whose cases drop the lock has to set it again.
    void start(const std::string& objects) {
        content_.scene("free_flight", R"({"objects": [)" + objects + "]}");
        make_world();
        load("free_flight");
        step();
    }

    // Gives null for an object that is gone, which is how the tests check a removal.
    GameObject* find(const std::string& path) { return world().find_any(path); }

    // Fills in the contact as seen from `target`. The objects made by hit() get neither collider
    // nor rigid body, so only their name, tag and relative velocity can tell one hitter from
    // another.
    void touch(GameObject& target, GameObject& hitter, Vector3 relative_velocity = {}) {
        engine::Contact c;
        c.game_object = &hitter;
        c.collider = hitter.get_component<engine::Collider>();
        c.rigidbody = hitter.get_component_in_parent<engine::Rigidbody>();
        c.this_collider = target.get_component<engine::Collider>();
        c.relative_velocity = relative_velocity;
        // The callback holds the local contact by reference, so it has to run before this call
        // returns; it must not be queued for a later frame.
        world().dispatch(target, engine::Callback::contact_begin, true,
                         [&](engine::Behaviour& b) { b.on_contact_begin(c); });
    }
    // A fresh object of that name (and tag) touches `target`.
    void hit(GameObject& target, const std::string& name, const std::string& tag = "", float speed = 0) {
        // The hitter exists only for the length of the touch and is then destroyed, so whatever a
        // rule needs from it must be read inside the callback.
        GameObject& h = engine::create_object(name);
        if (!tag.empty()) h.set_tag(tag);
        touch(target, h, {0, 0, -speed});
        engine::destroy(h);
    }
    void enter(GameObject& zone, const std::string& name) {
        GameObject& h = engine::create_object(name);
        // A trigger callback receives a collider, not a contact, so here the visitor needs one;
        // its object's name is all that varies between visitors.
        auto& c = h.add_component<engine::SphereCollider>();
        world().dispatch(zone, engine::Callback::trigger_enter, true,
                         [&](engine::Behaviour& b) { b.on_trigger_enter(c); });
        engine::destroy(h);
    }
    // Counts instead of asking whether there is one, because a second body added by a repeated
    // death would be hidden by get_component.
    int rigid_bodies(const GameObject& o) {
        int n = 0;
        for (const auto& c : o.components()) n += dynamic_cast<const engine::Rigidbody*>(c.get()) != nullptr;
        return n;
    }
    bool flag(const std::string& object, const char* name) {
        return at<engine::Animator>(object).get_bool(name);
    }
    // Turns seconds into frames at 25 a second, rounded to the nearest: 0.6 s is 15 steps, 0.8 s
    // is 20.
    void seconds(float s) { step(static_cast<int>(s * 25 + 0.5f)); }
};

TEST_F(SoldiersTest, HitPointsAndDeathPerHitter) {
    // A hit can match by name and by tag and is charged for both: an untagged gun round takes 3
    // points to 2, the same round tagged "Bullet" takes 3 to 1. A hydra costs five, so 6 leaves 1
    // and the soldier lives. The helicopter has to be faster than 8 to count at all.
    struct Case {
        const char* hitter;
        const char* tag;
        float speed;
        int health;
        int left;
        bool dies;        // death steps: rigid body on the root
        bool lock_reset;  // lock dropped
        // 50 goes with a body the script also keeps in `rb`; the helicopter's ram leaves mass 1
        // and `rb` empty. 0 is only a filler for rows without a new body.
        float mass;       // of the root's body after death
    };
    // clang-format off
    const Case cases[] = {
        {"enemy_bullet(Clone)",            "",       0,    4, 0,  false, false, 0},
        {"player_Helicopter",              "",       8,    3, 3,  false, false, 0},
        {"player_Helicopter",              "",       8.1f, 3, 0,  true,  true,  1},
        {"AS_Bullet(Clone)",               "",       0,    1, 0,  true,  false, 50},
        {"rifle_round",                    "Bullet", 0,    2, 1,  false, false, 0},
        {"machine_gun_bullet(Clone)",      "",       0,    3, 2,  false, false, 0},
        {"machine_gun_bullet_UH60",        "",       0,    1, 0,  true,  true,  50},
        {"machine_gun_bullet",             "Bullet", 0,    3, 1,  false, false, 0},
        // The gun's row re-arms only at 0 or below; the rifle's row then kills without re-arming.
        {"machine_gun_bullet",             "Bullet", 0,    2, 0,  true,  false, 50},
        {"missile(Clone)",                 "",       0,    9, 0,  true,  true,  50},
        {"missile_artillery",              "",       0,    9, 0,  true,  true,  50},
        {"hydra(Clone)",                   "",       0,    6, 1,  false, false, 0},
        {"hydra",                          "",       0,    5, 0,  true,  true,  50},
        {"truck",                          "",       30,   1, 1,  false, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hitter) + " " + c.tag + " at " + std::to_string(c.speed));
        start(soldier("s", c.health, false));
        // Set again for each row, since the row before may have dropped it.
        target_helfires::locked = true;
        hit(*find("s/body"), c.hitter, c.tag, c.speed);
        step();
        GameObject& root = *find("s");
        // This hitter removes the body together with its Destruct_soldier, so the checks below
        // would have nothing to read. The root stays, without a rigid body, and the lock holds;
        // the row's `left` is not compared.
        if (std::string(c.hitter) == "enemy_bullet(Clone)") {
            EXPECT_EQ(find("s/body"), nullptr) << "the body goes at once";
            EXPECT_EQ(rigid_bodies(root), 0);
            EXPECT_TRUE(target_helfires::locked);
            continue;
        }
        EXPECT_EQ(at<Destruct_soldier>("s/body").health, c.left);
        EXPECT_EQ(rigid_bodies(root), c.dies ? 1 : 0);
        EXPECT_EQ(root.get_component<KORVA::Dead_soldier>() != nullptr, c.dies);
        EXPECT_EQ(flag("s", "die"), c.dies);
        EXPECT_EQ(target_helfires::locked, !c.lock_reset);
        if (c.dies) {
            EXPECT_EQ(root.get_component<engine::Rigidbody>()->mass(), c.mass);
            EXPECT_EQ(find("s/body")->get_component<engine::Collider>(), nullptr) << "its collider goes";
            // The mass column doubles as the expectation for `rb`: set for 50, empty for the ram
            // and for survivors.
            EXPECT_EQ(at<Destruct_soldier>("s/body").rb.get() != nullptr, c.mass == 50);
        }
    }
}

// Two rows of one contact and a second contact in the same step: one death, one rigid body.
TEST_F(SoldiersTest, ADeadSoldierDiesOnce) {
    start(std::string(route) + "," + soldier("s", 1, true));
    GameObject& body = *find("s/body");
    // The name matches the gun's row and the tag the rifle's. With one point left the first row
    // already kills, so the second row and the missile below both strike a dead man, with no frame
    // in between.
    hit(body, "machine_gun_bullet", "Bullet");
    hit(body, "missile(Clone)");
    step();
    EXPECT_EQ(at<Destruct_soldier>("s/body").health, 0) << "the table's arithmetic stands";
    EXPECT_EQ(rigid_bodies(*find("s")), 1);
    EXPECT_EQ(find("s")->get_component<engine::Rigidbody>()->mass(), 50);
    EXPECT_FALSE(at<engine::PathMover>("s").is_running()) << "stopped by the death";
    // A reaction-zone sequence that starts the mover again is overruled every frame.
    at<engine::PathMover>("s").start();
    step();
    EXPECT_FALSE(at<engine::PathMover>("s").is_running());
}

TEST_F(SoldiersTest, TerroristDiesAboveOneMetrePerSecondAndKeepsBodyAndGun) {
    struct Case {
        const char* hitter;
        float speed;
        bool dies;
    };
    // The speed limit is exclusive: a crate at 1 does nothing, at 1.1 it kills. The bullet and the
    // missile kill by name even at speed 0, whereas a hydra at 0 does not, although it costs a
    // soldier five points.
    const Case cases[] = {{"crate", 1, false},
                          {"crate", 1.1f, true},
                          {"AS_Bullet(Clone)", 0, true},
                          {"hydra", 0, false},
                          {"missile", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hitter) + " at " + std::to_string(c.speed));
        start(terrorist);
        target_helfires::locked = true;
        hit(*find("ter"), c.hitter, "", c.speed);
        // The second step gives the gun's script a frame after the death in which it could have
        // reacted.
        step(2);
        EXPECT_EQ(flag("ter", "die"), c.dies);
        EXPECT_EQ(target_helfires::locked, !c.dies);
        // True for survivors and dead alike: he had this body from the start, so it is no sign of
        // his death.
        EXPECT_NE(find("ter")->get_component<engine::Rigidbody>(), nullptr);
        EXPECT_NE(find("gun"), nullptr) << "the gun stays after a death other than the rifle's";
    }
}

TEST_F(SoldiersTest, TheRifleKillsTheTerroristUnderTheSightAndHisGunGoes) {
    start(terrorist);
    // Stands in for the rifle's ray: only the collider and the distance are filled in, and the
    // next step acts on them.
    KORVA::Sniper_gun::hit.collider = find("ter")->get_component<engine::Collider>();
    KORVA::Sniper_gun::hit.distance = 402.5f;  // 0.5 s of flight
    KORVA::Sniper_gun::shoot = true;
    step();
    // Flight time is the distance over 805 a second: 402.5 / 805 = 0.5. It is already known after
    // the first frame, while the gun is still there because the bullet is on its way.
    EXPECT_FLOAT_EQ(Destruction_terrorist::hitTime, 0.5f);
    EXPECT_NE(find("gun"), nullptr);
    // 15 frames, enough to pass the 0.5 s of flight.
    seconds(0.6f);
    EXPECT_TRUE(at<Destruction_terrorist>("ter").destroyed);
    EXPECT_FALSE(at<engine::Collider>("ter").enabled());
    // A rifle death differs from one by contact: the rigid body is removed and the collider is
    // switched off.
    EXPECT_EQ(find("ter")->get_component<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(KORVA::Sniper_gun::shoot);
    EXPECT_FALSE(target_helfires::locked);
    // The gun is looked for one frame later, after its script has had an update with the terrorist
    // destroyed.
    step();
    EXPECT_EQ(find("gun"), nullptr);
}

TEST_F(SoldiersTest, TheRifleChargesTheSoldierUnderTheSight) {
    start(soldier("a", 2, false) + "," + soldier("b", 1, false, "", 20));
    KORVA::Sniper_gun::hit.collider = find("a/body")->get_component<engine::Collider>();
    // One second of flight at 805 a second.
    KORVA::Sniper_gun::hit.distance = 805;
    KORVA::Sniper_gun::shoot = true;
    step();
    // With two points the shot costs one on the first frame, without waiting for the flight, and
    // `shoot` is cleared so that the same shot is not charged again.
    EXPECT_EQ(at<Destruct_soldier>("a/body").health, 1);
    EXPECT_EQ(at<Destruct_soldier>("b/body").health, 1) << "only the soldier the ray hit";
    EXPECT_FALSE(KORVA::Sniper_gun::shoot);
    // The hit is still the one set above, so raising `shoot` is enough for a second shot, now at a
    // soldier with one point left.
    KORVA::Sniper_gun::shoot = true;
    seconds(0.8f);
    EXPECT_FALSE(at<Destruct_soldier>("a/body").killed) << "the bullet still flies";
    // 0.8 s was 20 frames and too early; these 10 more make 1.2 s, past the one second of flight.
    seconds(0.4f);
    EXPECT_TRUE(at<Destruct_soldier>("a/body").killed);
    EXPECT_EQ(rigid_bodies(*find("a")), 1);
    EXPECT_FALSE(KORVA::Sniper_gun::shoot);
}

TEST_F(SoldiersTest, AnUnlistedEntrantRemovesTheWholeSoldier) {
    // The same enemy bullet that takes only the body when it touches it takes the root and all
    // below it when it enters the zone.
    for (const char* who : {"truck", "enemy_bullet(Clone)", "Collider"}) {
        SCOPED_TRACE(who);
        start(soldier("s", 1, false));
        enter(*find("s/body/zone"), who);
        step();
        EXPECT_EQ(find("s"), nullptr);
    }
}

TEST_F(SoldiersTest, ADeadSoldiersZoneRemovesNothing) {
    // Fallen on a slope his zone meets the ground; inside a launcher's zone, that zone: he stays,
    // his kill counted.
    for (const char* who : {"Terrain", "Launcher_zone", "machine_gun_bullet(Clone)"}) {
        SCOPED_TRACE(who);
        start(soldier("s", 1, false));
        // He must be dead before anything enters the zone. The same kind of entrant would remove a
        // living soldier, as the test above shows.
        hit(*find("s/body"), "missile(Clone)");
        step();
        // Stops the test if the missile did not kill him, since the checks below would then be
        // about a living soldier.
        ASSERT_EQ(rigid_bodies(*find("s")), 1);
        enter(*find("s/body/zone"), who);
        step();
        ASSERT_NE(find("s"), nullptr);
        EXPECT_EQ(rigid_bodies(*find("s")), 1);
    }
}

TEST_F(SoldiersTest, CoverAndRunEndAfterTheirTimes) {
    // The walker and the stander take cover for 2 s; the runner's false flag selects the run
    // instead, for 3 s. They stand 20 m apart and each zone has a radius of 3, so no zone reaches
    // another soldier.
    start(std::string(route) + "," + soldier("walker", 1, true, R"(, "doba_zalehnuti": 2)") + "," +
          soldier("runner", 1, true, R"(, "zalehavaci": false, "doba_utikani": 3)", 20) + "," +
          soldier("stander", 1, false, R"(, "doba_zalehnuti": 2)", 40));
    // The scene gives the runner only his normal path; without this there would be no detour for
    // the run to switch to.
    at<engine::PathMover>("runner").set_alternative_path(
        find("detour")->get_component<engine::WaypointPath>());
    for (const char* s : {"walker", "runner", "stander"})
        enter(*find(std::string(s) + "/body/zone"), "machine_gun_bullet(Clone)");
    step();
    EXPECT_TRUE(flag("walker", "down"));
    EXPECT_FALSE(flag("walker", "walk"));
    // Cover holds the walker by setting the mover's speed to 0, and the run raises it to 5. Both
    // have to return to the 2 the scene gave them.
    EXPECT_EQ(at<engine::PathMover>("walker").speed(), 0);
    EXPECT_TRUE(flag("runner", "run"));
    EXPECT_EQ(at<engine::PathMover>("runner").speed(), 5);
    EXPECT_TRUE(at<engine::PathMover>("runner").on_alternative_path());
    EXPECT_TRUE(flag("stander", "down"));

    // Lands between the two times: past the 2 s of cover but short of the 3 s of running. The
    // further second below passes the latter.
    seconds(2.1f);
    EXPECT_FALSE(flag("walker", "down"));
    EXPECT_TRUE(flag("walker", "walk"));
    EXPECT_EQ(at<engine::PathMover>("walker").speed(), 2);
    // Having no path to go back to, the stander ends in idle where the walker resumes "walk".
    EXPECT_FALSE(flag("stander", "down"));
    EXPECT_TRUE(flag("stander", "idle"));
    EXPECT_FALSE(flag("stander", "stand"));
    EXPECT_TRUE(flag("runner", "run")) << "still running";
    seconds(1);
    EXPECT_FALSE(flag("runner", "run"));
    EXPECT_TRUE(flag("runner", "walk"));
    EXPECT_EQ(at<engine::PathMover>("runner").speed(), 2);
    // The run ends by slowing the mover to its old speed, not by stopping it.
    EXPECT_TRUE(at<engine::PathMover>("runner").is_running());
}

// The held y component leaves a unit quaternion: the soldier turns about his own axes, not skewed.
TEST_F(SoldiersTest, TheRotationHoldKeepsAUnitTurn) {
    start(soldier("s", 1, false));
    engine::Transform& body = find("s/body")->transform();
    // A turn of 40 degrees has y = sin 20 = 0.342 and w = cos 20 = 0.940. Putting y back to 0 and
    // nothing more would leave a squared length of 0.883, which the unit check below rejects.
    body.set_rotation(engine::Quaternion::euler({0, 40, 0}));
    // Read after the turn and still 0, so the held value dates from creation and does not follow
    // the body.
    const float held = at<Destruct_soldier>("s/body").rotY;  // created facing +z: 0
    EXPECT_FLOAT_EQ(held, 0);
    step();
    const engine::Quaternion q = body.rotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
    EXPECT_NEAR(body.forward().x, 0, 1e-5f) << "back to facing +z";
    EXPECT_NEAR(body.forward().z, 1, 1e-5f);
}

// Mission 23 counts its terrorists killed when each carries a rigid body: a soldier's root only after
// his death, a terrorist while he stands.
TEST_F(SoldiersTest, AFigureKilledByAProjectileCountsForTheMissionRule) {
    // Seven soldiers are listed as the terrorists and six plain objects as the vehicles. Each
    // soldier's text ends in a comma, so the rule object has to come last; the two name lists put
    // the comma before every entry but the first.
    std::string figures, terrorists, vehicles;
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        figures += soldier("s" + n, 1, false, "", 20 * i) + R"(, {"name": "v)" + n + R"("},)";
        terrorists += std::string(i ? "," : "") + "\"s" + n + "\"";
        if (i < 6) vehicles += std::string(i ? "," : "") + "\"v" + n + "\"";
    }
    start(figures + R"({"name": "rule", "components": [{"type": "Complete_mission_23", "enemy": [)" +
          vehicles + R"(], "terrorist": [)" + terrorists + "]}]}");
    step();
    EXPECT_FALSE(KORVA::Complete_mission<23>::splneno2);
    // Six of the seven die here, so the rule must not be content with most of them.
    for (int i = 0; i < 6; ++i) hit(*find("s" + std::to_string(i) + "/body"), "machine_gun_bullet(Clone)");
    step();
    EXPECT_FALSE(KORVA::Complete_mission<23>::splneno2) << "one still alive";
    // One point is less than the five a hydra costs, so the last figure dies from a different
    // weapon than the others.
    hit(*find("s6/body"), "hydra(Clone)");
    step(2);
    EXPECT_TRUE(KORVA::Complete_mission<23>::splneno2);
}

// Each clip configurator puts its clips on their layers and plays its one-shot clips once, the rest
// looping; clips its object does not carry are skipped.
TEST_F(SoldiersTest, ClipConfiguratorsSetLayersAndOneShots) {
    struct Case {
        const char* cls;
        std::vector<std::pair<const char*, int>> layers;
        std::vector<const char*> once;
    };
    // The same clip can sit on different layers: "walk" is on 0 for move_terrorist and on 2 for
    // three of the others. A clip may also be listed as one-shot without a layer being checked, as
    // "hide" is for move_terrorist_1.
    const std::vector<Case> cases = {
        {"move_terrorist", {{"walk", 0}, {"die_spin", 1}, {"staying", 2}}, {"die_spin"}},
        {"move_terrorist_1", {{"die_spin", 1}}, {"die_spin", "hide"}},
        {"move_terrorist_2",
         {{"die_spin", 1}, {"stand_to_squak", 3}, {"hide", 5}, {"walk", 2}},
         {"die_spin", "hide"}},
        {"move_terrorist_3", {{"die_spin", 1}, {"walk", 2}}, {"die_spin", "hide"}},
        {"move_terrorist_4", {{"die_spin", 1}, {"walk", 2}}, {"die_spin", "hide"}},
        {"move_civil_1", {{"walking", 0}, {"die", 7}, {"sit", 4}}, {"die", "sit"}},
    };
    // Every clip named in the table, all given to each figure, so that a lookup by name finds a
    // state whichever class is tested.
    const char* clips[] = {"walk", "die_spin", "staying", "stand_to_squak", "hide", "walking", "die", "sit"};
    std::string list;
    for (const char* clip : clips) {
        // A single key makes a clip without movement; only its layer and wrap mode are of interest
        // here.
        content_.file(std::string("animations/") + clip + ".json",
                      R"({"length": 1, "curves": [{"path": "", "property": "position",
                          "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
        list += std::string(list.empty() ? "" : ", ") + '"' + clip + '"';
    }
    for (const Case& c : cases) {
        // Automatic play is off, so that the configurator alone decides the settings that are
        // read.
        content_.scene("clips", R"({"objects": [{"name": "figure", "components": [
            {"type": "Animation", "clips": [)" +
                                    list + R"(], "play_automatically": false},
            {"type": ")" + std::string(c.cls) +
                                    R"("}]}]})");
        make_world();
        load("clips");
        // Read straight after loading, with no step: the clips must be configured by then.
        auto& a = at<engine::Animation>("figure");
        for (const auto& [clip, layer] : c.layers)
            EXPECT_EQ(a.state(clip)->layer(), layer) << c.cls << " " << clip;
        for (const char* clip : c.once)
            EXPECT_EQ(a.state(clip)->wrap_mode(), engine::WrapMode::once) << c.cls;
        // The component as a whole loops; the one-shot clips differ from it through the mode on
        // their own state.
        EXPECT_EQ(a.wrap_mode(), engine::WrapMode::loop) << c.cls;
    }
}

}  // namespace
