// Touches, the primary pointer, keys, named axes and device tilt, as the behaviours see them.
//
// Everything arrives by injection (tests, input scripts, the window back end) and is queued; the
// frame loop calls snapshot() once per frame and every query reads that frame's snapshot. Each touch
// and each key changes at most once per snapshot, later events for it wait for the next one, so a
// press and release between two frames still shows as a press in one frame and a release in the next.
//
// Screen positions are pixels, origin bottom-left, y up. The first (oldest) touch is also the
// primary pointer, button 0, so a touch and a click read the same.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keys.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int finger_id = 0;
    Vector2 position;        // pixels
    Vector2 delta_position;  // since the previous snapshot
    float delta_time = 0;    // unscaled seconds since the touch's previous change
    int tap_count = 1;
    TouchPhase phase = TouchPhase::began;
};

class InputState {
  public:
    // --- injection: queued, takes effect at the next snapshot ---

    // A "began" for a finger already down counts as a move; any other phase for a finger that is
    // not down is ignored. A "stationary" at a new position counts as a move.
    void inject_touch(int finger_id, TouchPhase phase, Vector2 position);
    void inject_key(Key key, bool down);
    // Device acceleration in g along the device axes; lying flat face up reads (0, 0, -1).
    void set_acceleration(Vector3 g);
    // Overrides a named axis until clear_axis(name).
    void set_axis(std::string_view name, float value);
    void clear_axis(std::string_view name);

    // Builds this frame's state from the queued events.
    void snapshot(float unscaled_delta_time);

    // --- queries of the current snapshot ---

    int touch_count() const { return static_cast<int>(touches_.size()); }
    // Out of range is a contract violation; if the handler returns, an idle touch (finger -1,
    // stationary, at the origin) comes back.
    const Touch& touch(int index) const;
    // In the order the touches began.
    std::span<const Touch> touches() const { return touches_; }

    // The first touch's position; the last one seen while no touch is down.
    Vector2 pointer_position() const { return pointer_position_; }
    // Only button 0 exists; other buttons read false.
    bool pointer_held(int button = 0) const;
    bool pointer_down(int button = 0) const;  // the first touch began this frame
    bool pointer_up(int button = 0) const;    // the first touch ended or was canceled this frame

    bool key(Key key) const;  // held
    bool key_down(Key key) const;
    bool key_up(Key key) const;

    Vector3 acceleration() const { return acceleration_; }

    // The override if set. Otherwise "Horizontal" (right/D minus left/A) and "Vertical" (up/W minus
    // down/S) read -1, 0 or 1; "Mouse X" and "Mouse Y" are the primary pointer's movement this frame
    // in pixels times 0.1; any other name reads 0.
    float axis(std::string_view name) const;

    std::uint64_t snapshot_count() const { return snapshot_count_; }

  private:
    struct TouchEvent {
        int finger_id;
        TouchPhase phase;
        Vector2 position;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    // Bookkeeping beside each entry of touches_ (same index).
    struct TouchTrack {
        float since_change = 0;
        bool changed = false;  // already had its one change in this snapshot
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false;
    };
    struct AxisOverride {
        std::string name;
        std::optional<float> queued;
        std::optional<float> value;
    };

    void advance_touches(float unscaled_delta_time);
    void apply_touch_events();
    void apply_key_events();
    // False when the event must wait for the next snapshot.
    bool apply(const TouchEvent& event);
    int find_touch(int finger_id) const;
    // Index into axis_overrides_; its size when the name has no entry.
    std::size_t find_override(std::string_view name) const;
    const KeyState* key_state(Key key) const;

    std::vector<TouchEvent> touch_events_;
    std::vector<KeyEvent> key_events_;
    std::vector<Touch> touches_;
    std::vector<TouchTrack> tracks_;
    std::array<KeyState, key_count> keys_{};
    std::vector<AxisOverride> axis_overrides_;
    Vector3 queued_acceleration_{0, 0, -1};
    Vector3 acceleration_{0, 0, -1};
    Vector2 pointer_position_;
    std::uint64_t snapshot_count_ = 0;
};

}  // namespace engine
