// The content generators' data (src/tools/data: aircraft, locations, missions) held against the
// launcher's table and the carousels' page tables, so the levels the generators write and the names
// the game builds cannot drift apart. The page-snap carousels are read through the shipped menus' phone
// canvas, the older swipe carousels through the narrow-screen menus; the generators make both from the
// same data.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/frontend/carousels.h"
#include "game/frontend/launch_table.h"
#include "game/frontend/swipe_carousels.h"
#include "game/frontend/swipe_pictures.h"
#include "support/world_fixture.h"

namespace {

namespace lt = KORVA::launch_table;
using nlohmann::json;

// A file that can't be opened throws here with its path, and malformed JSON throws out of
// `json::parse`, so bad data fails the test that asked for it instead of passing as an empty
// table.
json data_file(const std::string& kind) {
    const std::string path = std::string(HELI_TOOLS_DATA_DIR) + "/" + kind + ".json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return json::parse(in);
}

// Constructing one reads all three files. The lookups below hand back references into these
// members, so the `Data` must outlive whatever they return.
struct Data {
    json aircraft = data_file("aircraft");
    json locations = data_file("locations");
    json missions = data_file("missions");

    // Keeps the rows' order and any duplicates, since callers compare the result element by
    // element with an ordered table.
    std::vector<std::string> keys(const json& rows) const {
        std::vector<std::string> out;
        for (const json& row : rows) out.push_back(row.at("key").get<std::string>());
        return out;
    }
    // A linear search in which the first matching row wins. An unknown key throws, so callers can
    // use the result without checking it.
    const json& aircraft_of(const std::string& key) const {
        for (const json& row : aircraft.at("aircraft"))
            if (row.at("key") == key) return row;
        throw std::runtime_error("no aircraft " + key);
    }
    const json& location_of(const std::string& key) const {
        for (const json& row : locations.at("locations"))
            if (row.at("key") == key) return row;
        throw std::runtime_error("no location " + key);
    }
    // A row without a "tutorials" flag counts as false. The first flagged row gives the number
    // that goes into every tutorial level's name.
    int tutorial_location() const {
        for (const json& row : locations.at("locations"))
            if (row.value("tutorials", false)) return row.at("number").get<int>();
        throw std::runtime_error("no tutorial location");
    }
};

TEST(ContentTables, AircraftAndLocationsAreTheLaunchersInItsOrder) {
    const Data d;
    const std::vector<std::string> keys = d.keys(d.aircraft.at("aircraft"));
    // Comparing whole vectors catches a reordered key as well as a missing or extra one.
    EXPECT_EQ(keys, std::vector<std::string>(lt::aircraft_keys.begin(), lt::aircraft_keys.end()));

    const json& places = d.locations.at("locations");
    // This has to stop the test on a mismatch, because the loop indexes both tables with the same
    // `i`.
    ASSERT_EQ(places.size(), lt::locations.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i].at("key").get<std::string>(), lt::locations[i].key);
        EXPECT_EQ(places[i].at("number").get<int>(), lt::locations[i].level);
    }

    // Every free-flight pair names the level the generator writes, with the aircraft's "LO_" rule.
    for (const json& craft : d.aircraft.at("aircraft")) {
        const std::string key = craft.at("key");
        for (const json& place : places) {
            // For a location numbered 3 and the key "skycrane" this gives "Level_3_skycrane"; the
            // check below puts "LO_" in front when the aircraft's `lo` is true.
            const std::string plain = "Level_" + std::to_string(place.at("number").get<int>()) + "_" + key;
            const auto narrow = lt::launch_level(1, key, place.at("key").get<std::string>(), 960, false);
            // The result may be empty, so it is asserted before being dereferenced; the message
            // names the pair that has no level.
            ASSERT_TRUE(narrow) << plain;
            EXPECT_EQ(narrow->level, craft.at("lo").get<bool>() ? "LO_" + plain : plain);
        }
    }
}

TEST(ContentTables, TutorialAircraftAreThoseWithATutorialButTheFallback) {
    const Data d;
    const std::string fallback = d.aircraft.at("tutorial_fallback");
    std::vector<std::string> own;
    // The fallback is left out even when its own tutorial flag is set, since the launcher's list
    // holds just the aircraft that fly their own tutorial.
    for (const json& craft : d.aircraft.at("aircraft"))
        if (craft.at("tutorial").get<bool>() && craft.at("key") != fallback) own.push_back(craft.at("key"));
    EXPECT_EQ(own, std::vector<std::string>(lt::tutorial_aircraft.begin(), lt::tutorial_aircraft.end()));

    const std::string where = "Level_" + std::to_string(d.tutorial_location()) + "_";
    for (const json& craft : d.aircraft.at("aircraft")) {
        const std::string key = craft.at("key");
        // An aircraft without a tutorial must resolve to the fallback's level. With tutorial
        // location 2, its expected name is "Level_2_", then the fallback's key, then "_tutorial".
        // No "LO_" is expected at this width of 1920.
        const std::string flown = craft.at("tutorial").get<bool>() ? key : fallback;
        EXPECT_EQ(lt::tutorial_level(key, 1920, false), where + flown + "_tutorial") << key;
    }
}

TEST(ContentTables, EveryMissionRowIsTheLaunchersRow) {
    const Data d;
    const json& rows = d.missions.at("missions");
    ASSERT_EQ(rows.size(), lt::missions.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        const lt::MissionRow& launcher = lt::missions[i];
        SCOPED_TRACE("missions[" + std::to_string(i) + "]");
        // The launcher holds its entry as text, so the data's number is converted first: 7 must
        // match "7", with no padding.
        EXPECT_EQ(std::to_string(row.at("number").get<int>()), launcher.entry);
        EXPECT_EQ(row.at("code").get<int>(), launcher.code);
        EXPECT_EQ(row.at("scene").get<std::string>(), launcher.level);
        EXPECT_EQ(row.at("aircraft").get<std::string>(), launcher.aircraft);
        EXPECT_EQ(row.at("lo").get<bool>(), launcher.low_res);
        // And through the launcher's functions: the entry's code, the level and the stored aircraft.
        EXPECT_EQ(lt::launch_code("missions", launcher.entry), launcher.code);
        // The aircraft and location arguments are empty on purpose: a mission's level and vehicle
        // must come from the row its code selects, not from a stored choice.
        const auto narrow = lt::launch_level(row.at("code").get<int>(), "", "", 960, false);
        ASSERT_TRUE(narrow);
        EXPECT_EQ(narrow->level, (launcher.low_res ? "LO_" : "") + row.at("scene").get<std::string>());
        EXPECT_EQ(narrow->vehicle, row.at("aircraft").get<std::string>());
    }
}

// The older carousels of the narrow menus: a picture per index, in the index table's order, so the
// picture shown is the entry stored. Their tables are the data's carousels less what they lack (the
// aircraft table stops before "comanche" and "skycrane"; the missions stop at the 29th).
struct SwipeCase {
    std::string menu, object;
    // The preference key under which the control stores the chosen entry.
    std::string key;
    // Must be as long as `pictures`: `check_swipe` takes its loop bound from `pictures` and reads
    // both with the same index.
    std::vector<std::string> stored;    // by index
    std::vector<std::string> pictures;  // by index
};

std::vector<SwipeCase> swipe_cases() {
    const Data d;
    SwipeCase chopper{"Main_menu_LO", "Chopper_swipe", "vehicle", {}, {}};
    for (const json& key : d.aircraft.at("carousel")) {
        if (key == "comanche" || key == "skycrane") continue;
        chopper.stored.push_back(key.get<std::string>());
        chopper.pictures.push_back("swipe_chopper_" + key.get<std::string>());
    }
    SwipeCase location{"Main_menu_LO", "Location_swipe", "location", {}, {}};
    for (const json& key : d.locations.at("carousel")) {
        location.stored.push_back(key.get<std::string>());
        location.pictures.push_back("swipe_location_" + key.get<std::string>());
    }
    SwipeCase mission{"missions_LO", "Mission_swipe", "mission", {}, {}};
    // Built from fixed counts, not from the missions data. Indices 0 to 28 store their own number,
    // so 28 stores "28"; index 29 stores "0000" yet still has its own picture, "swipe_mission_29".
    for (int i = 0; i < 30; ++i) {
        mission.stored.push_back(i < 29 ? std::to_string(i) : "0000");
        mission.pictures.push_back("swipe_mission_" + std::to_string(i));
    }
    // The test at the end of the file picks these by position, so the order here must match its
    // template arguments.
    return {chopper, location, mission};
}

// The shipped menus, whose carousels' pages the generator lays out from the data.
class CarouselTablesTest : public test::WorldTest {
  protected:
    // `path` from the scene's root, on the default (phone-sized) screen.
    template <class Carousel>
    Carousel& open(const std::string& menu, const std::string& path) {
        make_world({.content_root = HELI_CONTENT_DIR});
        load(menu);
        step();
        engine::GameObject* view = world().find(path);
        // Throws because gtest's ASSERT macros need a function returning void, and this one
        // returns a reference.
        if (!view) throw std::runtime_error(menu + " has no " + path);
        auto* carousel = view->get_component<Carousel>();
        if (!carousel) throw std::runtime_error(path + " in " + menu + " is not the carousel expected");
        return *carousel;
    }
    // A narrow menu's older carousel, on a narrow screen: its pictures, and what each index stores.
    template <class Display, class Control>
    void check_swipe(const SwipeCase& c) {
        // An ASSERT in here returns from this helper alone, so the carousels checked after it
        // still run.
        SCOPED_TRACE(c.menu + " " + c.object);
        make_world({.content_root = HELI_CONTENT_DIR, .screen_width = 960, .screen_height = 640});
        load(c.menu);
        step(10);  // past the control's own set-up from the stored entry
        engine::GameObject* o = world().find(c.object);
        ASSERT_TRUE(o);
        const Display& display = *o->get_component<Display>();
        ASSERT_EQ(display.img.size(), c.pictures.size());
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(display.img[i].name(), c.pictures[i]);
            // `currentValue` is static, so it is set on the class, not on the object found above.
            // The step that follows lets the control act on the new index before the preference is
            // read.
            Control::currentValue = static_cast<int>(i);
            step();
            EXPECT_EQ(engine::Prefs::get_string(c.key), c.stored[i]);
        }
        // `maxValue` is the last index, not the count: 30 pictures give 29.
        EXPECT_EQ(display.control()->maxValue, static_cast<int>(c.pictures.size()) - 1);
    }
    // `find_any` is tried when `find` gives nothing; if both fail, this throws, so the reference
    // returned always names a real object.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = world().find(path);
        if (!o) o = world().find_any(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    // gtest builds a new fixture for each test, so the files are read again for each one.
    Data d_;
};

TEST_F(CarouselTablesTest, TheAircraftPagesStoreAndNameTheDatasCarouselOrder) {
    auto& carousel = open<KORVA::ScrollSnapRect_Chopper>("Main_menu", "iphone_canvas/Chopper_carousel");
    const json& pages = d_.aircraft.at("carousel");
    ASSERT_EQ(carousel._pageCount, static_cast<int>(pages.size()));
    // Bound once and read again after each step, so the loop sees the label's current text.
    const engine::Text& name = *object("iphone_canvas/Chopper_name").get_component<engine::Text>();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        // The order matters: select the page, step the world, then read what was stored and shown.
        carousel.SetPage(static_cast<int>(page));
        step();
        const std::string key = pages[page];
        EXPECT_EQ(engine::Prefs::get_string("vehicle"), key);
        EXPECT_EQ(name.text, d_.aircraft_of(key).at("name").get<std::string>());
    }
}

TEST_F(CarouselTablesTest, TheLocationPagesStoreTheDatasCarouselOrderAndWarnWhereItSays) {
    auto& carousel = open<KORVA::ScrollSnapRect_Location>("Main_menu", "iphone_canvas/Location_carousel");
    const json& pages = d_.locations.at("carousel");
    ASSERT_EQ(carousel._pageCount, static_cast<int>(pages.size()));
    ASSERT_TRUE(carousel.warningMemory);
    engine::GameObject& warning = *carousel.warningMemory;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        carousel.SetPage(static_cast<int>(page));
        step();
        const std::string key = pages[page];
        EXPECT_EQ(engine::Prefs::get_string("location"), key);
        // Checked in both directions: a location without the flag must have the warning off, so
        // one left on from the previous page fails too.
        EXPECT_EQ(warning.active_self(), d_.location_of(key).value("memory_warning", false));
    }
}

TEST_F(CarouselTablesTest, TheMissionPagesStoreEachMissionsNumberThenAPageWithoutOne) {
    auto& carousel = open<KORVA::ScrollSnapRect_Mission>("missions", "iphone_canvas/Mission_carousel");
    const json& rows = d_.missions.at("missions");
    // One page more than there are missions; the last has no mission behind it.
    ASSERT_EQ(carousel._pageCount, static_cast<int>(rows.size()) + 1);
    // Runs through `rows.size()` itself to reach that extra page. The conditional below keeps
    // `rows` from being indexed there and expects "0000" instead.
    for (std::size_t page = 0; page <= rows.size(); ++page) {
        SCOPED_TRACE(page);
        carousel.SetPage(static_cast<int>(page));
        step();
        EXPECT_EQ(engine::Prefs::get_string("mission"),
                  page < rows.size() ? std::to_string(rows[page].at("number").get<int>()) : "0000");
    }
}

TEST_F(CarouselTablesTest, TheOlderCarouselsShowAPicturePerIndexInTheirTablesOrder) {
    const std::vector<SwipeCase> cases = swipe_cases();
    // Each call pairs a display type with the control type whose static index drives it; a
    // mismatched pair would move a different carousel from the one being read.
    check_swipe<KORVA::ImageDisplay_chopper, KORVA::SwipeControl_chopper>(cases[0]);
    check_swipe<KORVA::ImageDisplay_location, KORVA::SwipeControl_location>(cases[1]);
    check_swipe<KORVA::ImageDisplay_mission, KORVA::SwipeControl_mission>(cases[2]);
}

}  // namespace
