/*
 * Builds the table of component classes once, on first use, and answers lookups of classes,
 * fields, methods and statics by name or C++ type. Registrations made during static initialisation
 * wait in a queue until ClassRegistry::instance() runs them; later ones run at once. The same code
 * turns JSON values into typed fields and formats numbers and type names as text. A bad content
 * value is reported through the FieldContext and a false return, while registration mistakes
 * gather in the registry's problem list.
 */
#include "engine/core/registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

// --- field value helpers -----------------------------------------------------------------

std::string format_number(double v) {
    // Nine significant digits are enough to tell any two floats apart, but not any two doubles.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string format_float(float v) {
    if (v == 0.0f) return "0";  // also -0
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}

// Quotes only when a comma, quote or line break demands it, and doubles inner quotes: a"b becomes
// "a""b".
std::string csv_cell(std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string json_type_name(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "the integer " + v.dump();
        case nlohmann::json::value_t::number_float:
            return "the number " + v.dump();
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

bool FieldTraits<int>::load(const nlohmann::json& v, FieldContext& ctx, const std::string& path, int& out) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Large unsigned values are refused before the signed conversion below, where
        // 18446744073709551615 would turn into -1 and pass the range check.
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) {
            ctx.error(path, "integer " + v.dump() + " does not fit in an int");
            return false;
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            ctx.error(path, "integer " + v.dump() + " does not fit in an int");
            return false;
        }
        out = static_cast<int>(i);
        return true;
    }
    // The JSON type decides, not the value: 3.0 is stored as a floating number and is refused
    // here.
    ctx.error(path, "expected an integer, found " + json_type_name(v));
    return false;
}

bool FieldTraits<float>::load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                              float& out) {
    if (!v.is_number()) {
        ctx.error(path, "expected a number, found " + json_type_name(v));
        return false;
    }
    double d = v.get<double>();
    // The check comes before the narrowing cast, so 1e39, a valid double, is reported instead of
    // reaching the field.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.error(path, "number " + v.dump() + " is out of the float range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool FieldTraits<Quaternion>::load(const nlohmann::json& v, FieldContext& ctx, const std::string& path,
                                   Quaternion& out) {
    float f[4];
    std::size_t n = 0;
    if (!detail::read_floats(v, ctx, path, f, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]",
                             &n))
        return false;
    // The element count picks the meaning: three numbers are Euler degrees, four are quaternion
    // components.
    if (n == 3) {
        out = Quaternion::euler(f[0], f[1], f[2]);
        return true;
    }
    float len2 = f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3];
    // This compares the squared length, so anything up to a length of about 1e-6 counts as zero
    // and is never divided by. Other lengths are accepted and scaled: [0, 0, 0, 2] becomes [0, 0,
    // 0, 1].
    if (!(len2 > 1e-12f)) {
        ctx.error(path, "a quaternion of length 0 is no rotation");
        return false;
    }
    out = Quaternion(f[0], f[1], f[2], f[3]).normalized();
    return true;
}

namespace detail {

// `out` needs room for max_count floats. If an element fails, those before it have already been
// written and `count` is left untouched, so callers must discard the buffer on false.
bool read_floats(const nlohmann::json& v, FieldContext& ctx, const std::string& path, float* out,
                 std::size_t min_count, std::size_t max_count, std::string_view what, std::size_t* count) {
    if (!v.is_array() || v.size() < min_count || v.size() > max_count) {
        ctx.error(path, "expected " + std::string(what) + ", found " +
                            (v.is_array() ? "an array of " + std::to_string(v.size()) : json_type_name(v)));
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!FieldTraits<float>::load(v[i], ctx, path + "[" + std::to_string(i) + "]", out[i])) return false;
    }
    if (count) *count = v.size();
    return true;
}

// Asks each class's prototype, so the target's components need not exist yet. Null entries,
// classes that were not resolved, are skipped.
bool target_has_component(const ObjectTarget& target, bool (*is_type)(const Component&)) {
    for (const ClassDesc* c : target.classes)
        if (c && is_type(c->prototype())) return true;
    return false;
}

std::string describe_target_classes(const ObjectTarget& target) {
    std::string out;
    for (const ClassDesc* c : target.classes) out += (out.empty() ? "" : ", ") + (c ? c->name() : "?");
    return out.empty() ? "only a transform" : out;
}

namespace {
// A function-local static is constructed on first call, so registrations from other source files
// can push to it whatever order static initialisation takes.
std::vector<RegisterFn>& pending() {
    static std::vector<RegisterFn> list;
    return list;
}
bool g_built = false;
}  // namespace

// The constant true lets ENGINE_REGISTER call this as the initialiser of a namespace-scope bool.
bool add_registration(RegisterFn fn) {
    pending().push_back(fn);
    if (g_built) fn(ClassRegistry::instance());
    return true;
}

// A registered name wins over the C++ one. The last fallback, type.name(), is
// implementation-defined text, fit for messages but not for lookups.
std::string_view class_label(const std::type_info& type) {
    if (const ClassDesc* d = ClassRegistry::instance().find(std::type_index(type))) return d->name();
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    return type.name();
}

}  // namespace detail

std::string_view arg_kind_name(ArgKind kind) {
    switch (kind) {
        case ArgKind::none:
            return "";
        case ArgKind::boolean:
            return "bool";
        case ArgKind::integer:
            return "int";
        case ArgKind::floating:
            return "float";
        case ArgKind::string:
            return "string";
    }
    return "";
}

// --- classes --------------------------------------------------------------------------------

const Component& ClassDesc::prototype() const {
    // Built on first request and then kept. A class without a default constructor has a factory
    // that returns null, which the assertion below catches.
    if (!prototype_) prototype_ = factory_();
    ENGINE_ASSERT(prototype_ != nullptr, "class " + name_ + " cannot be constructed");
    return *prototype_;
}

const FieldDesc* ClassDesc::find_field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

const MethodDesc* ClassDesc::find_method(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

ClassRegistry& ClassRegistry::instance() {
    // The registry is never deleted, so descriptor pointers stay valid until the process ends.
    // Engine classes go in first and therefore keep their names if a queued class repeats one.
    // Each registration is handed `r` directly, because calling instance() from inside this
    // initialiser would re-enter it.
    static ClassRegistry* registry = [] {
        auto* r = new ClassRegistry();
        detail::register_engine_classes(*r);
        for (auto fn : detail::pending()) fn(*r);
        detail::g_built = true;
        return r;
    }();
    return *registry;
}

ClassDesc& ClassRegistry::insert(std::unique_ptr<ClassDesc> desc) {
    // Problems are copied before the duplicate check, since a rejected descriptor is destroyed on
    // return and would take its list along.
    for (const auto& p : desc->problems_) problems_.push_back("class " + desc->name() + ": " + p);
    if (desc->name().empty()) problems_.push_back("a class was registered without a name");
    auto it = by_name_.find(desc->name());
    if (it != by_name_.end()) {
        problems_.push_back("class name \"" + desc->name() + "\" is registered twice");
        // The caller gets the descriptor registered earlier under this name, not the one it passed
        // in.
        return *it->second;
    }
    // The reference is to the descriptor itself, so it survives the move of its owning pointer
    // into the map.
    ClassDesc& ref = *desc;
    by_type_.emplace(ref.type(), &ref);  // the first name registered for a type wins
    by_name_.emplace(ref.name(), std::move(desc));
    return ref;
}

const ClassDesc* ClassRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const ClassDesc* ClassRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const ClassDesc*> ClassRegistry::classes() const {
    std::vector<const ClassDesc*> out;
    out.reserve(by_name_.size());
    for (const auto& [name, desc] : by_name_) out.push_back(desc.get());
    return out;
}

const StaticDesc* ClassRegistry::find_static(std::string_view qualified_name) const {
    // Splitting at the last dot lets a class name contain dots itself: "a.b.c" looks for the
    // static "a.b.c" in class "a.b".
    auto dot = qualified_name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const ClassDesc* c = find(qualified_name.substr(0, dot));
    if (!c) return nullptr;
    for (const auto& s : c->statics())
        if (s->qualified_name() == qualified_name) return s.get();
    return nullptr;
}

// Const because it changes no registry data; each reset writes through a pointer to the class's
// own variable.
void ClassRegistry::reset_statics() const {
    for (const auto& [name, desc] : by_name_)
        for (const auto& s : desc->statics()) s->reset();
}

std::vector<std::string> ClassRegistry::problems() const { return problems_; }

}  // namespace engine
