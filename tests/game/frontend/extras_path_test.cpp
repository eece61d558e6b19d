// The menus' extras through `heli run`: the completed badge after a flown mission, the outside links
// and the promotion panel of the main menu, and the older aircraft carousel of the narrow main menu.
// Checked on the trace and on the preference file a run leaves behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

constexpr std::size_t fps = 25;

heli::RunOptions menu_run(const std::string& scene, const std::string& script, int frames, int width,
                          int height, const std::string& fields) {
    heli::RunOptions o;
    o.scene = scene;
    o.frames = static_cast<std::uint64_t>(frames);
    o.screen_width = width;
    o.screen_height = height;
    o.input = std::string(HELI_FLIGHTS_DIR) + "/" + script;
    o.trace_fields = fields;
    return o;
}

TEST(CompletedBadgePath, MissionEightFlownFromTheListLightsItsBadgeThere) {
    const std::string badge = "iphone_canvas/Completed_badge.image";
    const std::string page = "ScrollSnapRect_Mission.COMPLETED_selectedPage";
    const test::StoredRun run =
        test::mission_list_run("mission8_badge.json", 800, 1920, 1080, "scene," + page + "," + badge);
    const test::Csv& t = run.trace;
    EXPECT_EQ(test::visits(t, "scene"), (std::vector<std::string>{"missions", "temp_scene", "mission8",
                                                                  "temp_scene_menu", "missions"}));

    // Before the flight the list stands on page 8 with the badge off.
    const std::size_t leave = test::first_row(t, "scene", "temp_scene");
    ASSERT_LT(leave, t.rows.size());
    EXPECT_EQ(t.cell(leave - 1, page), "8");
    EXPECT_EQ(t.cell(leave - 1, badge), "0");

    // Back on the list the carousel opens on the stored entry and the badge lights within a frame
    // or two, until the carousel moves to a page not completed and back.
    const std::size_t back =
        test::first_row(t, "scene", "missions", test::first_row(t, "scene", "temp_scene_menu"));
    ASSERT_LT(back, t.rows.size());
    const std::size_t lit = test::first_row(t, badge, "1", back);
    ASSERT_LT(lit, t.rows.size());
    EXPECT_LE(lit - back, 2u);
    EXPECT_EQ(t.cell(lit, page), "8");
    const std::size_t next = test::first_row(t, page, "9", lit);
    ASSERT_LT(next, t.rows.size());
    EXPECT_EQ(test::visits(t, badge, lit, next), (std::vector<std::string>{"1"}))
        << "lit until the page moves";
    const std::size_t off = test::first_row(t, badge, "0", next - 1);
    EXPECT_LE(off - next, 1u);
    const std::size_t again = test::first_row(t, page, "8", next);
    ASSERT_LT(again + 2, t.rows.size());
    EXPECT_EQ(t.cell(again + 2, badge), "1");

    EXPECT_EQ(run.stored["int"].value("level8", 0), 1);
}

// The links open the game's own pages; the promoted app's store page is its tablet edition's on a
// tablet width only.
struct LinksCase {
    std::string menu;
    int width, height;
    std::string store_page;
};

void PrintTo(const LinksCase& c, std::ostream* os) { *os << c.menu << " at " << c.width << "x" << c.height; }

class MenuLinksPath : public ::testing::TestWithParam<LinksCase> {};

TEST_P(MenuLinksPath, EveryLinkButtonRecordsItsAddressAndThePromotionButtonOpensAndClosesItsPanel) {
    const LinksCase& c = GetParam();
    const test::Csv t =
        test::scripted_run(menu_run(c.menu, "menu_links.json", 130, c.width, c.height,
                                    "links_opened,OtherSims.other_Sims,Pellrater.rating_requests"));
    ASSERT_EQ(t.rows.size(), 130u);
    EXPECT_EQ(test::visits(t, "OtherSims.other_Sims"), (std::vector<std::string>{"0", "1", "0"}));
    const std::size_t open = test::first_row(t, "OtherSims.other_Sims", "1");
    const std::size_t closed = test::first_row(t, "OtherSims.other_Sims", "0", open);
    EXPECT_NEAR(static_cast<double>(open), 1.0 * fps, 2);
    EXPECT_NEAR(static_cast<double>(closed), 2.0 * fps, 2)
        << "the panel's close button presses the promotion button";

    // Each press adds its addresses (the social page two: the app link, then the web page); the
    // rating and game-services buttons open nothing.
    EXPECT_EQ(test::visits(t, "links_opened"),
              (std::vector<std::string>{
                  "",
                  c.store_page,
                  c.store_page +
                      " https://social.korvagames.example/app/heli https://social.korvagames.example/heli",
                  c.store_page +
                      " https://social.korvagames.example/app/heli https://social.korvagames.example/heli"
                      " https://follow.korvagames.example/heli",
                  c.store_page +
                      " https://social.korvagames.example/app/heli https://social.korvagames.example/heli"
                      " https://follow.korvagames.example/heli https://www.korvagames.example/heli",
              }));
    EXPECT_EQ(test::visits(t, "Pellrater.rating_requests"), (std::vector<std::string>{"0", "1"}));
    EXPECT_NEAR(static_cast<double>(test::first_row(t, "Pellrater.rating_requests", "1")), 3.5 * fps, 2);
    const std::size_t web = test::first_row(t, "links_opened", t.cell(t.rows.size() - 1, "links_opened"));
    EXPECT_NEAR(static_cast<double>(web), 4.5 * fps, 2) << "the web-page button opens on the tap itself";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuLinksPath,
    ::testing::Values(LinksCase{"Main_menu", 1136, 640, "itms-apps://apps.korvagames.example/valtrin-sim"},
                      LinksCase{"Main_menu", 1024, 768, "itms-apps://apps.korvagames.example/valtrin-sim-hd"},
                      LinksCase{"Main_menu_LO", 960, 640, "itms-apps://apps.korvagames.example/valtrin-sim"}),
    [](const ::testing::TestParamInfo<LinksCase>& info) {
        return info.param.menu + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

TEST(OlderCarouselPath, ADragAcrossTheNarrowMenusAircraftPictureStoresTheNextAircraft) {
    const test::StoredRun run =
        test::stored_run(menu_run("Main_menu_LO", "swipe_aircraft.json", 100, 960, 640,
                                  "Fly_control.chopper,SwipeControl_chopper.currentValue"));
    const test::Csv& t = run.trace;
    EXPECT_EQ(test::visits(t, "Fly_control.chopper"), (std::vector<std::string>{"0", "1"}));
    const std::size_t switched = test::first_row(t, "SwipeControl_chopper.currentValue", "1");
    EXPECT_NEAR(static_cast<double>(switched), 1.84 * fps, 2) << "the switch comes as the finger lifts";
    EXPECT_EQ(run.stored["string"].value("vehicle", ""), "mi8");
}

}  // namespace
