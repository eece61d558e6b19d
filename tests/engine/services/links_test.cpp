// The links kit: accepted addresses are recorded (never opened in headless runs), refused ones are
// logged by name, content widens the schemes, and the rating message reaches its receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/links.h"
#include "support/world_fixture.h"

namespace {

using engine::LinkMode;
using engine::Links;
using Strings = std::vector<std::string>;

// Each test starts with a world of its own and expects an empty record of opened addresses; tests
// with content load their scene into that world.
class LinksTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        make_world();
    }
};

TEST_F(LinksTest, AcceptedAddressesAreRecordedInOrderWithoutOpeningInHeadlessRuns) {
    // Checked before any address is opened: in this mode open() notes the address and launches
    // nothing.
    EXPECT_EQ(Links::mode(), LinkMode::record_only);
    engine::LogCapture log;
    EXPECT_TRUE(Links::open("https://example.com/heli?x=1&y=%20"));
    EXPECT_TRUE(Links::open("itms-apps://itunes.apple.com/app/id123"));
    EXPECT_TRUE(Links::open("market://details?id=com.example.heli"));
    EXPECT_TRUE(Links::open("HTTP://Example.com")) << "schemes ignore case";
    EXPECT_EQ(Links::opened(),
              (Strings{"https://example.com/heli?x=1&y=%20", "itms-apps://itunes.apple.com/app/id123",
                       "market://details?id=com.example.heli", "HTTP://Example.com"}));
    EXPECT_EQ(log.warnings(), 0u) << log.text();
}

TEST_F(LinksTest, RefusedAddressesAreLoggedByNameAndNotRecorded) {
    struct Case {
        std::string address;
        std::string logged;  // how the address appears in the warning
        std::string why;
    };
    const std::vector<Case> cases = {
        {"file:///etc/passwd", "\"file:///etc/passwd\"", "scheme \"file\" is not allowed"},
        {"javascript:alert(1)", "\"javascript:alert(1)\"", "scheme \"javascript\" is not allowed"},
        {"ftp://example.com/f", "\"ftp://example.com/f\"", "scheme \"ftp\" is not allowed"},
        {"https://x y", "\"https://x y\"", "space, control or non-ASCII character at position 9"},
        {"", "\"\"", "empty"},
        {"http://a\n", "\"http://a\\n\"", "position 8"},
        {"https\xc2\xa0://a", "\"https\\xc2\\xa0://a\"", "position 5"},
        {"example.com", "\"example.com\"", "does not start with a scheme"},
        {"-https://a", "\"-https://a\"", "does not start with a scheme"},
        {"https:", "\"https:\"", "nothing follows the scheme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // A new capture for each case, so the count of one warning belongs to this address alone.
        engine::LogCapture log;
        EXPECT_FALSE(Links::open(c.address));
        ASSERT_EQ(log.warnings(), 1u) << log.text();
        EXPECT_TRUE(log.contains("refused to open " + c.logged, engine::LogLevel::warning)) << log.text();
        EXPECT_TRUE(log.contains(c.why)) << log.text();
    }
    // Looked at after the whole table, so a single recorded refusal would fail the test.
    EXPECT_TRUE(Links::opened().empty());
}

// The list in the content takes the place of the default one and is not added to it: "http",
// accepted in the first test, is refused here because the scene does not name it.
TEST_F(LinksTest, ContentSettingsReplaceTheAllowedSchemes) {
    content_.scene("s", R"({"objects": [{"name": "links", "components": [
        {"type": "LinkSettings", "allowed_schemes": ["https", "fb"]}]}]})");
    load("s");
    engine::LogCapture log;
    EXPECT_TRUE(Links::open("fb://page/123"));
    EXPECT_FALSE(Links::open("http://example.com")) << "no longer allowed";
    EXPECT_TRUE(log.contains("(allowed: https, fb)")) << log.text();
    EXPECT_EQ(Links::opened(), Strings{"fb://page/123"});
}

TEST_F(LinksTest, ContentWithABadSchemeNameIsRejected) {
    content_.scene("s", R"({"objects": [{"name": "links", "components": [
        {"type": "LinkSettings", "allowed_schemes": ["https:"]}]}]})");
    engine::LogCapture log;
    // A scheme is written without its colon. The wrong entry makes the whole scene load fail, so
    // the mistake shows up at load time and not at the first open().
    EXPECT_FALSE(world().load_scene_now("s"));
    EXPECT_TRUE(log.contains("\"https:\" is not a scheme")) << log.text();
}

TEST_F(LinksTest, RaterMessageReachesTheReceiverAndIsQueuedForTheWindowProgram) {
    content_.scene("s", R"({"objects": [{"name": "Pellrater", "components": [{"type": "RaterPrompt"}]}]})");
    load("s");
    // Loading the prompt asks for nothing by itself; a request comes from the message.
    EXPECT_TRUE(Links::take_rating_requests().empty());
    engine::GameObject* rater = engine::find("Pellrater");
    ASSERT_NE(rater, nullptr);
    auto* prompt = rater->get_component<engine::RaterPrompt>();
    ASSERT_NE(prompt, nullptr);
    // A negative time stands for "not asked yet", which keeps it apart from a request at time 0.
    EXPECT_LT(prompt->last_request_time(), 0);

    step(3);
    engine::World::current().clock().set_time_scale(0);  // menus may pause the game; real time goes on
    step(2);
    // Two messages in the same frame are two requests: they are counted and queued separately.
    EXPECT_TRUE(engine::send_message(*rater, "ShowRaterPopupJS", {}, true));
    EXPECT_TRUE(engine::send_message(*rater, "ShowRaterPopupJS", {}, true));
    EXPECT_EQ(prompt->request_count(), 2);
    // Three frames at normal speed and two while paused make 5 x 0.04 = 0.2 s of real time. Game
    // time would have stopped at 0.12 s.
    EXPECT_FLOAT_EQ(prompt->last_request_time(), 5 / 25.0f);

    const auto taken = Links::take_rating_requests();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_FLOAT_EQ(taken[1].real_time, 5 / 25.0f);
    EXPECT_TRUE(Links::take_rating_requests().empty()) << "taking empties the queue";
    // The count runs on its own and is not lowered when the queue is taken.
    EXPECT_EQ(Links::service().rating_request_count(), 2);
}

}  // namespace
