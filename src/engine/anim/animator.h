// The animator: the parameters (bool flags, triggers, floats, integers) that game code sets by name
// to drive an object's animation controller. The controller's states and transitions are content
// that the game does not inspect; what the engine keeps is the parameters.
//
// A parameter that was never set reads false or 0. A trigger reads true from set_trigger() until
// reset_trigger() or the end of the frame (phase 10) in which it was set: nothing in the engine
// consumes triggers earlier, so every reader in that frame sees it.
//
// Flag clips: content may map a bool flag to a clip of the legacy Animation on the same object,
//   "flag_clips": [{"flag": "gateDown", "clip": "ramp_down"}, {"flag": "gateUp", "clip": "ramp_up"}]
// and set_bool() plays that clip when the flag turns from false (or never set) to true, so a flag
// shows on the model without a controller. A flag with no Animation or no such clip beside it warns
// once and stays a plain flag.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

struct FlagClip {
    std::string flag;
    std::string clip;
    bool warned = false;  // the clip was missing once
};

template <>
struct FieldTraits<FlagClip> : ScalarTraceTraits<FlagClip> {
    static std::string_view type_name() { return "flag clip"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, FlagClip& out);
    static std::string format(const FlagClip& v) { return v.flag + ":" + v.clip; }
};

class Animator final : public SwitchableComponent {
  public:
    std::string_view type_name() const override { return "Animator"; }

    // The controller's name (content; the engine does not read it).
    const std::string& controller() const { return controller_; }
    // Playback speed factor of the controller.
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }

    bool get_bool(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    float get_float(std::string_view name) const;
    void set_float(std::string_view name, float value);
    int get_integer(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    bool get_trigger(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    // Clears every trigger (the animation service calls it at the end of each frame).
    void reset_triggers() { triggers_.clear(); }

    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
    const std::vector<FlagClip>& flag_clips() const { return flag_clips_; }

    static void describe(ClassInfo<Animator>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;
    void on_cloned_from(const Component& source) override;

  private:
    void play_flag_clips(std::string_view flag);

    std::string controller_;
    float speed_ = 1;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::vector<FlagClip> flag_clips_;
};

}  // namespace engine
