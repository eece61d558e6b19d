/*
 * Particles here are nothing but remaining lifetimes: simulate() ages them, drops the dead and
 * then adds new ones at the emission rate. play(), stop() and pause() set the state that
 * simulate() reads, and activation puts the system on the render service's list, through which it
 * is stepped. Emission and emit() both go through add_particles(), which holds the cap.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_service.h"

namespace engine {

// Resuming from a pause keeps the clock and the emission carry, while a start from stopped resets
// both but leaves particles that are still alive.
void ParticleSystem::play() {
    if (state_ == State::paused) {
        state_ = State::playing;
        return;
    }
    if (state_ == State::playing) return;
    state_ = State::playing;
    time_ = 0;
    emit_carry_ = 0;
}

void ParticleSystem::stop(bool clear_particles) {
    state_ = State::stopped;
    if (clear_particles) particles_.clear();
}

void ParticleSystem::pause() {
    if (state_ == State::playing) state_ = State::paused;
}

void ParticleSystem::emit(int count) { add_particles(count); }

void ParticleSystem::add_particles(int count) {
    // Lowering the maximum below the live count makes this negative: with a maximum of 10 and 12
    // alive it is -2, so the loop adds nothing and the extra particles die of age.
    const int room = max_particles_ - particle_count();
    for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(start_lifetime_);
}

void ParticleSystem::simulate(float dt) {
    // A stopped system goes on past this line, so that its leftover particles still age and die.
    if (state_ == State::paused || dt <= 0) return;
    for (float& life : particles_) life -= dt;
    std::erase_if(particles_, [](float life) { return life <= 0; });
    if (state_ != State::playing) return;
    // Emission covers the part of this step that lies within the duration.
    float emitting = dt;
    // With duration 5, time 4.9 and a step of 0.25, only 0.1 s emits; past the end the clamp gives
    // 0.
    if (!looping_) emitting = std::clamp(duration_ - time_, 0.0f, dt);
    time_ += dt;
    if (looping_ && duration_ > 0) time_ = std::fmod(time_, duration_);
    if (emission_enabled_ && emitting > 0) {
        // The carry keeps fractions of a particle between steps: at rate 10 and steps of 0.016 s
        // each adds 0.16, so the seventh reaches 1.12, emits one and leaves 0.12.
        emit_carry_ += emission_rate_ * emitting;
        const float whole = std::floor(emit_carry_);
        emit_carry_ -= whole;
        // The limit comes before the cast because converting a float beyond the range of int is
        // undefined.
        add_particles(static_cast<int>(std::min(whole, 1e6f)));
    }
    if (!looping_ && time_ >= duration_ && particles_.empty()) state_ = State::stopped;
}

void ParticleSystem::on_activated() {
    if (auto* r = game_object().world().service<RenderService>()) r->add(*this);
    if (play_on_start_) play();
}

void ParticleSystem::on_deactivated() {
    if (auto* r = game_object().world().service<RenderService>()) r->remove(*this);
    stop(true);
}

void ParticleSystem::describe(ClassInfo<ParticleSystem>& c) {
    c.field("play_on_start", &ParticleSystem::play_on_start_)
        .field("looping", &ParticleSystem::looping_)
        .field("duration", &ParticleSystem::duration_, {.unit = "s", .min = 0.05})
        .field("emission_enabled", &ParticleSystem::emission_enabled_)
        .field("emission_rate", &ParticleSystem::emission_rate_, {.unit = "1/s", .min = 0})
        .field("start_lifetime", &ParticleSystem::start_lifetime_, {.unit = "s", .min = 0})
        .field("start_speed", &ParticleSystem::start_speed_, {.unit = "m/s"})
        .field("start_size", &ParticleSystem::start_size_, {.unit = "m", .min = 0})
        .field("start_color", &ParticleSystem::start_color_)
        .field("max_particles", &ParticleSystem::max_particles_, {.min = 0});
}

}  // namespace engine
