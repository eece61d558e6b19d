// Rotor damage: the hits that empty the shared health (and the armoured levels' higher health), the
// damage per hitter name, the strike rule for bullets, other named and unnamed entrants and an inert
// rotor, the layers that keep zone volumes out while a wall strikes, the warning and master caution
// with a repair, the wrecked-rotor models, and the lift given back when the next aircraft is created.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/views.h"
#include "support/world_fixture.h"

namespace {

using KORVA::engine_button;
using KORVA::helicopter_script;
using KORVA::Rotor_Destruction_Script;
using KORVA::WarningSound_reset;

// The aircraft 50 m up with both rotor volumes on the rotor layer, the smoke, the warning sound, the
// wrecked-rotor models and the master caution; `extra` adds objects (obstacles, the level marker).
std::string aircraft_scene(const std::string& extra = "", const std::string& tail_name = "DownRotor") {
    // The extra objects are pasted in after the last object of the list, so the text must start
    // with a comma. The body is kinematic and without gravity, which keeps the aircraft at 50 m.
    // The main rotor volume then spans y 51.7 to 52.3 and reaches 5 m out in x and z; the tail
    // volume lies behind it, at z -8 to -6.
    return R"({"objects": [
    {"name": "player_Helicopter", "position": [0, 50, 0],
     "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false}],
     "children": [
        {"name": "main_Rotor", "layer": 29, "position": [0, 2, 0], "components": [
            {"type": "BoxCollider", "is_trigger": true, "size": [10, 0.6, 10]},
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
            {"type": "Rotor_Destruction_Script", "rotor_Name": "MainRotor", "smoke": "player_Helicopter/smoke"}]},
        {"name": "rotor_down", "layer": 29, "position": [0, 1, -7], "components": [
            {"type": "BoxCollider", "is_trigger": true, "size": [0.3, 2, 2]},
            {"type": "Rotor_Destruction_Script", "rotor_Name": ")" +
           tail_name + R"(", "smoke": "player_Helicopter/smoke"}]},
        {"name": "smoke", "active": false},
        {"name": "main_broken", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
            {"type": "AudioSource", "play_on_start": false}, {"type": "rotor_Up_crashed_instantiate"}]},
        {"name": "tail_broken", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
            {"type": "rotor_Down_crashed_instantiate"}]}]},
    {"name": "warning_sound_GO", "components": [{"type": "AudioSource", "clip": "bingo", "play_on_start": false}]},
    {"name": "Ground", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Gauges", "components": [{"type": "Dashboard_Gauges_Script"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Caution", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "WarningOff_click"}]},
            {"type": "WarningSound_reset", "masterCaution": "Canvas/Caution/Light"}],
         "children": [{"name": "Light"}]}]})" +
           extra + "]}";
}

class RotorDamageTest : public test::WorldTest {
  protected:
    // A fresh run of `scene`, after its first frame.
    void start(const std::string& scene = "level") {
        // Health, crash flags and view flags are statics that outlive a world, so they are reset
        // before the new world is made. Otherwise a table row would begin with the damage of the
        // row before.
        engine::ClassRegistry::instance().reset_statics();
        make_world();
        load(scene);
        step();
    }
    Rotor_Destruction_Script& main_rotor() {
        return at<Rotor_Destruction_Script>("player_Helicopter/main_Rotor");
    }
    Rotor_Destruction_Script& tail_rotor() {
        return at<Rotor_Destruction_Script>("player_Helicopter/rotor_down");
    }
    bool smoke_on() { return object("smoke").active_self(); }
    // The caution counts as shown only when both the button image and its light are on. A check
    // that it is not shown therefore passes as soon as one of them is off.
    bool caution_shown() {
        return at<engine::Image>("Canvas/Caution").enabled() && object("Light").active_self();
    }
    // An object named `name` with a collider, to hand to a rotor's trigger.
    engine::Collider& entrant(const std::string& name) {
        engine::GameObject& o = world().create_object(name);
        // The object stands far from both rotors, so the physics cannot report a contact of its
        // own. The test hands the collider to the trigger method itself and gets exactly one
        // entry.
        o.transform().set_position({500, 500, 500});
        return o.add_component<engine::BoxCollider>();
    }
};

TEST_F(RotorDamageTest, TheHitThatEmptiesTheHealthCrashesTheAircraft) {
    struct Case {
        const char* scene;
        int start;
        int last_safe_hit;  // the next hit destroys the rotor
    };
    // Each hit takes 2, so 24 hits leave 2 of 50 and 74 hits leave 2 of 150. The next hit brings
    // the health to exactly 0, which already counts as destroyed.
    const Case cases[] = {{"level", 50, 24}, {"mission15", 150, 74}, {"LO_mission27", 150, 74}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        content_.scene(c.scene, aircraft_scene());
        start(c.scene);
        EXPECT_EQ(Rotor_Destruction_Script::health, c.start);
        for (int i = 0; i < c.last_safe_hit; ++i) main_rotor().TakeDamage(2);
        EXPECT_EQ(Rotor_Destruction_Script::health, 2);
        EXPECT_FALSE(helicopter_script::crashedHelicopter);

        // The cockpit view is set just before the last hit, so the outside view found afterwards
        // can only come from the crash.
        KORVA::Flir_script::inCockpit = true;
        KORVA::Flir_script::inThird = false;
        main_rotor().TakeDamage(2);
        EXPECT_EQ(Rotor_Destruction_Script::health, 0);
        EXPECT_TRUE(helicopter_script::crashedHelicopter);
        EXPECT_TRUE(engine_button::engineOff);
        EXPECT_TRUE(Rotor_Destruction_Script::main_Rotor_Crashed);
        EXPECT_TRUE(KORVA::Flir_script::inThird) << "the view goes outside";
        EXPECT_FALSE(KORVA::Flir_script::inCockpit);
        EXPECT_TRUE(smoke_on());

        // The wrecked main rotor shows itself and consumes the event; the rotor loses its lift.
        step();
        // The crash flag is a one-time event: the hit raises it, and the wrecked model clears it
        // in the next frame. It must therefore be checked once before the step and once after.
        EXPECT_FALSE(Rotor_Destruction_Script::main_Rotor_Crashed);
        EXPECT_TRUE(at<engine::MeshRenderer>("player_Helicopter/main_broken").enabled());
        EXPECT_FALSE(at<engine::MeshRenderer>("player_Helicopter/tail_broken").enabled());
        // Running out of health takes the lift from both rotors, although only the main one was
        // hit and only its wreck is shown.
        EXPECT_FALSE(helicopter_script::main_Rotor_Active);
        EXPECT_FALSE(helicopter_script::tail_Rotor_Active);
    }
}

TEST_F(RotorDamageTest, StartHealthAndBulletDamageGoByExactNames) {
    EXPECT_EQ(Rotor_Destruction_Script::start_health("mission16"), 150);
    EXPECT_EQ(Rotor_Destruction_Script::start_health("LO_mission19"), 150);
    EXPECT_EQ(Rotor_Destruction_Script::start_health("mission1"), 50);
    // This name begins with "mission15", which has the higher health, yet gets 50: the whole name
    // must match, not its beginning.
    EXPECT_EQ(Rotor_Destruction_Script::start_health("mission150"), 50);
    EXPECT_EQ(Rotor_Destruction_Script::start_health("Level_9_uh60"), 50);

    struct Case {
        const char* hitter;
        int damage;
    };
    // The "(Clone)" ending, which the engine adds to spawned copies, is part of the match. The
    // same bullet name without it does no damage.
    const Case cases[] = {{"enemy_machine_gun_bullet(Clone)", 2},
                          {"enemy_machine_gun_bullet big(Clone)", 2},
                          {"enemy_machine_gun_bullet", 0},
                          {"enemy_bullet(Clone)", 0},
                          {"missile(Clone)", 0},
                          {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Rotor_Destruction_Script::bullet_damage(c.hitter), c.damage) << c.hitter;
}

TEST_F(RotorDamageTest, ABulletDamagesWhileAnyOtherEntrantDestroysTheRotor) {
    struct Case {
        const char* rotor;  // main or tail
        const char* tail_name;
        const char* entrant;
        bool strike;
        // The events say which rotor was struck. There is no column for the main rotor's lift
        // because it is lost in every strike, whichever rotor was hit.
        bool main_event, tail_event, tail_active;
    };
    // A bullet only costs health, while a tree strikes at once. Striking the main rotor leaves the
    // tail rotor active, but striking the tail stops both. In the last row the tail volume carries
    // a name that is neither rotor's, so even a tree does nothing.
    const Case cases[] = {
        {"main", "DownRotor", "enemy_machine_gun_bullet(Clone)", false, false, false, true},
        {"tail", "DownRotor", "enemy_machine_gun_bullet big(Clone)", false, false, false, true},
        {"main", "DownRotor", "Tree", true, true, false, true},
        {"tail", "DownRotor", "Tree", true, false, true, false},
        {"main", "DownRotor", "", true, true, false, true},
        {"tail", "DownRotor", "", true, false, true, false},
        {"tail", "Rotor", "Tree", false, false, false, true},  // not a rotor name: inert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotor << " " << c.tail_name << " '" << c.entrant << "'");
        content_.scene("level", aircraft_scene("", c.tail_name));
        start();
        // The speed is set after the first frame and checked before the next one, so the exact 0.6
        // can be expected when there is no strike.
        helicopter_script::rotor_Velocity = 0.6f;
        const bool main = std::string(c.rotor) == "main";
        const std::string path = main ? "player_Helicopter/main_Rotor" : "player_Helicopter/rotor_down";
        at<Rotor_Destruction_Script>(path).on_trigger_enter(entrant(c.entrant));

        const bool bullet = std::string(c.entrant).starts_with("enemy");
        // A strike does not go through the health: it crashes the aircraft with all 50 points
        // left, while one bullet leaves 48.
        EXPECT_EQ(Rotor_Destruction_Script::health, bullet ? 48 : 50);
        EXPECT_EQ(helicopter_script::crashedHelicopter, c.strike);
        EXPECT_EQ(engine_button::engineOff, c.strike);
        EXPECT_EQ(helicopter_script::rotor_Velocity, c.strike ? 0 : 0.6f);
        EXPECT_EQ(helicopter_script::main_Rotor_Active, !c.strike);
        EXPECT_EQ(helicopter_script::tail_Rotor_Active, c.tail_active);
        // Both events are read before the next step, because the wrecked models consume them in
        // that frame.
        EXPECT_EQ(Rotor_Destruction_Script::main_Rotor_Crashed, c.main_event);
        EXPECT_EQ(Rotor_Destruction_Script::down_Rotor_Crashed, c.tail_event);
        EXPECT_EQ(smoke_on(), c.strike);
        // The struck rotor is looked up only after a frame has run, since its removal is not
        // expected inside the trigger call.
        step();
        EXPECT_EQ(world().find(path) == nullptr, c.strike) << "a struck rotor is removed";
        if (c.strike) {
            // The surviving rotor's reference to the removed one reads absent: it spins on without it.
            Rotor_Destruction_Script& other = main ? tail_rotor() : main_rotor();
            EXPECT_FALSE(main ? other.rotor_Main : other.rotor_Rear);
            // A few more frames run the surviving rotor's update with its partner gone, which
            // would fail here if it used the missing reference.
            step(3);
        }
    }
}

TEST_F(RotorDamageTest, ZoneVolumesOnLayerTwoPassThroughTheRotorsWhileAWallStrikes) {
    struct Case {
        const char* obstacle;
        bool strike;
    };
    // The zone is 20 m wide and deep and spans y 49 to 55, so it encloses both rotors, and only
    // its layer can keep it from striking. The wall covers z 4 to 6 and overlaps the main rotor's
    // front edge at z 5 by one metre, without reaching the tail.
    const Case cases[] = {
        {R"(, {"name": "Zone", "layer": 2, "position": [0, 52, 0],
            "components": [{"type": "BoxCollider", "is_trigger": true, "size": [20, 6, 20]}]})",
         false},
        {R"(, {"name": "Wall", "position": [0, 52, 5], "components": [{"type": "BoxCollider", "size": [20, 6, 2]}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        content_.scene("level", aircraft_scene(c.obstacle));
        start();
        // Here the contact comes from the physics itself, not from a direct call, so the layer
        // rules take part. That needs a few frames.
        step(3);
        EXPECT_EQ(helicopter_script::crashedHelicopter, c.strike);
        EXPECT_EQ(world().find("player_Helicopter/main_Rotor") == nullptr, c.strike);
    }
}

TEST_F(RotorDamageTest, TheWarningComesBelow30AndTheMasterCautionOrARepairSilencesIt) {
    content_.scene("level", aircraft_scene());
    start();
    EXPECT_FALSE(caution_shown());
    // Ten hits of 2 take the health from 50 to exactly 30, which is still quiet. The eleventh
    // makes it 28 and starts the smoke, the caution and the sound.
    for (int i = 0; i < 10; ++i) main_rotor().TakeDamage(2);
    step();
    EXPECT_EQ(Rotor_Destruction_Script::health, 30);
    EXPECT_FALSE(smoke_on());
    EXPECT_FALSE(caution_shown());

    main_rotor().TakeDamage(2);  // the 11th hit
    step();
    engine::AudioSource& warning = at<engine::AudioSource>("warning_sound_GO");
    EXPECT_TRUE(smoke_on());
    EXPECT_TRUE(caution_shown());
    EXPECT_TRUE(warning.is_playing()) << "50 m up";

    // The click goes through the button's own handler list, as a press on screen would, so the
    // name wired in the scene is tested too.
    at<engine::Button>("Canvas/Caution").click();
    step();
    EXPECT_TRUE(WarningSound_reset::warning_reset);
    EXPECT_FALSE(warning.is_playing());
    // The health is still 28 at this point, so it is the reset flag that keeps the caution away,
    // not a recovery.
    EXPECT_FALSE(caution_shown());

    // A repair gives the level's start health back and lets the next damage warn again.
    Rotor_Destruction_Script::repaired = true;
    step();
    EXPECT_EQ(Rotor_Destruction_Script::health, 50);
    EXPECT_FALSE(smoke_on());
    EXPECT_FALSE(WarningSound_reset::warning_reset);
    // Eleven hits from the restored 50 lead to 28 again. The warning can return only because the
    // repair also cleared the reset flag.
    for (int i = 0; i < 11; ++i) main_rotor().TakeDamage(2);
    step();
    EXPECT_TRUE(caution_shown());
    EXPECT_TRUE(warning.is_playing());
}

TEST_F(RotorDamageTest, TheNextAircraftHasLiftAgainWhateverCrashedTheLastOne) {
    struct Case {
        const char* marker;  // the simulation-level marker, before or after the aircraft, or none
        bool sim_level_before;
    };
    const Case cases[] = {
        {"", false},
        {"", true},  // left set by an earlier level
        {R"(, {"name": "GUI_rotor", "components": [{"type": "GUI_rotor"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marker << " " << c.sim_level_before);
        content_.scene("level", aircraft_scene(c.marker));
        // The statics are first reset and then spoiled on purpose, as a crashed aircraft would
        // leave them. The shared start helper is not used here, because its reset would wipe these
        // values just before the load.
        engine::ClassRegistry::instance().reset_statics();
        KORVA::GUI_rotor::simLevel = c.sim_level_before;
        helicopter_script::main_Rotor_Active = false;
        helicopter_script::tail_Rotor_Active = false;
        Rotor_Destruction_Script::health = -4;
        Rotor_Destruction_Script::main_Rotor_Crashed = true;
        make_world();
        load("level");
        // No frame has run since the load, so lift, health and the crash flag must be restored
        // while the aircraft is being created, before any update can read the old values.
        EXPECT_TRUE(helicopter_script::main_Rotor_Active);
        EXPECT_TRUE(helicopter_script::tail_Rotor_Active);
        EXPECT_EQ(Rotor_Destruction_Script::health, 50);
        EXPECT_FALSE(Rotor_Destruction_Script::main_Rotor_Crashed);
    }
}

TEST_F(RotorDamageTest, TheRotorAnimationPutsTheStartClipOnLayerZeroAndTheOffClipOnLayerOne) {
    // The clip needs no curves, because the test looks at the layers and not at any movement.
    const char* clip = R"({"length": 1, "curves": []})";
    content_.file("animations/rotorUp_start.json", clip);
    content_.file("animations/rotorUp_off.json", clip);
    // The clips are listed with the off clip first, the reverse of the layers expected, so a layer
    // taken from the list position would fail.
    content_.scene("level", R"({"objects": [{"name": "hub", "components": [
        {"type": "Animation", "clips": ["rotorUp_off", "rotorUp_start"], "play_automatically": false},
        {"type": "rotor_animation"}]}]})");
    make_world();
    load("level");
    auto& animation = at<engine::Animation>("hub");
    // A missing clip state stops the test here, before the layer checks use the pointers.
    ASSERT_NE(animation.state("rotorUp_start"), nullptr);
    ASSERT_NE(animation.state("rotorUp_off"), nullptr);
    EXPECT_EQ(animation.state("rotorUp_start")->layer(), 0);
    EXPECT_EQ(animation.state("rotorUp_off")->layer(), 1);
}

}  // namespace
