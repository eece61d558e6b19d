// Timed step sequences and delayed calls: when they run, in which order, and when they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/sequence_scheduler.h"
#include "support/world_fixture.h"

namespace {

// Shared by all steppers of a test, so the order of entries is the order in which things ran
// across objects. SetUp clears it.
std::vector<std::string> g_log;
int g_alive_locals = 0;

// Lives as a local inside a sequence and so counts the sequences whose locals still exist. Copying
// is ruled out because a copy would lower the count without having raised it.
struct LocalGuard {
    LocalGuard() { ++g_alive_locals; }
    ~LocalGuard() { --g_alive_locals; }
    LocalGuard(const LocalGuard&) = delete;
    LocalGuard& operator=(const LocalGuard&) = delete;
};

// Adds the frame number, as in "a:tick@2", so one comparison checks both what ran and when.
std::string stamp(const std::string& what) {
    return what + "@" + std::to_string(engine::Time::frame_count());
}

// The sequences are coroutines on a component, so their lifetime is tied to its object. Each one
// logs around its waits; on_frame logs too, which is why most tests filter the log.
struct Stepper : engine::Behaviour {
    std::string tag = "s";
    void on_frame() override { g_log.push_back(stamp(tag + ":frame")); }

    engine::Sequence waits(float seconds) {
        g_log.push_back(stamp(tag + ":begin"));
        co_await engine::wait_seconds(seconds);
        g_log.push_back(stamp(tag + ":waited"));
    }
    engine::Sequence frames(int n) {
        // Kept alive across every wait, and destroyed when the loop ends or when the sequence is
        // ended from outside.
        LocalGuard guard;
        for (int i = 0; i < n; ++i) {
            co_await engine::next_frame();
            g_log.push_back(stamp(tag + ":tick"));
        }
    }
    engine::Sequence outer() {
        g_log.push_back(stamp(tag + ":outer"));
        // Awaits the inner sequence directly, without starting it as one of its own, and goes on
        // when it has ended.
        co_await frames(2);
        g_log.push_back(stamp(tag + ":outer-done"));
    }
    // Has no end of its own. It relies on a wait of zero still giving up control; otherwise the
    // loop would never leave the frame.
    engine::Sequence spin() {
        for (;;) {
            co_await engine::wait_seconds(0);
            g_log.push_back(stamp(tag + ":spin"));
        }
    }
    engine::Sequence throws() {
        co_await engine::next_frame();
        throw std::runtime_error("boom");
    }
    engine::Sequence Blink() {
        g_log.push_back(stamp(tag + ":blink"));
        // Makes the function a coroutine: with no wait in the body, nothing else would.
        co_return;
    }
    void Ping() { g_log.push_back(stamp(tag + ":ping")); }

    static void describe(engine::ClassInfo<Stepper>& c) {
        // Only these two can be called by name. Ping is a plain method and Blink a sequence, so
        // both kinds are covered.
        c.method("Ping", &Stepper::Ping).method("Blink", &Stepper::Blink);
    }
};
ENGINE_REGISTER(Stepper);

class SequenceTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_log.clear();
        g_alive_locals = 0;
        make_world();
    }
    // The returned reference is to a component owned by the world and ends with it. The tag tells
    // steppers apart in the log.
    Stepper& stepper(const std::string& name, const std::string& tag) {
        auto& s = world().create_object(name).add_component<Stepper>();
        s.tag = tag;
        return s;
    }
    // Picks the entries containing the text, in log order. Choose a text that the frame entries do
    // not contain, or they are counted as well.
    std::vector<std::string> only(const std::string& needle) {
        std::vector<std::string> out;
        for (const auto& l : g_log)
            if (l.find(needle) != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheCallerAndWaitsCountScaledTime) {
    auto& s = stepper("a", "a");
    step(1);  // frame 1, game time 0.04
    s.start_sequence(s.waits(0.1f));
    EXPECT_EQ(g_log.back(), "a:begin@1");
    step(4);  // due at 0.14 s: frame 4 (0.16 s)
    EXPECT_EQ(only("waited"), (std::vector<std::string>{"a:waited@4"}));

    s.start_sequence(s.waits(0.04f));
    // Stopped at 0.20 s with the wait due at 0.24 s. The 30 paused frames leave game time where it
    // is, and the single frame after them reaches the due time.
    world().clock().set_time_scale(0);
    step(30);
    EXPECT_EQ(only("waited").size(), 1u) << "a wait stands still at time scale 0";
    world().clock().set_time_scale(1);
    step(1);
    EXPECT_EQ(only("waited").size(), 2u);
}

TEST_F(SequenceTest, NextFrameResumesAfterThatFramesPerFrameCalls) {
    auto& s = stepper("a", "a");
    step(1);
    g_log.clear();
    s.start_sequence(s.frames(1));
    step(1);
    // The whole log is compared, not a filtered one, because the point is the order of the two
    // entries within frame 2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:frame@2", "a:tick@2"}));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesInTheFrameItEnds) {
    auto& s = stepper("a", "a");
    s.start_sequence(s.outer());
    step(3);
    // The text ":t" matches the ticks only. The inner ticks fall in frames 1 and 2, and the outer
    // sequence goes on in frame 2 as well, not one frame later.
    EXPECT_EQ(only(":t").size(), 2u);
    EXPECT_EQ(only("outer"), (std::vector<std::string>{"a:outer@0", "a:outer-done@2"}));
    EXPECT_EQ(g_alive_locals, 0);
}

// Sequence a is waiting since before frame 2, b and c were started after it. In frame 3 the later
// group runs first, and inside that group b comes before c as it was started.
TEST_F(SequenceTest, LaterStartedFramesResumeFirstThenStartOrder) {
    auto& a = stepper("a", "a");
    auto& b = stepper("b", "b");
    auto& c = stepper("c", "c");
    step(1);
    a.start_sequence(a.frames(3));  // started in the gap after frame 1
    step(1);
    b.start_sequence(b.frames(3));
    c.start_sequence(c.frames(3));
    g_log.clear();
    step(1);
    EXPECT_EQ(only("tick"), (std::vector<std::string>{"b:tick@3", "c:tick@3", "a:tick@3"}));
}

TEST_F(SequenceTest, DeactivationAndRemovalEndSequencesDisablingDoesNot) {
    auto& s = stepper("a", "a");
    s.start_sequence(s.frames(100));
    step(2);
    s.set_enabled(false);
    step(2);
    // Frames 1 to 4 each gave a tick, the last two while the component was disabled.
    EXPECT_EQ(only("tick").size(), 4u) << "a disabled behaviour's sequences go on";
    s.set_enabled(true);
    s.game_object().set_active(false);
    // Checked without a frame in between: deactivation destroys the sequence at once, locals
    // included.
    EXPECT_EQ(g_alive_locals, 0) << "deactivation ends them and their locals";
    s.game_object().set_active(true);
    step(2);
    // Activating again does not bring the ended sequence back, so the count stays at 4.
    EXPECT_EQ(only("tick").size(), 4u);

    s.start_sequence(s.frames(100));
    // The guard exists as soon as start_sequence returns, because the part before the first wait
    // runs inside the call.
    EXPECT_EQ(g_alive_locals, 1);
    engine::destroy(s.game_object());
    step(1);
    EXPECT_EQ(g_alive_locals, 0);
}

TEST_F(SequenceTest, AZeroWaitInPhaseSixResumesOncePerFrame) {
    auto& s = stepper("a", "a");
    s.start_sequence(s.spin());
    step(3);
    // One entry for each frame: a sequence that waits again while being resumed must be left for
    // the next frame.
    EXPECT_EQ(only("spin"), (std::vector<std::string>{"a:spin@1", "a:spin@2", "a:spin@3"}));
}

TEST_F(SequenceTest, AFaultEndsTheSequenceAndIsLoggedOnce) {
    auto& s = stepper("a", "a");
    engine::LogCapture log;
    s.start_sequence(s.throws());
    // The same fault twice, in two sequences: both must end, but the message may appear only once.
    s.start_sequence(s.throws());
    step(3);
    EXPECT_EQ(log.count("sequence step: boom"), 1u) << log.text();
    EXPECT_EQ(world().sequences().live_count(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
    auto& s = stepper("a", "a");
    s.game_object().set_active(false);
    engine::LogCapture log;
    engine::SequenceHandle h = s.start_sequence(s.frames(1));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.contains("inactive"));
    // The guard is the first thing in the sequence, so a count of 0 shows that the body was never
    // entered.
    EXPECT_EQ(g_alive_locals, 0);
}

TEST_F(SequenceTest, DelayedCallsRunOnGameTimeUntilCancelledOrDestroyed) {
    auto& s = stepper("a", "a");
    s.invoke("Ping", 0.1f);  // game time 0 -> due at 0.1 s, frame 3 (0.12 s)
    step(3);
    EXPECT_EQ(only("ping"), (std::vector<std::string>{"a:ping@3"}));
    g_log.clear();

    s.invoke_repeating("Ping", 0.08f, 0.12f);  // from 0.12 s: at 0.20, 0.32, 0.44 s
    EXPECT_TRUE(s.is_invoking("Ping"));
    s.game_object().set_active(false);  // delayed calls outlive deactivation
    step(8);                            // up to 0.44 s
    s.game_object().set_active(true);
    EXPECT_EQ(only("ping"), (std::vector<std::string>{"a:ping@5", "a:ping@8", "a:ping@11"}));
    // Cancelling by name ends the repetition: ten more frames, 0.4 s and so several periods, add
    // nothing.
    s.cancel_invoke("Ping");
    EXPECT_FALSE(s.is_invoking("Ping"));
    step(10);
    EXPECT_EQ(only("ping").size(), 3u);

    engine::LogCapture log;
    // An unknown name does not throw; it shows up in the log.
    s.invoke("NoSuchMethod", 1);
    EXPECT_TRUE(log.contains("NoSuchMethod"));
}

TEST_F(SequenceTest, NamedMethodsThatAreSequencesStartWhenCalled) {
    auto& s = stepper("a", "a");
    EXPECT_TRUE(engine::send_message(s.game_object(), "Blink"));
    // Frame 0: the sequence was started by the message itself, without a frame being run.
    EXPECT_EQ(g_log.back(), "a:blink@0");
    EXPECT_FALSE(engine::send_message(s.game_object(), "Nothing"));
    engine::LogCapture log;
    // The last argument asks for a log entry when nothing takes the message. The call before it
    // left the flag out and is judged by its result alone.
    engine::send_message(s.game_object(), "Nothing", {}, true);
    EXPECT_TRUE(log.contains("no receiver"));
}

TEST_F(SequenceTest, HandlesCanBeAwaitedAndStopped) {
    auto& a = stepper("a", "a");
    engine::SequenceHandle h = a.start_sequence(a.frames(2));
    EXPECT_TRUE(h.running());
    step(2);
    EXPECT_FALSE(h.running());
    h = a.start_sequence(a.frames(50));
    // Stopping takes effect within the call: the handle reads as ended and the locals are gone
    // before any frame runs.
    a.stop_sequence(h);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(g_alive_locals, 0);
}

}  // namespace
