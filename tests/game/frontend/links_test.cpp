// Outside links from the main menu: the promotion panel's toggle and what it resets, the store
// pages by screen width, the social, follow and web-page addresses, the rating prompt with and
// without its receiver, and empty or missing content skipped with a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/launcher.h"
#include "game/frontend/links.h"
#include "support/world_fixture.h"

namespace {

using KORVA::ControlsInfo;
using KORVA::Mission1;
using KORVA::OtherSims;
using KORVA::simulation_btn;
using Addresses = std::vector<std::string>;

// RATER is a placeholder, so this text is not valid JSON until open_menu has replaced it. The
// literal needs its own json delimiter because the clone's name ends in a bracket followed by a
// quote, which would close a plain raw string early.
const char* const menu_scene = R"json({"objects": [
    {"name": "GUI_FLIR_tutorial(Clone)"},
    {"name": "Web", "position": [0.5, 0.5, 0], "components": [
        {"type": "ScreenTexture", "pixel_inset": [-100, -50, 200, 100]},
        {"type": "Base", "guiFreeFlight": "web_btn", "guiFreeFlight_tapped": "web_btn_tapped",
         "webAddress": "https://maker.example/"}]},
    RATER
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Promo", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Button", "on_click": [{"method": "MoreGames"}]},
            {"type": "OtherSims", "otherSims_background": "Canvas/Panel"}]},
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "GUI_OtherSims_background"}], "children": [
            {"name": "First", "components": [{"type": "RectTransform"}, {"type": "OtherSims_ValtrinInfo",
                "tabletAddress": "itms-apps://store.example/first-hd", "phoneAddress": "itms-apps://store.example/first"}]},
            {"name": "Second", "components": [{"type": "RectTransform"}, {"type": "OtherSims_MorvaneInfo",
                "tabletAddress": "itms-apps://store.example/second-hd", "phoneAddress": "itms-apps://store.example/second"}]}]},
        {"name": "Social", "components": [{"type": "RectTransform"}, {"type": "Facebook_page",
            "facebookApp": "https://social.example/app/page", "facebookAddress": "https://social.example/page"}]},
        {"name": "Follow", "components": [{"type": "RectTransform"}, {"type": "Twitter"}]},
        {"name": "Rate", "components": [{"type": "RectTransform"}, {"type": "RateTheApp"}]},
        {"name": "Services", "components": [{"type": "RectTransform"},
            {"type": "AudioSource", "clip": "click", "play_on_start": false}, {"type": "GameCenter_btn"}]}]}]})json";

class LinksTest : public test::WorldTest {
  protected:
    // Builds a fresh world for the menu and takes one step, so what the components do on loading
    // and in their first frame is over when a test begins.
    void open_menu(int width = 1920, bool rater = true) {
        std::string scene = menu_scene;
        // The replacement brings its own trailing comma, so the object list parses both with the
        // extra object and with nothing in its place.
        scene.replace(scene.find("RATER"), 5,
                      rater ? R"({"name": "Pellrater", "components": [{"type": "RaterPrompt"}]},)" : "");
        content_.scene("menu", scene);
        make_world({.screen_width = width, .screen_height = 1080});
        // Both flags go up before the scene loads; a test that finds them down afterwards knows
        // that the menu lowered them, not that they were never set.
        simulation_btn::flySimulation = true;
        OtherSims::other_Sims = true;
        load("menu");
        step();
    }
    template <class T>
    T& on(const std::string& path) {
        return at<T>("Canvas/" + path);
    }
    Addresses opened() { return engine::Links::opened(); }
    // find_any also returns inactive objects, which the closed panel is.
    bool panel_open() { return world().find_any("Panel")->active_self(); }
    // Only the press gets a frame here. The release is queued and waits for the caller's next
    // step, so a test can look at the state of the press frame first and has to step once before
    // it taps again.
    void tap(engine::Vector2 at) {
        world().input().inject_touch(0, engine::TouchPhase::began, at);
        step();
        world().input().inject_touch(0, engine::TouchPhase::ended, at);
    }
    std::string web_picture() { return std::string(at<engine::ScreenTexture>("Web").texture.name()); }
};

TEST_F(LinksTest, PromotionButtonTogglesThePanelAndDropsTheLaunch) {
    open_menu();
    EXPECT_FALSE(OtherSims::other_Sims) << "closed in every scene";
    EXPECT_FALSE(simulation_btn::flySimulation);
    // The first click opens the panel and the second closes it. Mission and free flight are set
    // again before each click, since both directions have to clear them.
    for (bool open : {true, false}) {
        Mission1::mission = 12;
        ControlsInfo::freeflight = true;
        on<engine::Button>("Promo").click();
        step();
        EXPECT_EQ(OtherSims::other_Sims, open);
        EXPECT_EQ(panel_open(), open);
        EXPECT_EQ(Mission1::mission, 0);
        EXPECT_FALSE(ControlsInfo::freeflight);
        EXPECT_TRUE(on<engine::AudioSource>("Promo").is_playing());
        EXPECT_EQ(world().find_any("GUI_FLIR_tutorial(Clone)"), nullptr);
    }
}

TEST_F(LinksTest, StoreButtonsPickTheEditionByScreenWidth) {
    struct Case {
        int width;
        const char* suffix;
    };
    // The choice is no simple threshold: 2224 and 2732 get the tablet address while 2436, which
    // lies between them, gets the phone one. At 1024 the expected pair is first-hd, then
    // second-hd.
    for (const Case c :
         {Case{2224, "-hd"}, Case{1024, "-hd"}, Case{2732, "-hd"}, Case{2436, ""}, Case{1920, ""}}) {
        SCOPED_TRACE(c.width);
        open_menu(c.width);
        on<KORVA::OtherSims_ValtrinInfo>("Panel/First").Quillet_button();
        on<KORVA::OtherSims_MorvaneInfo>("Panel/Second").Quillet_button();
        EXPECT_EQ(opened(), (Addresses{std::string("itms-apps://store.example/first") + c.suffix,
                                       std::string("itms-apps://store.example/second") + c.suffix}));
    }
}

TEST_F(LinksTest, SocialPageOpensTheAppLinkThenTheWebPage) {
    open_menu();
    on<KORVA::Facebook_page>("Social").OpenFacebookPage();
    EXPECT_EQ(opened(), (Addresses{"https://social.example/app/page", "https://social.example/page"}));
}

TEST_F(LinksTest, EmptyAddressOpensNothingAndWarns) {
    open_menu();
    // Follow is given no address in the scene. The capture starts after the menu is up, so the one
    // warning counted comes from the call and not from loading.
    engine::LogCapture log;
    on<KORVA::Twitter>("Follow").Twitter_Follow();
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(log.count("followAddress", engine::LogLevel::warning), 1u);
}

TEST_F(LinksTest, RatingPromptReachesPellraterWhenThereIsOne) {
    for (bool rater : {true, false}) {
        SCOPED_TRACE(rater);
        open_menu(1920, rater);
        engine::LogCapture log;
        on<KORVA::RateTheApp>("Rate").Rate_The_App();
        // The second pass expects zero after the first ended at one, so the count has to start
        // over with the new world.
        EXPECT_EQ(engine::Links::service().rating_request_count(), rater ? 1 : 0);
        EXPECT_EQ(log.count("", engine::LogLevel::warning), 0u);
    }
}

TEST_F(LinksTest, GameServicesButtonOnlyClicks) {
    open_menu();
    on<KORVA::GameCenter_btn>("Services").GameCenter();
    EXPECT_TRUE(on<engine::AudioSource>("Services").is_playing());
    EXPECT_TRUE(opened().empty());
}

TEST_F(LinksTest, WebButtonOpensOnAPressInsideItsTexture) {
    open_menu();
    EXPECT_EQ(web_picture(), "web_btn");
    tap({200, 200});  // outside
    EXPECT_EQ(web_picture(), "web_btn");
    EXPECT_TRUE(opened().empty());
    step();
    // The texture is anchored at the middle of a 1920 by 1080 screen, (960, 540), and its inset
    // makes it reach from 860 to 1060 across and from 490 to 590 up, so this press lands in its
    // centre.
    tap({960, 540});
    EXPECT_EQ(web_picture(), "web_btn_tapped");
    EXPECT_EQ(opened(), Addresses{"https://maker.example/"});
    step();
    EXPECT_EQ(web_picture(), "web_btn") << "pressed for the frame of the press only";
}

TEST_F(LinksTest, MissingPanelWarnsOncePerObject) {
    content_.scene("bare", R"({"objects": [{"name": "Promo", "components": [
        {"type": "AudioSource", "clip": "click", "play_on_start": false}, {"type": "OtherSims"}]}]})");
    make_world();
    load("bare");
    step();
    engine::LogCapture log;
    // The flag flips even without a panel: from false through true and false to true, so three
    // calls leave it set while the warning appears once.
    for (int i = 0; i < 3; ++i) at<OtherSims>("Promo").MoreGames();
    EXPECT_TRUE(OtherSims::other_Sims);
    EXPECT_EQ(log.count("otherSims_background", engine::LogLevel::warning), 1u);
}

}  // namespace
