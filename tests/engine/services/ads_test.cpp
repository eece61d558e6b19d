// The ads kit's simulator: load, show and the events that follow, a caller's retry after a failed
// load, a rewarded video's payout, and shows refused while nothing is loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ads.h"
#include "support/world_fixture.h"

namespace {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;
using engine::Ads;

// Loads an interstitial at creation and, 30 s of game time after a failed load, asks again.
struct AdsRetryCaller : engine::Behaviour {
    // The listener goes in before the first request, so the answer to that request is heard too. A
    // failure starts retry(), which asks again, and a second failure would come back through the
    // same listener: the loop lives here, not in retry().
    void on_create() override {
        // The listener is held by Ads, not by this component, so it captures a Ref and tests get()
        // for null on each event instead of using a bare this.
        engine::Ref<AdsRetryCaller> self(*this);
        Ads::add_listener([self](const AdEvent& e) {
            if (auto* me = self.get();
                me && e.format == AdFormat::interstitial && e.kind == AdEventKind::failed)
                me->start_sequence(me->retry());
        });
        Ads::load(AdFormat::interstitial);
    }
    engine::Sequence retry() {
        // Counts game time: at 25 headless frames a second the wait lasts 750 frames.
        co_await engine::wait_seconds(30);
        Ads::load(AdFormat::interstitial);
    }
};
// Registration lets the scene JSON below name this type in its "components".
ENGINE_REGISTER(AdsRetryCaller);

class AdsTest : public test::WorldTest {
  protected:
    // Gives each test a world, short simulator times and a listener that records events in the
    // order they arrive. Tests that need other settings copy the current ones and change single
    // fields, which keeps these times.
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
        engine::AdsSettings s;
        s.latency = 0.2f;  // 5 headless frames
        // 10 headless frames. An advert shown now opens on the next step and closes 10 frames
        // after that, hence the step(11) in later tests.
        s.display_seconds = 0.4f;
        Ads::set_settings(s);
        Ads::add_listener([this](const AdEvent& e) { events.push_back(e); });
    }
    // Flattens the events to text such as "interstitial loaded", so that one comparison checks
    // format, kind, order and count. The reason and the rewarded flag are left out; tests read
    // those from events.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const AdEvent& e : events)
            out.push_back(std::string(engine::ad_format_name(e.format)) + " " +
                          std::string(engine::ad_event_name(e.kind)));
        return out;
    }
    std::vector<AdEvent> events;
};

using Names = std::vector<std::string>;

TEST_F(AdsTest, InterstitialLoadsAfterItsLatencyThenShowsOpensAndCloses) {
    EXPECT_TRUE(Ads::load(AdFormat::interstitial));
    EXPECT_FALSE(Ads::load(AdFormat::interstitial)) << "one request at a time";
    // 4 frames are 0.16 s, still short of the 0.2 s latency; the fifth frame reaches it.
    step(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Ads::is_loaded(AdFormat::interstitial));
    step(1);
    EXPECT_EQ(names(), Names{"interstitial loaded"});
    ASSERT_TRUE(Ads::is_loaded(AdFormat::interstitial));

    EXPECT_TRUE(Ads::show(AdFormat::interstitial));
    EXPECT_EQ(names().size(), 1u) << "events wait for the frame's end";
    step(1);
    EXPECT_EQ(names(), (Names{"interstitial loaded", "interstitial opened"}));
    world().clock().set_time_scale(0);  // the game pauses behind the advert; it still closes
    step(10);
    EXPECT_EQ(names(), (Names{"interstitial loaded", "interstitial opened", "interstitial closed"}));
    EXPECT_FALSE(Ads::is_loaded(AdFormat::interstitial)) << "a closed interstitial is used up";

    const auto& svc = Ads::service();
    // The refused second load left no request behind. The size is asserted first because the next
    // lines index the list.
    ASSERT_EQ(svc.requests().size(), 1u);
    // SetUp sets neither unit nor test device, so these are the defaults.
    EXPECT_EQ(svc.requests()[0].unit, "sim-interstitial");
    EXPECT_EQ(svc.requests()[0].test_device, "SIMULATOR");
    ASSERT_EQ(svc.shows().size(), 1u);
    EXPECT_EQ(svc.shows()[0].format, AdFormat::interstitial);
}

TEST_F(AdsTest, FailedLoadIsRetriedByTheCaller30SecondsLater) {
    // Starts from the fixture's settings, so a failure takes the same 5 frames as a successful
    // load.
    engine::AdsSettings s = Ads::settings();
    s.fill = false;
    s.failure_reason = "network error";
    Ads::set_settings(s);
    content_.scene("s", R"({"objects": [{"name": "caller", "components": [{"type": "AdsRetryCaller"}]}]})");
    // Creating the caller sends its first request, so the failing settings have to be in place
    // before the scene loads.
    load("s");
    step(5);
    ASSERT_EQ(names(), Names{"interstitial failed"});
    EXPECT_EQ(events[0].reason, "network error");

    // The first request has already failed; this changes the outcome of the retry, which is still
    // waiting.
    s.fill = true;
    Ads::set_settings(s);
    // 749 frames, one short of the 30 s wait.
    step(25 * 30 - 1);
    EXPECT_EQ(Ads::service().requests().size(), 1u) << "no retry before 30 s";
    // One frame ends the wait and sends the second request, five more are its latency.
    step(1 + 5);
    EXPECT_EQ(Ads::service().requests().size(), 2u);
    EXPECT_EQ(names(), (Names{"interstitial failed", "interstitial loaded"}));
    EXPECT_TRUE(Ads::is_loaded(AdFormat::interstitial));
}

TEST_F(AdsTest, RewardedVideoPaysOutBeforeItClosesAndTheListenerCanStoreIt) {
    // A second listener beside the fixture's: both receive the same events.
    Ads::add_listener([](const AdEvent& e) {
        if (e.kind == AdEventKind::rewarded) engine::Prefs::set_int("reward_played", 1);
    });
    Ads::load(AdFormat::rewarded_video);
    step(5);
    ASSERT_TRUE(Ads::show(AdFormat::rewarded_video));
    step(1);
    EXPECT_EQ(engine::Prefs::get_int("reward_played"), 0) << "paid only once watched";
    step(10);
    EXPECT_EQ(names(), (Names{"rewarded video loaded", "rewarded video opened", "rewarded video rewarded",
                              "rewarded video closed"}));
    // The last event is the closing one, and it also carries whether the reward was paid.
    EXPECT_TRUE(events.back().rewarded);
    EXPECT_EQ(engine::Prefs::get_int("reward_played"), 1);
}

TEST_F(AdsTest, SkippedRewardedVideoClosesWithoutPayout) {
    engine::AdsSettings s = Ads::settings();
    s.watch_rewarded = false;
    Ads::set_settings(s);
    Ads::load(AdFormat::rewarded_video);
    step(5);
    Ads::show(AdFormat::rewarded_video);
    // One frame for the opening and ten for the display time, as in a watched video; the
    // difference is the missing payout.
    step(11);
    EXPECT_EQ(names(), (Names{"rewarded video loaded", "rewarded video opened", "rewarded video closed"}));
    EXPECT_FALSE(events.back().rewarded);
}

TEST_F(AdsTest, ShowDoesNothingUnlessLoaded) {
    EXPECT_FALSE(Ads::show(AdFormat::interstitial)) << "never requested";
    Ads::load(AdFormat::interstitial);
    EXPECT_FALSE(Ads::show(AdFormat::interstitial)) << "still loading";
    step(5);
    ASSERT_TRUE(Ads::show(AdFormat::interstitial));
    // No frame has passed since the successful show, so the refusal does not depend on the opened
    // event having been delivered.
    EXPECT_FALSE(Ads::show(AdFormat::interstitial)) << "already on screen";
    step(11);
    EXPECT_FALSE(Ads::show(AdFormat::interstitial)) << "used up";
    // Two spare frames in which a refused show would have had time to raise an event.
    step(2);
    EXPECT_EQ(Ads::service().shows().size(), 1u);
    EXPECT_EQ(names(), (Names{"interstitial loaded", "interstitial opened", "interstitial closed"}));
}

TEST_F(AdsTest, BannerStaysLoadedAcrossShowAndHide) {
    Ads::load(AdFormat::banner);
    step(5);
    ASSERT_TRUE(Ads::show(AdFormat::banner));
    // 2 s, five times display_seconds: the time limit that closes an interstitial does not apply
    // to a banner.
    step(50);
    EXPECT_TRUE(Ads::service().is_showing(AdFormat::banner)) << "a banner stays until hidden";
    Ads::hide_banner();
    step(1);
    EXPECT_EQ(names(), (Names{"banner loaded", "banner opened", "banner closed"}));
    // Shown again without a new load, where an interstitial would be refused.
    EXPECT_TRUE(Ads::show(AdFormat::banner));
}

TEST_F(AdsTest, ContentSetsUnitsAndTestDevice) {
    content_.scene("s", R"({"objects": [{"name": "ads", "components": [{"type": "AdsSettings",
        "interstitial_unit": "unit-7", "test_device": "PHONE-1", "fill": false, "latency": 0}]}]})");
    // The scene's AdsSettings must be loaded before the request, which then carries their unit and
    // test device.
    load("s");
    Ads::load(AdFormat::interstitial);
    // With a latency of 0 one frame is enough for the answer, here a failure because "fill" is
    // false. The request is recorded all the same.
    step(1);
    ASSERT_EQ(Ads::service().requests().size(), 1u);
    EXPECT_EQ(Ads::service().requests()[0].unit, "unit-7");
    EXPECT_EQ(Ads::service().requests()[0].test_device, "PHONE-1");
    EXPECT_EQ(names(), Names{"interstitial failed"});
}

}  // namespace
