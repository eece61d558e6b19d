// The frame's phase order, the physics step count, time at time scale 0, and the callback guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

// Shared log of callbacks in call order, each entry reading "label:phase". The behaviours write
// here directly, so calls made before a test can touch the new instance, such as on_create, are
// recorded too.
std::vector<std::string> g_calls;

struct Recorder : engine::Behaviour {
    std::string label = "r";
    void on_create() override { g_calls.push_back(label + ":create"); }
    void on_first_frame() override { g_calls.push_back(label + ":first"); }
    void on_physics_step() override { g_calls.push_back(label + ":physics"); }
    void on_frame() override {
        g_calls.push_back(label + ":frame");
        // Only the label "seq" starts a sequence, so tests using other labels see plain callbacks.
        // The flag keeps frame 2 from starting a second sequence, which would add another
        // seq-start entry.
        if (label == "seq" && !started_seq) {
            started_seq = true;
            start_sequence(tick());
        }
    }
    void on_after_frame() override { g_calls.push_back(label + ":after"); }
    void on_gui() override { g_calls.push_back(label + ":gui"); }
    void on_camera_image() override { g_calls.push_back(label + ":image"); }
    engine::Sequence tick() {
        g_calls.push_back(label + ":seq-start");
        // Splits the body over two frames: seq-start is logged in the frame that starts the
        // sequence, seq-resumed in the next one, after that frame's on_frame and before its
        // on_after_frame.
        co_await engine::next_frame();
        g_calls.push_back(label + ":seq-resumed");
    }
    bool started_seq = false;
    static void describe(engine::ClassInfo<Recorder>& c) { c.field("label", &Recorder::label); }
};
ENGINE_REGISTER(Recorder);

struct Faulty : engine::Behaviour {
    engine::Ref<engine::GameObject> target;
    // Dereferencing the unset Ref raises the fault that the guard test counts; the name is never
    // assigned.
    void on_frame() override { target->set_name("never"); }  // target is never set
};
ENGINE_REGISTER(Faulty);

class FrameLoopTest : public test::WorldTest {
  protected:
    // The log outlives each test, so it is emptied before the new world can add to it.
    void SetUp() override {
        WorldTest::SetUp();
        g_calls.clear();
        make_world();
    }
};

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    std::vector<engine::FramePhase> phases;
    world().set_phase_observer([&](engine::FramePhase p) { phases.push_back(p); });
    auto& go = world().create_object("obj");
    go.add_component<Recorder>().label = "seq";
    ASSERT_EQ(g_calls, (std::vector<std::string>{"r:create"}));  // label set after the creation call
    g_calls.clear();

    step(2);
    using P = engine::FramePhase;
    // The observer reports all ten phases in both frames, even physics in frame 1, where no
    // behaviour receives a physics call.
    std::vector<P> one_frame{P::physics,   P::early_flush, P::input,      P::first_frame, P::per_frame,
                             P::sequences, P::after_frame, P::late_flush, P::paint,       P::end_of_frame};
    std::vector<P> expected = one_frame;
    expected.insert(expected.end(), one_frame.begin(), one_frame.end());
    EXPECT_EQ(phases, expected);

    // Frame 1: no physics-step call before the first-frame call; frame 2: two fixed steps of 0.02 s.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"seq:first", "seq:frame", "seq:seq-start", "seq:after", "seq:gui",
                                        "seq:image", "seq:physics", "seq:physics", "seq:frame",
                                        "seq:seq-resumed", "seq:after", "seq:gui", "seq:image"}));
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsPhysicsButNotFrames) {
    auto& go = world().create_object("obj");
    go.add_component<Recorder>();
    // Uses up the one-time first-frame call, so the lists below hold recurring callbacks only.
    step(1);
    g_calls.clear();
    world().clock().set_time_scale(0);
    float seen_dt = -1;
    step(1);
    seen_dt = engine::Time::delta_time();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:frame", "r:after", "r:gui", "r:image"}));
    EXPECT_EQ(seen_dt, 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaled_delta_time(), 0.04f);

    // A frame here lasts 0.04 s; at scale 0.5 that is 0.02 s of game time, exactly one fixed step.
    world().clock().set_time_scale(0.5f);  // one fixed step per frame
    g_calls.clear();
    step(1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r:physics"), 1);
}

TEST_F(FrameLoopTest, FrameTimeIsCappedBeforeScaling) {
    world().clock().set_time_scale(2);
    world().step_frame(1.0);  // a one-second hitch
    // The hitch of 1.0 s is cut to about 0.333333 s and then doubled to 0.666666. Scaling first
    // would give 2.0 and, after the cap, only 0.333333. Unscaled and real time keep the full
    // second.
    EXPECT_NEAR(engine::Time::delta_time(), 0.666666f, 1e-5f);
    EXPECT_FLOAT_EQ(engine::Time::unscaled_delta_time(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::real_time(), 1.0f);
}

struct SpawnOnFrame : engine::Behaviour {
    void on_frame() override {
        if (done) return;
        // Set before spawning, so later frames return early and exactly one object is made.
        done = true;
        auto& b = engine::create_object("b");
        b.add_component<Recorder>().label = "b";
        g_calls.push_back("spawned");
    }
    bool done = false;
};

TEST_F(FrameLoopTest, ObjectsMadeDuringAFrameStartInTheNextOne) {
    world().create_object("a").add_component<SpawnOnFrame>();
    step(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:create", "spawned"}));  // creation runs inside the call
    g_calls.clear();
    step(1);
    // No b:physics comes first: the physics phase precedes the first-frame call, and b is not yet
    // started at that point.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:first", "b:frame", "b:after", "b:gui", "b:image"}));
}

// Both objects fail in the same callback of the same class, so one log line for each shows that
// the object is part of what makes a fault count as already reported. Five frames would otherwise
// give five lines per object.
TEST_F(FrameLoopTest, GuardLogsAFaultOncePerObjectAndCallbackAndGoesOn) {
    auto& bad1 = world().create_object("bad1");
    bad1.add_component<Faulty>();
    auto& bad2 = world().create_object("bad2");
    bad2.add_component<Faulty>();
    auto& good = world().create_object("good");
    good.add_component<Recorder>().label = "good";
    engine::LogCapture log;
    step(5);
    EXPECT_EQ(log.count("Faulty on 'bad1', per-frame call"), 1u) << log.text();
    EXPECT_EQ(log.count("Faulty on 'bad2', per-frame call"), 1u) << log.text();
    EXPECT_TRUE(log.contains("never set")) << log.text();
    // The healthy object is created last and still gets all five frames, so a fault earlier in the
    // frame does not cut the rest short.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "good:frame"), 5);
}

TEST_F(FrameLoopTest, DisabledBehavioursAndInactiveObjectsGetNoCalls) {
    auto& go = world().create_object("obj");
    auto& r = go.add_component<Recorder>();
    step(1);
    g_calls.clear();
    r.set_enabled(false);
    step(1);
    EXPECT_TRUE(g_calls.empty());
    // Re-enabled before the object is deactivated, so the next silent frame can only be due to the
    // inactive object.
    r.set_enabled(true);
    go.set_active(false);
    step(1);
    EXPECT_TRUE(g_calls.empty());
    go.set_active(true);
    step(1);
    // One step gives one call: frames missed while inactive are not made up for.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r:frame"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r:create"), 0);  // created only once
}

}  // namespace
