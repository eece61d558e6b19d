// The audio service: keeps the world's sources and listeners, the listener volume and the global
// pause, advances every playing source at the start of each frame by that frame's real time, and at
// phase 9 hands the mix (what is heard now, at which gain) to a back end. The null back end
// (headless runs, tests) only records it; the OpenAL back end plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/object.h"
#include "engine/core/registered_list.h"
#include "engine/core/service.h"

namespace engine {

class AudioListener;
class AudioSource;

struct Voice {
    const AudioSource* source = nullptr;
    AudioClipRef clip;
    float time = 0;  // seconds into the clip
    float gain = 0;  // source volume x one-shot scale x listener volume
    float pitch = 1;
    bool loop = false;
    bool one_shot = false;
};

// Valid during AudioBackend::mix only.
struct AudioMix {
    std::vector<Voice> voices;  // audible ones only
    float listener_volume = 1;
    bool paused = false;
    const AudioListener* listener = nullptr;  // the first enabled one, or none
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    virtual void mix(const AudioMix& mix) = 0;
};

// Plays nothing; records the last mix, for tests and headless runs.
class NullAudioBackend final : public AudioBackend {
  public:
    struct VoiceRecord {
        Ref<AudioSource> source;
        std::string clip;
        float time = 0;
        float gain = 0;
        bool one_shot = false;
    };
    std::string_view name() const override { return "null"; }
    void mix(const AudioMix& mix) override;

    std::uint64_t mixes() const { return mixes_; }
    const std::vector<VoiceRecord>& last_mix() const { return last_; }

  private:
    std::uint64_t mixes_ = 0;
    std::vector<VoiceRecord> last_;
};

class AudioService final : public Service {
  public:
    AudioService();
    ~AudioService() override;

    std::string_view name() const override { return "audio"; }
    // The first hook of the frame: playback advances by the real time since the last frame.
    void on_input(World& world) override;
    void on_render(World& world) override;
    void on_world_teardown(World& world) override;

    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float v);
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }

    AudioBackend& backend() { return *backend_; }
    void set_backend(std::unique_ptr<AudioBackend> backend);
    NullAudioBackend* null_backend();

    const std::vector<AudioSource*>& sources() const { return sources_.list(); }
    void add(AudioSource& s);
    void remove(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);

    static AudioService* current();

  private:
    float listener_volume_ = 1;
    bool paused_ = false;
    std::unique_ptr<AudioBackend> backend_;
    RegisteredList<AudioSource> sources_;
    RegisteredList<AudioListener> listeners_;
};

}  // namespace engine
