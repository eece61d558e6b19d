/*
 * Hands a behaviour's sequences and delayed calls to its world's scheduler, with the behaviour
 * passed as their owner, and calls named methods directly. Method names are looked up in the
 * registered class at the moment of the request. Starting or calling an unknown name logs an
 * error, while cancelling or querying one is silent.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/world.h"

namespace engine {

void Behaviour::set_enabled(bool enabled) { enabled_ = enabled; }

SequenceHandle Behaviour::start_sequence(Sequence sequence) {
    if (!in_active_hierarchy()) {
        log::warning("a sequence of ", describe(), " was not started: its object is inactive");
        return {};
    }
    return game_object().world().sequences().start(*this, std::move(sequence));
}

void Behaviour::stop_sequence(SequenceHandle handle) { game_object().world().sequences().stop(handle); }

void Behaviour::stop_all_sequences() { game_object().world().sequences().stop_owner(*this, false); }

namespace {
// A class added from code without registering has no description, so it ends in the same error as
// a wrong name.
const MethodDesc* named_method(const Behaviour& b, std::string_view method, const char* what) {
    const ClassDesc* desc = b.class_desc();
    const MethodDesc* m = desc ? desc->find_method(method) : nullptr;
    if (!m)
        log::error(what, " \"", method, "\" on ", b.describe(),
                   ": the class has no named method of that name");
    return m;
}
}  // namespace

void Behaviour::invoke(std::string_view method, float delay_seconds) {
    if (const MethodDesc* m = named_method(*this, method, "delayed call"))
        game_object().world().sequences().start_invoke(*this, *m, Clock::to_us(delay_seconds), -1);
}

void Behaviour::invoke_repeating(std::string_view method, float delay_seconds, float rate_seconds) {
    if (const MethodDesc* m = named_method(*this, method, "repeating call"))
        game_object().world().sequences().start_invoke(*this, *m, Clock::to_us(delay_seconds),
                                                       Clock::to_us(rate_seconds));
}

void Behaviour::cancel_invoke() { game_object().world().sequences().cancel_invokes(*this, nullptr); }

void Behaviour::cancel_invoke(std::string_view method) {
    const ClassDesc* desc = class_desc();
    // The null check matters: passing nullptr to cancel_invokes() is how the overload without a
    // name asks for a cancel that is not tied to one method.
    if (const MethodDesc* m = desc ? desc->find_method(method) : nullptr)
        game_object().world().sequences().cancel_invokes(*this, m);
}

bool Behaviour::is_invoking(std::string_view method) const {
    const ClassDesc* desc = class_desc();
    const MethodDesc* m = desc ? desc->find_method(method) : nullptr;
    return m && game_object().world().sequences().is_invoking(*this, *m);
}

bool Behaviour::call_method(std::string_view method, const MethodArg& arg) {
    const MethodDesc* m = named_method(*this, method, "method");
    if (!m) return false;
    bool ok = true;
    // The guard catches the mismatch exception and logs it, so ok must be cleared before the
    // throw. If the method itself throws, the assignment is skipped and the result stays true: it
    // says that the method was found and the argument fitted, not that the call succeeded.
    game_object().world().guarded(*this, Callback::message, [&] {
        ok = m->call(*this, arg);
        if (!ok)
            throw std::runtime_error(
                "method \"" + m->name + "\" takes " +
                (m->arg == ArgKind::none ? std::string("no argument") : std::string(arg_kind_name(m->arg))) +
                ", not the argument given");
    });
    return ok;
}

}  // namespace engine
