/*
 * Reads UI event bindings from JSON content, prints them as text and carries them out when the
 * event fires. Loading fills a scratch call and hands it over only once everything has passed, so
 * a failed load leaves the caller's binding untouched. A binding with a target has its method and
 * argument checked while loading; one on the element's own object meets its receiver only in
 * invoke(), which sends the method as a message through the receiver's world.
 */
#include "engine/gui/ui_call.h"

#include "engine/core/json_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

// own_object is tested first because a binding without a target holds an empty reference. When a
// named target is gone, the event is logged and dropped.
void UiCall::invoke(GameObject& element, const MethodArg& value) const {
    GameObject* to = own_object ? &element : target.get();
    if (!to) {
        log::error("the UI event of ", element.describe(), " calls \"", method,
                   "\" on an object that no longer exists");
        return;
    }
    // The binding's own argument wins over the event's value: a slider event carrying 0.5 passes 3
    // if the binding says "arg": 3, and 0.5 if it has none.
    const MethodArg& pass = std::holds_alternative<std::monostate>(arg) ? value : arg;
    to->world().send_message(*to, method, pass, true);
}

namespace detail {
namespace {

// The case numbers are positions in the MethodArg variant, so reordering its alternatives means
// changing them here too. Whatever is not listed, the empty state included, counts as no argument.
ArgKind kind_of(const MethodArg& a) {
    switch (a.index()) {
        case 1:
            return ArgKind::boolean;
        case 2:
            return ArgKind::integer;
        case 3:
            return ArgKind::floating;
        case 4:
            return ArgKind::string;
        default:
            return ArgKind::none;
    }
}

// What is wrong with calling `m` with what the binding passes; empty when it fits.
std::string argument_problem(const MethodDesc& m, ArgKind passed) {
    // An int may widen to a float parameter, never the reverse: 3 fits a float method, 3.5 does
    // not fit an int one. A method without a parameter accepts only a call that passes nothing.
    const bool fits = m.arg == passed || (m.arg == ArgKind::floating && passed == ArgKind::integer);
    if (fits) return {};
    auto a = [](ArgKind k) {
        return std::string(k == ArgKind::integer ? "an " : "a ") + std::string(arg_kind_name(k));
    };
    std::string takes = m.arg == ArgKind::none ? "no argument" : a(m.arg);
    std::string given = passed == ArgKind::none ? "none" : a(passed);
    return "method \"" + m.name + "\" takes " + takes + ", the binding passes " + given;
}

}  // namespace

bool load_ui_call(const nlohmann::json& v, FieldContext& ctx, const std::string& path, UiCall& out,
                  bool passes_value) {
    if (!v.is_object()) {
        ctx.error(path,
                  "expected a call {\"target\": OBJECT PATH, \"method\": NAME, \"arg\": VALUE}, found " +
                      json_type_name(v));
        return false;
    }
    UiCall call;
    // Errors clear this flag instead of returning, so one load reports the problems of all keys
    // together.
    bool ok = true;
    ObjectTarget target;
    std::string target_path;
    for (const auto& [key, value] : v.items()) {
        const std::string at = content::json_path_key(path, key);
        if (key == "method") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                ctx.error(at, "expected a method name, found " + json_type_name(value));
                ok = false;
            } else {
                call.method = value.get<std::string>();
            }
        } else if (key == "target") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                ctx.error(at, "expected an object path, found " + json_type_name(value));
                ok = false;
                continue;
            }
            target_path = value.get<std::string>();
            target = ctx.find_object(at, target_path);
            if (!target.found) {
                ok = false;  // reported by the context
                continue;
            }
            call.own_object = false;
            call.target = target.live;
        } else if (key == "arg") {
            // The range test runs on doubles, so an integer too large for int is not wrapped but
            // falls through to the float branch: 2147483647 stays an int, 3000000000 becomes a
            // float. Null, arrays and objects are refused.
            if (value.is_boolean())
                call.arg = value.get<bool>();
            else if (value.is_number_integer() && value.get<double>() >= -2147483648.0 &&
                     value.get<double>() <= 2147483647.0)
                call.arg = static_cast<int>(value.get<long long>());
            else if (value.is_number())
                call.arg = value.get<float>();
            else if (value.is_string())
                call.arg = value.get<std::string>();
            else {
                ctx.error(at,
                          "expected a bool, int, float or string argument, found " + json_type_name(value));
                ok = false;
            }
        } else {
            ctx.error(at, "unknown key \"" + key + "\" of a UI call (keys: target, method, arg)");
            ok = false;
        }
    }
    // Checked only while no error has been reported, because a bad "method" value also leaves the
    // name empty and would be reported twice.
    if (ok && call.method.empty()) {
        ctx.error(path, "a UI call needs a \"method\"");
        ok = false;
    }
    if (!ok) return false;

    // With a target the method can be checked against the classes on it (the element's own object is
    // checked when the event fires).
    if (!call.own_object) {
        // A found target may have no live object, so the classes named by the lookup come first
        // and those of live components are added when there are any.
        std::vector<const ClassDesc*> classes = target.classes;
        if (target.live)
            for (const auto& c : target.live->components())
                if (c->class_desc()) classes.push_back(c->class_desc());
        ArgKind passed = kind_of(call.arg);
        // Without a fixed argument a value event passes its float, so such a binding fits a float
        // method but neither an int one nor one without a parameter.
        if (passed == ArgKind::none && passes_value) passed = ArgKind::floating;
        const MethodDesc* found = nullptr;
        std::string names;
        for (const ClassDesc* c : classes) {
            if (!c) continue;
            // The first class that has the method decides the argument check. The loop still runs
            // on, so that the error text can name every behaviour on the object.
            if (const MethodDesc* m = c->find_method(call.method); m && !found) found = m;
            if (c->is_behaviour()) names += (names.empty() ? "" : ", ") + c->name();
        }
        if (!found) {
            ctx.error(path, "object \"" + target_path + "\" has no behaviour with a method \"" + call.method +
                                "\" (" + (names.empty() ? "it has no behaviours" : "it has " + names) + ")");
            return false;
        }
        if (std::string problem = argument_problem(*found, passed); !problem.empty()) {
            ctx.error(path, problem);
            return false;
        }
    }
    out = std::move(call);
    return true;
}

// Gives, for example, Lever.Paka_Changed() for a target, or ..SetPage(3) for the element's own
// object, whose name is written as a single dot.
std::string format_ui_call(const UiCall& c) {
    std::string out = c.own_object ? std::string(".") : (c.target ? c.target->name() : std::string("(gone)"));
    out += "." + c.method + "(";
    // An empty argument matches none of the branches, which leaves the parentheses empty.
    std::visit(
        [&out](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, bool>)
                out += a ? "true" : "false";
            else if constexpr (std::is_same_v<A, int>)
                out += std::to_string(a);
            else if constexpr (std::is_same_v<A, float>)
                out += format_float(a);
            else if constexpr (std::is_same_v<A, std::string>)
                out += "\"" + a + "\"";
        },
        c.arg);
    return out + ")";
}

}  // namespace detail
}  // namespace engine
