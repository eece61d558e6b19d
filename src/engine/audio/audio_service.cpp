/*
 * Each frame on_input() moves the registered sources forward, then on_render() collects what they
 * play into an AudioMix and passes it to the back end. Sources and listeners are held as plain
 * pointers, so they must be removed before they die. The global pause affects both steps:
 * positions stand still and the mix carries no voices.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

void NullAudioBackend::mix(const AudioMix& mix) {
    ++mixes_;
    last_.clear();
    for (const Voice& v : mix.voices)
        last_.push_back({Ref<AudioSource>(const_cast<AudioSource*>(v.source)), std::string(v.clip.name()),
                         v.time, v.gain, v.one_shot});
}

AudioService::AudioService() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioService::~AudioService() = default;

AudioService* AudioService::current() {
    World* w = World::current_or_null();
    return w ? w->service<AudioService>() : nullptr;
}

void AudioService::set_listener_volume(float v) { listener_volume_ = mathf::clamp01(v); }

void AudioService::set_backend(std::unique_ptr<AudioBackend> backend) {
    // Null is ignored, so backend_ always points to something and on_render() can use it
    // unchecked.
    if (backend) backend_ = std::move(backend);
}

NullAudioBackend* AudioService::null_backend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void AudioService::add(AudioSource& s) { sources_.add(s); }
void AudioService::remove(AudioSource& s) { sources_.remove(s); }
void AudioService::add(AudioListener& l) { listeners_.add(l); }
void AudioService::remove(AudioListener& l) { listeners_.remove(l); }

void AudioService::on_world_teardown(World& /*world*/) {
    sources_.clear();
    listeners_.clear();
}

void AudioService::on_input(World& world) {
    if (paused_) return;
    const float dt = world.clock().unscaled_delta_time();
    for (AudioSource* s : sources_.list()) s->advance(dt);
}

void AudioService::on_render(World& /*world*/) {
    AudioMix mix;
    mix.listener_volume = listener_volume_;
    mix.paused = paused_;
    for (const AudioListener* l : listeners_.list())
        if (l->enabled()) {
            mix.listener = l;
            break;
        }
    if (!paused_) {
        for (const AudioSource* s : sources_.list()) {
            if (s->mute() || s->is_paused()) continue;
            // A source at 0.5 under a listener volume of 0.5 gives 0.25; a one-shot scaled by 0.8
            // then gets 0.2.
            const float gain = s->volume() * listener_volume_;
            if (s->clip_playing())
                mix.voices.push_back({s, s->clip(), s->time(), gain, s->pitch(), s->loop(), false});
            for (const AudioSource::OneShot& o : s->one_shots())
                mix.voices.push_back({s, o.clip, o.time, gain * o.volume_scale, s->pitch(), false, true});
        }
    }
    // Called while paused as well, so the back end learns of the pause from the mix.
    backend_->mix(mix);
}

}  // namespace engine
