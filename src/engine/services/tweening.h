// The tweening and waypoint-path kit: paths laid in content and movers that carry their object
// along them, started and stopped by direct calls or by the named messages "StartMove" and
// "Stop", paused and resumed per object through the Tweens facade.
//
//   {"name": "convoy_route", "components": [{"type": "WaypointPath", "path_name": "route",
//        "nodes": [[0, 0, 0], [0, 0, 50], [30, 0, 80]]}]}
//   {"name": "humvee", "components": [{"type": "PathMover", "path": "convoy_route", "speed": 8,
//        "loop": "none", "orient_to_path": true}]}
//   engine::send_message(humvee, "StartMove");
//   engine::Tweens::pause(humvee);  ...  engine::Tweens::resume(humvee);
//
// A mover on an object with a kinematic Rigidbody moves it through the physics (a kinematic move
// each physics step); otherwise it moves the transform every frame. Speeds are metres per second
// of scaled game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;
class Rigidbody;

// Anything the kit moves over time. Pausing holds a running tween where it is until it resumes.
class Tween : public Behaviour {
  public:
    bool is_paused() const { return paused_; }
    // Only a running tween can be paused.
    void pause() {
        if (is_running()) paused_ = true;
    }
    void resume() { paused_ = false; }
    // Ends the tween where it stands.
    virtual void stop() = 0;
    // Started and not stopped or finished (paused ones included).
    virtual bool is_running() const = 0;

  protected:
    bool paused_ = false;
};

// Every tween on one object (not its children).
struct Tweens {
    static void pause(GameObject& object);
    static void resume(GameObject& object);
    static void stop(GameObject& object);
    static int count_running(const GameObject& object);
};

// A path: its nodes are positions in the path object's own space, or, with use_children, the
// positions of its child objects in child order (followed as they move).
class WaypointPath final : public Component {
  public:
    std::string_view type_name() const override { return "WaypointPath"; }

    const std::string& path_name() const { return path_name_; }
    int node_count() const;
    // World position of node i (0 .. node_count() - 1).
    Vector3 node(int i) const;

    static void describe(ClassInfo<WaypointPath>& c);

  private:
    std::string path_name_;
    std::vector<Vector3> nodes_;
    bool use_children_ = false;
};

// After the last node: stop there, go on to the first node, or run the path back and forth.
enum class PathLoop { none, loop, ping_pong };

template <>
struct EnumNames<PathLoop> {
    static constexpr std::pair<std::string_view, PathLoop> values[] = {
        {"none", PathLoop::none}, {"loop", PathLoop::loop}, {"ping_pong", PathLoop::ping_pong}};
};

// Moves its object along a path at `speed`: from where the object stands to the first node, then
// from node to node. A start request while it runs (moving or paused) changes nothing, so starters
// that send "StartMove" every frame do no harm; a start after a stop or the end of the path begins
// again at the first node. stop() leaves the object where it is.
class PathMover final : public Tween {
  public:
    // "StartMove"
    void start();
    // "Stop"
    void stop() override;
    bool is_running() const override { return running_; }
    // Running and not paused.
    bool is_moving() const { return running_ && !paused_; }

    // Metres per second; changes take effect at once (0 holds the mover without stopping it).
    float speed() const { return speed_; }
    void set_speed(float metres_per_second) { speed_ = metres_per_second < 0 ? 0 : metres_per_second; }
    PathLoop loop() const { return loop_; }
    void set_loop(PathLoop l) { loop_ = l; }
    bool orient_to_path() const { return orient_to_path_; }
    void set_orient_to_path(bool on) { orient_to_path_ = on; }

    WaypointPath* path() const { return path_.get(); }
    void set_path(WaypointPath* p) { path_ = p; }
    WaypointPath* alternative_path() const { return alternative_path_.get(); }
    void set_alternative_path(WaypointPath* p) { alternative_path_ = p; }
    bool has_alternative_path() const { return static_cast<bool>(alternative_path_); }
    // Carries on along the alternative path instead, from where the object stands to its first node
    // (a stopped mover starts there next time). False when there is none or it is already on it.
    bool switch_to_alternative();
    bool on_alternative_path() const { return on_alternative_; }
    // The path in use and the node it is heading for.
    WaypointPath* current_path() const { return on_alternative_ ? alternative_path() : path(); }
    int target_node() const { return target_; }

    void on_create() override;
    void on_frame() override;
    void on_physics_step() override;

    static void describe(ClassInfo<PathMover>& c);

  private:
    Rigidbody* kinematic_body() const;
    void advance(float dt, Rigidbody* body);
    // Moves on to the next node; false when the path has ended.
    bool next_node(int count);

    Ref<WaypointPath> path_;
    Ref<WaypointPath> alternative_path_;
    float speed_ = 10;
    PathLoop loop_ = PathLoop::none;
    bool start_on_create_ = false;
    bool orient_to_path_ = false;

    bool running_ = false;
    bool on_alternative_ = false;
    int target_ = 0;
    int direction_ = 1;
    bool warned_ = false;
};

}  // namespace engine
