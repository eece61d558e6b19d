#include "platform/al/al_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "platform/al/vorbis_decode.h"

namespace platform {

namespace {

// A clip decoded into an AL buffer; buffer 0 plays silence (placeholder or undecodable file).
struct Clip {
    ALuint buffer = 0;
    std::int64_t frames = 0;
    int rate = 0;

    float length() const { return rate > 0 ? static_cast<float>(static_cast<double>(frames) / rate) : 0.0f; }
    // The last offset AL accepts: one frame before the end.
    float last_offset() const {
        return frames > 1 ? static_cast<float>(static_cast<double>(frames - 1) / rate) : 0.0f;
    }
};

// One engine voice on one AL source.
struct Track {
    engine::Handle source;  // generations are unique, so a new source never inherits an old track
    const engine::Asset* clip = nullptr;
    const Clip* decoded = nullptr;
    ALuint al = 0;
    bool one_shot = false;
    float last_time = 0;  // the engine's time at the last mix
    bool seen = false;
};

ALint state_of(ALuint al) {
    ALint state = AL_INITIAL;
    alGetSourcei(al, AL_SOURCE_STATE, &state);
    return state;
}

// Where the AL source is in its clip; a source that ran to its end reads as the clip's length.
float position_of(const Track& t, ALint state) {
    if (state == AL_STOPPED) return t.decoded->length();
    if (state == AL_INITIAL) return 0;
    ALfloat at = 0;
    alGetSourcef(t.al, AL_SEC_OFFSET, &at);
    return at;
}

float distance(float a, float b, float length, bool loop) {
    const float d = std::fabs(a - b);
    return loop && length > 0 ? std::min(d, std::fabs(length - d)) : d;
}

}  // namespace

struct AlAudioBackend::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<const engine::Asset*, Clip> clips;  // node-based: Track::decoded stays valid
    std::vector<Track> tracks;
    bool paused = false;
    bool warned_out_of_sources = false;

    ~State() {
        if (context) {
            alcMakeContextCurrent(context);
            for (Track& t : tracks) {
                alSourceStop(t.al);
                alDeleteSources(1, &t.al);
            }
            for (auto& [asset, clip] : clips)
                if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    const Clip& clip_for(const engine::AudioClipRef& ref);
    // Finds or makes the voice's track and brings it in line with the voice.
    void follow(const engine::Voice& v, const Clip& c);
    void sync(Track& t, const engine::Voice& v, bool fresh);
    void drop(Track& t) {
        alSourceStop(t.al);
        alDeleteSources(1, &t.al);
        t.al = 0;
    }
};

const Clip& AlAudioBackend::State::clip_for(const engine::AudioClipRef& ref) {
    const engine::Asset* a = ref.asset();
    if (auto it = clips.find(a); it != clips.end()) return it->second;
    Clip& c = clips[a];
    // Placeholders and files whose header the engine could not read were reported already.
    if (a->placeholder || a->file.empty() || engine::audio_clip_info(ref).placeholder) return c;

    engine::SoundFile file;
    engine::PcmSamples pcm;
    std::string error;
    if (engine::read_sound_file(*a, file, error)) {
        if (file.header.codec == engine::SoundCodec::wav) {
            engine::decode_pcm(file, pcm, error);
        } else if (file.header.codec == engine::SoundCodec::vorbis) {
            decode_vorbis(file.bytes, file.label, pcm, error);
        } else {
            error = file.label + ": an Ogg Opus stream (only Ogg Vorbis plays)";
        }
    }
    const std::size_t bytes = pcm.samples.size() * sizeof(std::int16_t);
    if (error.empty() && bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max()))
        error = file.label + ": is too long to play";
    if (!error.empty()) {
        engine::log::warning(error, "; it plays as silence");
        c = Clip();
        return c;
    }
    if (pcm.samples.empty()) return c;  // nothing to hear

    alGetError();
    alGenBuffers(1, &c.buffer);
    if (alGetError() == AL_NO_ERROR) {
        alBufferData(c.buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                     static_cast<ALsizei>(bytes), pcm.frequency);
        if (alGetError() == AL_NO_ERROR) {
            c.rate = pcm.frequency;
            c.frames = static_cast<std::int64_t>(pcm.samples.size()) / pcm.channels;
            return c;
        }
        alDeleteBuffers(1, &c.buffer);
    }
    engine::log::warning(file.label, ": OpenAL refused its samples; it plays as silence");
    c = Clip();
    return c;
}

void AlAudioBackend::State::follow(const engine::Voice& v, const Clip& c) {
    const engine::Handle h = v.source->handle();
    const engine::Asset* clip = v.clip.asset();
    Track* best = nullptr;
    if (v.one_shot) {
        // Several one-shots of one clip can overlap on a source: each voice takes the track it
        // is nearest to in time. A one-shot's time only grows, so a voice behind a track is a new
        // one-shot (a short clip fired again just as the last one ended), not that track.
        float best_distance = 0;
        for (Track& t : tracks) {
            if (!t.one_shot || t.seen || !(t.source == h) || t.clip != clip || v.time < t.last_time - 1e-4f)
                continue;
            const float d = v.time - t.last_time;
            if (!best || d < best_distance) {
                best = &t;
                best_distance = d;
            }
        }
    } else {
        for (Track& t : tracks)
            if (!t.one_shot && t.source == h) {
                best = &t;
                break;
            }
    }
    if (best) {
        if (best->clip != clip) {
            // The source switched clips: same AL source, new buffer, from the engine's time.
            alSourceStop(best->al);
            alSourcei(best->al, AL_BUFFER, static_cast<ALint>(c.buffer));
            best->clip = clip;
            best->decoded = &c;
            sync(*best, v, true);
        } else {
            sync(*best, v, false);
        }
        best->seen = true;
        return;
    }

    alGetError();
    ALuint al = 0;
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR) {
        if (!warned_out_of_sources)
            engine::log::warning("OpenAL has no more sources; sounds beyond ", tracks.size(),
                                 " are not heard");
        warned_out_of_sources = true;
        return;
    }
    // The engine does not place sounds in space: every source sits on the listener, unattenuated.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al, AL_POSITION, 0, 0, 0);
    alSourcef(al, AL_ROLLOFF_FACTOR, 0);
    alSourcei(al, AL_BUFFER, static_cast<ALint>(c.buffer));
    tracks.push_back({h, clip, &c, al, v.one_shot, v.time, true});
    sync(tracks.back(), v, true);
}

void AlAudioBackend::State::sync(Track& t, const engine::Voice& v, bool fresh) {
    const Clip& c = *t.decoded;
    // One-shots run forwards at the pitch's size; the clip itself follows the pitch's sign.
    const float pitch = t.one_shot ? std::fabs(v.pitch) : v.pitch;
    const float want = std::clamp(v.time, 0.0f, c.last_offset());
    alSourcef(t.al, AL_GAIN, std::max(v.gain, 0.0f));
    alSourcei(t.al, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);

    const ALint state = state_of(t.al);
    if (!(pitch > 0)) {
        // Standing still or running backwards: hold silent where the engine is.
        if (state == AL_PLAYING) alSourcePause(t.al);
        if (fresh || distance(position_of(t, state), want, c.length(), v.loop) > max_drift)
            alSourcef(t.al, AL_SEC_OFFSET, want);
        t.last_time = v.time;
        return;
    }
    alSourcef(t.al, AL_PITCH, pitch);

    // A one-shot that played to its end stays ended; the engine lets go of it a moment later.
    bool seek = fresh;
    if (!fresh && !(t.one_shot && state == AL_STOPPED)) {
        // play() from the start or set_time() backwards: follow at once, however small the jump. A
        // loop wrapping round from its end to its start is not a jump.
        const bool wrapped = v.loop && t.last_time - v.time > 0.5f * c.length();
        const bool jumped_back = !t.one_shot && v.time < t.last_time - 1e-3f && !wrapped;
        seek = jumped_back || distance(position_of(t, state), v.time, c.length(), v.loop) > max_drift;
    }
    if (seek) {
        alSourcef(t.al, AL_SEC_OFFSET, want);
        if (state != AL_PLAYING) alSourcePlay(t.al);
    } else if (state == AL_PAUSED || state == AL_INITIAL) {
        alSourcePlay(t.al);
    }
    t.last_time = v.time;
}

AlAudioBackend::AlAudioBackend(std::unique_ptr<State> state) : s_(std::move(state)) {}
AlAudioBackend::~AlAudioBackend() = default;

std::unique_ptr<engine::AudioBackend> AlAudioBackend::open() {
    auto s = std::make_unique<State>();
    s->device = alcOpenDevice(nullptr);
    if (s->device) {
        s->context = alcCreateContext(s->device, nullptr);
        if (s->context && !alcMakeContextCurrent(s->context)) {
            alcDestroyContext(s->context);
            s->context = nullptr;
        }
    }
    if (!s->context) {
        engine::log::warning(s->device ? "the sound device opened but OpenAL could not start on it"
                                       : "no sound device could be opened",
                             "; the game runs without sound");
        return std::make_unique<engine::NullAudioBackend>();
    }
    const ALCchar* device_name = alcGetString(s->device, ALC_DEVICE_SPECIFIER);
    engine::log::info("sound: OpenAL on \"", device_name ? device_name : "?", "\"");
    alListenerf(AL_GAIN, 1.0f);  // the listener volume is already in every voice's gain
    return std::unique_ptr<engine::AudioBackend>(new AlAudioBackend(std::move(s)));
}

void AlAudioBackend::mix(const engine::AudioMix& mix) {
    State& s = *s_;
    if (alcGetCurrentContext() != s.context) alcMakeContextCurrent(s.context);

    // The global pause holds every source where it is; the engine's times stand still with it.
    if (mix.paused) {
        if (!s.paused)
            for (Track& t : s.tracks)
                if (state_of(t.al) == AL_PLAYING) alSourcePause(t.al);
        s.paused = true;
        return;
    }
    s.paused = false;

    for (Track& t : s.tracks) t.seen = false;
    for (const engine::Voice& v : mix.voices) {
        if (!v.source || !v.clip) continue;
        const Clip& c = s.clip_for(v.clip);
        if (!c.buffer) continue;  // silence needs no source
        s.follow(v, c);
    }
    // Voices no longer in the mix are no longer audible: stopped, paused, muted, disabled or gone.
    for (Track& t : s.tracks)
        if (!t.seen) s.drop(t);
    std::erase_if(s.tracks, [](const Track& t) { return t.al == 0; });
}

}  // namespace platform
