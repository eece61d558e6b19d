// Input scripts for scripted runs:
//   {"events": [{"at": 1.0, "tilt": [0, 0.2, -1]}, {"at": 2.0, "press": "NAME"}, ...]}
// `at` is seconds of real time since the run began; the event is applied before frame
// round(at x 25) (frame 0 is the first), halves to even.
//
// Events: tilt [x, y, z] (device acceleration, g); press / release / click NAME (a UI button);
// slider NAME with value; touch {id, phase, x, y} (phase began, moved, stationary, ended,
// canceled; screen pixels from the bottom-left); key_down / key_up KEY; tap_screen_texture NAME;
// app_pause true/false (the application's pause notice); pilot [LEG, ...] (the test pilot flies
// the legs one after another, see test_pilot.h). NAME is the first active object with that name
// when the event falls due.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_source.h"
#include "engine/input/input_state.h"
#include "engine/math/vector.h"

namespace engine {
class World;
}

namespace heli {

struct PilotLeg;

struct InputEvent {
    enum class Kind {
        tilt,
        press,
        release,
        click,
        slider,
        touch,
        key_down,
        key_up,
        tap_screen_texture,
        app_pause,
        pilot
    };
    Kind kind = Kind::tilt;
    double at = 0;
    std::uint64_t frame = 0;  // 0-based frame before which it is applied
    std::string target;       // object name for UI events
    engine::Vector3 vector;   // tilt
    float value = 0;          // slider
    int touch_id = 0;
    engine::TouchPhase phase = engine::TouchPhase::began;
    engine::Vector2 position;
    engine::Key key = engine::Key::Space;
    bool flag = false;           // app_pause
    std::string where;           // "FILE:LINE:COL" for messages
    std::vector<PilotLeg> legs;  // pilot
};

// A point on the map, world metres.
struct MapPoint {
    double x = 0;
    double z = 0;
};

// One leg of a pilot event. Distances in metres, speeds in m/s, times in seconds of real time.
struct PilotLeg {
    enum class Kind { fly_to, hover, land, wait, aim, event };
    Kind kind = Kind::fly_to;
    std::string target;             // fly_to, hover, land, aim: an object's name...
    std::optional<MapPoint> point;  // ...or, for fly_to, hover and land, a map point instead
    std::string face;               // hover, land: the nose points at this object over the target
    double height = 30;             // above the ground: fly_to, hover
    double speed = 30;              // cruise limit: fly_to, hover, land
    double within = 15;  // fly_to: done this close, horizontally; aim: the sight's miss (default 1)
    double hold = 3;     // hover: seconds held over the target; wait: seconds
    double time = 180;   // limit of a flying leg
    InputEvent event;    // event: a one-shot event, applied when the previous leg ends
    std::string where;   // "FILE:LINE:COL" of the leg
};

// "fly_to", "hover", ...
const char* pilot_leg_name(PilotLeg::Kind kind);
// The leg's target as messages show it: "NAME" in quotes, or a map point as (120, -340).
std::string pilot_leg_target(const PilotLeg& leg);

struct InputScript {
    std::vector<InputEvent> events;  // sorted by frame, file order within a frame
};

constexpr double kScriptFrameRate = 25.0;

// Parses a script; on failure, `errors` holds one line per problem (FILE:LINE:COL: JSONPATH: message).
std::optional<InputScript> load_input_script(const std::string& path, std::vector<std::string>& errors);
std::optional<InputScript> parse_input_script(const std::string& text, const std::string& display_name,
                                              std::vector<std::string>& errors);

// Applies one event to the world; an error text when it cannot (no such object, no UI element).
std::optional<std::string> apply_input_event(engine::World& world, const InputEvent& event);

}  // namespace heli
