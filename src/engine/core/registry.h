// The class registry: content binds to code by name.
//
// Each class registers its name, its content fields (type, and unit or range where it helps), its
// named methods and its statics:
//
//   void helicopter_script::describe(engine::ClassInfo<helicopter_script>& c) {
//       c.field("max_Rotor_Force", &helicopter_script::max_Rotor_Force, {.unit = "N", .min = 0})
//        .method("Calibrate", &helicopter_script::Calibrate)
//        .static_field("crashedHelicopter", &helicopter_script::crashedHelicopter);
//   }
//   ENGINE_REGISTER(helicopter_script)   // in the class's .cpp, at namespace scope
//
// Unsupported field types fail to compile (FieldTraits has no specialisation); duplicate class,
// field, method or static names are reported when the registry is built.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"

namespace engine {

struct FieldOptions {
    std::string_view unit = {};
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::string_view doc = {};
    // A list of references whose every element must name an object: null or "" is an error.
    bool names_required = false;
};

class FieldDesc {
  public:
    FieldDesc(std::string name, std::string type, FieldOptions options)
        : name_(std::move(name)), type_(std::move(type)), options_(options) {}
    virtual ~FieldDesc() = default;

    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    const FieldOptions& options() const { return options_; }

    // Reads a content value into `target`; with a null target it only checks. Problems go to ctx.
    virtual void load(Component* target, const nlohmann::json& value, FieldContext& ctx,
                      const std::string& path) const = 0;
    virtual void copy(Component& dst, const Component& src) const = 0;
    // Redirects references into a cloned tree to the clone's counterparts.
    virtual void remap(Component& c, const RefRemap& map) const = 0;
    virtual std::string format(const Component& c) const = 0;

  private:
    std::string name_;
    std::string type_;
    FieldOptions options_;
};

enum class ArgKind { none, boolean, integer, floating, string };
std::string_view arg_kind_name(ArgKind kind);

struct MethodDesc {
    std::string name;
    ArgKind arg = ArgKind::none;
    // Calls the method on `target` (which is of the owning class). False when the argument does not
    // fit the parameter; the caller reports it.
    std::function<bool(Component& target, const MethodArg& arg)> call;
};

// A class-wide value, traced and reset by its qualified name ("helicopter_script.crashedHelicopter").
class StaticDesc {
  public:
    StaticDesc(std::string qualified_name, std::string type)
        : qualified_name_(std::move(qualified_name)), type_(std::move(type)) {}
    virtual ~StaticDesc() = default;
    const std::string& qualified_name() const { return qualified_name_; }
    const std::string& type() const { return type_; }
    // Back to the value it had when the registry was built (a fresh program run).
    virtual void reset() const = 0;
    // Column-name suffixes for the trace ("" for one column, ".x" ".y" ".z" for vectors).
    virtual std::vector<std::string> trace_suffixes() const = 0;
    virtual void trace_cells(std::vector<std::string>& cells) const = 0;
    virtual std::string format_initial() const = 0;
    virtual std::string format_current() const = 0;

  private:
    std::string qualified_name_;
    std::string type_;
};

class ClassDesc {
  public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    bool is_behaviour() const { return is_behaviour_; }
    std::uint32_t callbacks() const { return callbacks_; }

    std::unique_ptr<Component> create() const { return factory_(); }
    // A default-constructed instance, for type checks and default values.
    const Component& prototype() const;

    const std::vector<std::unique_ptr<FieldDesc>>& fields() const { return fields_; }
    const FieldDesc* find_field(std::string_view name) const;
    const std::vector<MethodDesc>& methods() const { return methods_; }
    const MethodDesc* find_method(std::string_view name) const;
    const std::vector<std::unique_ptr<StaticDesc>>& statics() const { return statics_; }
    // The class's own check of a component's values taken together (a heightfield whose data does not
    // match its resolution); empty when sound. Content validation reports it at the component.
    bool has_validator() const { return static_cast<bool>(validator_); }
    std::string validate(const Component& c) const { return validator_ ? validator_(c) : std::string(); }
    // Components that content must give the object as well (a joint needs its rigid body).
    struct Requirement {
        bool (*is_type)(const Component&);
        std::string message;
    };
    const std::vector<Requirement>& requirements() const { return requirements_; }

  private:
    template <class T>
    friend class ClassInfo;
    friend class ClassRegistry;
    ClassDesc(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    void problem(std::string text) { problems_.push_back(std::move(text)); }

    std::string name_;
    std::type_index type_;
    bool is_behaviour_ = false;
    std::uint32_t callbacks_ = 0;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<std::unique_ptr<FieldDesc>> fields_;
    std::vector<MethodDesc> methods_;
    std::vector<std::unique_ptr<StaticDesc>> statics_;
    std::function<std::string(const Component&)> validator_;
    std::vector<Requirement> requirements_;
    std::vector<std::string> problems_;
    mutable std::unique_ptr<Component> prototype_;
};

namespace detail {

template <class T, class V>
class MemberField final : public FieldDesc {
  public:
    MemberField(std::string name, V T::*member, FieldOptions options)
        : FieldDesc(std::move(name), std::string(FieldTraits<V>::type_name()), options), member_(member) {}

    void load(Component* target, const nlohmann::json& value, FieldContext& ctx,
              const std::string& path) const override {
        V scratch{};
        V& out = target ? static_cast<T*>(target)->*member_ : scratch;
        V parsed{};
        if (options().names_required && value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i)
                if (value[i].is_null() ||
                    (value[i].is_string() && value[i].get_ref<const std::string&>().empty()))
                    ctx.error(path + "[" + std::to_string(i) + "]",
                              "names no object, and each element here must");
        if (FieldTraits<V>::load(value, ctx, path, parsed)) {
            check_range(parsed, ctx, path);
            out = std::move(parsed);
        }
    }
    void copy(Component& dst, const Component& src) const override {
        static_cast<T&>(dst).*member_ = static_cast<const T&>(src).*member_;
    }
    void remap(Component& c, const RefRemap& map) const override {
        FieldTraits<V>::remap(static_cast<T&>(c).*member_, map);
    }
    std::string format(const Component& c) const override {
        return FieldTraits<V>::format(static_cast<const T&>(c).*member_);
    }

  private:
    void check_range(const V& v, FieldContext& ctx, const std::string& path) const {
        const FieldOptions& o = options();
        if (o.min == -std::numeric_limits<double>::infinity() &&
            o.max == std::numeric_limits<double>::infinity())
            return;
        for_each_number(v, [&](double x, const std::string& at) {
            if (x < o.min)
                ctx.error(path + at,
                          "value " + format_number(x) + " is below the minimum " + format_number(o.min));
            if (x > o.max)
                ctx.error(path + at,
                          "value " + format_number(x) + " is above the maximum " + format_number(o.max));
        });
    }
    V T::*member_;
};

template <class V>
class StaticVar final : public StaticDesc {
  public:
    StaticVar(std::string qualified_name, V* ptr)
        : StaticDesc(std::move(qualified_name), std::string(FieldTraits<V>::type_name())),
          ptr_(ptr),
          initial_(*ptr) {}
    void reset() const override { *ptr_ = initial_; }
    std::vector<std::string> trace_suffixes() const override { return FieldTraits<V>::trace_suffixes(); }
    void trace_cells(std::vector<std::string>& cells) const override {
        FieldTraits<V>::trace_cells(*ptr_, cells);
    }
    std::string format_initial() const override { return FieldTraits<V>::format(initial_); }
    std::string format_current() const override { return FieldTraits<V>::format(*ptr_); }

  private:
    V* ptr_;
    V initial_;
};

template <class T, class A>
ArgKind arg_kind_of() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::boolean;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::integer;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::floating;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::string;
    else
        static_assert(sizeof(D) == 0, "named methods take no argument, or one bool, int, float or string");
}

// Converts a method argument; ints widen to floats, nothing else converts.
template <class A>
bool convert_arg(const MethodArg& arg, A& out) {
    using D = std::remove_cvref_t<A>;
    if (auto* v = std::get_if<D>(&arg)) {
        out = *v;
        return true;
    }
    if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&arg)) {
            out = static_cast<float>(*i);
            return true;
        }
    }
    return false;
}

}  // namespace detail

template <class T>
class ClassInfo {
  public:
    explicit ClassInfo(ClassDesc& desc) : desc_(desc) {}

    template <class V>
    ClassInfo& field(std::string_view name, V T::*member, FieldOptions options = {}) {
        if (name == "type" || name == "enabled")
            desc_.problem("field name \"" + std::string(name) + "\" is reserved in content");
        if (desc_.find_field(name)) desc_.problem("duplicate field \"" + std::string(name) + "\"");
        desc_.fields_.push_back(
            std::make_unique<detail::MemberField<T, V>>(std::string(name), member, options));
        return *this;
    }

    template <class R, class B>
    requires std::is_base_of_v<B, T> ClassInfo& method(std::string_view name, R (B::*fn)()) {
        add_method(name, ArgKind::none, [fn](Component& c, const MethodArg&) {
            if constexpr (std::is_same_v<R, Sequence>) {
                // A sequence called by name (button, message, delayed call) is started.
                static_cast<T&>(c).start_sequence((static_cast<T&>(c).*fn)());
            } else {
                (static_cast<T&>(c).*fn)();
            }
            return true;
        });
        return *this;
    }
    template <class R, class B, class A>
    requires std::is_base_of_v<B, T> ClassInfo& method(std::string_view name, R (B::*fn)(A)) {
        add_method(name, detail::arg_kind_of<T, A>(), [fn](Component& c, const MethodArg& arg) {
            std::remove_cvref_t<A> value{};
            if (!detail::convert_arg(arg, value)) return false;
            if constexpr (std::is_same_v<R, Sequence>)
                static_cast<T&>(c).start_sequence((static_cast<T&>(c).*fn)(value));
            else
                (static_cast<T&>(c).*fn)(value);
            return true;
        });
        return *this;
    }

    template <class V>
    ClassInfo& static_field(std::string_view name, V* ptr) {
        std::string qualified = desc_.name() + "." + std::string(name);
        for (const auto& s : desc_.statics_)
            if (s->qualified_name() == qualified)
                desc_.problem("duplicate static \"" + std::string(name) + "\"");
        desc_.statics_.push_back(std::make_unique<detail::StaticVar<V>>(std::move(qualified), ptr));
        return *this;
    }

    // A check of the values taken together; returns what is wrong, or an empty text.
    ClassInfo& validate(std::function<std::string(const T&)> check) {
        desc_.validator_ = [check = std::move(check)](const Component& c) {
            return check(static_cast<const T&>(c));
        };
        return *this;
    }

    // Content that gives the object this class must give it a C too; `message` says so.
    template <class C>
    ClassInfo& requires_component(std::string message) {
        desc_.requirements_.push_back(ClassDesc::Requirement{
            [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }, std::move(message)});
        return *this;
    }

    // Registers a base class's fields, methods and statics as this class's own.
    template <class B>
    requires std::is_base_of_v<B, T> ClassInfo& inherit() {
        ClassInfo<B> base(desc_);
        B::describe(base);
        return *this;
    }

  private:
    void add_method(std::string_view name, ArgKind kind,
                    std::function<bool(Component&, const MethodArg&)> call) {
        if (desc_.find_method(name)) desc_.problem("duplicate method \"" + std::string(name) + "\"");
        desc_.methods_.push_back(MethodDesc{std::string(name), kind, std::move(call)});
    }
    ClassDesc& desc_;
};

class ClassRegistry {
  public:
    // The process-wide registry, built on first use from every registration linked in.
    static ClassRegistry& instance();

    template <class T>
    ClassDesc& add(std::string_view name);

    const ClassDesc* find(std::string_view name) const;
    const ClassDesc* find(std::type_index type) const;
    template <class T>
    const ClassDesc* of() const {
        return find(std::type_index(typeid(T)));
    }
    // Every class, by name.
    std::vector<const ClassDesc*> classes() const;
    const StaticDesc* find_static(std::string_view qualified_name) const;
    // Every static back to its initial value, as in a fresh program run.
    void reset_statics() const;
    // Problems found while building: duplicate names, reserved field names, ...
    std::vector<std::string> problems() const;

    // A separate registry (tests of the registry itself); the game uses instance().
    ClassRegistry() = default;

  private:
    ClassDesc& insert(std::unique_ptr<ClassDesc> desc);
    std::map<std::string, std::unique_ptr<ClassDesc>, std::less<>> by_name_;
    std::unordered_map<std::type_index, ClassDesc*> by_type_;
    std::vector<std::string> problems_;
};

template <class T>
ClassDesc& ClassRegistry::add(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    auto desc = std::unique_ptr<ClassDesc>(new ClassDesc(std::string(name), std::type_index(typeid(T))));
    desc->is_behaviour_ = std::is_base_of_v<Behaviour, T>;
    desc->callbacks_ = callback_mask<T>();
    if constexpr (std::is_default_constructible_v<T>) {
        desc->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    } else {
        desc->problem("class is not default-constructible");
        desc->factory_ = [] { return std::unique_ptr<Component>(); };
    }
    ClassInfo<T> info(*desc);
    if constexpr (requires(ClassInfo<T> & c) { T::describe(c); }) T::describe(info);
    return insert(std::move(desc));
}

namespace detail {
using RegisterFn = void (*)(ClassRegistry&);
bool add_registration(RegisterFn fn);
// Classes of the engine's own modules (defined in engine/register_engine.cpp).
void register_engine_classes(ClassRegistry& registry);
std::string_view class_label(const std::type_info& type);
}  // namespace detail

template <class T>
T& GameObject::add_component() {
    static_assert(std::is_base_of_v<Component, T>, "add_component<T> needs a component class");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
    return static_cast<T&>(
        attach(std::unique_ptr<Component>(new T()), ClassRegistry::instance().of<T>(), callback_mask<T>()));
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_NAMED(Type, Name)                                               \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = \
        ::engine::detail::add_registration([](::engine::ClassRegistry& r) { r.add<Type>(Name); })
#define ENGINE_REGISTER(Type) ENGINE_REGISTER_NAMED(Type, #Type)
