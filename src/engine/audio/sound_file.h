// Sound files: the one reader of WAV and Ogg containers. The engine takes a clip's length from the
// header; the sound back ends take their samples from the same reading, so what is heard lasts as
// long as the engine's clock says.
//
// WAV: the RIFF "fmt " and "data" chunks (any order of other chunks, odd sizes padded); a data chunk
// that claims more than the file holds is read as far as the file goes (streams written before
// their length was known leave the size at its maximum). Samples decode from 8- or 16-bit PCM, mono
// or stereo, into signed 16-bit. Ogg: the first page's Vorbis or Opus identification header gives
// the channels and rate, the stream's last granule position the frame count; the Vorbis packets
// themselves are the back end's to decode (the engine links no codec).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

enum class SoundCodec { wav, vorbis, opus };

struct SoundHeader {
    SoundCodec codec = SoundCodec::wav;
    int channels = 0;
    int frequency = 0;        // frames (one sample per channel) per second
    std::int64_t frames = 0;  // whole frames the file holds
    double seconds = 0;       // the sound's length
    // WAV only.
    int format_tag = 0;   // 1 is PCM; an extensible header's sub-format is read through
    int bits = 0;         // per sample
    int block_align = 0;  // bytes per frame
    std::size_t data_offset = 0;
    std::size_t data_bytes = 0;  // as far as the file holds them
};

// Header readers over a file's bytes; false with `error` saying what is wrong.
bool read_wav_header(std::span<const unsigned char> bytes, SoundHeader& out, std::string& error);
bool read_ogg_header(std::span<const unsigned char> bytes, SoundHeader& out, std::string& error);

// Interleaved signed 16-bit samples, a whole number of frames.
struct PcmSamples {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

// The samples of WAV bytes whose header is `header`; false with `error` when they are not 8- or
// 16-bit PCM, mono or stereo.
bool decode_pcm(std::span<const unsigned char> bytes, const SoundHeader& header, PcmSamples& out,
                std::string& error);
// Header and samples in one.
bool decode_wav(std::span<const unsigned char> bytes, PcmSamples& out, std::string& error);

// A clip's file read whole, with its header.
struct SoundFile {
    std::string label;  // how messages name the file: sound "NAME" (sounds/NAME.wav)
    std::vector<unsigned char> bytes;
    SoundHeader header;
};

// Sound files are read whole; anything larger is not a sound we ship.
inline constexpr std::uintmax_t max_sound_file_bytes = 512u << 20;
// Above what any audio hardware plays; a larger header value is a damaged file.
inline constexpr std::uint32_t max_sample_rate = 384000;

std::string sound_file_label(const Asset& clip);
// Reads the clip's file (".ogg" is Ogg, anything else WAV) and its header; false with `error`
// naming the file and saying what is wrong.
bool read_sound_file(const Asset& clip, SoundFile& out, std::string& error);
// decode_pcm() of a file read so; `error` names the file.
bool decode_pcm(const SoundFile& file, PcmSamples& out, std::string& error);

}  // namespace engine
