// What game code uses of the engine: facades over the current world, plus the core headers.
//
//   if (engine::Time::delta_time() > 0) ...
//   GameObject* heli = engine::find("player_Helicopter");
//   engine::Prefs::set_int("startCount", engine::Prefs::get_int("startCount") + 1);
//   engine::instantiate(explosion, transform().position(), Quaternion::identity());
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/core/template_ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/math/math.h"

namespace engine {

struct Time {
    // Scaled frame time (0 at time scale 0); the fixed step inside physics-step calls.
    static float delta_time() { return World::current().clock().delta_time(); }
    static float unscaled_delta_time() { return World::current().clock().unscaled_delta_time(); }
    static float fixed_delta_time() { return World::current().clock().fixed_delta_time(); }
    static void set_fixed_delta_time(float seconds) {
        World::current().clock().set_fixed_delta_time(seconds);
    }
    // Scaled game time since the start.
    static float time() { return World::current().clock().time(); }
    // Real time since the start, unaffected by the time scale.
    static float real_time() { return World::current().clock().unscaled_time(); }
    static float time_scale() { return World::current().clock().time_scale(); }
    static void set_time_scale(float scale) { World::current().clock().set_time_scale(scale); }
    static std::uint64_t frame_count() { return World::current().clock().frame_count(); }
    static int target_frame_rate() { return World::current().clock().target_frame_rate(); }
    static void set_target_frame_rate(int fps) { World::current().clock().set_target_frame_rate(fps); }
};

struct Screen {
    static int width() { return World::current().screen_width(); }
    static int height() { return World::current().screen_height(); }
};

struct Input {
    static int touch_count() { return World::current().input().touch_count(); }
    static const Touch& touch(int index) { return World::current().input().touch(index); }
    static std::span<const Touch> touches() { return World::current().input().touches(); }
    // The primary pointer: the first touch (or a mouse click), screen pixels from the bottom-left.
    static Vector2 pointer_position() { return World::current().input().pointer_position(); }
    static bool pointer_held(int button = 0) { return World::current().input().pointer_held(button); }
    static bool pointer_down(int button = 0) { return World::current().input().pointer_down(button); }
    static bool pointer_up(int button = 0) { return World::current().input().pointer_up(button); }
    static bool key(Key k) { return World::current().input().key(k); }
    static bool key_down(Key k) { return World::current().input().key_down(k); }
    static bool key_up(Key k) { return World::current().input().key_up(k); }
    // Device acceleration in g, device axes; lying flat face up reads (0, 0, -1).
    static Vector3 acceleration() { return World::current().input().acceleration(); }
    static float axis(std::string_view name) { return World::current().input().axis(name); }
};

// The preference store: an absent integer or float reads 0, an absent string "".
struct Prefs {
    static int get_int(std::string_view key) { return World::current().prefs().get_int(key); }
    static void set_int(std::string_view key, int value) { World::current().prefs().set_int(key, value); }
    static float get_float(std::string_view key) { return World::current().prefs().get_float(key); }
    static void set_float(std::string_view key, float value) {
        World::current().prefs().set_float(key, value);
    }
    static std::string get_string(std::string_view key) { return World::current().prefs().get_string(key); }
    static void set_string(std::string_view key, std::string value) {
        World::current().prefs().set_string(key, std::move(value));
    }
    static bool has_key(std::string_view key) { return World::current().prefs().has_key(key); }
};

struct Scenes {
    static const std::string& active_name() { return World::current().active_scene(); }
    // Switches at the end of the frame; false (and an error in the log) for an unknown scene.
    static bool load(std::string_view name) { return World::current().request_scene(name); }
    static std::shared_ptr<AsyncLoad> load_async(std::string_view name) {
        return World::current().request_scene_async(name);
    }
    static bool exists(std::string_view name) { return World::current().scene_exists(name); }
};

struct Application {
    static void quit() { World::current().request_quit(); }
};

// Deterministic per run: [0, 1]; [min, max] for floats; [min, max) for ints.
inline float random_value() { return World::current().random().value(); }
inline float random_range(float min, float max) { return World::current().random().range(min, max); }
inline int random_range(int min, int max) { return World::current().random().range(min, max); }

// First active object with the name, or the '/'-separated path ("/Root/Child" from roots only).
inline GameObject* find(std::string_view name_or_path) { return World::current().find(name_or_path); }
inline GameObject* find_with_tag(std::string_view tag) { return World::current().find_with_tag(tag); }
// Active objects with the tag, in creation order.
inline std::vector<GameObject*> find_all_with_tag(std::string_view tag) {
    return World::current().find_all_with_tag(tag);
}
template <class T>
std::vector<T*> find_objects_of_type() {
    return World::current().find_objects_of_type<T>();
}
inline GameObject& create_object(std::string name) { return World::current().create_object(std::move(name)); }

// Copies "<name>(Clone)"; creation calls run inside the call. Throws MissingObject for an unset
// template.
GameObject& instantiate(const TemplateRef& original);
GameObject& instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation);
GameObject& instantiate(const TemplateRef& original, Transform& parent);
GameObject& instantiate(const GameObject& original);
GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation);

inline void destroy(GameObject& object) { object.world().destroy(object); }
inline void destroy(GameObject& object, float seconds) { object.world().destroy(object, seconds); }
inline void destroy(Component& component) { component.game_object().world().destroy(component); }
template <class T>
void destroy(const Ref<T>& ref) {
    if (T* p = ref.get()) destroy(*p);
}
inline void keep_across_scenes(GameObject& object) { object.world().keep_across_scenes(object); }

inline bool send_message(GameObject& object, std::string_view method, const MethodArg& arg = {},
                         bool require_receiver = false) {
    return object.world().send_message(object, method, arg, require_receiver);
}

}  // namespace engine
