// Flares: the count over a full load, no release at 0 or after a crash, where they leave (the
// aircraft's "rotor_down", else its "Collider", never another aircraft's, none at all logged once),
// their drift directions, and the pause.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/flight_model.h"
#include "game/combat/flares.h"
#include "support/world_fixture.h"

namespace {

using engine::Vector3;
using KORVA::Flare_script;

// A target helicopter whose "rotor_down" comes first in the level, then the player's aircraft and
// the flare button. `aircraft_parts` are the children of the player's aircraft.
std::string scene_with(const std::string& aircraft_parts) {
    // "Target" has a rotor_down too, and it comes first. A search of the whole level by name would
    // release the flares near (500, 0, 500) instead of at the player's aircraft.
    return R"({"objects": [
        {"name": "Target", "position": [500, 0, 500], "children": [{"name": "rotor_down"}]},
        {"name": "player_Helicopter", "position": [0, 40, 0], "rotation": [0, 90, 0], "children": [)" +
           aircraft_parts + R"(]},
        {"name": "Flares", "components": [{"type": "Flare_script", "flare_prefab_right": "flare_right",
                                           "flare_prefab_left": "flare_left"}]}]})";
}

// Must equal the "Speed" written as text in both flare templates below; the expected drift is
// computed from it.
constexpr float speed = 7;

class FlaresTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.tmpl("flare_right", R"({"object": {"name": "flare_right", "components": [
            {"type": "Flares_right", "Speed": 7}]}})");
        content_.tmpl("flare_left", R"({"object": {"name": "flare_left", "components": [
            {"type": "Flares_left", "Speed": 7}]}})");
    }
    // Registers the scene with the given parts under the same name each time, so it can be called
    // once per case. The step at the end runs the first frame, in which the flare count is filled.
    void start(const std::string& parts) {
        content_.scene("level", scene_with(parts));
        make_world();
        load("level");
        step();
    }
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : world().roots()) n += o->name() == name;
        return n;
    }
    void tap() { object("Flares").get_component<Flare_script>()->FlareStart(); }
    // Finds a flare by its clone name, so it is meant for tests that have released a single pair.
    engine::GameObject& flare(const char* side) { return object(std::string("flare_") + side + "(Clone)"); }
};

// Positions are local to an aircraft at (0, 40, 0) turned 90 degrees, which maps local +z to world
// +x. rotor_down therefore lies at (-5, 42, 0) and the Collider at (0, 39, 0).
constexpr const char* both_points = R"({"name": "rotor_down", "position": [0, 2, -5]},
    {"name": "Collider", "position": [0, -1, 0]})";

TEST_F(FlaresTest, AFullLoadIsThirtyPairsAndNoneLeaveAtZeroOrAfterACrash) {
    Flare_script::flare_number = 12;  // left by the last level
    start(both_points);
    EXPECT_EQ(Flare_script::flare_number, 60) << "a full load on the first frame";
    // Thirty taps, from 58 left after the first down to 0 after the last, each spending one flare
    // per side.
    for (int left = 58; left >= 0; left -= 2) {
        tap();
        ASSERT_EQ(Flare_script::flare_number, left);
        EXPECT_FALSE(Flare_script::flare_launch);
    }
    EXPECT_EQ(count("flare_right(Clone)"), 30);
    EXPECT_EQ(count("flare_left(Clone)"), 30);
    tap();
    EXPECT_EQ(Flare_script::flare_number, 0);
    EXPECT_EQ(count("flare_left(Clone)"), 30);

    // Refilled by hand, so that only the crash can be what blocks the next release.
    Flare_script::flare_number = 60;
    KORVA::helicopter_script::crashedHelicopter = true;
    tap();
    EXPECT_EQ(Flare_script::flare_number, 60);
    EXPECT_EQ(count("flare_left(Clone)"), 30);
    // The flag is static and outlives this test's world, so it is put back.
    KORVA::helicopter_script::crashedHelicopter = false;
}

TEST_F(FlaresTest, TheFlaresLeaveAtTheAircraftsOwnPoint) {
    struct Case {
        const char* what;
        const char* parts;
        Vector3 at;  // world position
    };
    const Case cases[] = {
        {"its rotor_down", both_points, {-5, 42, 0}},
        {"its Collider when it has no rotor_down",
         R"({"name": "Collider", "position": [0, -1, 0]})",
         {0, 39, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.parts);
        tap();
        for (const char* side : {"left", "right"})
            EXPECT_LT(Vector3::distance(flare(side).transform().position(), c.at), 1e-3f) << side;
    }
}

TEST_F(FlaresTest, WithoutEitherPointNoFlareLeavesAndThatIsLoggedOnce) {
    // Created before start(), so a warning logged while loading or in the first frame would be
    // counted as well.
    engine::LogCapture log;
    start(R"({"name": "body"})");
    tap();
    tap();
    EXPECT_EQ(count("flare_left(Clone)") + count("flare_right(Clone)"), 0);
    // A tap that releases nothing must not spend flares either.
    EXPECT_EQ(Flare_script::flare_number, 60);
    EXPECT_EQ(log.count("rotor_down", engine::LogLevel::warning), 1u) << log.text();
}

TEST_F(FlaresTest, EachFlareDriftsToItsSideAndUpInTheSpawnPointsAxesAndStandsStillPaused) {
    start(both_points);
    tap();
    // The full path is needed, since the plain name also fits the target's rotor_down.
    const engine::Transform& point = object("player_Helicopter/rotor_down").transform();
    const Vector3 r = point.right(), u = point.up();
    const float dt = 1.0f / 25;
    struct Case {
        const char* side;
        Vector3 per_frame;
    };
    // With speed 7 and 0.04 s a frame the left factor is 0.08, giving 0.16 to the left and 0.2 up.
    // The right factor is about 0.0933, giving about 0.187 both to the right and up.
    const Case cases[] = {{"left", (r * -2.0f + u * 2.5f) * (speed / 3.5f * dt)},
                          {"right", (r * 2.0f + u * 2.0f) * (speed / 3.0f * dt)}};
    Vector3 before[2];
    for (int i = 0; i < 2; ++i) before[i] = flare(cases[i].side).transform().position();
    step(10);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].side);
        const Vector3 moved = flare(cases[i].side).transform().position() - before[i];
        EXPECT_LT(Vector3::distance(moved, cases[i].per_frame * 10.0f), 1e-3f);
        EXPECT_EQ(flare(cases[i].side).transform().rotation(), point.rotation()) << "never turned";
        // New starting point for the paused part, where the position must stay exactly equal.
        before[i] = flare(cases[i].side).transform().position();
    }
    engine::Time::set_time_scale(0);
    step(10);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(flare(cases[i].side).transform().position(), before[i]) << cases[i].side;
    engine::Time::set_time_scale(1);
}

}  // namespace
