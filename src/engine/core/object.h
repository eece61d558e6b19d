// Objects and references.
//
// Every game object and component lives in the world's slot table. Game code holds Ref<T>: a slot
// index (from 1; 0 is null) plus a generation. Generations are unique for the whole process, so a
// reference to something destroyed, or to an object of an earlier world, never comes back to life.
// `if (ref)` tests existence; `ref->` on a dead reference throws MissingObject naming what it was.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class World;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool is_null() const { return index == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

class MissingObject : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Base of GameObject and Component: what the slot table holds.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Handle handle() const { return handle_; }
    // Monotonic over the whole world: scene-file order for loaded objects, call order otherwise.
    std::uint64_t creation_order() const { return creation_order_; }

    // The registered class name ("GameObject", "Transform", "helicopter_script", ...).
    virtual std::string_view type_name() const = 0;
    // For messages: 'player_Helicopter' (helicopter_script).
    virtual std::string describe() const = 0;

  private:
    friend class World;
    Handle handle_;
    std::uint64_t creation_order_ = 0;
};

namespace detail {
// Resolves a handle in the current world; nullptr when it is dead or there is no world.
Object* resolve(Handle h) noexcept;
[[noreturn]] void throw_missing(Handle h, const std::type_info& expected_type);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
    Ref(T& object) : handle_(object.handle()) {}
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : handle_(other.handle()) {}

    // nullptr once the object is destroyed (after the destroy flush).
    T* get() const noexcept {
        Object* o = detail::resolve(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }
    // For the engine's cloning: the caller guarantees the handle names a T.
    static Ref from_handle_unchecked(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

    // Downcast to a derived type; null when the object is absent or of another type.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    // Comparing with nullptr asks "is it gone?", as `!ref` does.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  private:
    T& deref() const {
        T* p = get();
        if (!p) detail::throw_missing(handle_, typeid(T));
        return *p;
    }
    Handle handle_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(r.handle().index) << 32) | r.handle().generation);
    }
};
