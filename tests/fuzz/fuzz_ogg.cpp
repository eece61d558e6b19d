// Ogg files: the engine's header reader, then the window back end's Vorbis decoder on the same
// bytes (as the OpenAL back end does for a clip whose header read as Vorbis).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/sound_file.h"
#include "fuzz_support.h"
#include "platform/al/vorbis_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    engine::SoundHeader header;
    std::string error;
    if (!engine::read_ogg_header(bytes, header, error)) {
        FUZZ_CHECK(!error.empty(), "a refusal without a message");
        return 0;
    }
    FUZZ_CHECK(header.frames >= 0 && header.channels > 0 && header.frequency > 0, "a header without sound");
    if (header.codec != engine::SoundCodec::vorbis) return 0;
    engine::PcmSamples pcm;
    if (!platform::decode_vorbis(bytes, "fuzz.ogg", pcm, error)) {
        FUZZ_CHECK(error.starts_with("fuzz.ogg"), error);
        return 0;
    }
    FUZZ_CHECK(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0, "a partial frame");
    return 0;
}
