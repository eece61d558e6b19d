// The missile models on the pylons: which launch hides which model for the apache, the comanche and
// the kiowa, the refuel that brings them back (the comanche's one standing model), the empty load,
// the launch that must be in flight, the first quarter second and a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/aircraft/fuel.h"
#include "game/combat/missiles.h"
#include "game/combat/pylons.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Create_missile;
using KORVA::Fuel;

// The members `classes` in a row of models, all shown by the content.
std::string pylons_scene(const std::vector<std::string>& classes) {
    std::string objects;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (i) objects += ",";
        objects += R"({"name": "m)" + std::to_string(i) +
                   R"(", "components": [{"type": "MeshFilter", "mesh": "Cylinder"}, {"type": "MeshRenderer"},
                      {"type": ")" +
                   classes[i] + R"("}]})";
    }
    return R"({"objects": [)" + objects + "]}";
}

const std::vector<std::string> apache_members = {
    "Hellfire_destroy",   "Hellfire_destroy_1", "Hellfire_destroy_2", "Hellfire_destroy_3",
    "Hellfire_destroy_4", "Hellfire_destroy_5", "Hellfire_destroy_6", "Hellfire_destroy_7"};

class PylonsTest : public test::WorldTest {
  protected:
    void start(const std::vector<std::string>& classes, int load, bool comanche = false) {
        content_.scene("pylons", pylons_scene(classes));
        make_world();
        Create_missile::comanche = comanche;
        Create_missile::helfire_number = load;
        count_ = classes.size();
        load_scene();
        step(8);  // past the first quarter second
    }
    void load_scene() { load("pylons"); }
    // The shown models, as a string of 1 and 0 in member order.
    std::string shown() {
        std::string s;
        for (std::size_t i = 0; i < count_; ++i)
            s += at<engine::Renderer>("m" + std::to_string(i)).enabled() ? '1' : '0';
        return s;
    }
    // A launch leaving `left`: in flight for a few frames, then ended.
    void launch(int left) {
        Create_missile::helfire_number = left;
        Create_missile::justFired = true;
        step(3);
        Create_missile::justFired = false;
        step();
    }
    void refuel(int to) {
        Fuel::refuel = true;
        Create_missile::helfire_number = to;
        step();
    }

    std::size_t count_ = 0;
};

TEST_F(PylonsTest, TheApachesFirstLaunchHidesSixModelsTheSeventhAndEighthOneEachAndARefuelShowsAll) {
    start(apache_members, 8);
    EXPECT_TRUE(KORVA::Hellfire_destroy::all_hellfires_refill) << "armed when Hellfire_destroy is created";
    EXPECT_EQ(shown(), "11111111");
    const std::vector<std::string> after = {"00000011", "00000011", "00000011", "00000011",
                                            "00000011", "00000011", "00000001", "00000000"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        launch(8 - n);
        EXPECT_EQ(shown(), after[static_cast<std::size_t>(n - 1)]);
    }
    EXPECT_FALSE(KORVA::Hellfire_destroy::all_hellfires_refill) << "cleared at an empty load";
    refuel(8);
    EXPECT_EQ(shown(), "11111111");
    EXPECT_TRUE(KORVA::Hellfire_destroy::all_hellfires_refill);
}

TEST_F(PylonsTest, TheComanchesLaunchesHideItsSixOneByOneAndAfterARefuelOneModelStandsUntilEmpty) {
    start({apache_members.begin(), apache_members.begin() + 6}, 6, true);
    const std::vector<std::string> after = {"011111", "001111", "000111", "000011", "000001", "000000"};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        launch(6 - n);
        EXPECT_EQ(shown(), after[static_cast<std::size_t>(n - 1)]);
    }
    refuel(6);
    EXPECT_EQ(shown(), "100000") << "only the member whose show count is the full load";
    const std::vector<std::string> standing = {"010000", "001000", "000100", "000010", "000001", "000000"};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        launch(6 - n);
        EXPECT_EQ(shown(), standing[static_cast<std::size_t>(n - 1)]);
    }
}

TEST_F(PylonsTest, TheKiowasPairHidesOneALaunchAndComesBackOnARefuel) {
    start({"Hellfire_destroy_kiowa", "Hellfire_destroy_kiowa_1"}, 2);
    EXPECT_TRUE(KORVA::Hellfire_destroy_kiowa::all_hellfires_refill);
    EXPECT_FALSE(KORVA::Hellfire_destroy::all_hellfires_refill) << "the other flag is not the kiowa's";
    launch(1);
    EXPECT_EQ(shown(), "01");
    launch(0);
    EXPECT_EQ(shown(), "00");
    EXPECT_FALSE(KORVA::Hellfire_destroy_kiowa::all_hellfires_refill);
    refuel(2);
    EXPECT_EQ(shown(), "11");
}

TEST_F(PylonsTest, TheSixteenLoadMembersNeverComeBackOnceHidden) {
    start({"Hellfire_destroy", "Hellfire_destroy_8", "Hellfire_destroy_15"}, 8);
    launch(7);
    EXPECT_EQ(shown(), "001");
    launch(0);
    refuel(8);
    EXPECT_EQ(shown(), "100");
}

TEST_F(PylonsTest, ACountReachedWithoutAMissileInFlightHidesNothing) {
    start(apache_members, 8);
    Create_missile::helfire_number = 7;
    step(3);
    EXPECT_EQ(shown(), "11111111");
    // Nor does a launch while launch hiding is disarmed (after an empty load, before a refuel show).
    Create_missile::helfire_number = 0;
    step();
    for (std::size_t i = 0; i < 8; ++i) at<engine::Renderer>("m" + std::to_string(i)).set_enabled(true);
    launch(7);
    EXPECT_EQ(shown(), "11111111");
}

TEST_F(PylonsTest, NoCheckRunsInTheFirstQuarterSecondNorWhilePaused) {
    content_.scene("pylons", pylons_scene({"Hellfire_destroy"}));
    make_world();
    Create_missile::helfire_number = 0;
    count_ = 1;
    load_scene();
    step(6);  // 0.2 s after its first frame
    EXPECT_EQ(shown(), "1") << "the content's visibility";
    step(2);
    EXPECT_EQ(shown(), "0");

    refuel(8);
    ASSERT_EQ(shown(), "1");
    engine::Time::set_time_scale(0);
    Create_missile::helfire_number = 0;
    step(50);
    EXPECT_EQ(shown(), "1") << "paused";
    engine::Time::set_time_scale(1);
    step();
    EXPECT_EQ(shown(), "0");
}

}  // namespace
