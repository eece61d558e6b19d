// The tweening and waypoint-path kit: movers started and stopped by message, paused and resumed per
// object, their loop types, the alternative path, and kinematic bodies moved through the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/services/tweening.h"
#include "support/world_fixture.h"

namespace {

using engine::PathMover;
using engine::Tweens;
using engine::Vector3;

// Sends "StartMove" to its own object every frame, as some mission starters do.
struct TweenEveryFrameStarter : engine::Behaviour {
    // The message goes out again on each frame, so from the second frame on it reaches a mover
    // that is already under way.
    void on_frame() override { engine::send_message(game_object(), "StartMove", {}, true); }
};
// Registration lets a scene's JSON name this class as a component "type", as the
// start-while-moving test does.
ENGINE_REGISTER(TweenEveryFrameStarter);

// Tests share one scene layout and vary only the mover's fields and its neighbour components. The
// humvee has no position of its own, so it starts at the origin, 10 m short of the route's first
// node. A frame lasts 0.04 s, so at 5 m/s it covers 0.2 m.
class TweeningTest : public test::WorldTest {
  protected:
    // "route": (0, 0, 10) then (10, 0, 10). "escape": its children (5, 0, 5) and (5, 0, -5).
    void scene(const std::string& mover_fields, const std::string& extra_components = "") {
        // mover_fields is spliced in straight after "speed": 5, and extra_components straight
        // after the mover's closing brace. Text passed for either must therefore begin with a
        // comma, while an empty string leaves the JSON valid.
        content_.scene("s", R"({"objects": [
            {"name": "route", "components": [{"type": "WaypointPath", "path_name": "route",
                                              "nodes": [[0, 0, 10], [10, 0, 10]]}]},
            {"name": "escape", "components": [{"type": "WaypointPath", "use_children": true}],
             "children": [{"name": "n0", "position": [5, 0, 5]}, {"name": "n1", "position": [5, 0, -5]}]},
            {"name": "humvee", "components": [{"type": "PathMover", "path": "route", "alternative_path": "escape",
                                               "speed": 5)" +
                                mover_fields + "}" + extra_components + "]}]}");
        load("s");
    }
    // The object is looked up by name on each call and dereferenced at once, so scene() must have
    // run first.
    engine::GameObject& humvee() { return *engine::find("humvee"); }
    PathMover& mover() { return *humvee().get_component<PathMover>(); }
    Vector3 where() { return humvee().transform().position(); }
    // The tolerance of 1 mm absorbs the rounding that builds up when a position is the sum of many
    // float steps.
    static bool near(Vector3 a, Vector3 b) { return Vector3::distance(a, b) < 1e-3f; }
};

TEST_F(TweeningTest, HelloMoverFollowsItsPathFromStartMoveToStop) {
    scene(R"(, "orient_to_path": true)");
    EXPECT_FALSE(mover().is_moving());
    step(5);
    EXPECT_TRUE(near(where(), {0, 0, 0})) << "nothing moves before it is started";

    EXPECT_TRUE(engine::send_message(humvee(), "StartMove", {}, true));
    EXPECT_TRUE(mover().is_moving());
    step(25);  // 1 s at 5 m/s
    EXPECT_TRUE(near(where(), {0, 0, 5})) << where().x << " " << where().z;
    // The first leg runs along +z, which is already the forward direction of an unrotated object,
    // so orienting to the path leaves the identity rotation.
    EXPECT_TRUE(
        engine::Quaternion::approximately(humvee().transform().rotation(), engine::Quaternion::identity()));
    step(50);  // 10 m to the first node, then 5 m on towards the second
    EXPECT_TRUE(near(where(), {5, 0, 10}));
    EXPECT_TRUE(engine::Quaternion::approximately(humvee().transform().rotation(),
                                                  engine::Quaternion::euler(0, 90, 0)))
        << "turned along the path";
    // Only 5 m of the path remain and 30 frames would cover 6 m, so the mover has to stop on the
    // last node without overshooting.
    step(30);
    EXPECT_TRUE(near(where(), {10, 0, 10}));
    EXPECT_FALSE(mover().is_moving()) << "the path has ended";

    // The mover stands on the last node, (10, 0, 10). Five frames carry it 1 m back towards (0, 0,
    // 10), hence x = 9.
    engine::send_message(humvee(), "StartMove");
    step(5);
    EXPECT_TRUE(near(where(), {9, 0, 10})) << "a new start heads for the first node again";
    EXPECT_TRUE(engine::send_message(humvee(), "Stop", {}, true));
    step(5);
    EXPECT_TRUE(near(where(), {9, 0, 10})) << "stopped where it was";
    EXPECT_FALSE(mover().is_moving());
}

TEST_F(TweeningTest, AStartWhileMovingChangesNothing) {
    scene("", R"(, {"type": "TweenEveryFrameStarter"})");
    step(25);  // the first start comes in frame 1, after the mover's own call of that frame
    // Of the 25 frames 24 move the humvee, 0.2 m each, which makes 4.8 m.
    EXPECT_TRUE(near(where(), {0, 0, 4.8f})) << where().z;
}

TEST_F(TweeningTest, PausedAndResumedThroughTheObjectsTweens) {
    // Started on creation, the mover already moves in frame 1, so five frames give a full 1 m,
    // unlike a start that arrives by message during the frame.
    scene(R"(, "start_on_create": true)");
    step(5);
    const Vector3 at = where();
    EXPECT_TRUE(near(at, {0, 0, 1}));
    Tweens::pause(humvee());
    // A paused tween still counts as running although is_moving() is false; only the stop further
    // down brings the count to 0.
    EXPECT_EQ(Tweens::count_running(humvee()), 1);
    EXPECT_FALSE(mover().is_moving());
    step(10);
    EXPECT_TRUE(near(where(), at)) << "a paused mover stands";
    mover().start();
    step(1);
    EXPECT_TRUE(near(where(), at)) << "and a start does not wake it";
    Tweens::resume(humvee());
    step(5);
    EXPECT_TRUE(near(where(), {0, 0, 2})) << "it goes on from where it stood";

    engine::Time::set_time_scale(0);
    step(5);
    EXPECT_TRUE(near(where(), {0, 0, 2})) << "movers run on the game's time";
    // The clock has to run again before the last check, or the humvee would stand still whether or
    // not the stop had worked.
    engine::Time::set_time_scale(1);
    Tweens::stop(humvee());
    EXPECT_EQ(Tweens::count_running(humvee()), 0);
    step(5);
    EXPECT_TRUE(near(where(), {0, 0, 2}));
}

TEST_F(TweeningTest, SwitchingToTheAlternativePath) {
    scene(R"(, "start_on_create": true)");
    step(25);
    EXPECT_TRUE(mover().has_alternative_path());
    // The switch happens at (0, 0, 5), exactly 5 m from the alternative's first node, so the next
    // 25 frames end on that node.
    ASSERT_TRUE(mover().switch_to_alternative());
    EXPECT_FALSE(mover().switch_to_alternative()) << "already on it";
    EXPECT_TRUE(mover().on_alternative_path());
    EXPECT_EQ(mover().current_path()->game_object().name(), "escape");
    step(25);
    EXPECT_TRUE(near(where(), {5, 0, 5})) << "from where it stood to the alternative's first node";
    step(12);  // 0.48 s more: 2.4 m towards (5, 0, -5)
    EXPECT_TRUE(near(where(), {5, 0, 2.6f}));
    // The last node is put right where the mover stands, leaving no distance to cover, so the next
    // frame ends the path. Had the positions been copied at the switch, 2.6 + 5 = 7.6 m would
    // still lie ahead.
    engine::find("n1")->transform().set_position({5, 0, 2.6f});
    step(1);
    EXPECT_FALSE(mover().is_moving()) << "child nodes are followed where they are now";
}

TEST_F(TweeningTest, LoopTypesAfterTheLastNode) {
    struct Case {
        const char* loop;
        Vector3 at;
        bool moving;
    };
    // Nodes (0, 0, 0), (4, 0, 0), (4, 0, 4) at 4 m/s: the end comes at 2 s; 2.4 s is 1.6 m past it.
    const Case cases[] = {
        {"none", {4, 0, 4}, false},
        {"loop", {2.868629f, 0, 2.868629f}, true},  // back along the diagonal to the first node
        {"ping_pong", {4, 0, 2.4f}, true},          // back the way it came
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        const std::string name = std::string("loop_") + c.loop;
        content_.scene(name, std::string(R"({"objects": [
            {"name": "p", "components": [{"type": "WaypointPath", "nodes": [[0, 0, 0], [4, 0, 0], [4, 0, 4]]}]},
            {"name": "m", "components": [{"type": "PathMover", "path": "p", "speed": 4, "start_on_create": true,
                                          "loop": ")") +
                                 c.loop + R"("}]}]})");
        load(name);
        // 60 frames are 2.4 s, or 9.6 m along a path 8 m long. The mover starts on the first node,
        // so no approach leg adds to that.
        step(60);
        EXPECT_TRUE(near(engine::find("m")->transform().position(), c.at));
        EXPECT_EQ(engine::find("m")->get_component<PathMover>()->is_moving(), c.moving);
    }
}

TEST_F(TweeningTest, AKinematicBodyIsMovedThroughThePhysics) {
    scene(R"(, "start_on_create": true)", R"(, {"type": "Rigidbody", "is_kinematic": true})");
    ASSERT_NE(humvee().get_component<engine::Rigidbody>(), nullptr);
    step(25);  // physics-step calls begin after the first frame: 24 frames of two steps
    EXPECT_TRUE(near(where(), {0, 0, 4.8f})) << where().z;
    // The pause has to hold back the moves made in physics steps as well, not just those made once
    // a frame.
    Tweens::pause(humvee());
    step(5);
    EXPECT_TRUE(near(where(), {0, 0, 4.8f})) << "paused, it makes no moves";
}

TEST_F(TweeningTest, PathsNeedNodesAndMoversNeedAPath) {
    content_.scene("bad", R"({"objects": [{"name": "p", "components": [{"type": "WaypointPath"}]}]})");
    // No scene is loaded successfully here, so the world is made by hand before load_scene_now()
    // and create_object() use it.
    make_world();
    {
        // The inner block ends this capture before the second one begins, so the warning count
        // below starts from an empty log.
        engine::LogCapture log;
        EXPECT_FALSE(world().load_scene_now("bad"));
        EXPECT_TRUE(log.contains("a path needs nodes")) << log.text();
    }
    auto& lost = engine::create_object("lost").add_component<PathMover>();
    engine::LogCapture log;
    lost.start();
    // The second start checks that the missing path is reported once per mover and not on each
    // attempt.
    lost.start();
    EXPECT_FALSE(lost.is_moving());
    EXPECT_EQ(log.count("no path", engine::LogLevel::warning), 1u);
}

}  // namespace
