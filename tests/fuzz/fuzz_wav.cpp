// WAV files: the header reader and the PCM decoder agree on the samples a file holds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/sound_file.h"
#include "fuzz_support.h"

// Reads the header first, then decodes the samples by two routes, decode_pcm with that header and
// decode_wav from the bytes alone, and compares the results.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    engine::SoundHeader header;
    std::string error;
    if (!engine::read_wav_header(bytes, header, error)) {
        FUZZ_CHECK(!error.empty(), "a refusal without a message");
        return 0;
    }
    FUZZ_CHECK(header.channels > 0 && header.frequency > 0, "a header without sound");
    // The offset is tested first so that the unsigned subtraction cannot wrap: with 100 bytes and
    // offset 44, at most 56 may be data.
    FUZZ_CHECK(header.data_offset <= size && header.data_bytes <= size - header.data_offset,
               "the data chunk lies outside the file");
    engine::PcmSamples pcm;
    if (engine::decode_pcm(bytes, header, pcm, error)) {
        FUZZ_CHECK(pcm.channels == header.channels, "channel count");
        // A frame holds one sample per channel, so 100 stereo frames make 200 samples.
        FUZZ_CHECK(
            static_cast<std::int64_t>(pcm.samples.size()) == header.frames * header.channels,
            std::to_string(pcm.samples.size()) + " samples for " + std::to_string(header.frames) + " frames");
    }
    engine::PcmSamples whole;
    std::string whole_error;
    const bool decoded = engine::decode_wav(bytes, whole, whole_error);
    // A refusal by decode_wav passes; only a success is compared.
    FUZZ_CHECK(!decoded || whole.samples == pcm.samples, "decode_wav and decode_pcm differ");
    return 0;
}
