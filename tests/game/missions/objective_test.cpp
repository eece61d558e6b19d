// The mission number taken from the scene name, the aircraft settings that come with it, the cursor
// reset at creation and the objective step convention.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/aircraft/views.h"
#include "game/combat/target_lock.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::GUI_target_switch;
using KORVA::target_waypoint;

// The three states of a scene's target_waypoint component: present and enabled, present but
// switched off, or absent.
enum class Marker { enabled, disabled, none };

// Builds the smallest scene that can carry the marker, a lone player_Helicopter. For the enabled
// case the "enabled" key is left out, so the test relies on components being enabled by default.
std::string marker_scene(Marker marker) {
    if (marker == Marker::none) return R"({"objects": [{"name": "player_Helicopter"}]})";
    return std::string(
               R"({"objects": [{"name": "player_Helicopter", "components": [{"type": "target_waypoint")") +
           (marker == Marker::disabled ? R"(, "enabled": false)" : "") + "}]}]}";
}

class ObjectiveTest : public test::WorldTest {
  protected:
    // Loads `name` and runs the first frame. A world compiles each scene file once, so a name met
    // before with another marker gets a fresh world (the statics live on, as in one run).
    void play(const std::string& name, Marker marker = Marker::enabled) {
        // emplace leaves an existing entry alone, so `it->second` is still the marker last written
        // under this name. Playing "mission3" enabled and then with none finds a difference and
        // makes a new world; the same marker again keeps the current one.
        auto [it, fresh] = written_.emplace(name, marker);
        if (!fresh && it->second != marker) {
            make_world();
            it->second = marker;
        }
        content_.scene(name, marker_scene(marker));
        load(name);
        step();
    }

  private:
    // The marker last written for each scene name. It belongs to the fixture, so it outlives the
    // worlds that play() replaces.
    std::map<std::string, Marker> written_;
};

// A snapshot of the three static target marks, so that they can be compared and set as one value.
struct Marks {
    bool t1, t2, t3;
    friend bool operator==(const Marks&, const Marks&) = default;
};
Marks marks() {
    return {GUI_target_switch::target1_marked, GUI_target_switch::target2_marked,
            GUI_target_switch::target3_marked};
}
void set_marks(Marks m) {
    GUI_target_switch::target1_marked = m.t1;
    GUI_target_switch::target2_marked = m.t2;
    GUI_target_switch::target3_marked = m.t3;
}

constexpr int unchanged = -1;
// Lies outside the missions 0 to 41, so no accepted scene name could write it by itself.
constexpr int sentinel_mission = 77;
// Neither all false nor all true, so both the clearing expected of mission 24 and the setting
// expected of mission 25 show against it.
constexpr Marks mixed{true, false, true};

struct NameCase {
    std::string scene;
    int mission;  // or unchanged
    bool apache = false;
    Marker marker = Marker::enabled;
};

// Plays one scene per case and compares the statics with sentinels set just before it. A name that
// counts must write the number and the style; one that doesn't must leave the number, the style
// and the marks as they were.
TEST_F(ObjectiveTest, SceneNameGivesMissionNumberApacheStyleAndLaserMarks) {
    // The attack-helicopter missions, as the mission list gives them.
    const std::set<int> attack = {3, 11, 13, 14, 16, 22, 23, 24, 25, 26, 36, 37, 38, 39};
    std::vector<NameCase> cases;
    for (int n = 0; n < 42; ++n) {
        cases.push_back({"mission" + std::to_string(n), n, attack.count(n) > 0});
        // Low-resolution twins exist up to mission 35.
        cases.push_back({"LO_mission" + std::to_string(n), n <= 35 ? n : unchanged, attack.count(n) > 0});
    }
    // The whole name must match: another case, a leading zero, something before or after it, or a
    // number past 41 is enough to refuse it.
    for (const char* odd :
         {"Mission7", "MISSION7", "lo_mission7", "LO_Mission7", "mission7x", "mission7_", "LO_mission17b",
          "mission07", "LO_mission00", "mission42", "mission100", "mission", "LO_mission", "xmission7",
          "mission-1", "mission7 ", "Freeflight_Desert"})
        cases.push_back({odd, unchanged});
    // Without an enabled marker the level is no mission level, whatever its name.
    cases.push_back({"mission12", unchanged, false, Marker::disabled});
    // Both names were already played with an enabled marker, so play() starts a fresh world for
    // each of these two cases.
    cases.push_back({"mission3", unchanged, false, Marker::none});

    make_world();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.scene + (c.marker == Marker::enabled ? "" : " without an enabled marker"));
        // Set again for each case, because the statics carry over from the scene before.
        target_waypoint::missionNr = sentinel_mission;
        // Sentinels that any write would change.
        Flir_script::Apache = c.mission == unchanged ? true : !c.apache;
        set_marks(mixed);
        play(c.scene, c.marker);
        if (c.mission == unchanged) {
            EXPECT_EQ(target_waypoint::missionNr, sentinel_mission);
            EXPECT_TRUE(Flir_script::Apache);
            EXPECT_EQ(marks(), mixed);
            continue;
        }
        EXPECT_EQ(target_waypoint::missionNr, c.mission);
        EXPECT_EQ(Flir_script::Apache, c.apache);
        // Only missions 24 and 25 touch the marks, clearing or setting all three; the others must
        // leave the mixed pattern.
        const Marks expected = c.mission == 24   ? Marks{false, false, false}
                               : c.mission == 25 ? Marks{true, true, true}
                                                 : mixed;
        EXPECT_EQ(marks(), expected);
    }
}

TEST_F(ObjectiveTest, FreeFlightKeepsTheLastMissionNumberOfTheRun) {
    play("Freeflight_Desert", Marker::none);
    EXPECT_EQ(target_waypoint::missionNr, 0);
    play("mission12");
    EXPECT_EQ(target_waypoint::missionNr, 12);
    // The changed marker makes play() build a new world, so the number is shown to outlive the
    // world as well as the scene.
    play("Freeflight_Desert", Marker::disabled);
    EXPECT_EQ(target_waypoint::missionNr, 12);
}

TEST_F(ObjectiveTest, CreationPutsTheCursorBackOnStepOneWithNothingDone) {
    for (Marker marker : {Marker::enabled, Marker::disabled}) {
        SCOPED_TRACE(marker == Marker::enabled ? "enabled" : "disabled");
        for (int k = 1; k <= 5; ++k) target_waypoint::step_done(k);
        // Needed after the loop above: step five wraps the cursor to 1, the very value expected
        // after loading, and the check would then prove nothing.
        target_waypoint::waypoint_nr = 4;
        make_world();
        // Written directly, not through play(), which would also run a frame and hide whether
        // creation alone does the reset.
        content_.scene("mission8", marker_scene(marker));
        load("mission8");  // no frame yet
        EXPECT_EQ(target_waypoint::waypoint_nr, 1);
        for (int k = 1; k <= 5; ++k) EXPECT_FALSE(target_waypoint::reached(k)) << "step " << k;
    }
}

TEST_F(ObjectiveTest, StepsMoveTheCursorOnAndStepFiveWrapsToOne) {
    // Pointers to the flags themselves, so that step_done is checked without going through
    // reached().
    const bool* flags[] = {&target_waypoint::waypoint1_reached, &target_waypoint::waypoint2_reached,
                           &target_waypoint::waypoint3_reached, &target_waypoint::waypoint4_reached,
                           &target_waypoint::waypoint5_reached};
    const int cursor_after[] = {2, 3, 4, 5, 1};
    for (int k = 1; k <= 5; ++k) {
        target_waypoint::step_done(k);
        EXPECT_EQ(target_waypoint::waypoint_nr, cursor_after[k - 1]) << "after step " << k;
        // Flags build up: after step 3, flags 1 to 3 are set, 4 and 5 are not, and the cursor is
        // at 4. After step 5 the cursor is back at 1 while all five stay set.
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(*flags[j - 1], j <= k) << "step " << j << " after step " << k;
    }
    // A step out of range changes nothing.
    make_world();
    for (int bad : {0, 6, -1}) {
        engine::LogCapture log;
        target_waypoint::step_done(bad);
        // Read before reached() is called, so that only what step_done logs enters the count.
        EXPECT_EQ(log.errors(), 1u) << bad;
        EXPECT_EQ(target_waypoint::waypoint_nr, 1);
        EXPECT_FALSE(target_waypoint::reached(bad));
    }
}

}  // namespace
