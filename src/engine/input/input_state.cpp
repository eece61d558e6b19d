/*
 * Collects touch, key, acceleration and axis input as it arrives and publishes it once per
 * snapshot(), so queries made between two snapshots agree. The inject and set calls write only
 * pending data; the queries read only what the last snapshot applied. A finger or key takes at
 * most one change per snapshot and the rest wait in order, so a press and release arriving
 * together show up on successive frames. touches_ and tracks_ are parallel arrays and must be
 * changed together.
 */
#include "engine/input/input_state.h"

#include "engine/core/assert.h"

namespace engine {
namespace {

bool finished(TouchPhase phase) { return phase == TouchPhase::ended || phase == TouchPhase::canceled; }

// Opposite keys cancel out: one side alone gives 1 or -1, both or neither give 0.
float held_difference(bool positive, bool negative) {
    return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace

void InputState::inject_touch(int finger_id, TouchPhase phase, Vector2 position) {
    touch_events_.push_back({finger_id, phase, position});
}

// A key outside the table is dropped here, which lets apply_key_events() index keys_ without a
// check.
void InputState::inject_key(Key key, bool down) {
    if (key_state(key)) key_events_.push_back({key, down});
}

void InputState::set_acceleration(Vector3 g) { queued_acceleration_ = g; }

// Only the queued half is written; axis() reads the other half, which stays empty for a new entry
// until the next snapshot.
void InputState::set_axis(std::string_view name, float value) {
    const std::size_t index = find_override(name);
    if (index < axis_overrides_.size()) {
        axis_overrides_[index].queued = value;
    } else {
        axis_overrides_.push_back({std::string(name), value, std::nullopt});
    }
}

// The published value lasts until the next snapshot, and the entry itself is kept for reuse. An
// unknown name does nothing.
void InputState::clear_axis(std::string_view name) {
    const std::size_t index = find_override(name);
    if (index < axis_overrides_.size()) axis_overrides_[index].queued.reset();
}

// Touches must advance before events are applied, since advancing clears the phases, deltas and
// changed marks that the events then set.
void InputState::snapshot(float unscaled_delta_time) {
    ++snapshot_count_;
    advance_touches(unscaled_delta_time);
    apply_touch_events();
    apply_key_events();
    acceleration_ = queued_acceleration_;
    for (AxisOverride& entry : axis_overrides_) entry.value = entry.queued;
    // With no touch left the pointer keeps its last position.
    if (!touches_.empty()) pointer_position_ = touches_.front().position;
}

// Drops the touches that finished last frame and turns the rest stationary until an event says
// otherwise.
void InputState::advance_touches(float unscaled_delta_time) {
    // Compacts both arrays in place and keeps their order, so when the front finger goes, the next
    // oldest becomes the pointer.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (finished(touches_[i].phase)) continue;
        touches_[kept] = touches_[i];
        tracks_[kept] = tracks_[i];
        ++kept;
    }
    touches_.resize(kept);
    tracks_.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        Touch& touch = touches_[i];
        TouchTrack& track = tracks_[i];
        // Time adds up over still frames: a finger that moves on the third 0.016 s frame after its
        // last change reports a delta_time of 0.048.
        track.since_change += unscaled_delta_time;
        track.changed = false;
        touch.phase = TouchPhase::stationary;
        touch.delta_position = Vector2{};
        touch.delta_time = track.since_change;
    }
}

void InputState::apply_touch_events() {
    // Blocked events slide to the front in their order; waiting never overtakes i, so no unread
    // event is overwritten.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < touch_events_.size(); ++i) {
        if (!apply(touch_events_[i])) touch_events_[waiting++] = touch_events_[i];
    }
    touch_events_.resize(waiting);
}

// Returns false only when the event has to wait. For a finger that is not down, everything except
// a began is consumed without effect.
bool InputState::apply(const TouchEvent& event) {
    const int index = find_touch(event.finger_id);
    if (index < 0) {
        if (event.phase == TouchPhase::began) {
            touches_.push_back({event.finger_id, event.position, Vector2{}, 0, 1, TouchPhase::began});
            // The new track already counts as changed, so an end queued behind the press waits and
            // the began phase is visible for one frame.
            tracks_.push_back({0, true});
        }
        return true;
    }
    TouchTrack& track = tracks_[static_cast<std::size_t>(index)];
    // A finger that changed this frame stays blocked, so its later events keep their order.
    if (track.changed) return false;
    track.changed = true;

    Touch& touch = touches_[static_cast<std::size_t>(index)];
    const Vector2 delta = event.position - touch.position;
    TouchPhase phase = event.phase;
    // A began for a finger already down becomes a move, so it does not read as a second press.
    if (phase == TouchPhase::began) phase = TouchPhase::moved;
    // A stationary event at a new position is turned into a move to keep its delta. At the same
    // position it leaves since_change running, yet still uses up the finger's turn for this frame.
    if (phase == TouchPhase::stationary) {
        if (delta == Vector2{}) return true;  // already stationary from advance_touches()
        phase = TouchPhase::moved;
    }
    touch.phase = phase;
    touch.position = event.position;
    touch.delta_position = delta;
    touch.delta_time = track.since_change;
    track.since_change = 0;
    return true;
}

void InputState::apply_key_events() {
    for (KeyState& state : keys_) {
        state.down = false;
        state.up = false;
        state.changed = false;
    }
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < key_events_.size(); ++i) {
        const KeyEvent event = key_events_[i];
        KeyState& state = keys_[static_cast<std::size_t>(event.key)];
        // This test must come before the held test. For down, up, down in one frame, the last down
        // would otherwise look like an auto-repeat and be lost; here both later events wait for
        // their own frames.
        if (state.changed) {
            key_events_[waiting++] = event;
            continue;
        }
        if (state.held == event.down) continue;  // auto-repeat, or a release of a key not held
        state.held = event.down;
        (event.down ? state.down : state.up) = true;
        state.changed = true;
    }
    key_events_.resize(waiting);
}

int InputState::find_touch(int finger_id) const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].finger_id == finger_id) return static_cast<int>(i);
    }
    return -1;
}

// Returns the size of the list when the name is absent, so callers must compare before indexing.
std::size_t InputState::find_override(std::string_view name) const {
    std::size_t index = 0;
    while (index < axis_overrides_.size() && axis_overrides_[index].name != name) ++index;
    return index;
}

const InputState::KeyState* InputState::key_state(Key key) const {
    const auto index = static_cast<std::size_t>(key);
    return index < keys_.size() ? &keys_[index] : nullptr;
}

// The static idle touch keeps the returned reference valid for a bad index if execution continues
// past the assert.
const Touch& InputState::touch(int index) const {
    static const Touch idle{-1, Vector2{}, Vector2{}, 0, 0, TouchPhase::stationary};
    const bool in_range = index >= 0 && index < touch_count();
    ENGINE_ASSERT(in_range, "touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touch_count()) + " touches)");
    return in_range ? touches_[static_cast<std::size_t>(index)] : idle;
}

// Only button 0 is backed by a touch, the front one. In its last frame the touch is still listed,
// but pointer_up() is true and this is false; a canceled touch counts as released too.
bool InputState::pointer_held(int button) const {
    return button == 0 && !touches_.empty() && !finished(touches_.front().phase);
}

bool InputState::pointer_down(int button) const {
    return button == 0 && !touches_.empty() && touches_.front().phase == TouchPhase::began;
}

bool InputState::pointer_up(int button) const {
    return button == 0 && !touches_.empty() && finished(touches_.front().phase);
}

bool InputState::key(Key key) const {
    const KeyState* state = key_state(key);
    return state && state->held;
}

bool InputState::key_down(Key key) const {
    const KeyState* state = key_state(key);
    return state && state->down;
}

bool InputState::key_up(Key key) const {
    const KeyState* state = key_state(key);
    return state && state->up;
}

// A published override wins even when it is 0, because its presence is tested and not its number.
// Unknown names without an override give 0.
float InputState::axis(std::string_view name) const {
    const std::size_t index = find_override(name);
    if (index < axis_overrides_.size() && axis_overrides_[index].value) return *axis_overrides_[index].value;
    if (name == "Horizontal") {
        return held_difference(key(Key::RightArrow) || key(Key::D), key(Key::LeftArrow) || key(Key::A));
    }
    if (name == "Vertical") {
        return held_difference(key(Key::UpArrow) || key(Key::W), key(Key::DownArrow) || key(Key::S));
    }
    // A front touch that moved 30 pixels this frame reads as 3.
    const float mouse_scale = 0.1f;
    if (name == "Mouse X") return touches_.empty() ? 0 : touches_.front().delta_position.x * mouse_scale;
    if (name == "Mouse Y") return touches_.empty() ? 0 : touches_.front().delta_position.y * mouse_scale;
    return 0;
}

}  // namespace engine
