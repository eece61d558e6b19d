// The front end's music, the levels' radio chatter and battle sound, and the advert gate, run through
// `heli run` on the shipped content and checked on the trace and the preference file.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

// One frame of real time.
constexpr double kFrame = 0.04;

// The first row of the level the loading scene went on to.
std::size_t level_start(const test::Csv& t) {
    std::size_t r = test::first_row(t, "scene", "temp_scene");
    while (r < t.rows.size() && t.cell(r, "scene") == "temp_scene") ++r;
    return r;
}

TEST(SoundPath, OneMusicTrackPlaysThroughTheMenusAndEndsAtTheLaunch) {
    heli::RunOptions o;
    o.scene = "Boot";
    o.frames = 400;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/menu_music.json";
    o.trace_fields = "scene,music.instance,Music.audio,Menu_controls.stopMusic";
    const test::Csv t = test::stored_run(o).trace;

    const std::vector<std::string> scenes = test::visits(t, "scene");
    ASSERT_GE(scenes.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 4),
              (std::vector<std::string>{"Main_menu", "missions", "Main_menu", "temp_scene"}));
    EXPECT_EQ(scenes.back(), "Main_menu") << "the quit from the level comes back to the main menu";

    const std::size_t menu = test::first_row(t, "scene", "Main_menu");
    const std::size_t stop = test::first_row(t, "Menu_controls.stopMusic", "1", menu);
    ASSERT_LT(stop, t.rows.size());

    // Menu to menu: the same track goes on, a frame's playback further at each change.
    for (std::size_t r = menu + 1; r < stop; ++r) {
        ASSERT_EQ(t.cell(r, "music.instance"), "Music") << "row " << r;
        ASSERT_EQ(t.cell(r, "Music.audio.playing"), "1") << "row " << r;
        if (t.cell(r, "scene") != t.cell(r - 1, "scene")) {
            EXPECT_NEAR(t.number(r, "Music.audio.time") - t.number(r - 1, "Music.audio.time"), kFrame, 0.005)
                << "the music restarted at the change to " << t.cell(r, "scene") << " (row " << r << ")";
        }
    }

    // The frame after the launch ends it, and nothing plays on through the loading and the level.
    const std::size_t level_back = test::first_row(t, "scene", "temp_scene_menu", stop);
    ASSERT_LT(stop + 1, level_back);
    for (std::size_t r = stop + 1; r < level_back; ++r) {
        ASSERT_EQ(t.cell(r, "music.instance"), "") << "row " << r;
        ASSERT_EQ(t.cell(r, "Music.audio.playing"), "") << "row " << r;
    }

    // The menu after the level starts a fresh track.
    const std::size_t again = test::first_row(t, "scene", "Main_menu", level_back);
    ASSERT_LT(again + 1, t.rows.size());
    EXPECT_EQ(t.cell(again + 1, "music.instance"), "Music");
    EXPECT_EQ(t.cell(again + 1, "Music.audio.playing"), "1");
    EXPECT_LT(t.number(again + 1, "Music.audio.time"), 3 * kFrame);
}

// Three launches from the boot scene, each on the preference file the one before left, and what the
// gate did in each level: paused behind an advert, and what it stored.
struct Launch {
    bool paused;
    int stored;  // "Ad_showed_previously" after the run; -1: absent
};

struct GateCase {
    const char* name;
    const char* prefs;
    std::vector<Launch> launches;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name << " " << c.prefs; }

class AdvertGatePath : public ::testing::TestWithParam<GateCase> {};

TEST_P(AdvertGatePath, TheLevelOpensBehindAnAdvertEverySecondTimeOnlyWhenAdvertsAreOn) {
    const GateCase& c = GetParam();
    std::string prefs = c.prefs;
    for (std::size_t i = 0; i < c.launches.size(); ++i) {
        SCOPED_TRACE("launch " + std::to_string(i + 1));
        heli::RunOptions o;
        o.scene = "Boot";
        o.frames = 250;
        o.input = std::string(HELI_FLIGHTS_DIR) + "/advert_launch.json";
        o.trace_fields = "scene,Pause_script.pauseValue,AdsController.instance";
        const test::StoredRun run = test::stored_run(o, prefs);
        const test::Csv& t = run.trace;

        const std::size_t level = level_start(t);
        ASSERT_LT(level + 50, t.rows.size()) << "the level runs for two seconds at least";
        EXPECT_EQ(t.cell(level, "AdsController.instance"), "Ads")
            << "the controller came along from the boot scene";
        if (c.launches[i].paused) {
            // Within a second of the level's start, and held there: nobody resumes.
            const std::size_t paused = test::first_row(t, "Pause_script.pauseValue", "1", level);
            EXPECT_LE(paused, level + 25);
            for (std::size_t r = paused; r < t.rows.size(); ++r)
                ASSERT_EQ(t.cell(r, "Pause_script.pauseValue"), "1") << "row " << r;
        } else {
            for (std::size_t r = level; r < t.rows.size(); ++r)
                ASSERT_EQ(t.cell(r, "Pause_script.pauseValue"), "0") << "row " << r;
        }
        const nlohmann::json& ints = run.stored["int"];
        if (c.launches[i].stored < 0) {
            EXPECT_FALSE(ints.contains("Ad_showed_previously"));
        } else {
            EXPECT_EQ(ints.value("Ad_showed_previously", -1), c.launches[i].stored);
        }
        prefs = run.stored.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, AdvertGatePath,
    ::testing::Values(GateCase{"AdvertsOn", R"({"int": {"showAds": 1}})", {{true, 1}, {false, 0}, {true, 1}}},
                      GateCase{"AdvertsOff", R"({"int": {"showAds": 0}})", {{false, -1}, {false, -1}}},
                      GateCase{"FreshPlayer", "{}", {{false, -1}, {false, -1}}},
                      GateCase{
                          "NotOne", R"({"int": {"showAds": 2, "Ad_showed_previously": 0}})", {{false, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundPath, RadioChatterIsHeardInTheCockpitAndSensorViewsOnlyAndTheReplyFollowsIt) {
    const test::Csv t = test::fly_flight("Level_9_uh60", "uh60", "chatter_views.json", 125,
                                         "Flir_script.inThird,Radio_chatter.audio,Radio_reply.audio");
    ASSERT_EQ(t.cell(0, "Radio_chatter.audio.playing"), "1") << "the first line starts with the level";

    int heard = 0, silent = 0;
    std::size_t r = 1;
    for (; r < t.rows.size() && t.cell(r, "Radio_chatter.audio.playing") == "1"; ++r) {
        // A view takes a frame to settle: rows where it just changed are left out.
        if (t.cell(r, "Flir_script.inThird") != t.cell(r - 1, "Flir_script.inThird")) continue;
        const bool outside = t.cell(r, "Flir_script.inThird") == "1";
        EXPECT_EQ(t.cell(r, "Radio_chatter.audio.audible"), outside ? "0" : "1") << "row " << r;
        (outside ? silent : heard) += 1;
    }
    EXPECT_GT(heard, 10) << "the line played on in the cockpit and sensor views";
    EXPECT_GT(silent, 10) << "the line played on in the outside view";

    // The reply starts when the first line has ended, and nothing else is said meanwhile.
    ASSERT_LT(r, t.rows.size()) << "the first line ends";
    const std::size_t reply = test::first_row(t, "Radio_reply.audio.playing", "1");
    EXPECT_LE(r > reply ? r - reply : reply - r, 2u);
    EXPECT_EQ(t.cell(reply, "Radio_chatter.audio.playing"), "0");
}

TEST(SoundPath, TheBattleSoundPlaysWhenTheFriendlyColumnReachesTheEndOfItsRoad) {
    heli::RunOptions o;
    o.scene = "mission39";
    o.frames = 6400;
    o.trace_fields = "Battle_sound.audio,Column/column_1.position";
    const test::Csv t = test::stored_run(o, R"({"string": {"vehicle": "comanche"}})").trace;

    const std::size_t last = t.rows.size() - 1;
    auto distance_to_end = [&](std::size_t r) {
        return std::hypot(
            t.number(r, "Column/column_1.position.x") - t.number(last, "Column/column_1.position.x"),
            t.number(r, "Column/column_1.position.z") - t.number(last, "Column/column_1.position.z"));
    };
    ASSERT_GT(distance_to_end(0), 500) << "the column starts far from where it stops";
    ASSERT_LT(distance_to_end(last - 250), 1)
        << "the column has stood at the end of its road for ten seconds";

    const std::size_t heard = test::first_row(t, "Battle_sound.audio.playing", "1");
    ASSERT_LT(heard, t.rows.size());
    // The lead vehicle is just inside the volume round the road's end, the column behind it.
    EXPECT_LT(distance_to_end(heard), 45);
    EXPECT_GT(distance_to_end(heard), 20);
}

}  // namespace
