#include "engine/anim/animator.h"

#include "engine/anim/anim_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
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
void Animator::set_bool(std::string_view name, bool value) { write(bools_, name, value); }
float Animator::get_float(std::string_view name) const { return read_or(floats_, name, 0.0f); }
void Animator::set_float(std::string_view name, float value) { write(floats_, name, value); }
int Animator::get_integer(std::string_view name) const { return read_or(ints_, name, 0); }
void Animator::set_integer(std::string_view name, int value) { write(ints_, name, value); }
bool Animator::get_trigger(std::string_view name) const { return read_or(triggers_, name, false); }
void Animator::set_trigger(std::string_view name) { write(triggers_, name, true); }
void Animator::reset_trigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::on_activated() {
    if (auto* s = game_object().world().service<AnimService>()) s->add(*this);
}

void Animator::on_deactivated() {
    if (auto* s = game_object().world().service<AnimService>()) s->remove(*this);
}

void Animator::on_cloned_from(const Component& source) {
    const auto& src = static_cast<const Animator&>(source);
    bools_ = src.bools_;
    floats_ = src.floats_;
    ints_ = src.ints_;
}

void Animator::describe(ClassInfo<Animator>& c) {
    c.field("controller", &Animator::controller_, {.doc = "the animation controller's name"})
        .field("speed", &Animator::speed_, {.min = 0});
}

}  // namespace engine
