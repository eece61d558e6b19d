// Ambient props: wrecks removing themselves once a kill has hidden its target (one wait per wreck), the
// turning and level-keeping objects, the beacon's pulse, the sail's parts, the arresting wire and the
// jet's sound, the gunship revealed by its zone, the waiting civil vehicle and the unused noise.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/sequence_scheduler.h"
#include "engine/services/tweening.h"
#include "game/aircraft/flight_model.h"
#include "game/combat/destruction.h"
#include "game/environment/props.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::Quaternion;
using engine::Vector3;

// One step of the test clock at 25 frames per second, so step(25) is one second. It also serves as
// the tolerance for times that can only be seen at frame ends.
constexpr float frame_time = 1.0f / 25;

class PropsTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // placeholder sounds, deliberate warnings

    // `objects` is the inside of a JSON array: objects separated by commas, without the brackets
    // and without a trailing comma. On return, `frames` frames have already run.
    void start(const std::string& objects, int frames = 1) {
        content_.scene("level", R"({"objects": [)" + objects + "]}");
        make_world();
        load("level");
        step(frames);
    }
    bool exists(const std::string& name) { return engine::find(name) != nullptr; }
    float now() { return engine::Time::time(); }
    // Steps until `done` holds or `limit` seconds have passed; the time then.
    template <class F>
    float step_until(F done, float limit) {
        // `limit` is a duration counted from this call. The condition is tested before the first
        // step, so one that already holds costs no time. Running out of time is not reported; it
        // shows only as a late return value, which the caller's comparison must catch.
        const float end = now() + limit;
        while (!done() && now() < end) step();
        return now();
    }
};

// --- wrecks ----------------------------------------------------------------------------------------

TEST_F(PropsTest, AWreckGoesRespawnTimeAfterTheFirstFrameThatSeesTheFlagWithOneWaitEach) {
    struct Case {
        const char* what;
        float raise_after;  // s after the first frame; < 0: already raised by an earlier level
        bool gone;
    };
    // The 1e9 s of the last case lies far beyond the 300 s loop, so the flag is never raised
    // there.
    const Case cases[] = {
        {"flag left by an earlier level", -1, true},
        {"flag raised by a kill 10 s in", 10, true},
        {"no kill hid anything", 1e9f, false},
    };
    // The trailing comma lets copies be strung together in front of the final object.
    const std::string wreck = R"({"name": "wreck", "components": [{"type": "Prefab_destroy"}]},)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand to give each row of the table a fresh start within one test.
        SetUp();
        // The flag is static and outlives the level, so each case must set it before loading;
        // otherwise it would inherit the previous case's value.
        Prefab_destroy::movable = c.raise_after < 0;
        start(wreck + wreck + R"({"name": "other"})");
        // With the flag already up, the frame run inside start() has seen it, so the wait is timed
        // from here.
        float seen = c.raise_after < 0 ? now() : -1;  // the first frame that sees the flag
        std::size_t most_waits = world().sequences().live_count();
        const float end = 300;
        // Both wrecks share the name, so the loop ends only when neither can be found.
        while (exists("wreck") && now() < end) {
            // Raised before the step, so the frame about to run is the first that can see it;
            // `seen` then takes that frame's time.
            if (!Prefab_destroy::movable && now() >= c.raise_after) Prefab_destroy::movable = true;
            step();
            if (seen < 0 && Prefab_destroy::movable) seen = now();
            // Keeps the peak, not the final number: a wreck that began a new wait on every frame
            // while the flag is up would drive it well past two.
            most_waits = std::max(most_waits, world().sequences().live_count());
        }
        EXPECT_LE(most_waits, 2u) << "one wait per wreck";
        if (c.gone) {
            EXPECT_NEAR(now() - seen, static_cast<float>(Destruct::respawnTime), frame_time);
            EXPECT_TRUE(exists("other"));
        } else {
            EXPECT_TRUE(exists("wreck"));
        }
    }
}

TEST_F(PropsTest, AWreckSwitchedOffAndOnAgainStillGoes) {
    Prefab_destroy::movable = true;
    start(R"({"name": "wreck", "components": [{"type": "Prefab_destroy"}]})");
    engine::GameObject& wreck = object("wreck");
    step(25);
    wreck.set_active(false);  // its wait ends with it
    step(25);
    wreck.set_active(true);
    // The wait is timed from the switching on. The wreck had already waited about a second before
    // it was switched off, so a wait that merely resumed would end about a second early, far
    // outside the two-frame tolerance.
    const float back = now();
    // Asks the world by name instead of using the `wreck` reference, which must not be touched
    // once the object is destroyed.
    const float gone = step_until([&] { return world().find_any("wreck") == nullptr; }, 300);
    EXPECT_NEAR(gone - back, static_cast<float>(Destruct::respawnTime), 2 * frame_time);
}

// --- turning and level-keeping objects -------------------------------------------------------------

TEST_F(PropsTest, RotateObjectTurnsHalfADegreePerFrameAboutItsOwnUpAxis) {
    start(R"({"name": "fan", "rotation": [90, 0, 0], "components": [{"type": "Rotate_object"}]})", 10);
    // Ten frames at half a degree make 5. The turn is multiplied on the right, which applies it
    // about the object's own axis; since the fan is tipped by 90 degrees, a turn about the world's
    // vertical would give a different result.
    const Quaternion expected = Quaternion::euler(90, 0, 0) * Quaternion::euler(0, 5, 0);
    EXPECT_LT(Quaternion::angle(object("fan").transform().rotation(), expected), 0.01f);
}

TEST_F(PropsTest, NoRotationKeepsOnlyTheTurnAboutTheVertical) {
    start(R"({"name": "sign", "rotation": [0, 40, 0], "components": [{"type": "NoRotation"}]})");
    engine::Transform& t = object("sign").transform();
    // Tilts the sign about the other two axes while keeping its heading of 40 degrees.
    t.set_rotation(Quaternion::euler(25, 40, -15));
    step();
    const Quaternion q = t.rotation();
    // x and z here are quaternion components, not angles in degrees. With both at zero, the
    // forward vector has no vertical part, which the last check confirms.
    EXPECT_FLOAT_EQ(q.x, helicopter_script::xHeli);
    EXPECT_FLOAT_EQ(q.z, helicopter_script::zHeli);
    EXPECT_NEAR(t.forward().y, 0, 1e-5f) << "level";
}

TEST_F(PropsTest, TheWindmillTurnsItsBodyAtAWholeSpeedOf60To89DegreesPerSecond) {
    start(
        R"({"name": "rotor", "components": [{"type": "Rigidbody", "is_kinematic": true, "use_gravity": false},
        {"type": "mlyn_rotate"}]})");
    const mlyn_rotate& mill = at<mlyn_rotate>("rotor");
    const float v = mill.m_EulerAngleVelocity.y;
    EXPECT_EQ(mill.m_EulerAngleVelocity.x, 0);
    EXPECT_EQ(mill.m_EulerAngleVelocity.z, 0);
    // Equal to its own rounding, so a whole number; the range is checked apart.
    EXPECT_EQ(v, std::round(v));
    EXPECT_GE(v, 60);
    EXPECT_LE(v, 89);
    EXPECT_EQ(mill.m_Rigidbody.get(), &at<engine::Rigidbody>("rotor"));
    const float yaw0 = object("rotor").transform().euler_angles().y;
    step(25);  // 1 s
    // Adding 360 before the remainder handles a turn through zero: from 350 to 60 is -290, then
    // 70. At 89 degrees per second at most, one second is less than a full turn, so the result is
    // unambiguous.
    const float turned = std::fmod(object("rotor").transform().euler_angles().y - yaw0 + 360.0f, 360.0f);
    // Allows two frames' worth of turning, 4.8 degrees at the slowest speed of 60.
    EXPECT_NEAR(turned, v, v * 2 * frame_time) << "about a second's worth";
}

// --- the beacon ------------------------------------------------------------------------------------

TEST_F(PropsTest, TheBeaconPulsesFromMinusOneAndAHalfToAHalf) {
    constexpr float pi = std::numbers::pi_v<float>;
    struct Case {
        float time;
        float intensity;
    };
    // The points fit sin(2t) - 0.5, one cycle every pi seconds: at pi / 4 the sine is 1 and gives
    // 0.5, at 3 pi / 4 it is -1 and gives -1.5.
    const Case cases[] = {{0, -0.5f}, {pi / 4, 0.5f}, {pi / 2, -0.5f}, {3 * pi / 4, -1.5f}, {pi, -0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Light_Pulse_Script::intensity_at(c.time), c.intensity, 1e-5f) << c.time;

    // The starting intensity of 7 lies outside the pulse's range, so the light can match only if
    // the script writes to it.
    start(
        R"({"name": "beacon", "components": [{"type": "Light", "intensity": 7}, {"type": "Light_Pulse_Script"}]})");
    for (int i = 0; i < 50; ++i) {
        // Checked before stepping, while the clock still shows the time of the frame that set the
        // light.
        EXPECT_FLOAT_EQ(at<engine::Light>("beacon").intensity(), Light_Pulse_Script::intensity_at(now()));
        step();
    }
}

// --- the sail --------------------------------------------------------------------------------------

TEST_F(PropsTest, TheSailsPartsFollowItsOwnRenderer) {
    const std::string drawn = R"({"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"})";
    start(R"({"name": "sail", "components": [)" + drawn + R"(, {"type": "sail_foam"}], "children": [
        {"name": "foam", "components": [)" +
          drawn + R"(], "children": [{"name": "spray", "components": [)" + drawn + R"(]}]}]})");
    // The sail's own renderer is in the list beside those of foam and spray, and spray is a
    // grandchild, so the whole hierarchy is gathered.
    EXPECT_EQ(at<sail_foam>("sail").listOfChildren.size(), 3u);
    for (bool shown : {false, true, false}) {
        at<engine::Renderer>("sail").set_enabled(shown);
        // Sets one part to the opposite of the sail before every step, so that agreement
        // afterwards must come from that frame's work and not from an earlier one.
        at<engine::Renderer>("spray").set_enabled(!shown);
        step();
        for (const char* part : {"foam", "spray"})
            EXPECT_EQ(at<engine::Renderer>(part).enabled(), shown) << part;
    }
}

// --- the arresting wire ----------------------------------------------------------------------------

class WireTest : public PropsTest {
  protected:
    // The template carries a tag so that smokes() can count its copies. The hook clip has a length
    // but no curves: it can be seen playing without moving the jet.
    void start_deck() {
        content_.tmpl("gear_smoke", R"({"object": {"name": "gear_smoke", "tag": "smoke"}})");
        content_.file("animations/hook.json", R"({"length": 3, "curves": []})");
        start(
            R"({"name": "jet", "position": [4, 5, 6], "components": [{"type": "BoxCollider", "is_trigger": true},
                {"type": "Animation", "clip": "hook", "play_automatically": false},
                {"type": "Nimitz_rope", "gear_smoke": "gear_smoke"}]},
            {"name": "Drat_4", "components": [{"type": "BoxCollider"}]},
            {"name": "Drat_4V", "components": [{"type": "BoxCollider"}]},
            {"name": "Hornet_sound_trigger", "components": [{"type": "BoxCollider"},
                {"type": "AudioSource", "clip": "jet", "play_on_start": false}]})");
    }
    bool straight() { return object("Drat_4").active_self(); }
    bool pulled() { return object("Drat_4V").active_self(); }
    std::size_t smokes() { return engine::find_all_with_tag("smoke").size(); }
    // Calls the handler directly, so the colliders need not be brought together and the test
    // decides the exact moment of contact.
    void enter(const std::string& who) { at<Nimitz_rope>("jet").on_trigger_enter(at<engine::Collider>(who)); }
};

TEST_F(WireTest, TheWireIsStraightFromTheStartAndStillKnownAfterTheSecondLookUp) {
    start_deck();
    EXPECT_TRUE(straight());
    EXPECT_FALSE(pulled());
    EXPECT_FALSE(Nimitz_rope::hookUp);
    step(5);  // past the look-up at 0.1 s
    EXPECT_TRUE(straight());
    EXPECT_FALSE(pulled());
    EXPECT_EQ(at<Nimitz_rope>("jet").drat4V.get(), &object("Drat_4V"))
        << "the switched-off wire is found too";
}

TEST_F(WireTest, WhatTheJetMeets) {
    struct Case {
        const char* who;
        bool pulled;  // the V wire shows
        std::size_t smokes;
        bool hook_animation;
        bool jet_sound;
    };
    const Case cases[] = {
        {"Drat_4", true, 1, true, false},
        {"Hornet_sound_trigger", false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        SetUp();
        start_deck();
        // Five frames are 0.2 s, past the look-up at 0.1 s, so the contact comes after the wires
        // have been looked up again.
        step(5);
        // No step follows before the checks: the wires, the smoke, the animation and the sound
        // must all change inside the handler.
        enter(c.who);
        EXPECT_EQ(pulled(), c.pulled);
        EXPECT_EQ(straight(), !c.pulled);
        EXPECT_EQ(smokes(), c.smokes);
        if (c.smokes) {
            EXPECT_EQ(engine::find_with_tag("smoke")->transform().position(), Vector3(4, 5, 6));
        }
        EXPECT_EQ(at<engine::Animation>("jet").is_playing(), c.hook_animation);
        EXPECT_EQ(at<engine::AudioSource>("Hornet_sound_trigger").is_playing(), c.jet_sound);
    }
}

TEST_F(WireTest, TheCaughtWireSpringsBackAfterTwoSeconds) {
    start_deck();
    step(5);
    enter("Drat_4");
    const float caught = now();
    const float back = step_until([&] { return straight(); }, 10);
    // Timed from the contact to the first frame that shows the straight wire, hence one frame of
    // tolerance.
    EXPECT_NEAR(back - caught, Nimitz_rope::caught_time, frame_time);
    EXPECT_FALSE(pulled());
}

// --- the gunship -----------------------------------------------------------------------------------

class GunshipTest : public PropsTest {
  protected:
    // The gunship's mover is not told to start on creation, while its sound is, so the test can
    // tell that the hiding stops the sound and the reveal starts the flight.
    void start_run() {
        start(R"({"name": "zone", "components": [{"type": "BoxCollider", "is_trigger": true},
                {"type": "ac130_radius", "iMoveScript": "gunship", "player": "player"}]},
            {"name": "gunship", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"},
                {"type": "AudioSource", "clip": "engines", "play_on_start": true, "loop": true},
                {"type": "PathMover", "path": "route", "speed": 5},
                {"type": "renderer_enable", "red_light": "red", "green_light": "green", "white_light": "white"}]},
            {"name": "red"}, {"name": "green"}, {"name": "white"},
            {"name": "player", "components": [{"type": "BoxCollider"}]},
            {"name": "crate", "components": [{"type": "BoxCollider"}]},
            {"name": "route", "components": [{"type": "WaypointPath", "nodes": [[0, 0, 10], [0, 0, 500]]}]})");
    }
    // Renderer, lights and sound agree; the answer.
    bool revealed() {
        // The renderer is taken as the reference and the lights and sound are held against it, so
        // a half-revealed gunship fails here whichever answer the caller expects.
        const bool shown = at<engine::Renderer>("gunship").enabled();
        for (const char* light : {"red", "green", "white"})
            EXPECT_EQ(object(light).active_self(), shown) << light;
        EXPECT_EQ(at<engine::AudioSource>("gunship").is_playing(), shown);
        return shown;
    }
    void enter(const std::string& who) {
        at<ac130_radius>("zone").on_trigger_enter(at<engine::Collider>(who));
    }
};

TEST_F(GunshipTest, HiddenUntilThePlayerEntersItsZoneThenShownAndFlying) {
    // Static, so it would carry over into this level; loading the level has to clear it.
    ac130_radius::enable_ac130 = true;  // left by an earlier level
    start_run();
    EXPECT_FALSE(ac130_radius::enable_ac130);
    EXPECT_FALSE(revealed());

    // Another collider in the zone neither reveals the gunship nor uses up the zone.
    enter("crate");
    step();
    EXPECT_FALSE(revealed());
    EXPECT_TRUE(exists("zone"));

    enter("player");
    // The handler raises the flag at once; the visible change is looked for only after the next
    // step.
    EXPECT_TRUE(ac130_radius::enable_ac130);
    step();
    EXPECT_TRUE(revealed());
    EXPECT_TRUE(at<engine::PathMover>("gunship").is_moving());
    EXPECT_FALSE(exists("zone")) << "used up";
}

// --- the civil vehicle -----------------------------------------------------------------------------

TEST_F(PropsTest, TheCivilVehicleStandsForItsWaitingTimeThenDrives) {
    // The mover is set to start by itself, so the standing still is the waiting script's doing.
    start(
        R"({"name": "car", "components": [{"type": "PathMover", "path": "road", "speed": 5, "start_on_create": true},
            {"type": "Civil_vehicle_wait", "waiting_time": 3}]},
        {"name": "road", "components": [{"type": "WaypointPath", "nodes": [[0, 0, 0], [0, 0, 500]]}]})");
    engine::Transform& car = object("car").transform();
    const float held = now();
    // The first forward movement ends the wait. The 10 s limit is well above the 3 s expected, so
    // a car that never starts fails the comparison.
    const float moves = step_until([&] { return car.position().z > 0; }, 10);
    EXPECT_NEAR(moves - held, 3, 2 * frame_time);
    EXPECT_EQ(at<Civil_vehicle_wait>("car").imoveScript.get(), &at<engine::PathMover>("car"));
}

// --- the unused noise ------------------------------------------------------------------------------

TEST_F(PropsTest, TheNoiseWrapsOnItsLatticeAndMeetsItsEntriesAtLatticePoints) {
    struct Wrap {
        float coord;
        float wrapped;
    };
    // Coordinates wrap with a period of 32, negative ones upwards: 33 gives 1 and -1 gives 31. The
    // tiny negative value must land just below 32, not at 0.
    const Wrap wraps[] = {{0, 0},   {5.5f, 5.5f},           {32, 0}, {33, 1}, {-1, 31},
                          {-32, 0}, {-0.000001f, 31.99999f}};
    for (const Wrap& w : wraps) EXPECT_NEAR(Perlin3D::clamp(w.coord), w.wrapped, 1e-4f) << w.coord;
    EXPECT_EQ(Perlin3D::next(0), 1);
    // The neighbour of the last entry is the first, which lets the noise continue across the wrap.
    EXPECT_EQ(Perlin3D::next(31), 0);

    make_world();
    Perlin3D::init();
    // Expected values are read from the table itself, so the checks hold whatever entries it
    // contains.
    EXPECT_FLOAT_EQ(Perlin3D::value(1, {3, 4, 5}), Perlin3D::rand[3][5][4]) << "x, then z, then y";
    // 35 is 3 + 32 and -28 is 4 - 32, so both points fall on the same entry.
    EXPECT_FLOAT_EQ(Perlin3D::value(1, {3, 4, 5}), Perlin3D::value(1, {35, -28, 5}));
    const float mid = Perlin3D::value(1, {3.5f, 4, 5});
    // Only x lies between lattice points, so just two entries take part, and halfway between them
    // the value is their mean.
    EXPECT_FLOAT_EQ(mid, (Perlin3D::rand[3][5][4] + Perlin3D::rand[4][5][4]) / 2);
}

}  // namespace
