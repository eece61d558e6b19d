// Enemy machine guns: the burst timeline per class with its shared flag, the muzzle looked up in the
// gun's own position first (and a missing one), the zones' entry and exit by the aircraft's child
// colliders, the ground gun's nearest friendly unit, the rotor hits of bullet_shot (through the
// physics service too), the impact and terrain-mark rules, and the guns after a crash and in a pause.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/enemy_guns.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;

// The tag "shot" is what the tests search for to count bullets. With the 0.5 s lifetime such a
// count covers the bullets still alive, not the total fired.
constexpr const char* bullet_template =
    R"({"object": {"name": "bullet", "tag": "shot", "layer": 10, "components": [
    {"type": "Rigidbody", "mass": 0.5, "use_gravity": false}, {"type": "Lifetime", "seconds": 0.5}]}})";

// A gun of class `cls` at x = `x` aiming at the aircraft 200 m ahead; its muzzle object `muzzle` is
// its child unless empty.
std::string gun(const std::string& name, const std::string& cls, float x, const std::string& muzzle) {
    // The rocketPrefab field names the template registered in start(), and the class name is
    // spliced in as text so that one helper serves the gun classes that aim at a player.
    std::string o = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                    R"(, 0, 0], "components": [{"type": "AudioSource", "play_on_start": false},
        {"type": ")" +
                    cls + R"(", "rocketPrefab": "bullet", "player": "player_Helicopter"}])";
    // The muzzle sits 2 m up and 1 m forward of the gun, about 2.24 m away, which lets a test tell
    // it from a muzzle elsewhere in the level by distance alone.
    if (!muzzle.empty()) o += R"(, "children": [{"name": ")" + muzzle + R"(", "position": [0, 2, 1]}])";
    return o + "}";
}

std::string scene(const std::string& objects) {
    // The extra objects are appended straight after the last fixed one, so a non-empty `objects`
    // has to begin with a comma. The aircraft is kinematic and without gravity, so it stays at its
    // place, and its collider is on a child object, which zones have to trace back to the player.
    return R"({"objects": [
    {"name": "player_Helicopter", "tag": "Player", "position": [0, 30, 200],
     "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false}],
     "children": [{"name": "Collider", "layer": 2, "components": [{"type": "BoxCollider"}]}]},
    {"name": "wingman", "components": [{"type": "BoxCollider"}]},
    {"name": "stranger", "components": [{"type": "BoxCollider"}]})" +
           objects + "]}";
}

class EnemyGunsTest : public test::WorldTest {
  protected:
    // Zone, pause and crash flags and the rotor health are class statics that outlive a world, so
    // they are reset before each load. Tests raise a zone flag after this call, because a value
    // set earlier would be lost in the reset.
    void start(const std::string& objects) {
        engine::ClassRegistry::instance().reset_statics();
        content_.tmpl("bullet", bullet_template);
        content_.scene("level", scene(objects));
        make_world();
        load("level");
        // One frame passes with the guns still disengaged, so the first step a test makes
        // afterwards is the first one in which a gun can fire.
        step();
    }
    // Game times of the bullets the gun at `path` fires in `seconds`.
    std::vector<float> shots(const std::string& path, float seconds) {
        // A shot shows up as a change of the gun's nextFire from one frame to the next. This ties
        // each shot to one gun, which a count of bullets by tag could not do when two guns fire
        // together.
        Enemy_gun_base* shooter = gun_at(path);
        std::vector<float> times;
        float last = shooter->nextFire;
        // The world runs at 25 frames per game second, so 2 seconds make 50 steps; a fraction of a
        // frame is cut off.
        for (int f = 0; f < static_cast<int>(seconds * 25); ++f) {
            step();
            if (shooter->nextFire != last) times.push_back(engine::Time::time());
            last = shooter->nextFire;
        }
        return times;
    }
    int bullets() { return static_cast<int>(engine::find_all_with_tag("shot").size()); }
    Enemy_gun_base* gun_at(const std::string& path) {
        // The gun's class is known only as text in the scene, so it is found through the common
        // base, which also gives access to the timers of every gun class derived from it. A path
        // without a gun throws instead of returning null, so callers use the result unchecked.
        for (engine::Behaviour* b : object(path).get_components<engine::Behaviour>())
            if (auto* s = dynamic_cast<Enemy_gun_base*>(b)) return s;
        throw std::runtime_error(path + " has no gun");
    }
};

// Bursts split where two shots lie more than 0.5 s apart: their first shots and sizes.
struct Bursts {
    // Both lists run in parallel: sizes[i] is the number of shots in the burst that began at
    // starts[i].
    std::vector<float> starts;
    std::vector<int> sizes;
};
// Shots at 0.04, 0.16, 0.28 and 4.04 s give starts {0.04, 4.04} and sizes {3, 1}. No shots at all
// give two empty lists.
Bursts bursts(const std::vector<float>& times) {
    Bursts b;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // The test for i == 0 comes first so that times[i - 1] is not read before the start of the
        // list; it also opens the first burst, so sizes.back() below has an entry to count in.
        if (i == 0 || times[i] - times[i - 1] > 0.5f) {
            b.starts.push_back(times[i]);
            b.sizes.push_back(0);
        }
        ++b.sizes.back();
    }
    return b;
}

TEST_F(EnemyGunsTest, AnEngagedGunFiresOneSecondBurstsAtItsClassCadenceAndAClassBurstsAsOne) {
    struct Case {
        const char* cls;
        const char* muzzle;
        bool* zone;
        // Seconds from the start of one burst to the start of the next, not the length of the
        // silence between them.
        float every;
    };
    const Case cases[] = {{"machine_gun", "GUNspawnPoint", &machine_gun_radius::inRadius, 4},
                          {"machine_gun_2", "GUNspawnPoint_2", &machine_gun_radius_2::inRadius, 5},
                          {"machine_gun_3", "spawnPoint_3", &machine_gun_radius_3::inRadius, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // Two guns of the same class stand 30 m apart, so the case can show that the pause flag
        // belongs to the class and not to one gun.
        start("," + gun("gun_a", c.cls, 0, c.muzzle) + "," + gun("gun_b", c.cls, 30, c.muzzle));
        *c.zone = true;
        // Both guns step together; gun_b's shots are read from its own cadence timer.
        Enemy_gun_base* second = gun_at("gun_b");
        const float b_before = second->nextFire;
        // Three periods plus 1.2 s hold four whole bursts. With a period of 4 s they start near 0,
        // 4, 8 and 12 s, and the last one-second burst ends near 13 s, inside the 13.2 s run.
        const Bursts got = bursts(shots("gun_a", 3 * c.every + 1.2f));
        // This has to stop the test on failure, because the checks below read the last burst and
        // would have nothing to read in an empty list.
        ASSERT_EQ(got.starts.size(), 4u);
        for (std::size_t i = 0; i < got.starts.size(); ++i) {
            // Shots can leave only on frame boundaries 0.04 s apart, so the number that fits into
            // one second is given as a range.
            EXPECT_GE(got.sizes[i], 8) << "burst " << i;
            EXPECT_LE(got.sizes[i], 10) << "burst " << i;
            if (i > 0) {
                EXPECT_NEAR(got.starts[i] - got.starts[i - 1], c.every, 0.1) << "burst " << i;
            }
        }
        // A shot moves nextFire to its own time plus fireRate, so the check after this one
        // subtracts fireRate to get the time of gun_b's last shot. Its slack of 0.05 s is slightly
        // more than one frame.
        EXPECT_NE(second->nextFire, b_before) << "the other gun of the class fired too";
        // The class pauses as one: gun_b's last shot lies inside gun_a's last burst.
        EXPECT_GE(second->nextFire - second->fireRate, got.starts.back() - 0.05f);
    }
}

TEST_F(EnemyGunsTest, TheMuzzleIsTheGunsOwnFirstAndAMissingOneHoldsTheFireWithOneWarning) {
    // A level-wide "GUNspawnPoint" far away is listed before the gun with its own.
    start(R"(, {"name": "GUNspawnPoint", "position": [900, 0, 0]},)" +
          gun("gun", "machine_gun", 0, "GUNspawnPoint"));
    // The flag is raised by hand, so no zone object or physics contact is needed to engage the
    // gun.
    machine_gun_radius::inRadius = true;
    step();
    const std::vector<engine::GameObject*> fired = engine::find_all_with_tag("shot");
    ASSERT_EQ(fired.size(), 1u);
    // The gun's own muzzle is about 2.24 m from it and the other one 900 m, so a limit of 5 m
    // separates the two clearly.
    EXPECT_LT(
        engine::Vector3::distance(fired[0]->transform().position(), object("gun").transform().position()),
        5.f);

    // The capture begins before the second world is loaded, so a warning given during creation
    // would be counted as well as one given at the first attempt to fire.
    engine::LogCapture log;
    start("," + gun("gun", "machine_gun", 0, ""));
    machine_gun_radius::inRadius = true;
    step(50);
    EXPECT_EQ(bullets(), 0);
    // The gun stays engaged for 50 frames, so a count of one shows that the warning is not
    // repeated frame after frame.
    EXPECT_EQ(log.count("GUNspawnPoint", engine::LogLevel::warning), 1u) << log.text();
}

TEST_F(EnemyGunsTest, ZonesFollowTheirPlayerByItsBodysCollidersAndTheWingmanOnlyEngages) {
    start(R"(, {"name": "zone", "layer": 2, "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "machine_gun_radius", "player": "player_Helicopter", "wingman": "wingman"}]},
      {"name": "ground_zone", "layer": 2, "components": [{"type": "BoxCollider", "is_trigger": true},
        {"type": "machine_gun_ground_radius_1", "player": "player_Helicopter"}]},
      {"name": "friend", "tag": "Friendly", "components": [{"type": "BoxCollider"}]})");
    // The handlers are called directly with chosen colliders, which fixes the order of entries and
    // exits without moving anything through the volumes.
    auto& zone = at<machine_gun_radius>("zone");
    auto& ground = at<machine_gun_ground_radius_1>("ground_zone");
    auto& body = at<engine::Collider>("player_Helicopter/Collider");
    auto& wingman = at<engine::Collider>("wingman");
    auto& stranger = at<engine::Collider>("stranger");
    auto& buddy = at<engine::Collider>("friend");
    struct Step {
        Gun_zone_base* zone;
        bool enter;
        engine::Collider* who;
        bool flag;
    };
    // The steps build on each other: each starts from the flag the one before it left, so their
    // order matters. The wingman's exit leaves the flag up and the aircraft's exit then clears it.
    // The ground zone ignores the aircraft's entry and engages on a "Friendly" unit, yet it is the
    // aircraft's exit that clears it.
    const Step steps[] = {
        {&zone, true, &stranger, false}, {&zone, true, &wingman, true},  {&zone, false, &wingman, true},
        {&zone, false, &body, false},    {&zone, true, &body, true},     {&zone, false, &stranger, true},
        {&zone, false, &body, false},    {&ground, true, &body, false},  {&ground, true, &buddy, true},
        {&ground, false, &buddy, true},  {&ground, false, &body, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        s.enter ? s.zone->on_trigger_enter(*s.who) : s.zone->on_trigger_exit(*s.who);
        // The flag is a static of the concrete zone class and cannot be read through the base
        // pointer, so it is picked by comparing the zone's address.
        const bool flag =
            s.zone == &zone ? machine_gun_radius::inRadius : machine_gun_ground_radius_1::inRadius;
        EXPECT_EQ(flag, s.flag) << "step " << i++;
    }
}

TEST_F(EnemyGunsTest, TheGroundGunFiresAtTheNearestFriendlyUntilTheLastIsGone) {
    start(R"(, {"name": "ground_gun", "components": [{"type": "AudioSource", "play_on_start": false},
        {"type": "machine_gun_ground_1", "rocketPrefab": "bullet"}]},
      {"name": "far", "tag": "Friendly", "position": [0, 0, 50]},
      {"name": "tie_first", "tag": "Friendly", "position": [20, 0, 0]},
      {"name": "tie_second", "tag": "Friendly", "position": [-20, 0, 0]})");
    auto& gun = at<machine_gun_ground_1>("ground_gun");
    // From the gun at the origin the distances are 50, 20 and 20 m, so the tie is settled by the
    // order in the scene.
    EXPECT_EQ(gun.FindClosestEnemy(), &object("tie_first")) << "of equally near ones the first stays";
    step(10);
    EXPECT_EQ(bullets(), 0) << "nothing has entered its volume";

    gun.on_trigger_enter(at<engine::Collider>("stranger"));
    EXPECT_FALSE(gun.inRadius) << "only a friendly unit engages it";
    // "far" gets its collider only now. It is the unit that engages the gun but not the nearest
    // one, so the checks below tell the unit that entered from the unit aimed at.
    engine::Collider& c = object("far").add_component<engine::BoxCollider>();
    gun.on_trigger_enter(c);
    step();
    EXPECT_TRUE(gun.inRadius);
    EXPECT_EQ(gun.player.get(), &object("tie_first"));
    EXPECT_EQ(bullets(), 1);
    const engine::Vector3 muzzle = engine::find_all_with_tag("shot")[0]->transform().position();
    // The gun stands unrotated at the origin, so the bullet's position is the muzzle offset
    // itself.
    EXPECT_NEAR(engine::Vector3::distance(muzzle, {0, 1, 3}), 0, 1e-3) << "1 up and 3 along world z";

    // Removing the current target and the unit that entered leaves one friendly unit, so the gun
    // has to choose again while staying engaged.
    for (const char* name : {"tie_first", "far"}) engine::destroy(object(name));
    step();
    EXPECT_EQ(gun.player.get(), &object("tie_second"));
    EXPECT_TRUE(gun.inRadius);
    engine::destroy(object("tie_second"));
    step();
    EXPECT_FALSE(gun.inRadius) << "the last friendly unit gone";
    EXPECT_EQ(gun.player.get(), nullptr);
}

// One entry handed to bullet_shot: only the two exact rotor names with a rotor script take damage.
TEST_F(EnemyGunsTest, BulletShotHitsTheRotorsByTheirExactNames) {
    struct Case {
        const char* name;
        bool script;
        int health;  // after one entry handed to bullet_shot
    };
    // "rotor_down" differs from "rotor_Down" only in the case of one letter and takes no damage,
    // and the right name without the script takes none either.
    const Case cases[] = {{"main_Rotor", true, 49},
                          {"rotor_Down", true, 49},
                          {"rotor_down", true, 50},
                          {"main_Rotor", false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.script ? "" : " without script"));
        start(R"(, {"name": ")" + std::string(c.name) + R"(", "layer": 29, "components": [
            {"type": "BoxCollider", "is_trigger": true})" +
              (c.script ? R"(, {"type": "Rotor_Destruction_Script", "rotor_Name": "none"})" : "") + R"(]},
          {"name": "shot", "components": [{"type": "bullet_shot"}]})");
        // The entry goes to bullet_shot alone, so the rotor's own count takes no part and a hit
        // costs 1 of the 50 points.
        at<bullet_shot>("shot").on_trigger_enter(at<engine::Collider>(c.name));
        EXPECT_EQ(Rotor_Destruction_Script::health, c.health);
    }
}

// A real bullet through a rotor volume: the physics service tells a solid collider entering a trigger
// to both sides once, so the rotor counts it by name and bullet_shot adds its damage, once each.
TEST_F(EnemyGunsTest, ABulletThroughTheMainRotorVolumeCountsOnceByNameAndOnceByDamage) {
    content_.tmpl("enemy_machine_gun_bullet", R"({"object": {"name": "enemy_machine_gun_bullet", "layer": 10,
        "components": [{"type": "Rigidbody", "mass": 0.5, "use_gravity": false},
        {"type": "BoxCollider", "size": [0.5, 0.5, 3.5]}, {"type": "bullet_shot"}]}})");
    // The rotor volume reaches 7 m to each side of x = 0 at a height of 50 m, and the bullet
    // starts at the same height at x = -40.
    start(
        R"(, {"name": "heli", "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false}],
        "children": [{"name": "main_Rotor", "layer": 29, "position": [0, 50, 0], "components": [
            {"type": "BoxCollider", "is_trigger": true, "size": [14, 0.6, 14]},
            {"type": "Rotor_Destruction_Script", "rotor_Name": "MainRotor"}]}]},
      {"name": "launcher", "components": [{"type": "machine_gun_ground_1"}, {"type": "AudioSource"}]})");
    engine::GameObject& b = engine::instantiate(world().get_template("enemy_machine_gun_bullet"),
                                                {-40, 50, 0}, engine::Quaternion::identity());
    // At 160 m/s the bullet covers 6.4 m per frame, less than the 14 m width of the volume, so it
    // cannot jump over it between two frames. The 25 frames below carry it right through and out
    // the other side, so a repeated count would show in the health.
    b.get_component<engine::Rigidbody>()->set_velocity({160, 0, 0});
    step(25);
    EXPECT_EQ(Rotor_Destruction_Script::health, 47) << "2 by the rotor's own count, 1 by bullet_shot";
    EXPECT_FALSE(helicopter_script::crashedHelicopter);
}

TEST_F(EnemyGunsTest, ImpactsShowTheEffectEndTheBulletAndMarkOnlyTerrainThatTheRayFinds) {
    struct Case {
        const char* tag;
        float pitch;  // the bullet's: 90 looks down at the ground, -90 up and away
        bool mark;
    };
    // The second case hits terrain but its ray goes upward and finds nothing; the third looks at
    // the ground but the tag is wrong. Each thus fails one of the two conditions for a mark.
    const Case cases[] = {{"teren", 90, true}, {"teren", -90, false}, {"Untagged", 90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " pitch " + std::to_string(c.pitch));
        content_.tmpl("impact", R"({"object": {"name": "impact", "tag": "impact"}})");
        content_.tmpl("mark", R"({"object": {"name": "mark", "tag": "mark", "scale": [2, 2, 2]}})");
        start(R"(, {"name": "ground", "tag": ")" + std::string(c.tag) + R"(", "position": [0, -1, 0],
            "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
          {"name": "bullet", "position": [0, 2, 0], "rotation": [)" +
              std::to_string(c.pitch) + R"(, 0, 0], "components": [
            {"type": "machine_gun_bullet_collision", "explosionImpact": "impact", "decal_prefab": "mark"}]})");
        // The contact is filled in by hand with just the collider and its object. The bullet has
        // no collider of its own, so physics adds no second contact.
        engine::Contact contact;
        contact.collider = &at<engine::Collider>("ground");
        contact.game_object = &object("ground");
        at<machine_gun_bullet_collision>("bullet").on_contact_begin(contact);
        const std::vector<engine::GameObject*> marks = engine::find_all_with_tag("mark");
        ASSERT_EQ(marks.size(), c.mark ? 1u : 0u);
        if (c.mark) {
            const engine::Vector3 s = marks[0]->transform().local_scale();
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.x, s.z);
            // The template's scale of 2 is multiplied by one factor from 0.2 to 0.8 shared by the
            // three axes, so the result lies between 0.4 and 1.6.
            EXPECT_GE(s.x, 2 * 0.2f);
            EXPECT_LE(s.x, 2 * 0.8f);
            // The top of the ground is level, so a mark laid along the surface has its up axis on
            // world y.
            EXPECT_NEAR(engine::Vector3::distance(marks[0]->transform().up(), {0, 1, 0}), 0, 1e-4);
        }
        EXPECT_EQ(engine::find_all_with_tag("impact").size(), 1u);
        // Four frames are 0.16 s, just past the 0.1 s delay.
        step(4);
        EXPECT_EQ(world().find("bullet"), nullptr) << "gone 0.1 s after the contact";
    }
}

TEST_F(EnemyGunsTest, AfterACrashOrInAPauseNoMoreBulletsLeaveButTheTimersRunOnOnlyInGameTime) {
    start("," + gun("gun", "machine_gun", 0, "GUNspawnPoint"));
    machine_gun_radius::inRadius = true;
    step();
    ASSERT_EQ(bullets(), 1);
    auto& g = at<machine_gun>("gun");

    // A pause: game time stands, so no bullet leaves and the burst timer does not run out.
    engine::Time::set_time_scale(0);
    const float next = g.nextFire;
    // Fifty frames would be 2 s at normal speed, longer than the one-second burst, so a timer that
    // ignored the time scale would have raised the pause flag by now.
    step(50);
    EXPECT_EQ(g.nextFire, next);
    EXPECT_FALSE(machine_gun::fired);
    engine::Time::set_time_scale(1);

    // The crash a few frames into the burst: no more bullets, but the burst's timers set and clear
    // the class's flag as usual.
    step(5);
    helicopter_script::crashedHelicopter = true;
    const float at_crash = g.nextFire;
    // With the 5 frames before the crash this makes 31 frames, or 1.24 s since the first shot, so
    // the burst's one second has run out.
    step(26);
    EXPECT_TRUE(machine_gun::fired);
    // The total is now 106 frames, or 4.24 s, just past this class's 4 s period. The gun could
    // fire again by its flag, so the unchanged nextFire below shows that the crash alone holds it.
    step(75);
    EXPECT_FALSE(machine_gun::fired) << "the first timer of the burst cleared it";
    EXPECT_EQ(g.nextFire, at_crash);
}

}  // namespace
