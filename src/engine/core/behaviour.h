// Behaviours: the game's classes. The engine calls them in the frame phases of frame_loop.h.
//
// A class overrides only the callbacks it needs; the engine notes which ones when the class is
// registered or added, and calls nothing else. Every call runs inside the callback guard: an
// exception is logged once per (class, object, callback) and the game goes on.
//
// Callbacks on objects that are inactive, or behaviours that are disabled, are not called (the
// creation call runs when the object first becomes active). Contact and trigger events also reach
// disabled behaviours, so a behaviour can enable itself in response.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {

class Collider;
struct Contact;
struct DragEvent;
struct MethodDesc;

enum class Callback : std::uint8_t {
    create,
    first_frame,
    frame,
    physics_step,
    after_frame,
    contact_begin,
    contact_end,
    trigger_enter,
    trigger_stay,
    trigger_exit,
    gui,
    app_pause,
    app_quit,
    camera_image,
    drag_begin,
    drag,
    drag_end,
    // Not virtual callbacks, but guarded the same way:
    sequence,
    delayed_call,
    message,
    count
};
std::string_view callback_name(Callback c);

constexpr std::uint32_t callback_bit(Callback c) { return 1u << static_cast<unsigned>(c); }

// Argument of a named method called by a button, a message or a delayed call.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const { return enabled_ && in_active_hierarchy(); }
    bool has_enabled_flag() const override { return true; }
    void set_enabled_flag(bool enabled) override { set_enabled(enabled); }

    // --- callbacks, in frame order (see FramePhase) ---
    // Creation: when the object first becomes active (scene load, instantiate, add, activation).
    virtual void on_create() {}
    // First frame: once, at phase 4 of the frame after creation, before the first per-frame call.
    virtual void on_first_frame() {}
    // Every physics step (0.02 s of scaled time); Time::delta_time() is the fixed step here.
    virtual void on_physics_step() {}
    virtual void on_contact_begin(const Contact& /*contact*/) {}
    virtual void on_contact_end(const Contact& /*contact*/) {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    // Every frame (frame time 0 at time scale 0).
    virtual void on_frame() {}
    // After every per-frame call and the sequences of this frame.
    virtual void on_after_frame() {}
    // The immediate-mode GUI's one paint pass.
    virtual void on_gui() {}
    // After the camera's image of this frame is finished.
    virtual void on_camera_image() {}
    virtual void on_drag_begin(const DragEvent& /*event*/) {}
    virtual void on_drag(const DragEvent& /*event*/) {}
    virtual void on_drag_end(const DragEvent& /*event*/) {}
    // The application's pause notice, with its value (true on leaving, false on returning).
    virtual void on_app_pause(bool /*paused*/) {}
    virtual void on_app_quit() {}

    // --- timed step sequences ---
    // Runs the first step now. Warns and does nothing when the object is inactive.
    SequenceHandle start_sequence(Sequence sequence);
    void stop_sequence(SequenceHandle handle);
    void stop_all_sequences();

    // --- delayed calls of this class's named methods, on scaled game time ---
    void invoke(std::string_view method, float delay_seconds);
    void invoke_repeating(std::string_view method, float delay_seconds, float rate_seconds);
    void cancel_invoke();
    void cancel_invoke(std::string_view method);
    bool is_invoking(std::string_view method) const;

    // Calls one of this class's named methods; false (and an error) if it has none of that name
    // or the argument does not fit.
    bool call_method(std::string_view method, const MethodArg& arg = {});

    std::uint32_t callbacks() const { return callbacks_; }
    bool started() const { return started_; }

  private:
    friend class World;
    friend class GameObject;
    friend class SequenceScheduler;
    std::uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool created_ = false;  // creation call done
    bool started_ = false;  // first-frame call done
    std::uint64_t created_frame_ = 0;
    std::uint32_t sequences_head_ = 0;  // scheduler entries owned by this behaviour
};

namespace detail {
template <class T, class M>
constexpr bool overrides(M T::*, M Behaviour::*) {
    return true;
}
template <class M>
constexpr bool overrides(M Behaviour::*, M Behaviour::*) {
    return false;
}
}  // namespace detail

// Which callbacks T overrides: the member found by name lookup in T is Behaviour's own unless T
// or one of its game bases declares it.
template <class T>
constexpr std::uint32_t callback_mask() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        std::uint32_t m = callback_bit(Callback::create) | callback_bit(Callback::first_frame);
        auto add = [&m](bool over, Callback c) {
            if (over) m |= callback_bit(c);
        };
        add(detail::overrides(&T::on_frame, &Behaviour::on_frame), Callback::frame);
        add(detail::overrides(&T::on_physics_step, &Behaviour::on_physics_step), Callback::physics_step);
        add(detail::overrides(&T::on_after_frame, &Behaviour::on_after_frame), Callback::after_frame);
        add(detail::overrides(&T::on_contact_begin, &Behaviour::on_contact_begin), Callback::contact_begin);
        add(detail::overrides(&T::on_contact_end, &Behaviour::on_contact_end), Callback::contact_end);
        add(detail::overrides(&T::on_trigger_enter, &Behaviour::on_trigger_enter), Callback::trigger_enter);
        add(detail::overrides(&T::on_trigger_stay, &Behaviour::on_trigger_stay), Callback::trigger_stay);
        add(detail::overrides(&T::on_trigger_exit, &Behaviour::on_trigger_exit), Callback::trigger_exit);
        add(detail::overrides(&T::on_gui, &Behaviour::on_gui), Callback::gui);
        add(detail::overrides(&T::on_camera_image, &Behaviour::on_camera_image), Callback::camera_image);
        add(detail::overrides(&T::on_drag_begin, &Behaviour::on_drag_begin), Callback::drag_begin);
        add(detail::overrides(&T::on_drag, &Behaviour::on_drag), Callback::drag);
        add(detail::overrides(&T::on_drag_end, &Behaviour::on_drag_end), Callback::drag_end);
        add(detail::overrides(&T::on_app_pause, &Behaviour::on_app_pause), Callback::app_pause);
        add(detail::overrides(&T::on_app_quit, &Behaviour::on_app_quit), Callback::app_quit);
        return m;
    }
}

}  // namespace engine
