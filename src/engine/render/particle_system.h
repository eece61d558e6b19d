// Particle systems, as state: playing or not, emission, the start values of new particles and how
// many particles are alive. The render service advances every live system by the scaled frame
// time before it builds the frame; the back ends draw the particles.
//
// A playing system emits `emission_rate` particles per second while emission is on, for
// `duration` seconds or for ever when looping, up to `max_particles`; each lives `start_lifetime`
// seconds. stop() ends emission (live particles fade out) and is_playing() reads false from then
// on; a system that is not looping stops playing once its duration is over and its last particle
// has died.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/math/color.h"

namespace engine {

class ParticleSystem final : public Component {
  public:
    std::string_view type_name() const override { return "ParticleSystem"; }

    void play();
    // Ends emission; with `clear` the live particles go too.
    void stop(bool clear = false);
    void pause();
    void clear() { particles_.clear(); }
    // Adds up to `count` particles at once (playing or not).
    void emit(int count);
    bool is_playing() const { return state_ == State::playing; }
    bool is_paused() const { return state_ == State::paused; }
    bool is_stopped() const { return state_ == State::stopped; }
    // Playing, or particles still alive.
    bool is_alive() const { return is_playing() || !particles_.empty(); }
    int particle_count() const { return static_cast<int>(particles_.size()); }
    // Seconds since play(), within the duration when looping.
    float time() const { return time_; }

    bool play_on_start() const { return play_on_start_; }
    bool looping() const { return looping_; }
    void set_looping(bool on) { looping_ = on; }
    float duration() const { return duration_; }
    void set_duration(float seconds) { duration_ = seconds; }
    bool emission_enabled() const { return emission_enabled_; }
    void set_emission_enabled(bool on) { emission_enabled_ = on; }
    // Particles per second.
    float emission_rate() const { return emission_rate_; }
    void set_emission_rate(float rate) { emission_rate_ = rate < 0 ? 0 : rate; }
    float start_lifetime() const { return start_lifetime_; }
    void set_start_lifetime(float seconds) { start_lifetime_ = seconds; }
    float start_speed() const { return start_speed_; }
    void set_start_speed(float speed) { start_speed_ = speed; }
    float start_size() const { return start_size_; }
    void set_start_size(float size) { start_size_ = size; }
    Color start_color() const { return start_color_; }
    void set_start_color(Color c) { start_color_ = c; }
    int max_particles() const { return max_particles_; }
    void set_max_particles(int n) { max_particles_ = n < 0 ? 0 : n; }

    // One step of the simulation (the render service calls it).
    void simulate(float dt);

    static void describe(ClassInfo<ParticleSystem>& c);

  protected:
    void on_activated() override;
    void on_deactivated() override;

  private:
    enum class State { stopped, playing, paused };
    void add_particles(int count);

    bool play_on_start_ = true;
    bool looping_ = true;
    float duration_ = 5;
    bool emission_enabled_ = true;
    float emission_rate_ = 10;
    float start_lifetime_ = 5;
    float start_speed_ = 5;
    float start_size_ = 1;
    Color start_color_ = Color::white();
    int max_particles_ = 1000;

    State state_ = State::stopped;
    float time_ = 0;
    float emit_carry_ = 0;
    std::vector<float> particles_;  // remaining life of each, seconds
};

}  // namespace engine
