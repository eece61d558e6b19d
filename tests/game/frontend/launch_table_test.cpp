// The launcher's tables: launch codes from the scene and the mission entry, mission, free-flight and
// tutorial level names with the narrow-screen rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "game/frontend/launch_table.h"

namespace {

namespace lt = KORVA::launch_table;

// Entries 0 to 41 cover both code ranges. Entry "0" gives 10, "9" gives 19, and "10" jumps to 110,
// so no mission shares code 1 with free flight.
TEST(LaunchCode, MissionEntriesGiveTheirCodesOnlyInTheMissionsScene) {
    for (int n = 0; n <= 41; ++n) {
        const std::string entry = std::to_string(n);
        EXPECT_EQ(lt::launch_code("missions", entry), n <= 9 ? 10 + n : 100 + n) << entry;
        // Everywhere else, also in the narrow mission list, the fly button flies free.
        EXPECT_EQ(lt::launch_code("missions_LO", entry), 1) << entry;
        EXPECT_EQ(lt::launch_code("Main_menu", entry), 1) << entry;
    }
    // Entries are matched as exact text: "07", " 1" and "1 " would all read as numbers and still
    // give no code, and "42" is one past the last mission. The empty result must stay distinct
    // from 1, or a press without a mission would start a free flight.
    for (const char* entry : {"0000", "", "42", "07", " 1", "1 ", "-1", "mission1"})
        EXPECT_EQ(lt::launch_code("missions", entry), std::nullopt) << '"' << entry << '"';
    // Outside the missions scene the entry is not consulted at all: "" and "0000", which give no
    // code there, give 1 here.
    EXPECT_EQ(lt::launch_code("Main_menu_LO", ""), 1);
    EXPECT_EQ(lt::launch_code("Main_menu", "0000"), 1);
}

TEST(LaunchLevel, MissionCodesNameTheirLevelAndAircraft) {
    struct Case {
        int code;
        const char* level;
        const char* aircraft;
    };
    // Codes 10 and 19 both fly mission 9; 12 and 16 swap missions 6 and 2.
    const Case cases[] = {
        {10, "mission9", "uh60"},       {11, "mission1", "mi8"},       {12, "mission6", "uh60"},
        {13, "mission3", "apache"},     {14, "mission4", "oh6"},       {15, "mission5", "uh1"},
        {16, "mission2", "uh60"},       {17, "mission7", "mi24"},      {18, "mission8", "ka50"},
        {19, "mission9", "uh60"},       {110, "mission10", "mi24"},    {112, "mission12", "oh6"},
        {115, "mission15", "chinook"},  {124, "mission24", "kiowa"},   {127, "mission27", "stealthhawk"},
        {129, "mission29", "v22"},      {134, "mission34", "chinook"}, {135, "mission35", "pavehawk"},
        {137, "mission37", "comanche"}, {141, "mission41", "skycrane"}};
    // The selection passed in is the apache over the desert, yet only the mission3 row expects an
    // apache. The other rows therefore show that a mission's own aircraft replaces the selected
    // one.
    for (const Case& c : cases) {
        const auto launch = lt::launch_level(c.code, "apache", "desert", 1920, false);
        ASSERT_TRUE(launch) << c.code;
        EXPECT_EQ(launch->level, c.level) << c.code;
        EXPECT_EQ(launch->vehicle, c.aircraft) << c.code;
    }
    // Codes 110..141 are missions 10..41 by number.
    for (int code = 110; code <= 141; ++code)
        EXPECT_EQ(lt::launch_level(code, "", "", 1920, false)->level, "mission" + std::to_string(code - 100));
}

TEST(LaunchLevel, OnlyExactly960PixelsOrTheFlagGiveLowResolutionMissionsBelow135) {
    // The codes lie on both sides of the limit: 134 is the last one with a low-resolution level
    // and 135 the first without.
    for (int code : {10, 11, 19, 110, 112, 134, 135, 136, 140, 141}) {
        const std::string plain = lt::launch_level(code, "", "", 1920, false)->level;
        // At 960 pixels code 134 gives "LO_mission34", while 135 stays "mission35".
        const bool narrow_ok = code <= 134;
        EXPECT_EQ(lt::launch_level(code, "", "", 960, false)->level, narrow_ok ? "LO_" + plain : plain)
            << code;
        // The flag alone has the same effect as the width, here on a 1920 pixel screen, and obeys
        // the same limit of 134.
        EXPECT_EQ(lt::launch_level(code, "", "", 1920, true)->level, narrow_ok ? "LO_" + plain : plain)
            << code;
        // One pixel to either side gives the plain name, so the rule is an equality and not a
        // threshold: a 959 pixel screen is narrower and still gets the full level.
        EXPECT_EQ(lt::launch_level(code, "", "", 959, false)->level, plain) << code;
        EXPECT_EQ(lt::launch_level(code, "", "", 961, false)->level, plain) << code;
    }
    // Every mission row: the aircraft is stored whatever the width.
    for (const auto& row : lt::missions)
        EXPECT_FALSE(lt::launch_level(row.code, "", "", 960, false)->vehicle.empty()) << row.code;
}

TEST(LaunchLevel, FreeFlightNamesEveryPairAndOnlyPairsFromTheTables) {
    const std::map<std::string, int> level_of = {{"mountains", 9}, {"desert", 10},      {"tropical", 11},
                                                 {"carrier", 12},  {"afghanistan", 13}, {"vietnam", 14}};
    // The keys are written out instead of read from the launcher's table, so an aircraft that
    // drops out of the table fails here. Seventeen aircraft over six locations make 102 pairs,
    // each tried at two widths.
    const char* aircraft[] = {"uh60",        "mi8",   "apache",   "uh1",      "oh6",     "mi24",
                              "ka50",        "cobra", "chinook",  "ch53",     "kiowa",   "tiger",
                              "stealthhawk", "v22",   "pavehawk", "comanche", "skycrane"};
    for (const char* a : aircraft) {
        for (const auto& [location, n] : level_of) {
            const std::string plain = "Level_" + std::to_string(n) + "_" + a;
            // Free flight exempts by aircraft, where missions exempt by code. The pavehawk shows
            // the difference: mission 35 stays plain at 960 pixels, but its free flights get the
            // "LO_" prefix.
            const bool never_lo = std::string(a) == "comanche" || std::string(a) == "skycrane";
            const auto wide = lt::launch_level(1, a, location, 1920, false);
            const auto narrow = lt::launch_level(1, a, location, 960, false);
            // Both results are dereferenced below, so a pair without a level has to end the test
            // here.
            ASSERT_TRUE(wide && narrow) << a << " " << location;
            EXPECT_EQ(wide->level, plain);
            EXPECT_EQ(narrow->level, never_lo ? plain : "LO_" + plain);
            EXPECT_TRUE(wide->vehicle.empty()) << "free flight keeps the stored aircraft";
        }
    }
    // These two names are spelled out in full, so they do not depend on the way the loop above
    // puts its expected names together.
    EXPECT_EQ(lt::launch_level(1, "skycrane", "vietnam", 960, false)->level, "Level_14_skycrane");
    EXPECT_EQ(lt::launch_level(1, "v22", "carrier", 960, false)->level, "LO_Level_12_v22");

    // Stored texts outside the tables never become part of a scene name.
    const std::pair<const char*, const char*> unknown[] = {{"", "desert"},
                                                           {"apache", ""},
                                                           {"", ""},
                                                           {"APACHE", "desert"},
                                                           {"apache", "moon"},
                                                           {"../apache", "desert"},
                                                           {"apache", "desert/../x"},
                                                           {"apache ", "desert"}};
    // Both texts must equal a table key exactly. A different case, a trailing space or a path part
    // gives no level, which matters because a level's name also becomes a file name under the
    // scenes directory.
    for (const auto& [a, location] : unknown)
        EXPECT_EQ(lt::launch_level(1, a, location, 1920, false), std::nullopt) << a << " / " << location;
}

TEST(LaunchLevel, CodesOutsideTheTablesLaunchNothing) {
    // The aircraft and location are valid, so only the code can cause the refusal. The values
    // probe the gaps: 2 and 9 between free flight and the first mission, 20 to 109 between the two
    // mission ranges, and 142 past the end.
    for (int code : {0, -1, 2, 9, 20, 100, 109, 142, 1000})
        EXPECT_EQ(lt::launch_level(code, "apache", "desert", 1920, false), std::nullopt) << code;
}

TEST(TutorialLevel, OwnTutorialsOrTheUh60OneAlwaysWithTheNarrowRule) {
    struct Case {
        const char* vehicle;
        const char* level;
    };
    // An unknown or empty aircraft falls back to the uh60 tutorial instead of giving no level,
    // unlike free flight. The comanche and the skycrane fall back too, so their free-flight
    // exemption from the "LO_" prefix does not carry over to tutorials.
    const Case cases[] = {
        {"apache", "Level_11_apache_tutorial"},   {"mi24", "Level_11_mi24_tutorial"},
        {"ka50", "Level_11_ka50_tutorial"},       {"cobra", "Level_11_cobra_tutorial"},
        {"chinook", "Level_11_chinook_tutorial"}, {"kiowa", "Level_11_kiowa_tutorial"},
        {"tiger", "Level_11_tiger_tutorial"},     {"stealthhawk", "Level_11_stealthhawk_tutorial"},
        {"v22", "Level_11_v22_tutorial"},         {"pavehawk", "Level_11_pavehawk_tutorial"},
        {"uh60", "Level_11_uh60_tutorial"},       {"mi8", "Level_11_uh60_tutorial"},
        {"uh1", "Level_11_uh60_tutorial"},        {"oh6", "Level_11_uh60_tutorial"},
        {"ch53", "Level_11_uh60_tutorial"},       {"comanche", "Level_11_uh60_tutorial"},
        {"skycrane", "Level_11_uh60_tutorial"},   {"", "Level_11_uh60_tutorial"},
        {"../x", "Level_11_uh60_tutorial"}};
    for (const Case& c : cases) {
        EXPECT_EQ(lt::tutorial_level(c.vehicle, 1920, false), c.level) << c.vehicle;
        EXPECT_EQ(lt::tutorial_level(c.vehicle, 960, false), std::string("LO_") + c.level) << c.vehicle;
        // A width of 961 gives the plain name by itself, so the prefix here can only come from the
        // flag.
        EXPECT_EQ(lt::tutorial_level(c.vehicle, 961, true), std::string("LO_") + c.level) << c.vehicle;
    }
}

TEST(LaunchLevel, EveryFreeFlightAndTutorialLevelTheLauncherNamesIsShipped) {
    // Only the presence of the scene file is checked; its content is not read.
    auto shipped = [](const std::string& level) {
        return std::filesystem::exists(std::filesystem::path(HELI_CONTENT_DIR) / "scenes" /
                                       (level + ".json"));
    };
    // The two widths bring out the plain and the "LO_" names, so both sets of scene files are
    // looked up.
    for (int width : {1920, 960}) {
        // Here the launcher's own tables drive the loops, so a new aircraft or location row
        // without its scene files fails at once.
        for (std::string_view aircraft : lt::aircraft_keys) {
            for (const lt::LocationRow& place : lt::locations) {
                const auto launch = lt::launch_level(1, aircraft, place.key, width, false);
                ASSERT_TRUE(launch.has_value());
                EXPECT_TRUE(shipped(launch->level)) << launch->level;
            }
            // A tutorial does not depend on the location, so one lookup for each aircraft and
            // width is enough.
            const std::string tutorial = lt::tutorial_level(aircraft, width, false);
            EXPECT_TRUE(shipped(tutorial)) << tutorial;
        }
    }
}

}  // namespace
