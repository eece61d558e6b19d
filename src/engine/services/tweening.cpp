/*
 * Moves objects along waypoint paths, and passes pause, resume, stop and counting calls on to the
 * tweens of one object. start() only sets up a mover's state; each later frame or physics step
 * calls advance(), which turns speed and elapsed time into a distance, walks the path with it and
 * asks next_node() where to head after a node is reached. Node positions are read from the path
 * again on each pass, so a path may move while it is being followed. The target index and
 * direction are shared by all these steps and are reset on a start or a path switch.
 */
#include "engine/services/tweening.h"

#include "engine/core/api.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// --- Tweens ------------------------------------------------------------------------------------------

void Tweens::pause(GameObject& object) {
    for (Tween* t : object.get_components<Tween>()) t->pause();
}
void Tweens::resume(GameObject& object) {
    for (Tween* t : object.get_components<Tween>()) t->resume();
}
void Tweens::stop(GameObject& object) {
    for (Tween* t : object.get_components<Tween>()) t->stop();
}
int Tweens::count_running(const GameObject& object) {
    int n = 0;
    // Paused tweens count too, since is_running() stays true while a tween is held.
    for (const Tween* t : object.get_components<Tween>()) n += t->is_running() ? 1 : 0;
    return n;
}

// --- WaypointPath ------------------------------------------------------------------------------------

int WaypointPath::node_count() const {
    return use_children_ ? transform().child_count() : static_cast<int>(nodes_.size());
}

Vector3 WaypointPath::node(int i) const {
    // Child positions are already in world space, while listed nodes are local and must go through
    // the path object's transform.
    if (use_children_) return transform().child(i).position();
    // at() throws std::out_of_range for a bad index; a negative one wraps to a huge unsigned value
    // and throws as well.
    return transform().transform_point(nodes_.at(static_cast<std::size_t>(i)));
}

void WaypointPath::describe(ClassInfo<WaypointPath>& c) {
    c.field("path_name", &WaypointPath::path_name_)
        .field("nodes", &WaypointPath::nodes_, {.unit = "m", .doc = "positions in the path object's space"})
        .field("use_children", &WaypointPath::use_children_, {.doc = "the child objects are the nodes"})
        .validate([](const WaypointPath& p) -> std::string {
            // With use_children an empty path passes this check, so start() and advance() handle a
            // node count of 0 themselves.
            if (!p.use_children_ && p.nodes_.empty())
                return "a path needs nodes (a list of positions, or use_children with child objects)";
            return "";
        });
}

// --- PathMover -----------------------------------------------------------------------------------------

void PathMover::start() {
    // A paused mover is still running, so a start request does not release its pause.
    if (running_) return;
    WaypointPath* p = current_path();
    if (!p || p->node_count() == 0) {
        if (!warned_)
            log::warning("PathMover on ", game_object().describe(), " has no path with nodes to follow");
        // Never cleared again, so repeated start requests log one warning per mover.
        warned_ = true;
        return;
    }
    running_ = true;
    paused_ = false;
    target_ = 0;
    direction_ = 1;
}

void PathMover::stop() {
    running_ = false;
    paused_ = false;
}

bool PathMover::switch_to_alternative() {
    // The switch is one-way: nothing here leads back to the first path, and later starts use the
    // alternative too.
    if (!alternative_path_ || on_alternative_) return false;
    on_alternative_ = true;
    // The old index may not exist on the new path. running_ and paused_ are left alone, so a
    // moving mover goes straight on.
    target_ = 0;
    direction_ = 1;
    return true;
}

bool PathMover::next_node(int count) {
    switch (loop_) {
        case PathLoop::none:
            // With 3 nodes the target goes 0, 1, 2 and then the path ends, leaving the target at
            // 2.
            if (target_ >= count - 1) return false;
            ++target_;
            return true;
        case PathLoop::loop:
            // With 3 nodes: 0, 1, 2, 0. The count must not be 0 here, which advance() ensures by
            // returning early.
            target_ = (target_ + 1) % count;
            return true;
        case PathLoop::ping_pong:
            // With one node both directions lead outside, so reversing would give target -1.
            if (count == 1) return true;
            // Reverses before stepping, so end nodes are not visited twice in a row: with 3 nodes
            // 0, 1, 2, 1, 0.
            if (target_ + direction_ < 0 || target_ + direction_ >= count) direction_ = -direction_;
            target_ += direction_;
            return true;
    }
    return false;
}

Rigidbody* PathMover::kinematic_body() const {
    Rigidbody* body = get_component<Rigidbody>();
    return body && body->is_kinematic() ? body : nullptr;
}

void PathMover::advance(float dt, Rigidbody* body) {
    if (!running_ || paused_ || dt <= 0) return;
    WaypointPath* p = current_path();
    const int count = p ? p->node_count() : 0;
    if (count == 0) {
        // A path that vanished or became empty ends the run; a new start is needed even if nodes
        // return.
        running_ = false;
        return;
    }
    if (target_ >= count) target_ = count - 1;  // the path lost nodes (children removed)
    Vector3 pos = transform().position();
    Vector3 heading;
    // Metres this step may cover: speed 8 over 0.25 s gives 2 m. If the node is 1.5 m away, the
    // remaining 0.5 m goes towards the next one, so corners cost no time.
    float budget = speed_ * dt;
    // Each pass reaches a node or spends the budget; a path whose nodes coincide ends the frame.
    for (int pass = 0; budget > 0 && pass < 2 * count + 2; ++pass) {
        const Vector3 to = p->node(target_) - pos;
        const float length = to.magnitude();
        if (length > budget) {
            // length exceeds a positive budget here, so the division cannot be by zero.
            pos += to * (budget / length);
            heading = to;
            break;
        }
        pos = p->node(target_);
        budget -= length;
        // A node at the current position gives no direction, so the last real heading is kept.
        if (length > 0) heading = to;
        if (!next_node(count)) {
            running_ = false;
            break;
        }
    }
    // A zero heading has no direction to look along, so the rotation is then left untouched.
    const bool turn = orient_to_path_ && heading.sqr_magnitude() > 0;
    const Quaternion rot = turn ? Quaternion::look_rotation(heading) : transform().rotation();
    if (body) {
        body->move_position(pos);
        if (turn) body->move_rotation(rot);
    } else {
        transform().set_position(pos);
        if (turn) transform().set_rotation(rot);
    }
}

void PathMover::on_create() {
    if (start_on_create_) start();
}

void PathMover::on_frame() {
    // Both callbacks test for a kinematic body, so only one of them advances the mover and no
    // distance is counted twice.
    if (!kinematic_body()) advance(Time::delta_time(), nullptr);
}

void PathMover::on_physics_step() {
    if (Rigidbody* body = kinematic_body()) advance(Time::delta_time(), body);
}

void PathMover::describe(ClassInfo<PathMover>& c) {
    c.field("path", &PathMover::path_)
        .field("alternative_path", &PathMover::alternative_path_)
        .field("speed", &PathMover::speed_, {.unit = "m/s", .min = 0})
        .field("loop", &PathMover::loop_)
        .field("start_on_create", &PathMover::start_on_create_)
        .field("orient_to_path", &PathMover::orient_to_path_)
        .method("StartMove", &PathMover::start)
        .method("Stop", &PathMover::stop);
}

}  // namespace engine
