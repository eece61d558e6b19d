// Interstitial adverts: the gate's alternation against "showAds" and the stored previous pass, the
// pause it sets in its first frame despite the level's own pause clear, no pause or record without
// a shown advert, and the controller's single instance across scenes and its retry after a failure.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/ads.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using engine::AdFormat;
using engine::Ads;
using KORVA::AdsController;
using KORVA::Pause_script;

// The controller and the simulator's settings, made in the menu before any level.
const char* const menu_scene = R"({"objects": [
    {"name": "Ads", "components": [{"type": "AdsSettings", "latency": 0.1, "fill": FILL,
                                    "interstitial_unit": "unit-int-7"}, {"type": "AdsController"}]}]})";

// A level that carries the gate ahead of the pause owner, which clears the pause at creation and
// in its first frame.
const char* const level_scene = R"({"objects": [
    {"name": "Gate", "components": [{"type": "AdMob_Interstitial"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Resume", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                          {"type": "Pause_script"}]}]}]})";

class AdsGateTest : public test::WorldTest {
  protected:
    void start_menu(bool fill) {
        std::string menu = menu_scene;
        menu.replace(menu.find("FILL"), 4, fill ? "true" : "false");
        content_.scene("menu", menu);
        content_.scene("level", level_scene);
        engine::ClassRegistry::instance().reset_statics();  // each case is a fresh run
        make_world();
        load("menu");
        step(10);  // the first interstitial has loaded (or failed)
    }
    void start_level() {
        load("level");
        step(2);
    }
    int previous() { return engine::Prefs::get_int("Ad_showed_previously"); }
};

TEST_F(AdsGateTest, ShowsEverySecondPassOnlyWhenAllowed) {
    struct Case {
        int show_ads;
        int previous;
        bool shown;
        int previous_after;
    };
    const Case cases[] = {
        {0, 0, false, 0}, {0, 1, false, 1}, {1, 0, true, 1},
        {1, 1, false, 0}, {2, 0, false, 0}, {2, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("showAds " + std::to_string(c.show_ads) + ", previous " + std::to_string(c.previous));
        start_menu(true);
        ASSERT_TRUE(Ads::is_loaded(AdFormat::interstitial));
        engine::Prefs::set_int("showAds", c.show_ads);
        engine::Prefs::set_int("Ad_showed_previously", c.previous);
        start_level();
        EXPECT_EQ(Ads::service().shows().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(Pause_script::pauseValue, c.shown) << "paused exactly when an advert is up";
        EXPECT_EQ(previous(), c.previous_after);
        if (c.shown) {
            EXPECT_EQ(Ads::service().shows()[0].unit, "unit-int-7");
        }
    }
}

TEST_F(AdsGateTest, NoAdvertLoadedNeitherPausesNorCountsThePass) {
    start_menu(false);
    engine::Prefs::set_int("showAds", 1);
    start_level();
    EXPECT_FALSE(Pause_script::pauseValue);
    EXPECT_EQ(previous(), 0) << "the next pass tries again";
    EXPECT_TRUE(Ads::service().shows().empty());
}

TEST_F(AdsGateTest, DisabledAdvertsAreNotShown) {
    start_menu(true);
    AdsController::instance->DisableAds();
    engine::Prefs::set_int("showAds", 1);
    start_level();
    EXPECT_FALSE(Pause_script::pauseValue);
    EXPECT_TRUE(Ads::service().shows().empty());
}

TEST_F(AdsGateTest, WithoutAControllerTheGateWarnsOnceAndShowsNothing) {
    content_.scene("level", level_scene);
    make_world();
    engine::Prefs::set_int("showAds", 1);
    engine::LogCapture log;
    start_level();
    step(3);
    EXPECT_EQ(log.count("no ads controller", engine::LogLevel::warning), 1u);
    EXPECT_FALSE(Pause_script::pauseValue);
}

TEST_F(AdsGateTest, ControllerStaysSingleAcrossScenesAndSetsItsPreferences) {
    start_menu(true);
    EXPECT_EQ(engine::Prefs::get_string("AdsStatusIsSet"), "Yes");
    EXPECT_EQ(engine::Prefs::get_string("AdsEnabled"), "Yes");
    AdsController* first = AdsController::instance.get();
    load("menu");  // a second copy comes with the scene again
    step(3);
    EXPECT_EQ(AdsController::instance.get(), first);
    EXPECT_EQ(Ads::service().requests().size(), 2u) << "one interstitial and one video, once";
    EXPECT_EQ(Ads::service().requests()[0].test_device, "SIMULATOR");
}

TEST_F(AdsGateTest, FailedLoadIsRequestedAgainAfterThirtySeconds) {
    start_menu(false);
    auto interstitial_requests = [] {
        int n = 0;
        for (const engine::AdRequest& r : Ads::service().requests()) n += r.format == AdFormat::interstitial;
        return n;
    };
    EXPECT_EQ(interstitial_requests(), 1);
    step(25 * 29);
    EXPECT_EQ(interstitial_requests(), 1);
    step(25 * 2);
    EXPECT_EQ(interstitial_requests(), 2);
}

TEST_F(AdsGateTest, ClosedInterstitialIsReplaced) {
    start_menu(true);
    engine::Prefs::set_int("showAds", 1);
    start_level();
    ASSERT_EQ(Ads::service().shows().size(), 1u);
    step(25 * 7);  // the advert closes by itself and a new one loads
    EXPECT_TRUE(Ads::is_loaded(AdFormat::interstitial));
}

}  // namespace
