// Hit points, kills and respawn: the damage table of hitters against target kinds, vehicles hidden
// and brought back or removed per level, buildings, helicopter targets, the rifle's shot, the
// roadside blast and the dust stopper.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/aircraft/views.h"
#include "game/combat/damage_table.h"
#include "game/combat/destruction.h"
#include "game/combat/missiles.h"
#include "game/combat/rifle.h"
#include "game/combat/soldiers.h"
#include "game/combat/target_lock.h"
#include "game/environment/props.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using KORVA::DamageTarget;
using KORVA::Destruct;
using KORVA::Fate;
using KORVA::Hitter;
using KORVA::Kill;
using KORVA::target_helfires;

// --- the table ---------------------------------------------------------------------------------------

// Every matching row applied in turn to a target with `health` hit points.
struct Judged {
    // Hit points left after the last row. The value can fall below zero: a rocket costs 5, so a
    // vehicle on 3 ends at -2. A terrorist killed in the table still shows 1, since his kills
    // don't go through the hit points.
    int health;
    // The rule of the last row that killed; it stays at none when the target survives.
    Kill kill;
    // True once a killing row asked for the sight's lock to be reset.
    bool lock;
    Fate fate;
    bool wreck;
};

// Feeds the hit points left by one row into the next, so the rows add up. A gun bullet that is
// also tagged "Bullet" matches two rows and takes a vehicle from 20 to 19 and then to 18.
Judged judge(const Hitter& h, DamageTarget target, int health, bool may_hide) {
    Judged j{health, Kill::none, false, Fate::stays, false};
    for (const KORVA::DamageEffect& e : KORVA::damage_effects(h, target)) {
        // Resolves against the running value in j.health, not the starting health. With the
        // starting value, two one-point rows would both answer 19 and the second loss would
        // vanish.
        const KORVA::DamageOutcome o = KORVA::resolve(e, j.health, may_hide);
        j.health = o.health;
        // The hit points are already stored at this point, so a row that only wounds still counts;
        // it just leaves kill, lock, wreck and fate as they were.
        if (!o.killed) continue;
        j.kill = e.kill;
        // Lock and wreck are sticky across killing rows, while kill and fate are overwritten and
        // so belong to the last of them.
        j.lock = j.lock || o.lock_reset;
        j.wreck = j.wreck || o.wreck;
        j.fate = o.fate;
    }
    return j;
}

// One row of the table: a hitter described by name, tag, body and speed, the state of the target
// before the hit, and what judge() must return.
struct TableCase {
    const char* what;
    Hitter hitter;
    DamageTarget target;
    int health;
    bool may_hide;  // a vehicle that respawns, a building with a rigid body
    Judged expected;
};

constexpr DamageTarget V = DamageTarget::vehicle, B = DamageTarget::building, S = DamageTarget::soldier,
                       T = DamageTarget::terrorist, H = DamageTarget::helicopter;
constexpr Fate stays = Fate::stays, hidden = Fate::hidden, removed = Fate::removed, dies = Fate::dies;

// Runs judge() on plain data, with no world or scene. The expected braces follow the field order
// of Judged: hit points, kill rule, lock reset, fate, wreck. Boundary speeds come in pairs, such
// as 8 and 8.01, because the limit itself must not kill.
TEST(DamageTable, HittersAgainstTargets) {
    // The aircraft as a contact reports it: the collider has a name of its own, and the aircraft's
    // name is found on the body that carries it.
    const Hitter heli_body{.name = "Collider", .body_name = "player_Helicopter", .body_tag = "Player"};
    // Takes the hitter by value, so the shared heli_body keeps its default speed for the
    // helicopter row that uses it unchanged.
    auto fast = [](Hitter h, float speed) {
        h.relative_speed = speed;
        return h;
    };
    // No kill: the hit points afterwards.
    auto left = [](int hp) { return Judged{hp, Kill::none, false, stays, false}; };
    // clang-format off
    const TableCase cases[] = {
        // what                 hitter                                               target hp hide  afterwards
        {"missile, respawning", {.name = "missile(Clone)"},                          V, 20, true,  {0, Kill::kill_rule, true, hidden, true}},
        {"missile template",    {.name = "missile"},                                 V, 20, false, {0, Kill::kill_rule, true, removed, true}},
        {"lofted, respawned",   {.name = "missile_artillery(Clone)"},                V, 3,  true,  {0, Kill::kill_rule, true, hidden, true}},
        {"lofted template",     {.name = "missile_artillery"},                       V, 20, false, {0, Kill::kill_rule, true, removed, true}},
        {"rocket",              {.name = "hydra(Clone)"},                            V, 20, true,  left(15)},
        {"fourth rocket",       {.name = "hydra"},                                   V, 5,  true,  {0, Kill::kill_rule, true, hidden, true}},
        {"rocket on 3",         {.name = "hydra(Clone)"},                            V, 3,  true,  {-2, Kill::kill_rule, true, hidden, true}},
        {"gun bullet",          {.name = "machine_gun_bullet(Clone)"},               V, 2,  true,  left(1)},
        {"last gun bullet",     {.name = "machine_gun_bullet_UH60"},                 V, 1,  true,  {0, Kill::kill_rule, true, hidden, true}},
        {"gun, no body",        {.name = "machine_gun_bullet"},                      V, 1,  false, {0, Kill::kill_rule, true, removed, true}},
        {"rifle bullet",        {.name = "AS_Bullet(Clone)"},                        V, 1,  true,  {0, Kill::removal, false, removed, true}},
        {"tagged bullet",       {.name = "slug", .tag = "Bullet"},                   V, 2,  true,  left(1)},
        {"rifle template",      {.name = "AS_Bullet"},                               V, 1,  true,  left(1)},
        {"enemy bullet",        {.name = "enemy_bullet(Clone)"},                     V, 20, true,  left(16)},
        {"fifth enemy bullet",  {.name = "enemy_bullet(Clone)"},                     V, 4,  true,  {0, Kill::removal, false, removed, true}},
        {"enemy template",      {.name = "enemy_bullet"},                            V, 4,  true,  left(4)},
        {"enemy gun bullet",    {.name = "enemy_machine_gun_bullet(Clone)"},         V, 1,  true,  left(1)},
        {"aircraft at 8",       {.name = "player_Helicopter", .relative_speed = 8},  V, 20, true,  left(20)},
        {"aircraft above 8",    {.name = "player_Helicopter", .relative_speed = 8.01f}, V, 20, true, {0, Kill::kill_rule, true, hidden, true}},
        {"aircraft's collider", fast(heli_body, 9),                                  V, 20, true,  {0, Kill::kill_rule, true, hidden, true}},
        {"anything fast",       {.name = "rock", .relative_speed = 30},              V, 20, true,  left(20)},
        // Each matching row counts: a gun bullet that is also tagged "Bullet" costs two points.
        {"gun bullet tagged",   {.name = "machine_gun_bullet(Clone)", .tag = "Bullet"}, V, 20, true, left(18)},

        {"missile, building",   {.name = "missile(Clone)"},                          B, 20, false, {0, Kill::kill_rule, true, removed, true}},
        {"missile, rigid bldg", {.name = "missile(Clone)"},                          B, 20, true,  {0, Kill::kill_rule, true, hidden, true}},
        {"rocket, rigid bldg",  {.name = "hydra(Clone)"},                            B, 5,  true,  {0, Kill::kill_rule, true, hidden, true}},
        {"gun, building",       {.name = "machine_gun_bullet_UH60(Clone)"},          B, 1,  false, {0, Kill::kill_rule, true, removed, true}},
        {"rifle, building",     {.name = "AS_Bullet(Clone)", .tag = "Bullet"},       B, 1,  false, left(1)},
        {"enemy, building",     {.name = "enemy_bullet(Clone)"},                     B, 1,  false, left(1)},
        {"aircraft at 15",      {.name = "player_Helicopter", .relative_speed = 15}, B, 20, true,  left(20)},
        {"aircraft above 15",   {.name = "player_Helicopter", .relative_speed = 15.01f}, B, 20, true, {0, Kill::building_removal, true, removed, true}},

        {"missile, soldier",    {.name = "missile"},                                 S, 1,  false, {0, Kill::dies_lock_reset, true, dies, false}},
        {"rocket, soldier",     {.name = "hydra(Clone)"},                            S, 1,  false, {-4, Kill::dies_lock_reset, true, dies, false}},
        {"gun, soldier",        {.name = "machine_gun_bullet(Clone)"},               S, 1,  false, {0, Kill::dies_lock_reset, true, dies, false}},
        {"rifle, soldier",      {.name = "AS_Bullet(Clone)"},                        S, 1,  false, {0, Kill::dies, false, dies, false}},
        {"enemy, soldier",      {.name = "enemy_bullet(Clone)"},                     S, 1,  false, {-3, Kill::vanishes, false, removed, false}},
        {"aircraft 8, soldier", {.name = "player_Helicopter", .relative_speed = 8},  S, 1,  false, left(1)},
        {"aircraft 9, soldier", {.name = "player_Helicopter", .relative_speed = 9},  S, 1,  false, {0, Kill::dies_lock_reset_default_mass, true, dies, false}},
        {"enemy gun, soldier",  {.name = "enemy_machine_gun_bullet(Clone)"},         S, 1,  false, left(1)},

        {"lofted, terrorist",   {.name = "missile_artillery(Clone)"},                T, 1,  false, {1, Kill::dies_lock_reset, true, dies, false}},
        {"slow rocket, terr.",  {.name = "hydra(Clone)"},                            T, 1,  false, left(1)},
        {"fast rocket, terr.",  {.name = "hydra(Clone)", .relative_speed = 1.5f},    T, 1,  false, {1, Kill::dies_lock_reset, true, dies, false}},
        {"gun, terrorist",      {.name = "machine_gun_bullet"},                      T, 1,  false, {1, Kill::dies_lock_reset, true, dies, false}},
        {"tagged, terrorist",   {.name = "slug", .tag = "Bullet"},                   T, 1,  false, {1, Kill::dies_lock_reset, true, dies, false}},
        {"enemy, terrorist",    {.name = "enemy_bullet(Clone)"},                     T, 1,  false, left(1)},
        {"rock at 1",           {.name = "rock", .relative_speed = 1},               T, 1,  false, left(1)},
        {"rock above 1",        {.name = "rock", .relative_speed = 1.01f},           T, 1,  false, {1, Kill::dies_lock_reset, true, dies, false}},
        {"aircraft 1, terr.",   {.name = "player_Helicopter", .relative_speed = 1},  T, 1,  false, left(1)},
        {"shrapnel entering",   {.name = "srapnel(Clone)", .trigger_entry = true},   T, 1,  false, {1, Kill::dies_lock_reset, true, dies, false}},
        {"shrapnel touching",   {.name = "srapnel"},                                 T, 1,  false, left(1)},
        {"bullet entering",     {.name = "machine_gun_bullet", .trigger_entry = true}, T, 1, false, left(1)},

        {"gun, helicopter",     {.name = "machine_gun_bullet(Clone)"},               H, 20, false, left(19)},
        {"last gun, heli",      {.name = "machine_gun_bullet_UH60(Clone)"},          H, 1,  false, {0, Kill::removal, false, removed, true}},
        {"enemy gun, heli",     {.name = "enemy_machine_gun_bullet(Clone)"},         H, 1,  false, {0, Kill::removal, false, removed, true}},
        {"aircraft body, heli", heli_body,                                           H, 1,  false, {0, Kill::removal, false, removed, true}},
        {"missile, heli",       {.name = "missile(Clone)"},                          H, 1,  false, left(1)},
        {"rocket, heli",        {.name = "hydra(Clone)"},                            H, 1,  false, left(1)},
        {"rifle, heli",         {.name = "AS_Bullet(Clone)", .tag = "Bullet"},       H, 1,  false, left(1)},
        {"enemy, heli",         {.name = "enemy_bullet(Clone)"},                     H, 1,  false, left(1)},
        {"aircraft fast, heli", {.name = "player_Helicopter", .relative_speed = 30}, H, 1,  false, left(1)},
    };
    // clang-format on
    for (const TableCase& c : cases) {
        // Adds the row's label to a failure message, since all rows share the same five checks.
        SCOPED_TRACE(c.what);
        const Judged j = judge(c.hitter, c.target, c.health, c.may_hide);
        // EXPECT rather than ASSERT, so a wrong row reports all of its differing fields and the
        // rows after it still run.
        EXPECT_EQ(j.health, c.expected.health);
        EXPECT_EQ(j.kill, c.expected.kill);
        EXPECT_EQ(j.lock, c.expected.lock);
        EXPECT_EQ(j.fate, c.expected.fate);
        EXPECT_EQ(j.wreck, c.expected.wreck);
    }
}

// --- behaviours ----------------------------------------------------------------------------------------

// A box vehicle with its renderer and collider on its own object.
std::string vehicle(const std::string& name, const std::string& position, bool body,
                    const std::string& destruct_fields = "", const std::string& more = "") {
    // Builds the JSON by joining strings, so the caller supplies the commas. destruct_fields lands
    // inside the Destruct component and more lands after it in the component list; when not empty,
    // both must begin with a comma, as in `, "health": 1`. The body flag matters to the outcome:
    // in free flight a vehicle with a Rigidbody is hidden by a missile, one without is removed.
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "position": )" + position +
           R"(, "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
               {"type": "BoxCollider", "size": [3, 2, 5]},)" +
           (body ? R"({"type": "Rigidbody", "mass": 12000, "use_gravity": false},)" : "") +
           R"({"type": "Destruct", "explosion_Prefab": "explosion", "vrak_Prefab": "wreck")" +
           destruct_fields + "}" + more + "]}";
}

// Fixture for the tests that run real behaviours in a world. A test calls start() with its
// objects, delivers contacts with hit() or touch(), advances time with step() or seconds(), and
// then reads the objects and the static flags. Those flags belong to classes, not to the world, so
// a test that loops over several levels has to set them again itself.
class DestructionTest : public test::WorldTest {
  protected:
    // Registers the templates that the scenes name as explosion, wreck and smoke, before any scene
    // is loaded. The copies appear with "(Clone)" after the name, which is what the tests count.
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"explosion", "wreck", "hum_wreck", "smoke"})
            content_.tmpl(name, std::string(R"({"object": {"name": ")") + name + R"("}})");
        // Unlike the bare effect templates, the missile has a body and a collider, so it can fly
        // and cause a contact through the physics. Gravity is off to keep its path straight.
        content_.tmpl("missile", R"({"object": {"name": "missile", "components": [
            {"type": "Rigidbody", "use_gravity": false}, {"type": "SphereCollider", "radius": 0.3}]}})");
        // What the sight left behind: a lock held.
        target_helfires::locked = true;
        // Together with the held lock this gives a start state that a lock reset turns around in
        // both flags: locked becomes false and tempLocked true. A kill that leaves the lock alone
        // leaves both as set here.
        target_helfires::tempLocked = false;
    }

    // Makes a new world on each call, so a loop can reuse the same scene name for a fresh set of
    // objects. The closing step lets the behaviours run once before the first contact.
    void start(const std::string& scene_name, const std::string& objects) {
        content_.scene(scene_name, R"({"objects": [)" + objects + "]}");
        make_world();
        load(scene_name);
        step();
    }

    // Also reaches children, such as the aircraft's "Collider" or a car's trigger. It gives null
    // once an object is removed, which the tests use as proof of removal.
    GameObject* find(const std::string& name) { return world().find_any(name); }
    // Looks at root objects only. That fits the explosions and wrecks, which are created at the
    // root; a child of the same name would not be counted.
    int count(const std::string& name) {
        int n = 0;
        for (GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }
    // Keeps the order of the roots. Tests depend on it when they take back() as the newest wreck
    // or index 1 as the first explosion of a second blast.
    std::vector<GameObject*> all(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : world().roots())
            if (o->name() == name) out.push_back(o);
        return out;
    }

    // A contact begins between `target` and `hitter`, delivered as the engine does.
    void touch(GameObject& target, GameObject& hitter, Vector3 relative_velocity = {}) {
        // Fills the contact by hand, so no overlap or movement is needed and distance between the
        // objects doesn't matter.
        engine::Contact c;
        c.game_object = &hitter;
        c.collider = hitter.get_component<engine::Collider>();
        // Searches upward from the hitter. Touching with the child "Collider" therefore carries
        // the body of player_Helicopter, and the damage rules can tell that it is the aircraft.
        c.rigidbody = hitter.get_component_in_parent<engine::Rigidbody>();
        c.this_collider = target.get_component<engine::Collider>();
        c.relative_velocity = relative_velocity;
        // The behaviours run within this call, so hit points and flags can be checked right after
        // it. Removal of an object is checked only after a further step().
        world().dispatch(target, engine::Callback::contact_begin, true,
                         [&](engine::Behaviour& b) { b.on_contact_begin(c); });
    }
    // The same with a fresh object of that name.
    void hit(const std::string& target, const std::string& hitter, Vector3 relative_velocity = {}) {
        // The hitter is given a name and nothing else, so the rules have to recognise it by that
        // name. Hitters that need a collider or a body go through touch() instead.
        GameObject& h = engine::create_object(hitter);
        // The target must still exist, as the result of find() is dereferenced. Hitting a vehicle
        // after the step that removed it would crash the test.
        touch(*find(target), h, relative_velocity);
        engine::destroy(h);
    }

    bool shown(const std::string& name) {
        // Needs both halves: drawn and solid. As hidden_away() needs the opposite of both, a
        // vehicle left half hidden fails either check instead of passing as one of them.
        return at<engine::Renderer>(name).enabled() && !at<engine::Collider>(name).is_trigger();
    }
    // The object itself is still there when this holds, so at<> works on it; for a removed vehicle
    // the tests ask find() for null instead.
    bool hidden_away(const std::string& name) {
        return !at<engine::Renderer>(name).enabled() && at<engine::Collider>(name).is_trigger() &&
               at<Destruct>(name).hidden();
    }
    // The world runs at 25 steps a second. Adding 0.5 rounds to the nearest step instead of
    // cutting off, so 3 seconds are 75 steps and 238 seconds are 5950.
    void seconds(float s) { step(static_cast<int>(s * 25 + 0.5f)); }
};

// Compares axis by axis with a tolerance of 0.0001, since moved and rotated positions are floats
// that need not match exactly.
void expect_near(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A real missile copy flies into a vehicle with a rigid body in a free-flight level.
TEST_F(DestructionTest, MissileHidesAVehicleThatComesBackAfter240Seconds) {
    // No health is given, so the truck has the default 20 hit points, which one missile uses up.
    start("free_flight", vehicle("truck", "[0, 0, 0]", true));
    ASSERT_TRUE(at<Destruct>("truck").rig);
    GameObject& missile = engine::instantiate(world().get_template("missile"), {0, 0, -10}, {});
    // At 50 units a second the missile covers 2 units a step. From z = -10 it has about 7 units to
    // go to the truck's box, whose near face is at -2.5, so it arrives within a few steps.
    missile.get_component<engine::Rigidbody>()->set_velocity({0, 0, 50});
    // Stops on the step in which the truck is hit, so the waiting time below counts from the kill.
    // The limit of 25 steps, one second, keeps a miss from looping forever.
    for (int i = 0; i < 25 && shown("truck"); ++i) step();
    engine::destroy(missile);  // as its own behaviour does on contact

    EXPECT_TRUE(hidden_away("truck"));
    EXPECT_EQ(count("explosion(Clone)"), 1);
    EXPECT_EQ(count("wreck(Clone)"), 1);
    // The kill resets the lock: the held lock is dropped and tempLocked is raised, which makes the
    // sight look for a target again.
    EXPECT_FALSE(target_helfires::locked);
    EXPECT_TRUE(target_helfires::tempLocked);
    EXPECT_TRUE(KORVA::Prefab_destroy::movable);
    EXPECT_TRUE(Destruct::getHit);
    // The hit points for the next life are already set while the truck is hidden, and they are 3,
    // not the original 20.
    EXPECT_EQ(at<Destruct>("truck").health, 3);

    // The two waits bracket the 240 seconds: still hidden at 238, back at 241.
    seconds(238);
    EXPECT_TRUE(hidden_away("truck"));
    seconds(3);
    EXPECT_TRUE(shown("truck"));
    EXPECT_FALSE(at<Destruct>("truck").hidden());
    EXPECT_EQ(at<Destruct>("truck").health, 3);
    EXPECT_EQ(find("truck")->tag(), "Enemy");
    // Back with 3 hit points: the first rocket kills it again.
    hit("truck", "hydra(Clone)");
    // A rocket costs 5 and the truck has 3 left, so a single one is enough where a new truck needs
    // four.
    EXPECT_TRUE(hidden_away("truck"));
    EXPECT_EQ(count("explosion(Clone)"), 2);
}

// Per level: whether a killed vehicle hides and returns, and which scripted paths stop.
TEST_F(DestructionTest, RespawnTimelinePerLevel) {
    // One level set-up with the fate of the truck and the effect on two other moving objects.
    // Level name, mission number, rigid body and tank_mission are varied because the outcome
    // depends on their combination.
    struct Case {
        const char* scene;
        int mission;
        bool body, tank_mission;
        Fate fate;
        bool back;           // shown again after 240 s
        bool jeep_moving;    // a vehicle on its own path
        bool convoy_moving;  // the parent path of a vehicle
    };
    // Hiding needs free flight and a rigid body; the mission number alone doesn't do it, as
    // mission 8 removes the truck in its own scene but hides it in free flight. In free flight the
    // number then decides the rest: 2 stops the jeep and keeps the truck hidden, 8 stops the jeep,
    // 11 stops the convoy.
    const Case cases[] = {
        {"free_flight", 0, true, false, Fate::hidden, true, true, true},
        {"free_flight", 2, true, false, Fate::hidden, false, false, true},
        {"free_flight", 8, true, false, Fate::hidden, true, false, true},
        {"free_flight", 11, true, false, Fate::hidden, true, true, false},
        {"mission8", 8, true, false, Fate::removed, false, true, true},
        {"LO_mission8", 8, true, false, Fate::removed, false, true, true},
        {"mission11", 11, true, false, Fate::removed, false, true, true},
        {"LO_mission11", 11, true, false, Fate::removed, false, true, true},
        {"mission2", 2, true, true, Fate::removed, false, true, true},
        {"free_flight", 0, false, false, Fate::removed, false, true, true},
    };
    // Two moving bystanders: the jeep has its own PathMover, while the humvee is carried by its
    // parent's. The route is 5000 units long at speed 5, about 1000 seconds, so a path that has
    // stopped was stopped by the kill and did not simply run out.
    const std::string others =
        R"(
        {"name": "route", "components": [{"type": "WaypointPath", "nodes": [[0, 0, 0], [0, 0, 5000]]}]},)" +
        vehicle("jeep", "[50, 0, 0]", false, "",
                R"(, {"type": "PathMover", "path": "route", "speed": 5, "start_on_create": true})") +
        R"(,
        {"name": "convoy", "position": [-50, 0, 0],
         "components": [{"type": "PathMover", "path": "route", "speed": 5, "start_on_create": true}],
         "children": [)" +
        vehicle("humvee", "[0, 0, 0]", false) + "]}";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ", mission " + std::to_string(c.mission) +
                     (c.body ? "" : ", no body") + (c.tank_mission ? ", tank mission" : ""));
        // Set before start(), so the level already has its mission number when its behaviours
        // first run.
        KORVA::target_waypoint::missionNr = c.mission;
        Destruct::getHit = true;  // left over from the previous level
        start(c.scene,
              vehicle("truck", "[0, 0, 0]", c.body, c.tank_mission ? R"(, "tank_mission": true)" : "") + "," +
                  others);
        // Loading a level must clear the flag; otherwise a kill in one level would still count in
        // the next.
        EXPECT_FALSE(Destruct::getHit);
        // Proves that the jeep was moving before the hit, without which a stopped path afterwards
        // would mean nothing.
        ASSERT_EQ(engine::Tweens::count_running(*find("jeep")), 1);

        hit("truck", "missile(Clone)");
        step();
        EXPECT_EQ(count("explosion(Clone)"), 1);
        EXPECT_EQ(count("wreck(Clone)"), 1);
        EXPECT_FALSE(target_helfires::locked);
        // The fate decides how the truck can be examined: after removal there is no object for
        // at<> to read, so only find() is used.
        if (c.fate == Fate::removed) {
            EXPECT_EQ(find("truck"), nullptr);
        } else {
            EXPECT_TRUE(hidden_away("truck"));
        }
        // Only hiding raises this flag. A removal leaves it false, and in those rows both paths
        // keep running.
        EXPECT_EQ(Destruct::getHit, c.fate == Fate::hidden);
        EXPECT_EQ(engine::Tweens::count_running(*find("jeep")) == 1, c.jeep_moving);
        EXPECT_EQ(engine::Tweens::count_running(*find("convoy")) == 1, c.convoy_moving);

        // Five seconds more than the respawn time, so a truck that is still hidden now, as in the
        // mission 2 row, is not coming back.
        seconds(245);
        if (c.fate == Fate::hidden) {
            EXPECT_EQ(shown("truck"), c.back);
        }
        // The kill dropped the lock, and the static flag outlives the world, so it is held again
        // for the next case.
        target_helfires::locked = true;
    }
}

TEST_F(DestructionTest, FourthRocketKills) {
    start("free_flight", vehicle("truck", "[0, 0, 0]", true));
    // Three rockets at 5 points each take the truck from 20 to 5; the fourth brings it to 0. That
    // last one has no "(Clone)" in its name, which must make no difference.
    for (int rocket = 1; rocket <= 3; ++rocket) hit("truck", "hydra(Clone)");
    EXPECT_EQ(at<Destruct>("truck").health, 5);
    EXPECT_TRUE(shown("truck"));
    // Damage that doesn't kill must not cost the player the lock.
    EXPECT_TRUE(target_helfires::locked);
    hit("truck", "hydra");
    EXPECT_TRUE(hidden_away("truck"));
    EXPECT_FALSE(target_helfires::locked);
}

// The aircraft touches with its child collider; the name that counts is its body's.
TEST_F(DestructionTest, AircraftContactBySpeed) {
    // The speed is that of the contact, in units per second, and gone means hidden for the truck
    // but removed for the two buildings.
    struct Case {
        const char* target;
        float speed;
        bool gone;
    };
    // Vehicles die above 8 and buildings above 15, and the limit itself is survived. The barn has
    // a rigid body, yet the aircraft removes it, although a missile would only hide such a
    // building.
    const Case cases[] = {
        {"truck", 8, false},    {"truck", 8.5f, true}, {"house", 15, false},
        {"house", 15.5f, true}, {"barn", 15, false},   {"barn", 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " at " + std::to_string(c.speed));
        // Rebuilt for each case, since a previous one may have removed or hidden its target.
        start("free_flight", vehicle("truck", "[0, 0, 0]", true) + R"(,
            {"name": "house", "position": [30, 0, 0], "components": [{"type": "BoxCollider"},
                {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
                {"type": "Destruct_building", "explosion_Prefab": "explosion", "vrak_Prefab": "wreck"}]},
            {"name": "barn", "position": [60, 0, 0], "components": [{"type": "BoxCollider"},
                {"type": "Rigidbody", "use_gravity": false},
                {"type": "Destruct_building", "explosion_Prefab": "explosion", "vrak_Prefab": "wreck"}]},
            {"name": "player_Helicopter", "position": [0, 50, 0],
             "components": [{"type": "Rigidbody", "use_gravity": false}],
             "children": [{"name": "Collider", "components": [{"type": "BoxCollider"}]}]})");
        target_helfires::locked = true;
        // The child collider is the one that touches. The velocity points along negative z, and it
        // is the size of it that is held against the limit.
        touch(*find(c.target), *find("Collider"), {0, 0, -c.speed});
        step();
        // The truck stays in the world after its kill because it has a body and this is free
        // flight, so its own hidden() has to be asked; a null check would call it alive.
        const bool truck = std::string(c.target) == "truck";
        const bool gone =
            truck ? find("truck")->get_component<Destruct>()->hidden() : find(c.target) == nullptr;
        EXPECT_EQ(gone, c.gone);
        EXPECT_EQ(count("explosion(Clone)"), c.gone ? 1 : 0);
        EXPECT_EQ(target_helfires::locked, !c.gone);
    }
}

// The sight and a missile in flight take a vehicle hidden after its kill for what it is: gone. The
// sight re-locks on the vehicle behind it; with nothing behind, on nothing.
TEST_F(DestructionTest, AHiddenVehicleIsNoTargetForTheSightOrAMissile) {
    // The same kill twice, with and without another vehicle further along the line of sight.
    for (bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "a vehicle behind it" : "nothing behind it");
        // One camera serves all three views. It sits at z = -30 with no rotation and so looks
        // along positive z, with the truck at 0 and the jeep at 40 in one line; the jeep can only
        // be locked if the hidden truck no longer blocks the view.
        const std::string sight =
            R"({"name": "player_Helicopter", "position": [0, 0, -30]},
            {"name": "Eye", "position": [0, 0, -30], "components": [{"type": "Camera"}]},
            {"name": "Sight", "components": [{"type": "ScreenTexture"}, {"type": "target_helfires",
             "aTexture": "box", "bTexture": "box", "cTexture": "box", "CockpitCamera": "Eye", "FlirCockpitCamera": "Eye", "FlirCamera": "Eye"}]},)";
        start("free_flight", sight + vehicle("truck", "[0, 0, 0]", true) +
                                 (behind ? "," + vehicle("jeep", "[0, 0, 40]", true) : ""));
        KORVA::Flir_script::inThird = false;
        KORVA::Flir_script::inCockpit = true;
        KORVA::Flir_script::inFlir = false;
        // tempLocked without locked is the request for a lock. The next step answers it with the
        // nearest vehicle, the truck.
        target_helfires::tempLocked = true;
        target_helfires::locked = false;
        step();
        // ASSERT, because without a lock on the truck the rest of the test would prove nothing and
        // targetPos might not be usable.
        ASSERT_TRUE(target_helfires::locked);
        ASSERT_EQ(&target_helfires::targetPos->game_object(), find("truck"));
        KORVA::Create_missile_artillery::justFired = true;  // a lofted missile at the truck, still far off
        // Starts 500 units up with speed 1, so it is still in flight when the truck is killed and
        // its end can't come from an impact.
        GameObject& far = engine::instantiate(world().get_template("missile"), {0, 500, 0}, {});
        auto& lofted = far.add_component<KORVA::Homing_artillery>();
        lofted.Speed = 1;
        lofted.Turn = 1;
        lofted.explosionPrefab = world().get_template("explosion");

        hit("truck", "missile(Clone)");
        ASSERT_TRUE(hidden_away("truck"));
        EXPECT_TRUE(KORVA::hidden_after_kill(*find("truck")));
        // The kill raised tempLocked, so this step makes the sight search again, now with the
        // truck hidden.
        step();
        EXPECT_EQ(target_helfires::locked, behind);
        // The request is used up whether or not a new target was found.
        EXPECT_FALSE(target_helfires::tempLocked);
        if (behind) {
            EXPECT_EQ(&target_helfires::targetPos->game_object(), find("jeep")) << "the sight looks through";
        } else {
            // targetPos still points at the truck although nothing is locked, so code that reads
            // it has to check locked first.
            EXPECT_EQ(&target_helfires::targetPos->game_object(), find("truck")) << "kept, never cleared";
            EXPECT_FALSE(KORVA::Create_missile_artillery::justFired)
                << "the lofted missile ends with its target";
            // One explosion from the truck's kill, one from the lofted missile that ended with its
            // target.
            EXPECT_EQ(count("explosion(Clone)"), 2);
        }
        // Just past the 240 seconds of the respawn, after which the truck counts as a target
        // again.
        seconds(241);
        EXPECT_FALSE(KORVA::hidden_after_kill(*find("truck"))) << "back after its respawn";
    }
}

// A building with a rigid body stays hidden for good; one without is removed.
TEST_F(DestructionTest, BuildingsWithAndWithoutBody) {
    // Both buildings share these components, so the rigid body is the only difference that can
    // explain their fates.
    const std::string building = R"({"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
        {"type": "BoxCollider"}, {"type": "Destruct_building", "explosion_Prefab": "explosion", "vrak_Prefab": "wreck"})";
    start("free_flight", R"({"name": "house", "components": [)" + building + R"(]},
        {"name": "depot", "position": [30, 0, 0], "components": [{"type": "Rigidbody", "use_gravity": false}, )" +
                             building + "]}");
    hit("house", "missile_artillery(Clone)");
    step();
    EXPECT_EQ(find("house"), nullptr);
    // Removal doesn't raise this flag; hiding does, as the depot shows below.
    EXPECT_FALSE(KORVA::Prefab_destroy::movable);

    // The house's kill dropped the lock, so it is held again to show that the depot's kill drops
    // it too.
    target_helfires::locked = true;
    hit("depot", "missile(Clone)");
    EXPECT_FALSE(target_helfires::locked);
    EXPECT_TRUE(KORVA::Prefab_destroy::movable);
    // Longer than the 240 seconds after which a vehicle returns; a building has no such return.
    seconds(250);
    // Checked piece by piece, because hidden_away() asks for a Destruct component and the depot
    // has a Destruct_building.
    EXPECT_FALSE(at<engine::Renderer>("depot").enabled());
    EXPECT_TRUE(at<engine::Collider>("depot").is_trigger());
    EXPECT_EQ(count("explosion(Clone)"), 2);
    EXPECT_EQ(count("wreck(Clone)"), 2);
}

// Rifle and enemy bullets remove even a vehicle that could respawn, and leave the lock alone.
TEST_F(DestructionTest, RifleAndEnemyBulletsRemoveWithoutLockReset) {
    // The truck starts with 1 hit point so that one rifle bullet kills it; the other two have the
    // default 20.
    start("free_flight", vehicle("truck", "[0, 0, 0]", true, R"(, "health": 1)") + "," +
                             vehicle("jeep", "[20, 0, 0]", true) + "," + vehicle("van", "[40, 0, 0]", true));
    hit("truck", "AS_Bullet(Clone)");
    // An enemy bullet costs 4 points, so four of them take the jeep from 20 to 4 and the fifth
    // kills it.
    for (int bullet = 1; bullet <= 4; ++bullet) hit("jeep", "enemy_bullet(Clone)");
    EXPECT_EQ(at<Destruct>("jeep").health, 4);
    hit("jeep", "enemy_bullet(Clone)");
    // Damage can also arrive as a message with an amount: 19 leaves the van 1 point, and the 1
    // that follows kills it.
    engine::send_message(*find("van"), "TakeDamage", 19);
    EXPECT_EQ(at<Destruct>("van").health, 1);
    engine::send_message(*find("van"), "TakeDamage", 1);
    step();
    EXPECT_EQ(find("truck"), nullptr);
    EXPECT_EQ(find("jeep"), nullptr);
    EXPECT_EQ(find("van"), nullptr);
    EXPECT_EQ(count("explosion(Clone)"), 3);
    EXPECT_EQ(count("wreck(Clone)"), 3);
    // The lock and the two flags below are untouched, since these kills remove the vehicle and
    // never go through the hiding that raises them.
    EXPECT_TRUE(target_helfires::locked);
    EXPECT_FALSE(target_helfires::tempLocked);
    EXPECT_FALSE(KORVA::Prefab_destroy::movable);
    EXPECT_FALSE(Destruct::getHit);
}

TEST_F(DestructionTest, HelicopterTargetTakesBulletsAndTheAircraftsBody) {
    start("free_flight", R"({"name": "hind", "components": [{"type": "BoxCollider"},
        {"type": "Destruction_ai_chopper", "explosion_Prefab": "explosion", "vrak": "wreck", "health": 3}]},
        {"name": "player_Helicopter", "position": [0, 50, 0], "components": [{"type": "Rigidbody", "use_gravity": false}],
         "children": [{"name": "Collider", "components": [{"type": "BoxCollider"}]}]})");
    // Missile and rocket cost this kind of target nothing, so it still has its 3 points.
    hit("hind", "missile(Clone)");
    hit("hind", "hydra(Clone)");
    EXPECT_EQ(at<KORVA::Destruction_ai_chopper>("hind").health, 3);
    // The aircraft's touch costs one point even with no relative speed. The gun bullet after it
    // leaves 1, and the enemy gun bullet takes the last.
    touch(*find("hind"), *find("Collider"));
    hit("hind", "machine_gun_bullet(Clone)");
    EXPECT_EQ(at<KORVA::Destruction_ai_chopper>("hind").health, 1);
    hit("hind", "enemy_machine_gun_bullet(Clone)");
    step();
    EXPECT_EQ(find("hind"), nullptr);
    EXPECT_EQ(count("wreck(Clone)"), 1);
    // The helicopter target is removed without a lock reset, unlike a vehicle shot down with the
    // aircraft's gun.
    EXPECT_TRUE(target_helfires::locked);
}

// Only the vehicle the rifle's ray hit loses a point, once per shot; hidden ones never.
TEST_F(DestructionTest, RifleShotChargesOnlyTheHitVehicle) {
    using KORVA::Sniper_gun;
    start("free_flight", vehicle("truck", "[0, 0, 0]", true, R"(, "health": 2)") + "," +
                             vehicle("jeep", "[20, 0, 0]", true, R"(, "health": 2)") + "," +
                             vehicle("van", "[40, 0, 0]", true));
    // Stands in for the rifle: it stores what the ray hit and raises the shared shoot flag. The
    // flag stays up until the vehicle that owns the stored collider has dealt with the shot.
    auto shoot_at = [&](const std::string& name) {
        Sniper_gun::hit.collider = find(name)->get_component<engine::Collider>();
        Sniper_gun::hit.distance = 400;
        Sniper_gun::shoot = true;
    };
    // The bullet's flight time in seconds, about 12.5 steps. The checks after the deadly shot are
    // placed on either side of it.
    KORVA::Destruction_terrorist::hitTime = 0.5f;

    shoot_at("truck");
    step();
    // The vehicles share one flag, so the collider must decide who pays: the truck goes from 2 to
    // 1 and the jeep keeps its 2. A shot that doesn't kill clears the flag at once.
    EXPECT_EQ(at<Destruct>("truck").health, 1);
    EXPECT_EQ(at<Destruct>("jeep").health, 2);
    EXPECT_FALSE(Sniper_gun::shoot);

    // A hidden vehicle's trigger volume is not a target.
    hit("van", "missile(Clone)");
    step();
    shoot_at("van");
    step(3);
    // The van's 3 points are those set for its next life. Nobody takes the shot, so the flag is
    // still up after three steps.
    EXPECT_EQ(at<Destruct>("van").health, 3);
    EXPECT_TRUE(Sniper_gun::shoot);

    // The deadly shot: charged once while the bullet flies, then the vehicle goes.
    shoot_at("truck");
    // Kept now, because the truck will be gone when its wreck is compared with this position.
    const Vector3 where = find("truck")->transform().position();
    // Five steps are 0.2 seconds, less than the flight time. The truck is at 0 but still visible,
    // and although the flag stays up it is charged only once; a charge per step would take it to
    // -4.
    step(5);
    ASSERT_NE(find("truck"), nullptr);
    EXPECT_EQ(at<Destruct>("truck").health, 0);
    EXPECT_TRUE(shown("truck"));
    EXPECT_TRUE(Sniper_gun::shoot);
    EXPECT_EQ(at<Destruct>("jeep").health, 2);
    // Counted first because the van's kill already left an explosion behind.
    const int explosions = count("explosion(Clone)");
    // Makes 15 steps or 0.6 seconds in all, past the flight time of 0.5, so the truck has blown up
    // and the flag is down.
    step(10);
    EXPECT_EQ(find("truck"), nullptr);
    EXPECT_FALSE(Sniper_gun::shoot);
    EXPECT_EQ(count("explosion(Clone)"), explosions + 1);
    const std::vector<GameObject*> wrecks = all("wreck(Clone)");
    ASSERT_EQ(wrecks.size(), 2u);
    // The van's wreck comes first and the truck's is the newest. It is placed half a unit below
    // the truck's position.
    expect_near(wrecks.back()->transform().position(), where - Vector3(0, 0.5f, 0), "wreck below the truck");
    EXPECT_EQ(at<Destruct>("jeep").health, 2);
}

// Each roadside trigger blows up its own vehicle, however many a level has.
TEST_F(DestructionTest, RoadsideBlastPerTrigger) {
    // A car with a trigger volume as its child, one unit above it. The neighbours text goes inside
    // the boom_trigger component and so must begin with a comma.
    auto car = [](const std::string& name, const std::string& x, const std::string& neighbours) {
        return R"({"name": ")" + name + R"(", "position": [)" + x + R"(, 0, 0], "children": [
            {"name": "trigger_)" +
               name + R"(", "position": [0, 1, 0],
             "components": [{"type": "BoxCollider", "is_trigger": true, "size": [4, 2, 4]},
                 {"type": "boom_trigger", "explosion": "explosion", "vrak": "wreck", "hum_vrak": "hum_wreck",
                  "smoke": "smoke")" +
               neighbours + "}]}]}";
    };
    // The first car has two neighbours and the second has one, so the case of an unset neighbour
    // is covered as well. The scout has no tag and the unit is tagged "Friendly"; both begin far
    // away from the triggers.
    start("free_flight", car("car_a", "0", R"(, "hum1": "n1", "hum2": "n2")") + "," +
                             car("car_b", "100", R"(, "hum1": "n3")") + R"(,
        {"name": "n1", "position": [0, 0, 10]}, {"name": "n2", "position": [0, 0, -10]}, {"name": "n3"},
        {"name": "scout", "position": [0, 0, 500], "components": [{"type": "Rigidbody", "is_kinematic": true},
            {"type": "BoxCollider"}]},
        {"name": "unit", "tag": "Friendly", "position": [0, 0, 600],
         "components": [{"type": "Rigidbody", "is_kinematic": true}, {"type": "BoxCollider"}]})");
    // The trigger finds its vehicle by itself, from its parent, and that is what lets several
    // triggers in one level work apart from each other.
    EXPECT_EQ(at<KORVA::boom_trigger>("trigger_car_a").vehicle_parent.get(), find("car_a"));

    // An unfriendly object drives in: nothing.
    find("scout")->transform().set_position({100, 1, 0});
    // Two steps give the physics time to report the entry and the trigger time to act on it.
    step(2);
    EXPECT_FALSE(KORVA::boom_trigger::boom);
    ASSERT_NE(find("car_b"), nullptr);

    // A friendly unit enters the second trigger; its neighbour is already gone.
    engine::destroy(*find("n3"));
    // The scout leaves first, so that the blast can only come from the friendly unit.
    find("scout")->transform().set_position({0, 0, 500});
    find("unit")->transform().set_position({100, 1, 0});
    step(2);
    // Only the entered trigger's car goes. The flag is shared by all triggers, so a blast that
    // looked at the flag alone would take the first car too.
    EXPECT_EQ(find("car_b"), nullptr);
    ASSERT_NE(find("car_a"), nullptr);
    EXPECT_NE(find("n1"), nullptr);
    EXPECT_EQ(count("explosion(Clone)"), 1);
    EXPECT_EQ(count("wreck(Clone)"), 1);
    EXPECT_EQ(count("smoke(Clone)"), 1);
    // The second car's neighbour was destroyed before the blast, so it gets neither a wreck nor an
    // explosion of its own.
    EXPECT_EQ(count("hum_wreck(Clone)"), 0);
    EXPECT_FALSE(KORVA::boom_trigger::boom);

    // The first trigger's entry, as the engine delivers it: the shared flag is set until it acts.
    world().dispatch(
        *find("trigger_car_a"), engine::Callback::trigger_enter, true,
        [&](engine::Behaviour& b) { b.on_trigger_enter(*find("unit")->get_component<engine::Collider>()); });
    // Delivering the entry only raises the flag; the blast itself happens in the next step.
    EXPECT_TRUE(KORVA::boom_trigger::boom);
    step();
    EXPECT_FALSE(KORVA::boom_trigger::boom);
    EXPECT_EQ(find("car_a"), nullptr);
    EXPECT_EQ(find("n1"), nullptr);
    EXPECT_EQ(find("n2"), nullptr);
    const std::vector<GameObject*> explosions = all("explosion(Clone)");
    // One explosion from the second car's blast, then three new ones: the first car and its two
    // neighbours.
    ASSERT_EQ(explosions.size(), 4u);
    // Index 1 is the first of the new explosions. The car stood at the origin and was moved by
    // (-3, 0, 2) before the explosion was placed.
    expect_near(explosions[1]->transform().position(), {-3, 0, 2}, "explosion at the moved vehicle");
    const std::vector<GameObject*> wrecks = all("wreck(Clone)");
    ASSERT_EQ(wrecks.size(), 2u);
    // The trigger sits one unit above its car and moves along with it, so the wreck is at (-3, 1,
    // 2).
    expect_near(wrecks[1]->transform().position(), {-3, 1, 2}, "wreck at the trigger");
    const std::vector<GameObject*> hums = all("hum_wreck(Clone)");
    ASSERT_EQ(hums.size(), 2u);
    // Moved 3 units along x from (0, 0, 10); the second neighbour goes the same distance the other
    // way.
    expect_near(hums[0]->transform().position(), {3, 0, 10}, "first neighbour moved right");
    // Forward turned by 95 degrees about the vertical axis is (sin 95, 0, cos 95), which gives
    // these numbers.
    expect_near(hums[0]->transform().rotation() * Vector3::forward(), {0.99619470f, 0, -0.08715574f},
                "first neighbour turned 95 degrees");
    expect_near(hums[1]->transform().position(), {-3, 0, -10}, "second neighbour moved left");
}

// The dust goes within about 2 s once the vehicle has come to rest, not while it moves.
TEST_F(DestructionTest, DustStopsAfterTheVehicleRests) {
    // The dust is a separate root object that the component refers to by name, so the tank itself
    // stays when the dust is removed.
    start("free_flight", R"({"name": "tank", "components": [{"type": "Rigidbody", "use_gravity": false},
            {"type": "BoxCollider"}, {"type": "tank_particle_stop", "particle": "dust"}]},
        {"name": "dust"})");
    auto& body = at<engine::Rigidbody>("tank");
    body.set_velocity({0, 0, 5});
    // Six seconds cover several of the roughly 2-second checks, so the dust survives because the
    // tank moves and not because no check has run yet.
    seconds(6);
    EXPECT_NE(find("dust"), nullptr);
    body.set_velocity({});
    // One second more than the 2 the check may take, so at least one has found the tank at rest.
    seconds(3);
    EXPECT_EQ(find("dust"), nullptr);
    seconds(4);  // later checks find the effect gone and leave it at that
}

}  // namespace
