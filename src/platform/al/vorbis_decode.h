// Ogg Vorbis packets decoded into interleaved signed 16-bit samples (stb_vorbis), for the OpenAL
// back end; the engine's sound reader (engine/audio/sound_file.h) reads the stream's header.
#pragma once

#include <span>
#include <string>

#include "engine/audio/sound_file.h"

namespace platform {

// The samples of an Ogg Vorbis stream's bytes; false with `error` (after `label`, which names the
// file) when they do not decode or are neither mono nor stereo.
bool decode_vorbis(std::span<const unsigned char> bytes, const std::string& label, engine::PcmSamples& out,
                   std::string& error);

}  // namespace platform
