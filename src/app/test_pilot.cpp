#include "test_pilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/engine.h"

namespace heli {

using engine::Vector3;

namespace {

constexpr float kDt = static_cast<float>(1.0 / kScriptFrameRate);
constexpr float kPi = 3.14159265f;
constexpr float kMaxTilt = 0.7f;        // g along a device axis
constexpr float kMaxPitch = 0.30f;      // radians of lean the pilot asks for
constexpr float kMaxBank = 0.20f;       // radians
constexpr float kBrake = 1.6f;          // m/s² the approach plans to slow down with
constexpr float kFlightLever = 0.42f;   // below this the rotor lifts nothing
constexpr float kGroundLever = 0.3f;    // engine running, the aircraft stays down
constexpr float kLookAheadSeconds = 8;  // terrain ahead is met by climbing this early
constexpr const char* kAircraft = "player_Helicopter";
constexpr const char* kSensorCamera = "Flir_camera";
constexpr const char* kCockpitCamera = "Cockpit_camera";
constexpr int kLookFinger = 9;  // the cockpit aim's touch id, clear of a script's own fingers
constexpr float kFaceTolerance = 0.5f * kPi / 180;  // radians: how close the nose points at a face object

float wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

float heading_of(Vector3 v) { return std::atan2(v.x, v.z); }

Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }

std::string metres(float m) { return std::to_string(static_cast<long>(std::lround(m))) + " m"; }

std::string seconds(double s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

bool crashed() {
    static const engine::StaticDesc* flag =
        engine::ClassRegistry::instance().find_static("helicopter_script.crashedHelicopter");
    if (!flag) return false;
    std::vector<std::string> cells;
    flag->trace_cells(cells);
    return !cells.empty() && cells.front() == "1";
}

bool active(engine::GameObject* o) { return o && o->active_in_hierarchy(); }

// The sensor view is on: the flag of the view cycle, read as a trace reads it.
bool sensor_view_on() {
    static const engine::StaticDesc* flag =
        engine::ClassRegistry::instance().find_static("Flir_script.inFlir");
    if (!flag) return false;
    std::vector<std::string> cells;
    flag->trace_cells(cells);
    return !cells.empty() && cells.front() == "1";
}

bool cockpit_view_on() {
    static const engine::StaticDesc* flag =
        engine::ClassRegistry::instance().find_static("Flir_script.inCockpit");
    if (!flag) return false;
    std::vector<std::string> cells;
    flag->trace_cells(cells);
    return !cells.empty() && cells.front() == "1";
}

bool part_of(const engine::GameObject& o, const engine::GameObject& whole) {
    return &o.transform() == &whole.transform() || o.transform().is_child_of(whole.transform());
}

}  // namespace

TestPilot::TestPilot(const InputEvent& event) : legs_(event.legs), where_(event.where) {}

bool TestPilot::read_aircraft(engine::World& world, Aircraft& a) const {
    a.object = world.find(kAircraft);
    if (!active(a.object)) return false;
    const engine::Transform& t = a.object->transform();
    a.position = t.position();
    a.forward = t.forward();
    a.right = t.right();
    a.up = t.up();
    const auto* body = a.object->get_component<engine::Rigidbody>();
    a.velocity = body ? body->velocity() : Vector3();
    a.ground = ground_below(world, a.position, 0).value_or(a.position.y - 1000);
    return true;
}

// The nearest solid collider under the point that is not the aircraft's own, cast from `from_height`
// above it (so that the ground under a point ahead is found even above the aircraft).
std::optional<float> TestPilot::ground_below(engine::World& world, Vector3 point, float from_height) const {
    auto* physics = world.service<engine::PhysicsWorld>();
    if (!physics) return std::nullopt;
    const engine::GameObject* own = world.find(kAircraft);
    const Vector3 origin = point + Vector3(0, from_height, 0);
    for (const engine::RaycastHit& hit : physics->raycast_all(engine::Ray{origin, Vector3::down()}, 5000)) {
        const engine::Collider* c = hit.collider.get();
        if (!c || c->is_trigger()) continue;
        if (own) {
            const engine::Transform& t = c->game_object().transform();
            if (&t == &own->transform() || t.is_child_of(own->transform())) continue;
        }
        return hit.point.y;
    }
    return std::nullopt;
}

// The highest ground under the path toward `toward`, over `distance` metres or the look-ahead of
// the present speed, whichever is less.
float TestPilot::terrain_ahead(engine::World& world, const Aircraft& a, Vector3 toward,
                               float distance) const {
    float highest = a.ground;
    const Vector3 to = flat(toward - a.position);
    const Vector3 moving = flat(a.velocity);
    const float speed = moving.magnitude();
    const float lift = std::max(300.0f, a.position.y - a.ground + 300);
    // Toward the target, as far as it is; where the aircraft drifts, as far as it goes in the
    // look-ahead time (past the target too: a stop or a turn there swings wide).
    const float reach = std::min(distance, std::max(40.0f, speed * kLookAheadSeconds));
    const Vector3 along = to.magnitude() > 1 ? to.normalized() : Vector3();
    for (float s = 10; s <= reach + 1; s += 10)
        if (auto g = ground_below(world, a.position + along * s, lift)) highest = std::max(highest, *g);
    if (speed > 3)
        for (float s = 10; s <= speed * kLookAheadSeconds + 1; s += 10)
            if (auto g = ground_below(world, a.position + moving.normalized() * s, lift))
                highest = std::max(highest, *g);
    return highest;
}

std::optional<std::string> TestPilot::give_up(const std::string& what, const Aircraft& a) const {
    const PilotLeg& leg = legs_[next_];
    std::string text = leg.where + ": pilot: " + pilot_leg_name(leg.kind);
    if (!leg.target.empty() || leg.point) text += " " + pilot_leg_target(leg);
    text += " " + what;
    if (leg.kind == PilotLeg::Kind::aim) {
        std::ostringstream off;
        off.precision(2);
        off << std::fixed << aim_off_;
        text += ": the sight " + off.str() + " degrees off, " + metres(aim_range_) + " away";
    } else if (a.object) {
        text += ": " + metres(flat(target_position_ - a.position).magnitude()) + " away, " +
                metres(a.position.y - a.ground) + " above the ground";
    }
    return text;
}

std::optional<std::string> TestPilot::fly(engine::World& world) {
    // One-shot legs and legs that end at once follow in the same frame; each leg at most once.
    for (std::uint64_t guard = 0; !done() && guard <= legs_.size(); ++guard) {
        if (!leg_started_)
            if (auto problem = start_leg(world)) return problem;
        if (done()) break;
        if (!leg_started_) continue;  // a one-shot leg: on to the next
        const PilotLeg& leg = legs_[next_];
        Aircraft a;
        if (!read_aircraft(world, a)) {
            if (leg.kind != PilotLeg::Kind::wait)
                return give_up("failed: \"" + std::string(kAircraft) + "\" is gone", Aircraft());
            // Nothing to hold in the air: the wait only waits.
            if (leg_seconds() >= leg.hold) {
                ++next_;
                leg_started_ = false;
                continue;
            }
            ++frames_in_leg_;
            return std::nullopt;
        }
        if (leg.kind != PilotLeg::Kind::wait && crashed()) return give_up("failed: the aircraft crashed", a);
        if (leg.kind != PilotLeg::Kind::wait && leg_seconds() >= leg.time) {
            const char* verb = leg.kind == PilotLeg::Kind::fly_to  ? "not reached"
                               : leg.kind == PilotLeg::Kind::hover ? "not held"
                               : leg.kind == PilotLeg::Kind::aim   ? "not on the sight"
                                                                   : "not landed";
            return give_up(std::string(verb) + " in " + seconds(leg.time), a);
        }
        const std::size_t before = next_;
        if (auto problem = fly_leg(world, a)) return problem;
        if (next_ == before) {
            ++frames_in_leg_;
            return std::nullopt;
        }
    }
    if (done() && pedal_ != 0) return set_pedal(world, 0);
    return std::nullopt;
}

std::optional<std::string> TestPilot::start_leg(engine::World& world) {
    const PilotLeg& leg = legs_[next_];
    if (leg.kind == PilotLeg::Kind::event) {
        if (auto problem = apply_input_event(world, leg.event)) return leg.where + ": pilot: " + *problem;
        ++next_;
        return std::nullopt;
    }
    Aircraft a;
    if (!read_aircraft(world, a) && leg.kind != PilotLeg::Kind::wait)
        return leg.where + ": pilot: " + pilot_leg_name(leg.kind) + ": no active object named \"" +
               kAircraft + "\"";
    const std::string leg_text =
        leg.where + ": pilot: " + pilot_leg_name(leg.kind) + " " + pilot_leg_target(leg);
    if (leg.point) {
        target_ = nullptr;
        target_position_ = Vector3(static_cast<float>(leg.point->x), 0, static_cast<float>(leg.point->z));
    } else if (!leg.target.empty()) {
        engine::GameObject* target = world.find(leg.target);
        if (!active(target)) return leg_text + ": no active object named \"" + leg.target + "\"";
        target_ = engine::Ref<engine::GameObject>(target);
        target_position_ = target->transform().position();
    } else {
        target_ = nullptr;
        target_position_ = a.position;
    }
    face_ = nullptr;
    if (!leg.face.empty()) {
        engine::GameObject* face = world.find(leg.face);
        if (!active(face)) return leg_text + ": no active object named \"" + leg.face + "\" to face";
        face_ = engine::Ref<engine::GameObject>(face);
        face_position_ = face->transform().position();
    }
    sensor_ = nullptr;
    if (leg.kind == PilotLeg::Kind::aim) {
        aim_cockpit_ = !sensor_view_on() && cockpit_view_on();
        if (!sensor_view_on() && !aim_cockpit_)
            return leg_text +
                   ": neither the sensor view nor the cockpit view is on (click \"Camera_button\" into one "
                   "before "
                   "the leg)";
        const char* camera = aim_cockpit_ ? kCockpitCamera : kSensorCamera;
        engine::GameObject* sensor = world.find(camera);
        if (!active(sensor) || !part_of(*sensor, *a.object))
            return leg_text + ": no active \"" + camera + "\" under \"" + kAircraft + "\"";
        sensor_ = engine::Ref<engine::GameObject>(sensor);
        finger_down_ = false;
        finger_since_ = -1;
        aim_off_ = 0;
        aim_range_ = 0;
    }
    if (!have_last_ && a.velocity.magnitude() < 0.5f && a.position.y - a.ground < 3) on_ground_ = true;
    anchor_ = a.position;
    if (on_ground_ || a.position.y - a.ground < 3) anchor_.y = a.ground + 15;
    anchor_heading_ = heading_of(a.forward);
    // A landing close by goes in at the height it starts from, not up to the cruise height first.
    land_height_ = 30;
    if (!on_ground_ && flat(target_position_ - a.position).magnitude() < 60)
        land_height_ = std::clamp(a.position.y - a.ground, 8.0f, 30.0f);
    held_seconds_ = 0;
    land_phase_ = 0;
    phase_seconds_ = 0;
    frames_in_leg_ = 0;
    leg_started_ = true;
    return std::nullopt;
}

void TestPilot::hold_here(const Aircraft& a, Command& c) const {
    const Vector3 to = flat(anchor_ - a.position);
    c.velocity = to * 0.4f;
    if (c.velocity.magnitude() > 5) c.velocity = c.velocity.normalized() * 5;
    c.heading = anchor_heading_;
    c.altitude = anchor_.y;
}

std::optional<std::string> TestPilot::fly_leg(engine::World& world, const Aircraft& a) {
    const PilotLeg& leg = legs_[next_];
    if (engine::GameObject* t = target_.get(); active(t)) target_position_ = t->transform().position();
    const Vector3 to = flat(target_position_ - a.position);
    const float distance = to.magnitude();
    const float height = a.position.y - a.ground;
    const float speed = flat(a.velocity).magnitude();
    auto finish = [&]() -> std::optional<std::string> {
        ++next_;
        leg_started_ = false;
        return std::nullopt;
    };

    Command c;
    c.heading = distance > 1 ? heading_of(to) : heading_of(a.forward);
    if (leg.kind == PilotLeg::Kind::wait) {
        if (leg_seconds() >= leg.hold) return finish();
        if (on_ground_) return std::nullopt;  // hold the last inputs
        hold_here(a, c);
        return steer(world, a, c);
    }
    if (leg.kind == PilotLeg::Kind::aim) return aim(world, a);
    if (height > 3) on_ground_ = false;

    if (leg.kind == PilotLeg::Kind::fly_to) {
        if (distance <= leg.within) return finish();
        const float turn = std::abs(wrap(c.heading - heading_of(a.forward)));
        const float cruise = static_cast<float>(leg.speed) * std::clamp(std::cos(turn), 0.15f, 1.0f);
        c.velocity = to.normalized() * cruise;
        c.altitude = terrain_ahead(world, a, target_position_, distance) + static_cast<float>(leg.height);
    } else {
        // Hover and land: come to a stop over the target.
        const float approach_height =
            leg.kind == PilotLeg::Kind::hover ? static_cast<float>(leg.height) : land_height_;
        float wanted =
            std::min({static_cast<float>(leg.speed), std::sqrt(2 * kBrake * std::max(0.0f, distance - 1)),
                      0.6f * distance + 0.3f});
        const float turn = std::abs(wrap(c.heading - heading_of(a.forward)));
        if (distance > 20) wanted *= std::clamp(std::cos(turn), 0.15f, 1.0f);
        c.velocity = distance > 0.01f ? to.normalized() * wanted : Vector3();
        // Close in, the nose stays where it points (a pad is no place to pirouette), or turns to the
        // face object.
        float face_error = 0;
        if (distance < 15) {
            c.steer_heading = false;
            if (engine::GameObject* f = face_.get(); active(f)) face_position_ = f->transform().position();
            if (face_) {
                const Vector3 look = flat(face_position_ - a.position);
                c.steer_heading = look.magnitude() > 0.5f;
                c.heading = heading_of(look);
                c.fine_heading = true;
                if (c.steer_heading) face_error = std::abs(wrap(c.heading - heading_of(a.forward)));
            }
        }
        const bool faced = !face_ || (distance < 15 && face_error <= kFaceTolerance);
        const float over = terrain_ahead(world, a, target_position_, distance);
        c.altitude = over + approach_height;
        if (leg.kind == PilotLeg::Kind::hover) {
            c.altitude = a.ground + approach_height;
            if (distance > 15) c.altitude = std::max(c.altitude, over + approach_height);
            const bool held = distance < 4 && std::abs(height - approach_height) < 3 && speed < 2 && faced;
            held_seconds_ = held ? held_seconds_ + kDt : 0;
            if (held_seconds_ >= leg.hold) return finish();
        } else {
            if (land_phase_ == 0 && distance < 2.5f && speed < 1.0f) land_phase_ = 1;
            if (land_phase_ >= 1) {
                phase_seconds_ += kDt;
                c.velocity = to * 0.5f;
                if (c.velocity.magnitude() > 1.5f) c.velocity = c.velocity.normalized() * 1.5f;
                c.vertical_speed = -std::clamp(0.25f * (height - 1), 0.6f, 3.0f);
                // Stopped on the ground the aircraft cannot turn: the nose is set before touchdown.
                if (!faced && height < 3.5f) c.vertical_speed = 0.5f * (3 - height);
                c.level = height < 4;
                // Down: the sink stops with the lever still asking for it.
                const bool still = std::abs(a.velocity.y) < 0.15f && height < 4 && faced;
                held_seconds_ = still ? held_seconds_ + kDt : 0;
                if (land_phase_ == 1 && held_seconds_ >= 0.6f) {
                    land_phase_ = 2;
                    held_seconds_ = 0;
                }
            }
            if (land_phase_ == 2) {
                if (auto problem = set_pedal(world, 0)) return problem;
                if (auto problem = set_tilt(world, 0, 0)) return problem;
                if (auto problem = set_lever(world, kGroundLever)) return problem;
                const bool still = a.velocity.magnitude() < 0.2f;
                held_seconds_ = still ? held_seconds_ + kDt : 0;
                if (held_seconds_ >= 1.0f) {
                    on_ground_ = true;
                    return finish();
                }
                return std::nullopt;
            }
        }
    }
    return steer(world, a, c);
}

// Turns the sensor with the tilt until its sight line passes over the target, and holds it there.
// The tilt turns the sensor by about tilt x field of view / 12 degrees a frame (twice that in the
// wide field, a little less once locked); a third of the error a frame is taken out, which stays
// steady over that whole range.
std::optional<std::string> TestPilot::aim(engine::World& world, const Aircraft& a) {
    const PilotLeg& leg = legs_[next_];
    if (aim_cockpit_ ? !cockpit_view_on() : !sensor_view_on()) {
        drag_look(world, 0, 0, true);
        return give_up(
            aim_cockpit_ ? "failed: the cockpit view went off" : "failed: the sensor view went off", a);
    }
    engine::GameObject* sensor = sensor_.get();
    if (!active(sensor)) {
        drag_look(world, 0, 0, true);
        return give_up("failed: the sight's camera is gone", a);
    }
    if (auto problem = set_pedal(world, 0)) return problem;
    const engine::Transform& eye = sensor->transform();
    const Vector3 from = eye.position();
    const Vector3 f = eye.forward();
    const Vector3 to = target_position_ - from;
    const float ahead = Vector3::dot(to, f);
    const float right = Vector3::dot(to, eye.right());
    const float up = Vector3::dot(to, eye.up());
    const float deg = 180 / kPi;
    const float yaw_error = std::atan2(right, std::max(ahead, 1e-3f)) * deg;
    const float pitch_error = std::atan2(up, std::max(ahead, 1e-3f)) * deg;
    aim_range_ = to.magnitude();
    aim_off_ = std::acos(std::clamp(aim_range_ > 1e-3f ? ahead / aim_range_ : 1.0f, -1.0f, 1.0f)) * deg;
    const float miss = ahead > 0 ? (to - f * ahead).magnitude() : aim_range_;
    const bool on = miss <= static_cast<float>(leg.within) || sight_hits(world, from, f, aim_range_ + 50);
    held_seconds_ = on ? held_seconds_ + kDt : 0;
    if (held_seconds_ >= 0.5f) {
        ++next_;
        leg_started_ = false;
        if (aim_cockpit_) drag_look(world, 0, 0, true);
        return set_tilt(world, 0, 0);
    }
    if (aim_cockpit_) {
        drag_look(world, on ? 0 : yaw_error, on ? 0 : pitch_error, false);
        // Outside the sensor view nothing holds the aircraft: it hovers where the leg began.
        if (on_ground_) return set_tilt(world, 0, 0);
        Command c;
        hold_here(a, c);
        return steer(world, a, c);
    }
    const auto* camera = sensor->get_component<engine::Camera>();
    const float fov = camera ? std::max(camera->field_of_view(), 1.0f) : 60.0f;
    const float per_g = fov / 12;  // degrees a frame
    const float limit = 0.5f;
    return set_tilt(world, std::clamp(0.33f * yaw_error / per_g, -limit, limit),
                    std::clamp(-0.33f * pitch_error / per_g, -limit, limit));
}

// The cockpit look follows one finger dragged inside the look band, a tenth of a degree a pixel; a
// second touch-down within half a second re-centres it, so a finger lifted at the band's edge comes
// down again only after that.
void TestPilot::drag_look(engine::World& world, float yaw_error, float pitch_error, bool done) {
    auto& input = world.input();
    if (done) {
        if (finger_down_) input.inject_touch(kLookFinger, engine::TouchPhase::ended, finger_);
        finger_down_ = false;
        return;
    }
    const float w = static_cast<float>(world.screen_width()), h = static_cast<float>(world.screen_height());
    const float left = w / 5 + 8, right = w - w / 5 - 8, bottom = h / 5 + 8, top = h - 8;
    if (!finger_down_) {
        if (finger_since_ >= 0 && leg_seconds() - finger_since_ < 0.6) return;
        finger_ = engine::Vector2(w / 2, (bottom + top) / 2);
        input.inject_touch(kLookFinger, engine::TouchPhase::began, finger_);
        finger_down_ = true;
        finger_since_ = leg_seconds();
        return;
    }
    const engine::Vector2 move(std::clamp(5 * yaw_error, -40.0f, 40.0f),
                               std::clamp(5 * pitch_error, -40.0f, 40.0f));
    if (std::abs(move.x) < 0.05f && std::abs(move.y) < 0.05f) return;
    const engine::Vector2 next(finger_.x + move.x, finger_.y + move.y);
    if (next.x < left || next.x > right || next.y < bottom || next.y > top) {
        input.inject_touch(kLookFinger, engine::TouchPhase::ended, finger_);
        finger_down_ = false;
        return;
    }
    finger_ = next;
    input.inject_touch(kLookFinger, engine::TouchPhase::moved, finger_);
}

// The first collider the sight line meets, past the aircraft's own and through other triggers, is
// the target's.
bool TestPilot::sight_hits(engine::World& world, Vector3 from, Vector3 along, float range) const {
    auto* physics = world.service<engine::PhysicsWorld>();
    engine::GameObject* target = target_.get();
    const engine::GameObject* own = world.find(kAircraft);
    if (!physics || !active(target)) return false;
    for (const engine::RaycastHit& hit : physics->raycast_all(engine::Ray{from, along}, range)) {
        const engine::Collider* c = hit.collider.get();
        if (!c) continue;
        const engine::GameObject& o = c->game_object();
        if (part_of(o, *target)) return true;
        if (c->is_trigger() || (own && part_of(o, *own))) continue;
        return false;
    }
    return false;
}

std::optional<std::string> TestPilot::steer(engine::World& world, const Aircraft& a, const Command& c) {
    const float height = a.position.y - a.ground;

    // Attitude: lean (nose down) and bank (right side down) in radians; the heading.
    const float pitch = std::asin(std::clamp(-a.forward.y, -1.0f, 1.0f));
    const float roll = std::asin(std::clamp(-a.right.y, -1.0f, 1.0f));
    const Vector3 f = flat(a.forward).magnitude() > 0.1f ? flat(a.forward).normalized() : Vector3::forward();
    const Vector3 r(f.z, 0, -f.x);
    const float heading = heading_of(f);
    const float pitch_rate = have_last_ ? (pitch - last_pitch_) / kDt : 0;
    const float roll_rate = have_last_ ? (roll - last_roll_) / kDt : 0;
    const float turn_rate = have_last_ ? wrap(heading - last_heading_) / kDt : 0;
    last_pitch_ = pitch;
    last_roll_ = roll;
    last_heading_ = heading;
    have_last_ = true;

    // Vertical: wanted climb from the height error, lever from the climb error.
    float climb = 0;
    if (c.vertical_speed) {
        climb = *c.vertical_speed;
    } else {
        climb = std::clamp(0.5f * (c.altitude - a.position.y), -c.sink_limit, c.climb_limit);
    }
    const float climb_error = climb - a.velocity.y;
    hover_lever_ = std::clamp(hover_lever_ + 0.02f * climb_error * kDt, 0.45f, 0.95f);
    const float tilt_up = std::max(0.7f, a.up.y);
    float lever = (hover_lever_ + 0.05f * climb_error) / tilt_up;
    lever = std::clamp(lever, kFlightLever, 1.0f);
    if (auto problem = set_lever(world, lever)) return problem;

    // Horizontal: wanted velocity -> lean and bank -> tilt. Low over the ground on a take-off, level.
    const bool low = height < 3 && on_ground_;
    const bool take_off = low || (height < 2.5f && c.level);
    const Vector3 v = flat(a.velocity);
    const float forward_error = Vector3::dot(c.velocity, f) - Vector3::dot(v, f);
    const float side_error = Vector3::dot(c.velocity, r) - Vector3::dot(v, r);
    float want_pitch = std::clamp(0.05f * forward_error, -kMaxPitch, kMaxPitch);
    float want_roll = std::clamp(0.04f * side_error, -kMaxBank, kMaxBank);
    if (take_off) want_pitch = want_roll = 0;
    // Short of height, lean no further than the rotor can still lift: past 10 degrees the nose
    // pulls down as well as ahead.
    if (climb_error > 3) want_pitch = std::min(want_pitch, 0.12f);
    pitch_trim_ = std::clamp(pitch_trim_ + 0.5f * (want_pitch - pitch) * kDt, -0.3f, 0.3f);
    roll_trim_ = std::clamp(roll_trim_ + 0.5f * (want_roll - roll) * kDt, -0.3f, 0.3f);
    const float ty = want_pitch * 1.0f + 1.2f * (want_pitch - pitch) - 0.35f * pitch_rate + pitch_trim_;
    const float tx = want_roll * 1.0f + 1.2f * (want_roll - roll) - 0.35f * roll_rate + roll_trim_;
    // In the sensor view the tilt turns the sensor, and the aircraft holds its height by itself: the
    // tilt stays level so that the sight stays where it was aimed.
    if (auto problem = sensor_view_on() ? set_tilt(world, 0, 0) : set_tilt(world, tx, ty)) return problem;

    // Heading: a pedal held while the turn, less what the turn rate will still bring, is off.
    int pedal = 0;
    if (c.steer_heading && (!take_off || c.fine_heading)) {
        const float error = wrap(c.heading - heading) - turn_rate * 0.9f;
        const float press = pedal_ != 0 ? 0.02f : 0.06f;
        if (error > press) pedal = 1;
        if (error < -press) pedal = 2;
        // The last few degrees by taps, one frame on, one off, while the turn has all but stopped.
        if (c.fine_heading && pedal == 0 && pedal_ == 0 && std::abs(turn_rate) < 0.02f) {
            if (error > kFaceTolerance * 0.5f) pedal = 1;
            if (error < -kFaceTolerance * 0.5f) pedal = 2;
        }
    }
    return set_pedal(world, pedal);
}

std::optional<std::string> TestPilot::set_lever(engine::World& world, float value) {
    if (std::abs(value - lever_) < 0.0005f) return std::nullopt;
    lever_ = value;
    InputEvent ev;
    ev.kind = InputEvent::Kind::slider;
    ev.target = "Paka";
    ev.value = value;
    if (auto problem = apply_input_event(world, ev)) return where_ + ": pilot: the lever: " + *problem;
    return std::nullopt;
}

std::optional<std::string> TestPilot::set_pedal(engine::World& world, int pedal) {
    // The sensor view hides the pedals: a finger there would land on what shows in their place.
    if (sensor_view_on()) pedal = 0;
    if (pedal == pedal_) return std::nullopt;
    const char* names[] = {"", "Pedal_right", "Pedal_left"};
    InputEvent ev;
    if (pedal_ != 0) {
        ev.kind = InputEvent::Kind::release;
        ev.target = names[pedal_];
        if (auto problem = apply_input_event(world, ev)) return where_ + ": pilot: a pedal: " + *problem;
    }
    pedal_ = pedal;
    if (pedal != 0) {
        ev.kind = InputEvent::Kind::press;
        ev.target = names[pedal];
        if (auto problem = apply_input_event(world, ev)) return where_ + ": pilot: a pedal: " + *problem;
    }
    return std::nullopt;
}

std::optional<std::string> TestPilot::set_tilt(engine::World& world, float x, float y) {
    tilt_x_ = std::clamp(x, -kMaxTilt, kMaxTilt);
    tilt_y_ = std::clamp(y, -kMaxTilt, kMaxTilt);
    const float z = -std::sqrt(std::max(0.0f, 1 - tilt_x_ * tilt_x_ - tilt_y_ * tilt_y_));
    world.input().set_acceleration(Vector3(tilt_x_, tilt_y_, z));
    return std::nullopt;
}

}  // namespace heli
