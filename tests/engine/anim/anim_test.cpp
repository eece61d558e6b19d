// Animation: animator flags and triggers; legacy clips from content with their wrap modes, layers,
// child paths and speeds, sampled once a frame on scaled time.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim.h"
#include "support/world_fixture.h"

namespace {

using engine::Animation;
using engine::Animator;
using engine::Quaternion;
using engine::Vector3;
using engine::WrapMode;

// Sets the trigger in the per-frame call and counts, in the after-frame call of the same frame,
// whether it still reads as set. The counter is static, so it outlives the object and the scene,
// and a test must zero it before it loads one.
struct AnimTriggerProbe : engine::Behaviour {
    static inline int seen = 0;
    void on_frame() override { get_component<Animator>()->set_trigger("fire"); }
    void on_after_frame() override { seen += get_component<Animator>()->get_trigger("fire") ? 1 : 0; }
};
ENGINE_REGISTER(AnimTriggerProbe);

// Starts "rise" in its per-frame call on the first frame.
struct AnimLateStarter : engine::Behaviour {
    void on_frame() override {
        // The frame check limits this to a single call of play, so on later frames the clip's time
        // is left to run on.
        if (engine::Time::frame_count() == 1) get_component<Animation>()->play("rise");
    }
};
ENGINE_REGISTER(AnimLateStarter);

// Gives each test four small clips on disk and a scene that lists them. The clips move either the
// heli itself (an empty path) or its child "Rotor", so tests read results from those two
// transforms.
class AnimTest : public test::WorldTest {
  protected:
    // The clip files are written here, before any test loads a scene that names them.
    void SetUp() override {
        WorldTest::SetUp();
        // x runs 0 -> 1 over one second.
        content_.file("animations/rise.json", R"({"curves": [{"path": "", "property": "position",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})");
        // The file sits in a sub-folder, and the scene lists it as "gear/base" while its state is
        // looked up as "base". Rotor's y climbs 2 in a second, which is 0.08 for each 0.04 s
        // frame.
        content_.file("animations/gear/base.json",
                      R"({"length": 1, "curves": [{"path": "Rotor", "property": "position",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}]})");
        // A single key at time 0 holds y at 5. With clamp_forever the clip keeps playing after
        // that key, so it can go on covering a lower layer for many frames.
        content_.file("animations/lift.json", R"({"wrap_mode": "clamp_forever", "curves": [{"path": "Rotor",
            "property": "position", "keys": [{"time": 0, "value": [0, 5, 0]}]}]})");
        // Two whole turns between two keys. As orientations 0 and 720 degrees are the same, so the
        // clip turns only if the angles themselves are interpolated.
        content_.file("animations/spin.json",
                      R"({"wrap_mode": "loop", "curves": [{"path": "Rotor", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 720, 0]}]}]})");
    }
    // The extra text is pasted straight after the Animation entry, inside the same components
    // array, so it has to start with a comma. Automatic playing is off, which keeps all clips
    // still until a test starts one.
    void clip_scene(const std::string& extra_components = "") {
        content_.scene("s", R"({"objects": [{"name": "heli", "components": [
            {"type": "Animation", "play_automatically": false, "clips": ["rise", "gear/base", "lift", "spin"]})" +
                                extra_components + R"(], "children": [{"name": "Rotor"}]}]})");
        load("s");
    }
    // Looks the component up on each call and dereferences it unchecked, so it may be used only
    // after clip_scene has loaded the scene.
    Animation& animation() { return *object("heli").get_component<Animation>(); }
};

TEST_F(AnimTest, HelloAnimatorFlagsAndTriggers) {
    content_.scene("s", R"({"objects": [{"name": "soldier", "components": [
        {"type": "Animator", "controller": "soldier"}, {"type": "AnimTriggerProbe"}]}]})");
    // Must come before the load, since the count would otherwise carry over from an earlier run in
    // the same process.
    AnimTriggerProbe::seen = 0;
    load("s");
    Animator& anim = *object("soldier").get_component<Animator>();
    // Neither the scene nor the test has declared this name, so an unknown flag has to read as
    // false.
    EXPECT_FALSE(anim.get_bool("walk")) << "a flag never set reads false";
    anim.set_bool("walk", true);
    anim.set_bool("down", true);
    anim.set_bool("down", false);
    EXPECT_TRUE(anim.get_bool("walk"));
    EXPECT_FALSE(anim.get_bool("down"));
    anim.set_float("speed", 2.5f);
    anim.set_integer("pose", 3);
    // Exact comparison is fine here because 2.5 has an exact binary form.
    EXPECT_EQ(anim.get_float("speed"), 2.5f);
    EXPECT_EQ(anim.get_integer("pose"), 3);

    // Within this one step the probe sets "fire" and then reads it back. The trigger has to be
    // cleared after the after-frame calls and before the step returns, or one of the next two
    // checks fails.
    step();
    EXPECT_EQ(AnimTriggerProbe::seen, 1) << "a trigger set in a frame is seen for the rest of it";
    EXPECT_FALSE(anim.get_trigger("fire")) << "and is gone at the end of that frame";
    // No step runs between set and reset, so it is the reset that clears this trigger and not the
    // end of a frame.
    anim.set_trigger("die");
    anim.reset_trigger("die");
    EXPECT_FALSE(anim.get_trigger("die"));
    EXPECT_TRUE(anim.get_bool("walk")) << "flags stay until changed";
}

TEST_F(AnimTest, LegacyClipWrapModes) {
    struct Case {
        // Any mode other than default_mode set on the state wins over the component's mode.
        WrapMode state_mode;
        // Counts only when the state's mode is default_mode. If this is default_mode too, the
        // clip's own mode decides.
        WrapMode component_mode;
        // The clip moves x by 1 per second, so x equals the clip time shown. At 1.2 s looping
        // gives 1.2 - 1 = 0.2, ping-pong gives 2 - 1.2 = 0.8, and once and clamp_forever rest at
        // 1.
        float x;
        bool playing;
    };
    // 30 frames = 1.2 s into a 1 s clip.
    const Case cases[] = {
        {WrapMode::once, WrapMode::loop, 1.0f, false},
        {WrapMode::loop, WrapMode::once, 0.2f, true},
        {WrapMode::ping_pong, WrapMode::default_mode, 0.8f, true},
        {WrapMode::clamp_forever, WrapMode::default_mode, 1.0f, true},
        {WrapMode::default_mode, WrapMode::loop, 0.2f, true},
        {WrapMode::default_mode, WrapMode::default_mode, 1.0f, false},  // the clip gives none: once
    };
    clip_scene();
    // All rows share one scene, so each sets both modes again before it plays and leaves nothing
    // from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state_mode) << ", component "
                                        << static_cast<int>(c.component_mode));
        Animation& anim = animation();
        anim.set_wrap_mode(c.component_mode);
        anim.state("rise")->set_wrap_mode(c.state_mode);
        ASSERT_TRUE(anim.play("rise"));
        step(30);
        // For a clip that plays once this also shows that its last pose stays: x remains 1
        // although the clip's time has gone back to 0.
        EXPECT_NEAR(object("heli").transform().local_position().x, c.x, 1e-4f);
        EXPECT_EQ(anim.is_playing("rise"), c.playing);
        if (!c.playing) {
            EXPECT_EQ(anim.state("rise")->time(), 0.0f) << "a clip that ends rewinds";
        }
        // Looping and clamped clips would otherwise still be playing in the next row, whose
        // expected x counts from clip time 0.
        anim.stop();
    }
}

TEST_F(AnimTest, HigherLayersWinAndPlayStopsItsOwnLayerOnly) {
    clip_scene();
    Animation& anim = animation();
    ASSERT_NE(anim.state("base"), nullptr) << "a clip in a sub-folder is named after its file";
    // Has to precede the play of "base". On a shared layer that call would stop "lift".
    anim.state("lift")->set_layer(1);
    anim.play("lift");
    anim.play("base");
    step(10);  // base at 0.4 s: y 0.8, but lift holds y 5 on the layer above
    engine::Transform& rotor = *object("heli").transform().find("Rotor");
    EXPECT_NEAR(rotor.local_position().y, 5.0f, 1e-5f);
    anim.stop("lift");
    step(1);
    // "base" went on advancing while it was covered: 11 frames are 0.44 s, and 0.44 * 2 = 0.88.
    // Had it been held under "lift", y would be lower.
    EXPECT_NEAR(rotor.local_position().y, 0.88f, 1e-4f);

    anim.play("lift");
    anim.play("rise");  // layer 0 as base: base stops, lift plays on
    // No step has run since the play calls, so starting one clip and stopping its layer take
    // effect at once.
    EXPECT_FALSE(anim.is_playing("base"));
    EXPECT_TRUE(anim.is_playing("lift"));
    EXPECT_TRUE(anim.is_playing("rise"));
    // Opened just before the failing call, so the count covers that call alone. A name the
    // component lacks makes play return false and log a warning, not an error.
    engine::LogCapture log;
    EXPECT_FALSE(anim.play("wheel_forward"));
    EXPECT_EQ(log.count("wheel_forward", engine::LogLevel::warning), 1u);
}

TEST_F(AnimTest, RotationsTurnByTheirEulerAnglesAndSpeedScalesTime) {
    clip_scene();
    Animation& anim = animation();
    // Speed belongs to the state, so it slows this clip without touching the frame time.
    anim.state("spin")->set_speed(0.5f);
    anim.play("spin");
    step(25);  // 1 s at half speed: 0.5 s into the clip, 360 degrees turned
    engine::Transform& rotor = *object("heli").transform().find("Rotor");
    // This check would also pass if nothing had turned. The one at 72 degrees below rules that
    // out.
    EXPECT_TRUE(Quaternion::approximately(rotor.local_rotation(), Quaternion::identity(), 1e-6f));
    step(5);  // 0.6 s: 432 degrees
    // 30 frames are 1.2 s, or 0.6 s of clip at half speed. 0.6 * 720 = 432 degrees, which is one
    // whole turn and 72 more.
    EXPECT_TRUE(Quaternion::approximately(rotor.local_rotation(), Quaternion::euler(0, 72, 0), 1e-6f));
    engine::Time::set_time_scale(0);
    // With a time scale of 0 each step adds nothing, so the two times can be compared exactly.
    const float t = anim.state("spin")->time();
    step(5);
    EXPECT_EQ(anim.state("spin")->time(), t) << "clips run on the game's time";
}

TEST_F(AnimTest, AClipStartedInAFrameIsFirstSampledAtItsStart) {
    clip_scene(R"(, {"type": "AnimLateStarter"})");
    // A start position that the clip does not contain. Without it, a first frame with no sampling
    // could not be told from a sample at time 0.
    object("heli").transform().set_local_position({9, 9, 9});
    step(1);
    // The clip was started during this frame, so it is sampled in it but not advanced. One frame's
    // time added here would already put x at 0.04.
    EXPECT_EQ(animation().state("rise")->time(), 0.0f);
    EXPECT_EQ(object("heli").transform().local_position(), Vector3(0, 0, 0));
    step(1);
    EXPECT_NEAR(object("heli").transform().local_position().x, 0.04f, 1e-6f);
}

TEST_F(AnimTest, ClipProblemsAreReportedWithFileAndPlace) {
    content_.file("animations/bad.json", R"({"curves": [
        {"path": "", "property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]},
        {"path": "", "property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]},
        {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 3, 0]}]}]})");
    content_.scene("uses_bad",
                   R"({"objects": [{"name": "a", "components": [{"type": "Animation", "clip": "bad"}]}]})");
    content_.scene("uses_missing",
                   R"({"objects": [{"name": "a", "components": [{"type": "Animation", "clip": "nope"}]}]})");
    make_world();
    engine::LogCapture log;
    // Bad curves are logged and dropped, but the scene still loads. A clip that does not exist
    // fails the load, as the second scene shows.
    ASSERT_TRUE(world().load_scene_now("uses_bad"));
    EXPECT_EQ(log.errors(), 2u) << log.text();
    EXPECT_TRUE(log.contains("animations/bad.json:2:")) << log.text();
    EXPECT_TRUE(log.contains("$.curves[1].keys[1].time: key times must increase")) << log.text();
    Animation& anim = *engine::find("a")->get_component<Animation>();
    // The file gives no length, so it comes from the last key of the curve that was kept, at 2 s.
    EXPECT_EQ(anim.state("bad")->length(), 2.0f) << "the sound curve is kept";
    // Empties the capture so the next check can match only messages from the second load.
    log.clear();
    EXPECT_FALSE(world().load_scene_now("uses_missing"));
    EXPECT_TRUE(log.contains("unknown animation clip \"nope\"")) << log.text();
}

}  // namespace

// A flag clip plays when its flag turns true, not while it stays true nor when it falls; a flag naming
// a clip the Animation lacks warns once and stays a plain flag.
TEST_F(AnimTest, FlagClipsPlayWhenTheirFlagTurnsTrue) {
    // "lift" and "rise" are clips of the Animation on the same object. "nowhere" is not, and the
    // scene still loads with it.
    clip_scene(R"(, {"type": "Animator", "flag_clips": [{"flag": "up", "clip": "lift"},
                                                        {"flag": "down", "clip": "rise"},
                                                        {"flag": "lost", "clip": "nowhere"}]})");
    auto& animator = *object("heli").get_component<engine::Animator>();
    // The flag already reads false when unset, so this is no change and must start nothing.
    animator.set_bool("up", false);
    EXPECT_FALSE(animation().is_playing("lift"));
    animator.set_bool("up", true);
    // Checked before any step: the clip starts inside set_bool itself. The pose follows only when
    // a frame samples it.
    EXPECT_TRUE(animation().is_playing("lift"));
    step();
    EXPECT_FLOAT_EQ(object("heli/Rotor").transform().local_position().y, 5);

    animator.set_bool("down", true);  // same layer: stops "lift"
    EXPECT_TRUE(animation().is_playing("rise"));
    EXPECT_FALSE(animation().is_playing("lift"));
    // "lift" was just stopped by "rise", so a wrong restart would show up in the next check.
    animator.set_bool("up", true);  // still true: no new start
    EXPECT_FALSE(animation().is_playing("lift"));

    engine::LogCapture log;
    animator.set_bool("lost", true);
    // The fall makes the next set a real rise, so the missing clip is met twice but may be warned
    // about once.
    animator.set_bool("lost", false);
    animator.set_bool("lost", true);
    EXPECT_EQ(log.count("nowhere", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_TRUE(animator.get_bool("lost"));
}

TEST_F(AnimTest, FlagClipsNeedAFlagAndAClip) {
    // The first entry has no clip. The second has both fields but also a key the reader does not
    // know.
    content_.scene("bad", R"({"objects": [{"name": "heli", "components": [
        {"type": "Animator", "flag_clips": [{"flag": "up"}, {"flag": "up", "clip": "lift", "when": 1}]}]}]})");
    engine::LogCapture log;
    make_world();
    world().load_scene_now("bad");
    // A lower bound, because the test fixes only these two complaints and not what else the load
    // may log.
    EXPECT_GE(log.errors(), 2u) << log.text();
    EXPECT_TRUE(log.contains("flag_clips[0]")) << log.text();
    EXPECT_TRUE(log.contains("unknown key \"when\"")) << log.text();
}
