// The OpenAL sound back end: plays the audio service's mix on the default device.
//
// Each source's clip plays on one AL source, each one-shot on a transient AL source of its own;
// clips are read once through the engine's sound reader (engine/audio/sound_file.h) and decoded into
// AL buffers (WAV: 8/16-bit PCM mono or stereo, by the engine; Ogg Vorbis by stb_vorbis). Playback
// follows the engine's clock loosely: a voice starts at the engine's time, and is only moved again
// when it is more than `max_drift` seconds off or the engine restarted or seeked it backwards.
// Sounds are not positioned: the engine mixes by gain only. Reversed playback (pitch below 0) is
// not something AL does; such a voice is held silent at the engine's time.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_service.h"

namespace platform {

class AlAudioBackend final : public engine::AudioBackend {
  public:
    // Seconds an AL source may run ahead of or behind the engine's time before it is moved.
    static constexpr float max_drift = 0.2f;

    // The default device, or, when no device or context opens (machines without a sound card),
    // one warning and a silent back end.
    static std::unique_ptr<engine::AudioBackend> open();

    ~AlAudioBackend() override;
    AlAudioBackend(const AlAudioBackend&) = delete;
    AlAudioBackend& operator=(const AlAudioBackend&) = delete;

    std::string_view name() const override { return "openal"; }
    void mix(const engine::AudioMix& mix) override;

  private:
    struct State;
    explicit AlAudioBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace platform
