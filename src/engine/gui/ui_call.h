// Named methods bound in content to UI events (a button's click, a slider's value change):
//
//   "on_click": [{"target": "Canvas/EngineButton", "method": "Engine_START"}]
//   "on_click": [{"method": "SetPage", "arg": 3}]              (the element's own object)
//   "on_value_changed": [{"target": "Lever", "method": "Paka_Changed"}]   (receives the value)
//
// "target" is an object path as everywhere in content; left out, the element's own object. "arg" is a
// fixed bool, int, float or string argument. The event calls the named method on every behaviour of
// the target that registered one, as a message would; none is an error in the log.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_traits.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct UiCall {
    Ref<GameObject> target;
    bool own_object = true;  // no "target": the element's own object
    std::string method;
    MethodArg arg;  // std::monostate: none

    // Calls it for an event of `element`'s object; `value` is what a value-carrying event passes when
    // the binding gives no argument of its own.
    void invoke(GameObject& element, const MethodArg& value = {}) const;
};

// A binding of an event that carries a value: without "arg" the method receives the value (a float).
struct UiValueCall : UiCall {};

namespace detail {
// Reads a binding; `passes_value` for UiValueCall.
bool load_ui_call(const nlohmann::json& v, FieldContext& ctx, const std::string& path, UiCall& out,
                  bool passes_value);
std::string format_ui_call(const UiCall& c);
}  // namespace detail

template <>
struct FieldTraits<UiCall> : ScalarTraceTraits<UiCall> {
    static std::string_view type_name() { return "UI call"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, UiCall& out) {
        return detail::load_ui_call(v, ctx, path, out, false);
    }
    static std::string format(const UiCall& c) { return detail::format_ui_call(c); }
    static void remap(UiCall& c, const RefRemap& map) { FieldTraits<Ref<GameObject>>::remap(c.target, map); }
};

template <>
struct FieldTraits<UiValueCall> : ScalarTraceTraits<UiValueCall> {
    static std::string_view type_name() { return "UI value call"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, UiValueCall& out) {
        return detail::load_ui_call(v, ctx, path, out, true);
    }
    static std::string format(const UiValueCall& c) { return detail::format_ui_call(c); }
    static void remap(UiValueCall& c, const RefRemap& map) {
        FieldTraits<Ref<GameObject>>::remap(c.target, map);
    }
};

}  // namespace engine
