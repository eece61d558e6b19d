// `heli play`'s frame pacing: a window run holds the game's frame rate whichever scene it starts at,
// the rate the game sets itself when it has, and scripted runs are never held back.
#include <gtest/gtest.h>

#include "platform/window/frame_pacing.h"

namespace {

TEST(FramePacing, AWindowRunHoldsTheGamesRateFromAnyScene) {
    struct Case {
        const char* what;
        int target;  // the engine's target frame rate
        double seconds;
    };
    const Case cases[] = {
        {"started past the boot scene: the engine's rate is unset", -1, 1.0 / 25},
        {"a rate of 0 is no rate", 0, 1.0 / 25},
        {"the boot scene's own rate", 25, 1.0 / 25},
        {"a rate the game set itself", 60, 1.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto interval = platform::frame_interval(false, c.target);
        ASSERT_TRUE(interval);
        EXPECT_DOUBLE_EQ(interval->count(), c.seconds);
    }
    EXPECT_EQ(platform::window_frame_rate(-1), 25);
}

TEST(FramePacing, ScriptedRunsAreNotPaced) {
    for (int target : {-1, 25, 60}) EXPECT_FALSE(platform::frame_interval(true, target)) << target;
}

}  // namespace
