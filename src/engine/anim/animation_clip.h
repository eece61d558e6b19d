// Animation clips for the legacy clip animation: keyframed curves of the local position, rotation
// and scale of an object or of a descendant, read from content/animations/NAME.json:
//
//   {"length": 2.0,                      seconds; optional, the last key's time by default
//    "wrap_mode": "loop",                optional: once, loop, ping_pong, clamp_forever
//    "curves": [
//      {"path": "",      "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                          {"time": 2, "value": [0, 1, 0]}]},
//      {"path": "Rotor", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                          {"time": 2, "value": [0, 720, 0]}]}]}
//
// "path" names a descendant by a '/'-separated path of names ("" is the animated object itself).
// Values interpolate linearly between keys and hold their end values outside them. Rotations are
// Euler angles in degrees, interpolated angle by angle, so a rotor can turn several times per clip.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/field_traits.h"
#include "engine/core/json_source.h"
#include "engine/math/vector.h"

namespace engine {

// What happens when a clip's time runs past its end. default_mode defers to the component, then to
// the clip, and finally means once.
enum class WrapMode { default_mode, once, loop, ping_pong, clamp_forever };

template <>
struct EnumNames<WrapMode> {
    static constexpr std::pair<std::string_view, WrapMode> values[] = {
        {"default", WrapMode::default_mode},
        {"once", WrapMode::once},
        {"loop", WrapMode::loop},
        {"ping_pong", WrapMode::ping_pong},
        {"clamp_forever", WrapMode::clamp_forever}};
};

enum class AnimatedProperty { position, rotation, scale };

struct TransformCurve {
    struct Key {
        float time = 0;
        Vector3 value;
    };
    std::string path;
    AnimatedProperty property = AnimatedProperty::position;
    std::vector<Key> keys;  // at least one, ascending times

    Vector3 evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrap_mode = WrapMode::default_mode;
    std::vector<TransformCurve> curves;
};

// The clip of an animation-clip asset, read on first use and cached on the asset; problems are
// logged (FILE:LINE:COL: JSONPATH: message) once and the sound curves kept. Null for an empty ref.
std::shared_ptr<const AnimationClip> animation_clip_of(const AnimationClipRef& ref);

// Reads a clip file; problems are appended to `errors`; the clip keeps what was sound.
std::shared_ptr<AnimationClip> read_animation_clip_file(const std::filesystem::path& file,
                                                        std::string display_name, std::string clip_name,
                                                        std::vector<content::ContentError>& errors);

}  // namespace engine
