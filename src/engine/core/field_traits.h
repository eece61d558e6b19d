// How each content field type is read from JSON, copied into clones, traced and printed.
//
// Supported: bool, int, float, std::string, Vector2/3/4, Quaternion ([x, y, z] Euler degrees or
// [x, y, z, w]), Color ([r, g, b] or [r, g, b, a]), Rect ([x, y, width, height]), enums with
// EnumNames, Ref<GameObject> and Ref<component> (a path of object names inside the file), TemplateRef
// and asset references (plain names), and std::vector of any of these. Any other type fails to
// compile, which is how the registry rejects unsupported field types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class ClassDesc;

// What a content path names: in checking mode only whether it exists and its component classes;
// when applying, the live object.
struct ObjectTarget {
    // While checking, found can be true with live still null, so test found to learn whether the
    // path resolves and live to learn whether there is an object to point at.
    bool found = false;
    GameObject* live = nullptr;
    std::vector<const ClassDesc*> classes;
};

// Where field values come from and where their problems go (the content loader implements it).
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    virtual void error(const std::string& json_path, std::string message) = 0;
    virtual void warning(const std::string& json_path, std::string message) = 0;
    // An implementation must report a path it cannot resolve, because the reference loader returns
    // false on !found without a message of its own.
    virtual ObjectTarget find_object(const std::string& json_path, std::string_view object_path) = 0;
    // The result becomes the result of the field's load, so false must come with a reported
    // problem, and out must be filled in before returning true.
    virtual bool find_template(const std::string& json_path, std::string_view name, TemplateRef& out) = 0;
    // Null means the load fails, and the caller adds no message, so the implementation has to
    // report why.
    virtual const Asset* find_asset(const std::string& json_path, AssetKind kind, std::string_view name) = 0;
};

// The index goes in the upper 32 bits and the generation in the lower: index 2, generation 5 gives
// 2 * 2^32 + 5 = 8589934597. The cast comes before the shift so that the shift is done in 64 bits.
// Because the generation is part of the key, a handle to an earlier user of the same index does
// not match.
inline std::uint64_t pack_handle(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }
// Originals' handles to their clones' handles, while a tree is being cloned.
using RefRemap = std::unordered_map<std::uint64_t, Handle>;

// Specialise to read an enum by name:
//   template <> struct engine::EnumNames<Mode> {
//       static constexpr std::pair<std::string_view, Mode> values[] = {{"fast", Mode::fast}, ...};
//   };
template <class E>
struct EnumNames;

std::string format_number(double v);
// Six significant digits, "-0" printed as "0": the trace's float format.
std::string format_float(float v);
std::string csv_cell(std::string_view text);
std::string json_type_name(const nlohmann::json& v);

namespace detail {
// is_type is a plain function pointer, so this needs no template parameter for the wanted class;
// the reference loader passes a lambda without captures, which converts to one.
bool target_has_component(const ObjectTarget& target, bool (*is_type)(const Component&));
std::string describe_target_classes(const ObjectTarget& target);
// Accepts between min_count and max_count numbers. Fixed-size callers pass the same value for both
// and null for count.
bool read_floats(const nlohmann::json& v, FieldContext& ctx, const std::string& path, float* out,
                 std::size_t min_count, std::size_t max_count, std::string_view what, std::size_t* count);
}  // namespace detail

// A specialisation supplies type_name, load, format, trace_suffixes, trace_cells and remap, some
// of them from a base below. trace_cells must push exactly as many cells as trace_suffixes has
// entries, in the same order, or values end up under the wrong trace columns. load returns false
// once a problem has been reported.
template <class V>
struct FieldTraits;  // no specialisation: "unsupported field type"

// Calls f(number, sub-path) for each number a value holds, for range checks.
template <class V, class F>
void for_each_number(const V& v, F&& f) {
    // Types that match no branch, such as bool, Color or an enum, make no calls at all, so a range
    // check on them passes over the value silently.
    if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float>) {
        f(static_cast<double>(v), std::string());
    } else if constexpr (std::is_same_v<V, Vector2>) {
        f(v.x, "[0]"), f(v.y, "[1]");
    } else if constexpr (std::is_same_v<V, Vector3>) {
        // The sub-path is the index in the JSON array the value was read from, so a message can
        // point at the single number that is out of range.
        f(v.x, "[0]"), f(v.y, "[1]"), f(v.z, "[2]");
    } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
        // Strings also have a value_type, hence their exclusion above. Each level puts its own
        // index in front of the inner sub-path: for a vector of Vector3, the z of the second
        // element arrives as "[1]" + "[2]" = "[1][2]".
        for (std::size_t i = 0; i < v.size(); ++i)
            for_each_number(
                v[i], [&](double x, const std::string& at) { f(x, "[" + std::to_string(i) + "]" + at); });
    }
}

// Base for types traced in a single column. It calls back into the FieldTraits specialisation that
// derives from it, which works because a member of a template is only instantiated when used,
// after that specialisation is complete.
template <class V>
struct ScalarTraceTraits {
    static std::vector<std::string> trace_suffixes() { return {""}; }
    // The cell is the formatted text as it stands. Types whose text can hold arbitrary characters
    // hide this function with one that goes through csv_cell.
    static void trace_cells(const V& v, std::vector<std::string>& cells) {
        cells.push_back(FieldTraits<V>::format(v));
    }
    // Right for values that hold no object handle. A type that does hold one must hide this, or
    // its clones would keep pointing into the original tree.
    static void remap(V&, const RefRemap&) {}
};

template <>
struct FieldTraits<bool> : ScalarTraceTraits<bool> {
    static std::string_view type_name() { return "bool"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, bool& out) {
        // Strict on purpose of the type: 0, 1 and "true" are refused, and out keeps its earlier
        // value.
        if (!v.is_boolean()) {
            ctx.error(path, "expected true or false, found " + json_type_name(v));
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    // Prints digits, not the true and false that load reads, so this text cannot be fed back in as
    // content.
    static std::string format(bool v) { return v ? "1" : "0"; }
};

template <>
struct FieldTraits<int> : ScalarTraceTraits<int> {
    static std::string_view type_name() { return "int"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, int& out);
    static std::string format(int v) { return std::to_string(v); }
};

template <>
struct FieldTraits<float> : ScalarTraceTraits<float> {
    static std::string_view type_name() { return "float"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, float& out);
    static std::string format(float v) { return format_float(v); }
};

template <>
struct FieldTraits<std::string> : ScalarTraceTraits<std::string> {
    static std::string_view type_name() { return "string"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, std::string& out) {
        if (!v.is_string()) {
            ctx.error(path, "expected a string, found " + json_type_name(v));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    static std::string format(const std::string& v) { return v; }
    // Hides the base version, since free text may contain commas, quotes or line breaks that would
    // split a CSV row. format still returns the raw text.
    static void trace_cells(const std::string& v, std::vector<std::string>& cells) {
        cells.push_back(csv_cell(v));
    }
};

// Shared part of the types whose components are named x, y, z, w. N picks the first N names, so 2
// gives ".x" and ".y"; it must not exceed 4, the length of the array. The deriving type supplies
// trace_cells with N matching cells.
template <class V, std::size_t N>
struct FloatTupleTraits {
    static std::vector<std::string> trace_suffixes() {
        static const char* names[] = {".x", ".y", ".z", ".w"};
        return std::vector<std::string>(names, names + N);
    }
    static void remap(V&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vector2> : FloatTupleTraits<Vector2, 2> {
    static std::string_view type_name() { return "Vector2"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Vector2& out) {
        float f[2];
        // f is uninitialised until read_floats succeeds, so the early return must stay ahead of
        // its use. It also leaves out unchanged after an error, as in the other fixed-size loaders
        // below.
        if (!detail::read_floats(v, ctx, path, f, 2, 2, "[x, y]", nullptr)) return false;
        out = Vector2(f[0], f[1]);
        return true;
    }
    static std::string format(Vector2 v) { return "[" + format_float(v.x) + ", " + format_float(v.y) + "]"; }
    static void trace_cells(Vector2 v, std::vector<std::string>& c) {
        c.push_back(format_float(v.x)), c.push_back(format_float(v.y));
    }
};

template <>
struct FieldTraits<Vector3> : FloatTupleTraits<Vector3, 3> {
    static std::string_view type_name() { return "Vector3"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Vector3& out) {
        float f[3];
        if (!detail::read_floats(v, ctx, path, f, 3, 3, "[x, y, z]", nullptr)) return false;
        out = Vector3(f[0], f[1], f[2]);
        return true;
    }
    static std::string format(Vector3 v) {
        return "[" + format_float(v.x) + ", " + format_float(v.y) + ", " + format_float(v.z) + "]";
    }
    static void trace_cells(Vector3 v, std::vector<std::string>& c) {
        c.push_back(format_float(v.x)), c.push_back(format_float(v.y)), c.push_back(format_float(v.z));
    }
};

template <>
struct FieldTraits<Vector4> : FloatTupleTraits<Vector4, 4> {
    static std::string_view type_name() { return "Vector4"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Vector4& out) {
        float f[4];
        if (!detail::read_floats(v, ctx, path, f, 4, 4, "[x, y, z, w]", nullptr)) return false;
        out = Vector4(f[0], f[1], f[2], f[3]);
        return true;
    }
    static std::string format(Vector4 v) {
        return "[" + format_float(v.x) + ", " + format_float(v.y) + ", " + format_float(v.z) + ", " +
               format_float(v.w) + "]";
    }
    static void trace_cells(Vector4 v, std::vector<std::string>& c) {
        c.push_back(format_float(v.x)), c.push_back(format_float(v.y)), c.push_back(format_float(v.z)),
            c.push_back(format_float(v.w));
    }
};

template <>
struct FieldTraits<Quaternion> : FloatTupleTraits<Quaternion, 4> {
    static std::string_view type_name() { return "Quaternion"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Quaternion& out);
    // Prints Euler angles for people to read, whereas trace_cells writes the four raw components;
    // the two texts for one rotation are therefore not comparable.
    static std::string format(Quaternion q) {
        Vector3 e = q.euler_angles();
        return "euler [" + format_float(e.x) + ", " + format_float(e.y) + ", " + format_float(e.z) + "]";
    }
    static void trace_cells(Quaternion q, std::vector<std::string>& c) {
        c.push_back(format_float(q.x)), c.push_back(format_float(q.y)), c.push_back(format_float(q.z)),
            c.push_back(format_float(q.w));
    }
};

template <>
struct FieldTraits<Color> {
    static std::string_view type_name() { return "Color"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Color& out) {
        // The preset last entry makes a color opaque when alpha is omitted: [1, 0, 0] becomes
        // Color(1, 0, 0, 1). This needs read_floats to leave f[3] alone when only three numbers
        // are given.
        float f[4] = {0, 0, 0, 1};
        std::size_t n = 0;
        if (!detail::read_floats(v, ctx, path, f, 3, 4, "[r, g, b] or [r, g, b, a]", &n)) return false;
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    static std::string format(Color c) {
        return "[" + format_float(c.r) + ", " + format_float(c.g) + ", " + format_float(c.b) + ", " +
               format_float(c.a) + "]";
    }
    // Color has its own component names, so it defines the suffixes and the empty remap itself
    // instead of deriving from FloatTupleTraits.
    static std::vector<std::string> trace_suffixes() { return {".r", ".g", ".b", ".a"}; }
    static void trace_cells(Color v, std::vector<std::string>& c) {
        c.push_back(format_float(v.r)), c.push_back(format_float(v.g)), c.push_back(format_float(v.b)),
            c.push_back(format_float(v.a));
    }
    static void remap(Color&, const RefRemap&) {}
};

template <>
struct FieldTraits<Rect> {
    static std::string_view type_name() { return "Rect"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Rect& out) {
        float f[4];
        if (!detail::read_floats(v, ctx, path, f, 4, 4, "[x, y, width, height]", nullptr)) return false;
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }
    static std::string format(Rect r) {
        return "[" + format_float(r.x) + ", " + format_float(r.y) + ", " + format_float(r.width) + ", " +
               format_float(r.height) + "]";
    }
    static std::vector<std::string> trace_suffixes() { return {".x", ".y", ".width", ".height"}; }
    // Same order as the suffixes above and as the JSON array: position first, then size.
    static void trace_cells(Rect r, std::vector<std::string>& c) {
        c.push_back(format_float(r.x)), c.push_back(format_float(r.y)), c.push_back(format_float(r.width)),
            c.push_back(format_float(r.height));
    }
    static void remap(Rect&, const RefRemap&) {}
};

// Covers every enum type at once, but using load or format also needs an EnumNames specialisation
// for E; without one the code does not compile.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> : ScalarTraceTraits<E> {
    static std::string_view type_name() { return "enum"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, E& out) {
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            // The comparison is exact, including case. A string that matches nothing and a value
            // that is not a string both fall through to the same error below.
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == s) {
                    out = value;
                    return true;
                }
        }
        std::string names;
        // The separator depends on whether anything was written yet: values fast and slow give
        // "fast", "slow", each in quotes with no trailing comma.
        for (const auto& [name, value] : EnumNames<E>::values)
            names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        ctx.error(path, "expected one of " + names + ", found " +
                            (v.is_string() ? "\"" + v.get<std::string>() + "\"" : json_type_name(v)));
        return false;
    }
    static std::string format(E e) {
        // The first entry with this value wins, so if two names share a value, both can be loaded
        // but only the one listed first is ever printed.
        for (const auto& [name, value] : EnumNames<E>::values)
            if (value == e) return std::string(name);
        // A value without a name is printed as its number rather than dropped.
        return std::to_string(static_cast<long long>(e));
    }
};

// Loading works in two modes, depending on the target the context returns. With a live object the
// reference is set to it or to its component; without one only the existence of the object and the
// class of its components are checked.
template <class T>
requires std::is_base_of_v<Object, T>
struct FieldTraits<Ref<T>> : ScalarTraceTraits<Ref<T>> {
    static std::string_view type_name() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object";
        else
            return "component reference";
    }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, Ref<T>& out) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) {
            ctx.error(path, "expected an object path (a string) or null, found " + json_type_name(v));
            return false;
        }
        const auto& object_path = v.get_ref<const std::string&>();
        // An empty path means no object, just like null: the load succeeds without asking the
        // context.
        if (object_path.empty()) {
            out = nullptr;
            return true;
        }
        ObjectTarget target = ctx.find_object(path, object_path);
        if (!target.found) return false;  // the context reported it
        if constexpr (std::is_same_v<T, GameObject>) {
            // While checking, live is null, so out becomes null although the load succeeds. Only
            // the returned verdict counts in that mode.
            out = target.live;
        } else if constexpr (std::is_same_v<T, Transform>) {
            // A transform is reached through the object's own accessor, which returns a reference,
            // so there is no missing-component case to report here.
            out = target.live ? &target.live->transform() : nullptr;
        } else {
            if (target.live) {
                // out is assigned before the test, so unlike the other loaders, a failure here has
                // already replaced the earlier reference.
                out = target.live->template get_component<T>();
                if (!out.get()) {
                    ctx.error(path, "object \"" + object_path + "\" has no component of the referenced type");
                    return false;
                }
            } else if (!detail::target_has_component(target, [](const Component& c) {
                           // dynamic_cast also accepts classes derived from T, so a field that
                           // refers to a base class can name an object holding any subclass of it.
                           return dynamic_cast<const T*>(&c) != nullptr;
                       })) {
                ctx.error(path, "object \"" + object_path +
                                    "\" has no component of the referenced type (it has " +
                                    detail::describe_target_classes(target) + ")");
                return false;
            }
        }
        return true;
    }
    // A component reference prints the name of its object, so references to two components of the
    // same object look alike. A reference that resolves to nothing prints as empty text.
    static std::string format(const Ref<T>& r) {
        T* p = r.get();
        if (!p) return "";
        if constexpr (std::is_same_v<T, GameObject>)
            return p->name();
        else
            return p->game_object().name();
    }
    static void trace_cells(const Ref<T>& r, std::vector<std::string>& cells) {
        cells.push_back(csv_cell(format(r)));
    }
    // Run on a clone's fields after they were copied from the original. A handle found in the map
    // is replaced by that of the matching clone; one that is absent stays as it is, so a reference
    // to something outside the cloned tree still points to the same object as before. The type is
    // not checked again, which relies on the map pairing each original with a clone of the same
    // class.
    static void remap(Ref<T>& r, const RefRemap& map) {
        if (auto it = map.find(pack_handle(r.handle())); it != map.end())
            r = Ref<T>::from_handle_unchecked(it->second);
    }
};

template <>
struct FieldTraits<TemplateRef> : ScalarTraceTraits<TemplateRef> {
    static std::string_view type_name() { return "template"; }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, TemplateRef& out) {
        if (v.is_null()) {
            out = {};
            return true;
        }
        if (!v.is_string()) {
            ctx.error(path, "expected a template name (a string) or null, found " + json_type_name(v));
            return false;
        }
        // Looking up the name, filling out and reporting failures are all left to the context.
        return ctx.find_template(path, v.get_ref<const std::string&>(), out);
    }
    static std::string format(const TemplateRef& t) { return t.name(); }
};

// One specialisation serves every asset kind. K is passed on to the lookup and into the messages,
// so a name is searched for as the kind the field was declared with.
template <AssetKind K>
struct FieldTraits<AssetRef<K>> : ScalarTraceTraits<AssetRef<K>> {
    static std::string_view type_name() { return asset_kind_name(K); }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, AssetRef<K>& out) {
        if (v.is_null()) {
            out = {};
            return true;
        }
        if (!v.is_string()) {
            ctx.error(path, "expected a " + std::string(asset_kind_name(K)) +
                                " name (a string) or null, found " + json_type_name(v));
            return false;
        }
        const Asset* a = ctx.find_asset(path, K, v.get_ref<const std::string&>());
        // The context has reported the problem; out keeps its earlier reference.
        if (!a) return false;
        out = AssetRef<K>(a);
        return true;
    }
    static std::string format(const AssetRef<K>& a) { return std::string(a.name()); }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static std::string_view type_name() {
        // The name is built once per element type and kept static because a string_view is
        // returned; a local string would be gone by then. Nesting repeats the prefix, as in "array
        // of array of int".
        static const std::string name = "array of " + std::string(FieldTraits<V>::type_name());
        return name;
    }
    static bool load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                     std::vector<V>& out) {
        if (!v.is_array()) {
            ctx.error(path, "expected an array, found " + json_type_name(v));
            return false;
        }
        // Elements are collected aside and moved into out only if every one loaded, so a bad
        // element never leaves a half-filled list. An empty array is valid and clears the list.
        std::vector<V> values;
        values.reserve(v.size());
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A separate variable is needed because std::vector<bool> packs its elements and has
            // no bool& to load into.
            V element{};
            // The loop carries on after a failure so that all bad elements are reported in one
            // pass. The index is added to the path: the third element of "speeds" is reported as
            // "speeds[2]".
            if (!FieldTraits<V>::load(v[i], ctx, path + "[" + std::to_string(i) + "]", element)) ok = false;
            values.push_back(std::move(element));
        }
        if (ok) out = std::move(values);
        return ok;
    }
    static std::string format(const std::vector<V>& v) {
        std::string s = "[";
        // Uses the element's own format, so a list of vectors prints as nested brackets, such as
        // "[[1, 2], [3, 4]]".
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldTraits<V>::format(v[i]);
        return s + "]";
    }
    // A list traces as its length.
    static std::vector<std::string> trace_suffixes() { return {".count"}; }
    // trace_suffixes takes no value, so the number of columns is fixed per type and cannot follow
    // the length of a list. A change to an element that keeps the length does not show in the
    // trace.
    static void trace_cells(const std::vector<V>& v, std::vector<std::string>& cells) {
        cells.push_back(std::to_string(v.size()));
    }
    static void remap(std::vector<V>& v, const RefRemap& map) {
        // The elements of std::vector<bool> are temporary proxies that do not bind to auto&, and
        // bools hold no handles anyway. For other types the call recurses, so references inside
        // nested lists are remapped too.
        if constexpr (!std::is_same_v<V, bool>)
            for (auto& e : v) FieldTraits<V>::remap(e, map);
    }
};

}  // namespace engine
