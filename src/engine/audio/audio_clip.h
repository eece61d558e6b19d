// Audio clips: sounds in content/sounds/NAME.wav or NAME.ogg, named by plain name. What the engine
// reads of a clip is its header (sound_file.h): length, channels and sample rate; the back ends
// decode the samples from the same reader. A sound that content names but does not ship is a
// placeholder (one warning names it) that lasts `placeholder_length` seconds, so game code that
// waits for a clip's length waits as it would.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/assets.h"

namespace engine {

struct AudioClipInfo {
    static constexpr float placeholder_length = 1.0f;

    float length = placeholder_length;  // seconds
    int channels = 0;
    int frequency = 0;  // samples per second per channel
    std::int64_t samples = 0;
    bool placeholder = true;  // a stand-in: missing or unreadable file
};

// The clip's header, read on first use and cached on the asset; an unreadable file is one content
// error of the world naming it, and reads as a placeholder. A null reference reads length 0.
const AudioClipInfo& audio_clip_info(const AudioClipRef& clip);
inline float audio_clip_length(const AudioClipRef& clip) {
    return clip ? audio_clip_info(clip).length : 0.0f;
}

// A clip by name from content/sounds (a placeholder and one warning when it is not there); an
// empty reference, with an error, for a name that is not a plain name.
AudioClipRef load_audio_clip(std::string_view name);

}  // namespace engine
