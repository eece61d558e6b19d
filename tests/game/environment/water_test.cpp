// Water and ground effects: the river spray and rotor-wash dust thresholds, the sea contact that
// switches on the underwater look for the rest of the level, the underwater fog, sound and bubble
// rhythm, the boat-only surface, the shore waves and the refraction pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/content.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/views.h"
#include "game/environment/water.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Turns seconds into step counts: one step is a frame of 0.04 s, so 250 steps make 10 s of
// underwater time in the bubble test.
constexpr int frames_per_second = 25;

class WaterTest : public test::WorldTest {
  protected:
    engine::LogCapture log_;  // placeholder sounds and textures

    // Counts live objects by tag. Tests give a template its own tag, so the count is the number of
    // copies made; it is 0 while only the template exists.
    std::size_t tagged(const std::string& tag) { return engine::find_all_with_tag(tag).size(); }
};

// --- river spray -----------------------------------------------------------------------------------

class SprayTest : public WaterTest {
  protected:
    // Content is registered before make_world and load, which need it. The two river boxes lie
    // some 50 and 60 below the skids, out of reach of their trigger, so the enter and exit calls
    // made by the tests are the only ones.
    void start() {
        content_.tmpl("spray", R"({"object": {"name": "spray", "tag": "spray"}})");
        content_.scene("river", R"({"objects": [
            {"name": "Skids", "position": [3, 2, 1], "components": [{"type": "BoxCollider", "is_trigger": true},
                {"type": "waterEffect_script", "waterEffect": "spray"}]},
            {"name": "River02", "position": [0, -50, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "River01", "position": [0, -60, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "waterEffect"}]})");
        make_world();
        load("river");
        step();
    }
    waterEffect_script& skids() { return at<waterEffect_script>("Skids"); }
};

TEST_F(SprayTest, SprayNeedsTheRiverAndARotorFasterThanPointThree) {
    struct Case {
        float rotor;
        const char* other;
        std::size_t sprays;
    };
    // The rows fix the limit as strictly greater: 0.31 sprays and 0.3 does not. The last row has a
    // full-speed rotor over River01 and still expects nothing, so the name decides as well as the
    // speed.
    const Case cases[] = {
        {0.31f, "River02", 1}, {1.0f, "River02", 1}, {0.3f, "River02", 0},
        {0.0f, "River02", 0},  {1.0f, "River01", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.other) + " at rotor " + std::to_string(c.rotor));
        // gtest runs SetUp once per test, so it is called again here to give each row a fresh
        // start; otherwise sprays from earlier rows would add to the count.
        SetUp();
        start();
        // The rotor speed is a static shared by the whole program, not a field of the skids, so it
        // is set for each row after the level is loaded.
        helicopter_script::rotor_Velocity = c.rotor;
        skids().on_trigger_enter(at<engine::Collider>(c.other));
        EXPECT_EQ(tagged("spray"), c.sprays);
        if (c.sprays) {
            // The copy appears at the skids' own position. The lookup is made only when a spray is
            // expected, because its result is dereferenced.
            EXPECT_EQ(engine::find_with_tag("spray")->transform().position(), Vector3(3, 2, 1));
        }
    }
}

TEST_F(SprayTest, LeavingTheRiverRemovesTheObjectNamedWaterEffectOnly) {
    start();
    helicopter_script::rotor_Velocity = 1;
    skids().on_trigger_enter(at<engine::Collider>("River02"));
    skids().on_trigger_exit(at<engine::Collider>("River01"));
    // A step follows each exit before the lookup, so that a removal carried out at the end of a
    // frame has happened by then.
    step();
    ASSERT_NE(engine::find("waterEffect"), nullptr) << "another object's leaving removes nothing";
    skids().on_trigger_exit(at<engine::Collider>("River02"));
    step();
    EXPECT_EQ(engine::find("waterEffect"), nullptr);
    // Removal goes by object name, so the copy made on entering, which is named spray, is still
    // there after the river is left.
    EXPECT_EQ(tagged("spray"), 1u) << "the spray copies remove themselves";
    skids().on_trigger_exit(at<engine::Collider>("River02"));
    step();  // nothing left of that name: nothing happens
}

// --- rotor-wash dust -------------------------------------------------------------------------------

class DustTest : public WaterTest {
  protected:
    // The aircraft `ground_distance` above the ground, measured from 1 m below it as the dust ray is.
    // `over` adds objects (a trigger volume over the ground, say).
    void start(float ground_distance, float x = 0, const std::string& over = "") {
        content_.tmpl("dust", R"({"object": {"name": "dust", "tag": "dust"}})");
        // The ground's top face is at y = -0.5 + 0.5 = 0 and the aircraft is placed at
        // ground_distance + 1. For start(4) it sits at y = 5, the ray begins at y = 4 and the
        // measured distance is 4. The text in over is spliced in ahead of the first object, so it
        // must end with a comma.
        content_.scene("field", R"({"objects": [)" + over + R"(
            {"name": "ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
            {"name": "player_Helicopter", "position": [)" +
                                    std::to_string(x) + ", " + std::to_string(ground_distance + 1) +
                                    R"(, 2], "rotation": [0, 30, 0],
                "components": [{"type": "Sand_Effect", "sandEffect": "dust"}]}]})");
        make_world();
        load("field");
    }
    Sand_Effect& dust() { return at<Sand_Effect>("player_Helicopter"); }
};

TEST_F(DustTest, DustNeedsOutsideViewFastRotorNearGroundNoCrashNoPauseAndNoLoad) {
    struct Case {
        const char* what;
        float distance;
        float propeller;
        bool outside_view;
        bool paused;
        bool crashed;
        bool no_load;
        bool dust;
    };
    // The first row meets all the conditions and the second sits just inside both limits, 9.9
    // under 10 and 151 over 150. Each later row breaks a single condition, so a failure points at
    // the check that was lost.
    const Case cases[] = {
        {"all hold", 5, 800, true, false, false, true, true},
        {"just above the spin threshold", 9.9f, 151, true, false, false, true, true},
        {"spin exactly 150", 5, 150, true, false, false, true, false},
        {"ground 10.1 away", 10.1f, 800, true, false, false, true, false},
        {"cockpit view", 5, 800, false, false, false, true, false},
        {"paused", 5, 800, true, true, false, true, false},
        {"crashed", 5, 800, true, false, true, true, false},
        {"a slung load", 5, 800, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        start(c.distance);
        Flir_script::inThird = c.outside_view;
        Rotor_Destruction_Script::propellerSpeed = c.propeller;
        Pause_script::pauseValue = c.paused;
        helicopter_script::crashedHelicopter = c.crashed;
        Sand_Effect::bez_nakladu = c.no_load;
        // start takes no step of its own, so these are the first frames of the level and the count
        // is exactly 3 or 0.
        step(3);
        EXPECT_EQ(tagged("dust"), c.dust ? 3u : 0u) << "one puff a frame while it all holds";
    }
}

TEST_F(DustTest, GroundExactlyTenAwayMakesNoDust) {
    start(10);
    Flir_script::inThird = true;
    step();
    // Confirms that the ray did hit the ground and measured 10 without rounding; otherwise the
    // missing puff could come from a miss. The aircraft is at y = 11 and the ray starts at y = 10.
    ASSERT_EQ(dust().groundHit.distance, 10.0f);
    EXPECT_EQ(tagged("dust"), 0u) << "strictly nearer than 10 is needed";
}

TEST_F(DustTest, PuffSitsOnTheGroundTurnedLikeTheAircraftAndTheHitPointReturnsToTheAircraft) {
    start(4);
    // The view is the one condition set by hand. A puff is expected, so the state left by SetUp
    // and start already meets the spin, pause, crash and load conditions.
    Flir_script::inThird = true;
    step();
    ASSERT_EQ(tagged("dust"), 1u);
    const engine::Transform& puff = engine::find_with_tag("dust")->transform();
    // The aircraft hovers at x = 0, z = 2 over ground whose top is y = 0, so the puff belongs at
    // (0, 0, 2).
    EXPECT_NEAR(Vector3::distance(puff.position(), Vector3(0, 0, 2)), 0, 1e-3f);
    const engine::Transform& heli = object("player_Helicopter").transform();
    EXPECT_NEAR(engine::Quaternion::angle(puff.rotation(), heli.rotation()), 0, 0.01f);
    // After the frame groundHit.point holds the aircraft's position and no longer the place that
    // was hit. Code that needs the ground point must read it before that, while groundHit.distance
    // keeps the ray's result.
    EXPECT_EQ(dust().groundHit.point, heli.position());
}

// A trigger volume over the ground (the pad's, a zone's) is no ground: the puff is on the ground
// under it, not on its top in the air.
TEST_F(DustTest, TheRayPassesThroughTriggerVolumesToTheGround) {
    // The volume reaches from y = 0 to y = 6 and the ray starts above it at y = 8. If triggers
    // counted as ground, the puff would sit at y = 6 instead of 0.
    start(
        8, 0,
        R"({"name": "pad_volume", "position": [0, 3, 2], "components": [{"type": "BoxCollider", "is_trigger": true,
              "size": [20, 6, 20]}]},)");
    Flir_script::inThird = true;
    step();
    ASSERT_EQ(tagged("dust"), 1u);
    EXPECT_NEAR(engine::find_with_tag("dust")->transform().position().y, 0, 1e-3f);
}

TEST_F(DustTest, PausedGameCastsNoRayAndNoGroundMakesNoDust) {
    start(4);
    Flir_script::inThird = true;
    Pause_script::pauseValue = true;
    // A marker value that no ray over this ground could give: the aircraft is 4 above it, so a
    // single cast would overwrite 123.
    dust().groundHit.distance = 123;
    step(2);
    EXPECT_EQ(dust().groundHit.distance, 123) << "no ray while paused";

    SetUp();
    // The ground is 100 wide and centred on 0, so it ends at x = 50. At x = 1000 the ray finds
    // nothing, and a miss must not be taken for a near hit.
    start(4, 1000);  // beyond the edge of the ground
    Flir_script::inThird = true;
    step(3);
    EXPECT_EQ(tagged("dust"), 0u);
}

// --- sea contact and the underwater look -----------------------------------------------------------

class SeaTest : public WaterTest {
  protected:
    // Kept apart from start so that a test can set a preference or check the content before the
    // level loads. underwater_extra lands inside the Underwater_script object after its last
    // entry, so it must begin with a comma.
    void scene(const std::string& underwater_extra = "") {
        content_.tmpl("bubble", R"({"object": {"name": "bubble", "scale": [0.06, 0.06, 0.06],
            "components": [{"type": "WaterBubbles"}]}})");
        content_.scene("sea", R"({"objects": [
            {"name": "settings", "components": [{"type": "RenderSettings", "fog": true, "fog_density": 0.01,
                "fog_color": [0.5, 0.5, 0.5, 1]}]},
            {"name": "main_Camera", "position": [0, 0, -10]},
            {"name": "Sea", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]},
                {"type": "more_collider"}]},
            {"name": "Collider", "components": [{"type": "BoxCollider"}]},
            {"name": "Collider2", "components": [{"type": "BoxCollider"}]},
            {"name": "player_Helicopter", "components": [{"type": "BoxCollider"}]},
            {"name": "main_Rotor", "components": [{"type": "BoxCollider"}]},
            {"name": "rotor_down", "components": [{"type": "BoxCollider"}]},
            {"name": "crate", "components": [{"type": "BoxCollider"}]},
            {"name": "_Achievements"},
            {"name": "Diver", "position": [2, 0, 3], "components": [
                {"type": "AudioSource", "clip": "underwater", "play_on_start": false},
                {"type": "Underwater_script", "fogColor": [0, 0.2, 0.3, 1],
                 "gameObjects": {"bubble": "bubble", "waterPlanes": ["Sea"]})" +
                                  underwater_extra + R"(}]}]})");
    }
    void start(const std::string& underwater_extra = "") {
        scene(underwater_extra);
        make_world();
        load("sea");
        step();
    }
    more_collider& sea() { return at<more_collider>("Sea"); }
    Underwater_script& diver() { return at<Underwater_script>("Diver"); }
    // Builds the contact by hand and calls the handler directly, so the result depends on the
    // named object alone and not on the physics. The object needs a collider, as both fields are
    // filled.
    void touch(const std::string& name) {
        engine::Contact c;
        c.game_object = &object(name);
        c.collider = &at<engine::Collider>(name);
        sea().on_contact_begin(c);
    }
    std::vector<engine::WaterBubbles*> bubbles() {
        return engine::find_objects_of_type<engine::WaterBubbles>();
    }
    bool sounding() { return at<engine::AudioSource>("Diver").is_playing(); }
};

TEST_F(SeaTest, TheAircraftOrItsRotorTouchingTheSeaSwitchesUnderwaterOnForTheLevel) {
    struct Case {
        const char* name;
        bool contact;  // else entering the trigger volume
        bool underwater;
        bool water_landing;
    };
    // The rows show that touching and entering have different name lists. main_Rotor counts in
    // both, rotor_down only when it enters the trigger, and the three body colliders only on
    // contact or not at all. water_landing is set by contact alone.
    const Case cases[] = {
        {"Collider", true, true, true},     {"player_Helicopter", true, true, true},
        {"Collider2", true, true, true},    {"main_Rotor", true, true, true},
        {"rotor_down", true, false, false}, {"crate", true, false, false},
        {"main_Rotor", false, true, false}, {"rotor_down", false, true, false},
        {"Collider", false, false, false},  {"player_Helicopter", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.contact ? " touches" : " enters"));
        SetUp();
        // The flag is static and outlives a level, so it is dirtied before the load to show that
        // the sea clears it on starting.
        more_collider::underwater = true;  // the previous level's
        start();
        ASSERT_FALSE(more_collider::underwater);
        ASSERT_FALSE(more_collider::water_landing);
        if (c.contact)
            touch(c.name);
        else
            sea().on_trigger_enter(at<engine::Collider>(c.name));
        EXPECT_EQ(more_collider::underwater, c.underwater);
        EXPECT_EQ(more_collider::water_landing, c.water_landing);
        step(frames_per_second * 5);
        EXPECT_EQ(more_collider::underwater, c.underwater) << "nothing but a new level clears it";
        EXPECT_EQ(diver().ponoren, c.underwater);
    }
    load("sea");
    EXPECT_FALSE(more_collider::underwater) << "the next level's sea starts dry";
}

TEST_F(SeaTest, WaterLandingStartsFromThePreference) {
    for (int stored : {0, 1, 7}) {
        SCOPED_TRACE(stored);
        SetUp();
        scene();
        make_world();
        // Stored between make_world and load, because the preference is read when the level comes
        // up. Any value other than 0 means true, which is why 7 is tried as well as 1.
        engine::Prefs::set_int("water_land", stored);
        load("sea");
        EXPECT_EQ(more_collider::water_landing, stored != 0);
        // The scene gives more_collider no player entry, so this is the object it falls back to.
        EXPECT_EQ(sea().player.get(), &object("Collider"));
    }
}

TEST_F(SeaTest, UnderwaterBringsFogAndSoundOnceAndBubblesRiseEveryTenthToHalfSecond) {
    start();
    step(frames_per_second);
    // t2 is the time spent underwater, not the level's time: after a dry second it is still 0.
    EXPECT_EQ(diver().t2, 0) << "dry: nothing happens";
    EXPECT_TRUE(bubbles().empty());
    EXPECT_FLOAT_EQ(engine::RenderSettings::fog_density(), 0.01f);

    touch("Collider");
    step();
    EXPECT_FLOAT_EQ(engine::RenderSettings::fog_density(), 0.1f);
    EXPECT_EQ(engine::RenderSettings::fog_color(), engine::Color(0, 0.2f, 0.3f, 1));
    EXPECT_TRUE(sounding());
    EXPECT_TRUE(diver().ponoren);
    EXPECT_EQ(bubbles().size(), 1u) << "the first bubble comes at once";

    const float seconds = 10;
    // One underwater frame has already run, so 249 more bring the total to 250 frames, or 10 s.
    step(static_cast<int>(seconds * frames_per_second) - 1);
    EXPECT_NEAR(diver().t2, seconds, 1e-3f);
    const std::size_t n = bubbles().size();
    // Gaps of 0.1 to 0.5 s give between 10 / 0.5 = 20 and 10 / 0.1 = 100 bubbles; the extra one
    // allowed above is the bubble that comes at once.
    EXPECT_GE(n, static_cast<std::size_t>(seconds / 0.5f));
    EXPECT_LE(n, static_cast<std::size_t>(seconds / 0.1f) + 1);
    // bubbleSpawnTimer runs on the same clock as t2. At t2 = 10 it must be above 9.5 and no higher
    // than 10.5, so a frame rate slower than the rhythm cannot build up a backlog.
    EXPECT_GT(diver().bubbleSpawnTimer, diver().t2 - 0.5f) << "never falls behind: at most one late bubble";
    EXPECT_LE(diver().bubbleSpawnTimer, diver().t2 + 0.5f);

    const GameObject& camera = object("main_Camera");
    for (engine::WaterBubbles* b : bubbles()) {
        EXPECT_FLOAT_EQ(b->water_level(), 5) << "the sea's height";
        EXPECT_GE(b->updrift(), 0.75f);
        EXPECT_LE(b->updrift(), 5.25f);
        EXPECT_EQ(b->camera(), &camera);
        const engine::Transform& t = b->transform();
        // Sizes run from the template's 0.06 up to six times that, 0.36. The small margins absorb
        // float rounding.
        EXPECT_GE(t.local_scale().x, 0.06f - 1e-5f);
        EXPECT_LE(t.local_scale().x, 0.36f + 1e-5f);
        // The diver stands at x = 2, z = 3 and y = 0, so bubbles start up to 1 to either side on x
        // and z.
        EXPECT_NEAR(t.position().x, 2, 1 + 1e-4f);
        EXPECT_NEAR(t.position().z, 3, 1 + 1e-4f);
        EXPECT_GE(t.position().y, -0.4f - 1e-4f) << "starts 0.4 below and rises";
    }
    // The template itself must read 0.06 again after all the spawns. A size left on it would be
    // carried into the next copies and the range checked above would drift.
    GameObject* tmpl = world().get_template("bubble").root();
    EXPECT_FLOAT_EQ(tmpl->transform().local_scale().x, 0.06f) << "back to the base scale";
}

TEST_F(SeaTest, FogChangedBeforehandIsKeptButBubblesStillRise) {
    start();
    // Moves the density away from the scene's 0.01 before the sea is touched. That holds back fog,
    // sound and ponoren together, while the bubbles depend on the underwater flag and go on.
    engine::RenderSettings::set_fog_density(0.03f);
    touch("main_Rotor");
    step(frames_per_second * 2);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fog_density(), 0.03f);
    EXPECT_EQ(engine::RenderSettings::fog_color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(sounding());
    EXPECT_FALSE(diver().ponoren);
    // With at most 0.5 s between bubbles, 2 s give at least 4.
    EXPECT_GE(bubbles().size(), 4u);
}

TEST_F(SeaTest, WithoutAWaterLevelNoBubbleRisesAndOneWarningSaysWhy) {
    struct Case {
        const char* what;
        void (*spoil)(Underwater_script&, test::WorldTest&);
    };
    // The scene has one surface, so 0 is the only valid activePlane; 1 and -1 miss it on either
    // side. The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Case.
    const Case cases[] = {
        {"no water surfaces",
         [](Underwater_script& u, test::WorldTest&) { u.gameObjects.waterPlanes.clear(); }},
        {"activePlane past the end", [](Underwater_script& u, test::WorldTest&) { u.activePlane = 1; }},
        {"a negative activePlane", [](Underwater_script& u, test::WorldTest&) { u.activePlane = -1; }},
        {"the surface removed",
         [](Underwater_script& u, test::WorldTest&) {
             engine::destroy(*u.gameObjects.waterPlanes[0].get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A capture local to the row starts its count at zero, so the check below means one
        // warning per level and not one for all rows.
        engine::LogCapture log;
        start();
        // Spoiled after the load, because a bad activePlane in the scene file is already refused
        // by the content check tested below.
        c.spoil(diver(), *this);
        more_collider::underwater = true;
        // The missing level is met in up to 50 frames, yet one warning is expected, so the report
        // must not repeat with each frame or bubble.
        step(frames_per_second * 2);
        EXPECT_TRUE(bubbles().empty());
        EXPECT_EQ(log.count("no water surface", engine::LogLevel::warning), 1u);
        EXPECT_TRUE(diver().ponoren) << "the fog and sound do not need the water level";
        float y = 0;
        EXPECT_FALSE(diver().water_level(y));
    }
}

TEST_F(SeaTest, ContentWithNoSurfaceAtActivePlaneIsReported) {
    scene(R"(, "activePlane": 2)");
    make_world();
    std::vector<engine::ContentError> found;
    // A null result means the scene was refused. The reasons are collected in found, so the fault
    // is reported without loading the level.
    EXPECT_EQ(world().content().scene_content("sea", found), nullptr);
    // Warnings share the list with errors; they are dropped so that the size check counts errors
    // alone.
    std::erase_if(found, [](const engine::ContentError& e) { return e.warning; });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].format().find("activePlane 2 has no surface in gameObjects.waterPlanes (1 given)"),
              std::string::npos)
        << found[0].format();
}

TEST_F(SeaTest, AnOpeningBurstComesOneAFrameWhenTheLevelAsksForIt) {
    start(R"(, "maxBubbleCount": 5)");
    more_collider::underwater = true;
    step(6);
    // Six frames last 0.24 s, in which the steady rhythm of 0.1 s or more could give 3 bubbles at
    // most. Six therefore shows the burst, and bubbleCount stops at the 5 asked for.
    EXPECT_EQ(bubbles().size(), 6u) << "the burst's rhythm is faster than a frame";
    EXPECT_EQ(diver().bubbleCount, 5);
    step(frames_per_second * 2);
    // At the fastest steady rhythm 2 s add 20, and one more may fall on the edge, so the limit is
    // 6 + 20 + 1 = 27. A burst that never ended would give about 56.
    EXPECT_LE(bubbles().size(), 6u + 2 * 10 + 1) << "then the steady rhythm";
}

// --- the boat-only surface -------------------------------------------------------------------------

TEST_F(WaterTest, BoatSurfaceCarriesTheBoatHelicopterAndLetsThePlayerThrough) {
    content_.scene("harbour", R"({"objects": [
        {"name": "Surface", "components": [{"type": "BoxCollider"},
            {"type": "more_hladina_boat", "boat_chopper": "boat_heli", "player": "Collider"}]},
        {"name": "boat_heli", "components": [{"type": "BoxCollider"}]},
        {"name": "Collider", "components": [{"type": "BoxCollider"}]},
        {"name": "crate", "components": [{"type": "BoxCollider"}]}]})");
    make_world();
    load("harbour");
    auto& surface = at<more_hladina_boat>("Surface");
    auto& collider = at<engine::Collider>("Surface");
    // Contacts are handed over directly so that their order is fixed. It matters: the surface
    // starts solid, the player makes it a trigger, the crate must leave that as it is, and the
    // boat helicopter makes it solid again.
    auto touch = [&](const char* name) {
        engine::Contact c;
        c.game_object = &object(name);
        surface.on_contact_begin(c);
    };
    touch("Collider");
    EXPECT_TRUE(collider.is_trigger());
    touch("crate");
    EXPECT_TRUE(collider.is_trigger());
    touch("boat_heli");
    EXPECT_FALSE(collider.is_trigger());
}

// --- shore waves -----------------------------------------------------------------------------------

TEST(WaveTriangle, RisesAndFallsBetweenZeroAndOneEveryTwo) {
    // Going by the rows, the wave repeats every 2 and mirrors around 0. For 7.25 the remainder is
    // 1.25, past the peak at 1, so the value is 2 - 1.25 = 0.75; -0.5 gives 0.5.
    const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1},        {1.5f, 0.5f},
                                             {2, 0}, {3, 1},       {-0.5f, 0.5f}, {7.25f, 0.75f}};
    for (auto [t, expected] : cases) EXPECT_NEAR(wave_triangle(t), expected, 1e-5f) << "t = " << t;
}

class WaveTest : public WaterTest {
  protected:
    // index picks from the renderer's material list: 0 is foam, 1 is wave and 4 is past the end.
    // Shore2 starts with its renderer disabled so that a test can see the wave turn it on.
    void start(int index) {
        content_.file("materials/foam.json", R"({"color": [1, 1, 1, 1]})");
        content_.file("materials/wave.json", R"({"color": [0.2, 0.4, 0.6, 0.8],
            "textures": {"_MainTex": {"scale": [3, 1]}}})");
        content_.scene("shore", R"({"objects": [
            {"name": "Shore", "components": [{"type": "MeshFilter", "mesh": "Quad"},
                {"type": "MeshRenderer", "materials": ["foam", "wave"]},
                {"type": "WaveAnimation", "index": )" +
                                    std::to_string(index) + R"(, "siblings": ["Shore2"]}]},
            {"name": "Shore2", "components": [{"type": "MeshFilter", "mesh": "Quad"},
                {"type": "MeshRenderer", "enabled": false, "materials": ["foam"]}]}]})");
        make_world();
        load("shore");
    }
};

TEST_F(WaveTest, TheChosenMaterialSlidesScalesAndScrollsWhileTheSharedOneStays) {
    start(1);
    step(frames_per_second * 3);
    const WaveAnimation& wave = at<WaveAnimation>("Shore");
    EXPECT_TRUE(at<engine::Renderer>("Shore2").enabled()) << "siblings follow the hardware check";
    ASSERT_NE(wave.theMaterial, nullptr);
    const engine::Material& m = *wave.theMaterial;
    EXPECT_EQ(wave.original.get(), &wave);
    EXPECT_GT(wave.slide, 0) << "the cycle has begun to rise";
    // The expected offsets are worked out from the component's own slide, so the checks hold at
    // whatever point of the cycle the three seconds end. _MainTex moves by twice the reach and
    // _Cutout by half of it.
    const float reach = engine::mathf::lerp(wave.slideMin, wave.slideMax, wave.slide);
    EXPECT_EQ(m.get_texture_offset("_MainTex"), Vector2(0.35f, 2 * reach));
    EXPECT_EQ(m.get_texture_offset("_Cutout"), Vector2(0.79f, 0.5f * reach));
    // The 3 across comes from the material file and must survive; only the second axis is
    // animated.
    EXPECT_EQ(m.get_texture_scale("_MainTex"),
              Vector2(3, engine::mathf::lerp(wave.scaleMin, wave.scaleMax, wave.scale)));
    EXPECT_EQ(m.get_color("_Color"), engine::Color(0.2f, 0.4f, 0.6f, 0.8f)) << "no fade at fadeSpeed 0";
    // The base scrolls with time: 0.3547 a second for 3 s is about 1.064.
    EXPECT_NEAR(wave.basePos.z, 0.3547f * 3, 0.01f);
    EXPECT_FALSE(m.get_matrix("_WavesBaseMatrix") == engine::Matrix4x4::identity());
    // Loads the material by name, as any other user of it would, to show that the animated offsets
    // did not leak into it.
    auto shared = engine::load_material("wave");
    EXPECT_EQ(shared->get_texture_offset("_MainTex"), Vector2(0, 0)) << "the renderer's own copy moves";
}

TEST_F(WaveTest, AMissingMaterialLeavesTheWaveStillWithOneWarning) {
    engine::LogCapture log;
    start(4);
    step(5);
    EXPECT_EQ(at<WaveAnimation>("Shore").theMaterial, nullptr);
    EXPECT_EQ(log.count("has no material 4", engine::LogLevel::warning), 1u);
}

// --- refraction pass -------------------------------------------------------------------------------

TEST_F(WaterTest, RefractionDrawsEachFinishedImageOfAnEnabledCamera) {
    struct Case {
        const char* what;
        // This and material are pasted into the scene as raw JSON, so a material name has to bring
        // its own quotes while null, true and false go without.
        const char* camera_enabled;
        const char* material;
        std::uint64_t blits_per_frame;
    };
    const Case cases[] = {
        {"an enabled camera", "true", R"("refraction")", 1},
        {"a disabled camera", "false", R"("refraction")", 0},
        {"no material", "true", "null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        content_.file("materials/refraction.json", R"({"shader": "Refraction"})");
        content_.scene("view", std::string(R"({"objects": [{"name": "main_Camera", "components": [
            {"type": "Camera", "enabled": )") +
                                   c.camera_enabled + R"(}, {"type": "ImageRefractionEffect", "material": )" +
                                   c.material + "}]}]}");
        make_world();
        load("view");
        // The null backend draws nothing but keeps running totals. The reference belongs to this
        // row's world, so it is fetched anew after each make_world.
        auto& backend = *world().service<engine::RenderService>()->null_backend();
        step();
        // The first step is left out of the count, so work done while the level starts does not
        // matter. Four more frames must then add 4 blits for an enabled camera with a material and
        // 0 otherwise.
        const std::uint64_t before = backend.totals().blits;
        step(4);
        EXPECT_EQ(backend.totals().blits - before, 4 * c.blits_per_frame);
    }
}

}  // namespace
