/*
 * Named parameters live in four maps, one per type, and read as false or zero until set. Setting a
 * bool is more than a store: a change from false to true reaches play_flag_clips(), which starts
 * clips on the Animation of the same object. Activation registers the animator with the world's
 * AnimService, if there is one, and deactivation removes it. The JSON loader for flag clip entries
 * is here too.
 */
#include "engine/anim/animator.h"

#include "engine/anim/anim_service.h"
#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// The maps compare with std::less<>, so find() takes the string_view as it is; a std::string is
// built only when write() adds a new name.
template <class Map, class V>
V read_or(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
template <class Map, class V>
void write(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}
}  // namespace

bool Animator::get_bool(std::string_view name) const { return read_or(bools_, name, false); }
void Animator::set_bool(std::string_view name, bool value) {
    // The old value must be read before write() replaces it. Setting true twice plays the clip
    // once; true, false, true plays it twice.
    const bool rises = value && !get_bool(name);
    write(bools_, name, value);
    if (rises && !flag_clips_.empty()) play_flag_clips(name);
}

void Animator::play_flag_clips(std::string_view flag) {
    auto* animation = game_object().get_component<Animation>();
    // The loop does not stop at a match, since several entries may share one flag.
    for (FlagClip& f : flag_clips_) {
        if (f.flag != flag) continue;
        if (animation && animation->state(f.clip)) {
            animation->play(f.clip);
        } else if (!f.warned) {
            f.warned = true;
            log::warning("Animator on ", game_object().describe(), ": flag \"", f.flag, "\" names clip \"",
                         f.clip, "\", which ",
                         animation ? "its Animation does not have" : "has no Animation beside it");
        }
    }
}
float Animator::get_float(std::string_view name) const { return read_or(floats_, name, 0.0f); }
void Animator::set_float(std::string_view name, float value) { write(floats_, name, value); }
int Animator::get_integer(std::string_view name) const { return read_or(ints_, name, 0); }
void Animator::set_integer(std::string_view name, int value) { write(ints_, name, value); }
bool Animator::get_trigger(std::string_view name) const { return read_or(triggers_, name, false); }
void Animator::set_trigger(std::string_view name) { write(triggers_, name, true); }
void Animator::reset_trigger(std::string_view name) {
    // Erases through an iterator because std::map::erase() accepts a string_view key only from
    // C++23 on.
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::on_activated() {
    if (auto* s = game_object().world().service<AnimService>()) s->add(*this);
}

void Animator::on_deactivated() {
    if (auto* s = game_object().world().service<AnimService>()) s->remove(*this);
}

void Animator::on_cloned_from(const Component& source) {
    // The cast is unchecked, so the source must be an Animator. Triggers are not copied: one
    // pending on the source does not carry over to the clone.
    const auto& src = static_cast<const Animator&>(source);
    bools_ = src.bools_;
    floats_ = src.floats_;
    ints_ = src.ints_;
    flag_clips_ = src.flag_clips_;
}

bool FieldTraits<FlagClip>::load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                                 FlagClip& out) {
    if (!v.is_object()) {
        ctx.error(path, "expected {\"flag\", \"clip\"}, found " + json_type_name(v));
        return false;
    }
    // Filled in place of `out`, which stays untouched unless the whole entry is sound. The loop
    // goes on after an error, so one pass reports every bad key.
    FlagClip result;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        std::string* target = key == "flag" ? &result.flag : key == "clip" ? &result.clip : nullptr;
        if (!target) {
            ctx.error(path, "unknown key \"" + key + "\" (a flag clip has flag, clip)");
            ok = false;
        } else if (!value.is_string() || value.get<std::string>().empty()) {
            ctx.error(path + "." + key, "expected a non-empty string");
            ok = false;
        } else {
            *target = value.get<std::string>();
        }
    }
    // Tested only while ok, so a key already reported as bad is not reported again as missing.
    // {"flag": "gateUp"} alone gets just this error.
    if (ok && (result.flag.empty() || result.clip.empty())) {
        ctx.error(path, "a flag clip needs both \"flag\" and \"clip\"");
        ok = false;
    }
    if (ok) out = std::move(result);
    return ok;
}

void Animator::describe(ClassInfo<Animator>& c) {
    c.field("controller", &Animator::controller_, {.doc = "the animation controller's name"})
        .field("speed", &Animator::speed_, {.min = 0})
        .field("flag_clips", &Animator::flag_clips_,
               {.doc = "clips of the Animation beside it, each played when its bool flag turns true"});
}

}  // namespace engine
