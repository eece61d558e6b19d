// The one sound file reader: WAV headers and samples, Ogg headers, and files read from content.
// What decodes, into which samples, and what is refused with which reason; the clip length the
// engine keeps and the samples a back end plays come from the same header, so they agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_file.h"
#include "support/world_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The shift binds tighter than the mask, so the second byte is (v >> 8) & 0xFF. Bits above 16 are
// lost, which lets callers pass the low half of a wider number.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>(v >> 8 & 0xFF));
}
// Low half first, for the little-endian order that both RIFF and Ogg use.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A chunk with its size field (the body's length unless given) and the pad byte after an odd body.
Bytes chunk(const char* id, const Bytes& body, std::optional<std::uint32_t> size = {}) {
    // Copies exactly four characters, so a shorter tag must be filled with spaces, as in "fmt ".
    Bytes b(id, id + 4);
    // A given size replaces the true one and the body stays as it is. That is how the tests make
    // chunks that claim more than they hold.
    put32(b, size.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte keeps the next chunk at an even offset. It follows the real body length and is
    // not counted in the size field.
    if (body.size() % 2) b.push_back(0);
    return b;
}

// Writes the 16 bytes common to all WAV formats, in file order. No value is checked, so the tests
// can also build headers that must be refused.
Bytes fmt_body(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second: 22050 Hz, one channel and 16 bits give 44100. The arithmetic is unsigned,
    // so for the test with a rate of 0x80000000 it wraps to 0 and does not overflow.
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    return b;
}
Bytes fmt(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    return chunk("fmt ", fmt_body(tag, channels, rate, bits));
}
// WAVE_FORMAT_EXTENSIBLE whose sub-format GUID starts with `sub_tag`.
Bytes fmt_extensible(std::uint32_t sub_tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    // The tag 0xFFFE says that the real format is in the extension, so a reader has to look at the
    // sub-format to tell PCM from float.
    Bytes b = fmt_body(0xFFFE, channels, rate, bits);
    // Counts what follows this field: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
    put16(b, 22);    // extension size
    put16(b, bits);  // valid bits
    // The channel mask: bits 1 and 2 are front left and right, so stereo is 3, and bit 4 is front
    // centre.
    put32(b, channels == 2 ? 3 : 4);
    put16(b, sub_tag);
    const unsigned char rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // With the two bytes of the sub-tag these 14 complete the 16-byte GUID.
    b.insert(b.end(), rest, rest + 14);
    return chunk("fmt ", b);
}

Bytes pcm16(std::initializer_list<int> samples) {
    Bytes b;
    // Goes through int16_t first, so a negative value keeps its two's-complement bits: -1000
    // becomes 0xFC18 and is stored as 18 FC.
    for (int s : samples) put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    return b;
}

// Joins finished chunks in the order given, which lets tests leave out, repeat or swap them.
Bytes riff(std::initializer_list<Bytes> chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b = {'R', 'I', 'F', 'F'};
    // Taken from the bytes really present, "WAVE" included. A chunk that lies about its own size
    // does not change it.
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The file cut short by `bytes`, as a copy that stopped early.
Bytes cut(Bytes file, std::size_t bytes) {
    // The sizes written in the headers stay as they were. The count must not exceed the file's
    // size, because the unsigned subtraction would wrap to a huge length.
    file.resize(file.size() - bytes);
    return file;
}

// A WAV file with what decoding it must give. The samples are interleaved, so a stereo frame is
// two neighbouring values, left first.
struct Decodes {
    const char* name;
    Bytes file;
    int channels;
    int rate;
    std::vector<std::int16_t> samples;
};

TEST(WavDecode, DecodesPcmIntoSigned16BitSamples) {
    // An 8-bit sample v becomes (v - 128) * 256: 255 gives 32512, 1 gives -32512 and 0 gives
    // -32768. Truncated data is cut to whole frames: 6 mono bytes less 1 hold two samples, and 8
    // stereo bytes less 2 hold one 4-byte frame.
    const Decodes cases[] = {
        {"mono 16-bit",
         riff({fmt(1, 1, 22050, 16), chunk("data", pcm16({0, 1000, -1000, 32767, -32768}))}),
         1,
         22050,
         {0, 1000, -1000, 32767, -32768}},
        {"stereo 16-bit",
         riff({fmt(1, 2, 44100, 16), chunk("data", pcm16({1, -1, 2, -2}))}),
         2,
         44100,
         {1, -1, 2, -2}},
        // 8-bit is unsigned around 128.
        {"mono 8-bit",
         riff({fmt(1, 1, 8000, 8), chunk("data", {0, 128, 255, 1})}),
         1,
         8000,
         {-32768, 0, 32512, -32512}},
        {"stereo 8-bit",
         riff({fmt(1, 2, 11025, 8), chunk("data", {128, 0, 255, 128})}),
         2,
         11025,
         {0, -32768, 32512, 0}},
        {"extensible PCM",
         riff({fmt_extensible(1, 2, 48000, 16), chunk("data", pcm16({7, -7}))}),
         2,
         48000,
         {7, -7}},
        // An odd-sized chunk is followed by a pad byte that is not part of the next chunk's tag.
        {"odd chunk before fmt and data",
         riff({chunk("LIST", {'a', 'b', 'c'}), fmt(1, 1, 22050, 16), chunk("junk", {1}),
               chunk("data", pcm16({5, 6}))}),
         1,
         22050,
         {5, 6}},
        {"odd 8-bit data chunk then a trailing chunk",
         riff({fmt(1, 1, 8000, 8), chunk("data", {128, 129, 127}), chunk("LIST", {'x'})}),
         1,
         8000,
         {0, 256, -256}},
        // The data chunk claims more than there is: what is there plays, in whole frames.
        {"truncated mono data",
         cut(riff({fmt(1, 1, 22050, 16), chunk("data", pcm16({16, 32, 48}), 1000)}), 1),
         1,
         22050,
         {16, 32}},
        {"truncated stereo data mid-frame",
         cut(riff({fmt(1, 2, 22050, 16), chunk("data", pcm16({1, 2, 3, 4}), 400)}), 2),
         2,
         22050,
         {1, 2}},
        {"streamed data of unknown size",
         riff({fmt(1, 1, 22050, 16), chunk("data", pcm16({9, 8, 7}), 0xFFFFFFFF)}),
         1,
         22050,
         {9, 8, 7}},
        {"empty data chunk", riff({fmt(1, 1, 22050, 16), chunk("data", {})}), 1, 22050, {}},
    };
    for (const Decodes& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PcmSamples d;
        std::string error;
        // The file is decoded first and its header read separately afterwards, so the checks below
        // can compare the two results.
        EXPECT_TRUE(engine::decode_wav(c.file, d, error)) << error;
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.frequency, c.rate);
        EXPECT_EQ(d.samples, c.samples);

        engine::SoundHeader h;
        ASSERT_TRUE(engine::read_wav_header(c.file, h, error)) << error;
        // Frames must be counted from the bytes that are there. With the claimed size of 1000
        // bytes the truncated mono file would report 500 frames and play two.
        EXPECT_EQ(h.frames * h.channels, static_cast<std::int64_t>(d.samples.size()));
        EXPECT_DOUBLE_EQ(h.seconds, static_cast<double>(h.frames) / c.rate) << "the length is what plays";
    }
}

// A file that must be refused, with a piece of the message expected. The WAV and Ogg tests both
// use it.
struct Refused {
    const char* name;
    Bytes file;
    const char* reason;
};

TEST(WavDecode, RefusesWhatItCannotPlayWithTheReason) {
    Bytes short_fmt = fmt_body(1, 1, 22050, 16);
    // Drops the last two bytes of the body, the bits per sample, so the format cannot be known.
    short_fmt.resize(14);
    // Each row breaks one rule in a file that otherwise has what the reader needs up to that
    // point. Since the expected text names the rule, a file refused for another reason fails the
    // test.
    const Refused cases[] = {
        {"empty file", {}, "not a RIFF/WAVE file"},
        {"RIFF of another kind",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
         "not a RIFF/WAVE file"},
        {"float samples", riff({fmt(3, 1, 22050, 32), chunk("data", pcm16({0, 0}))}),
         "format tag 3 is not PCM"},
        {"A-law", riff({fmt(6, 1, 8000, 8), chunk("data", {1, 2})}), "format tag 6 is not PCM"},
        {"extensible float", riff({fmt_extensible(3, 2, 48000, 32), chunk("data", pcm16({0, 0, 0, 0}))}),
         "format tag 3 is not PCM"},
        {"24-bit PCM", riff({fmt(1, 1, 48000, 24), chunk("data", {1, 2, 3})}), "24-bit samples"},
        {"three channels", riff({fmt(1, 3, 48000, 16), chunk("data", pcm16({1, 2, 3}))}), "3 channels"},
        {"no channels", riff({fmt(1, 0, 48000, 16), chunk("data", pcm16({1}))}), "0 channels"},
        {"sample rate 0", riff({fmt(1, 1, 0, 16), chunk("data", pcm16({1}))}), "sample rate of 0 Hz"},
        {"sample rate past what an int holds", riff({fmt(1, 1, 0x80000000u, 16), chunk("data", pcm16({1}))}),
         "sample rate of 2147483648 Hz (1 .. 384000 Hz)"},
        {"short fmt chunk", riff({chunk("fmt ", short_fmt), chunk("data", pcm16({1}))}),
         "shorter than 16 bytes"},
        {"data before fmt", riff({chunk("data", pcm16({1})), fmt(1, 1, 22050, 16)}),
         "the data chunk comes before the fmt chunk"},
        {"no data chunk", riff({fmt(1, 1, 22050, 16), chunk("LIST", {'x', 'y'})}), "no data chunk"},
        {"no fmt chunk", riff({chunk("LIST", {'x', 'y'})}), "no fmt chunk"},
        // A chunk whose size runs past the end of the file hides the data chunk behind it.
        {"oversized chunk before data",
         riff({fmt(1, 1, 22050, 16), chunk("LIST", {'x', 'y'}, 0x7FFFFFF0), chunk("data", pcm16({1}))}),
         "no data chunk"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PcmSamples d;
        std::string error;
        EXPECT_FALSE(engine::decode_wav(c.file, d, error));
        // Looks for the reason anywhere in the message, so the wording around it can change
        // freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused file must leave no samples behind that a caller could play.
        EXPECT_TRUE(d.samples.empty());
    }
}

// Float and A-law WAV files have a length the engine keeps, though no back end plays them.
TEST(WavDecode, HeadersTheBackEndsCannotPlayStillGiveTheLength) {
    engine::SoundHeader h;
    std::string error;
    // 32-bit mono takes 4 bytes a frame, so 16000 bytes are 4000 frames, or 0.5 s at 8000 Hz.
    // Reading the header accepts tag 3, which decode_wav refuses.
    ASSERT_TRUE(engine::read_wav_header(riff({fmt(3, 1, 8000, 32), chunk("data", Bytes(16000))}), h, error))
        << error;
    EXPECT_EQ(h.format_tag, 3);
    EXPECT_DOUBLE_EQ(h.seconds, 0.5);
    EXPECT_EQ(h.frames, 4000);
}

// Low half first again, for the 64-bit granule position in an Ogg page.
void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}

// One packet in one segment, as the single length byte allows for payloads under 255 bytes. The
// first page, sequence 0, carries the flag for the start of a stream.
Bytes ogg_page(std::uint64_t granule, std::uint32_t sequence, const Bytes& payload) {
    Bytes b = {'O', 'g', 'g', 'S', 0, static_cast<unsigned char>(sequence == 0 ? 2 : 0)};
    put64(b, granule);
    put32(b, 0x1234);  // serial
    put32(b, sequence);
    put32(b, 0);  // checksum, not checked
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// Makes the shortest stream that tests the length search: an identification page, a page where no
// packet ends, one halfway and the last. Only the granule of the last page is the right length.
Bytes ogg(const Bytes& ident, std::uint64_t last_granule) {
    Bytes b = ogg_page(0, 0, ident);
    // The granule with all bits set stands for "no position". Read as a number it would give an
    // absurd length.
    for (const Bytes& page : {ogg_page(~std::uint64_t(0), 1, {'c'}), ogg_page(last_granule / 2, 2, {'a'}),
                              ogg_page(last_granule, 3, {'b'})})
        b.insert(b.end(), page.begin(), page.end());
    return b;
}

TEST(OggHeader, VorbisAndOpusStreamsGiveTheirCodecRateAndLength) {
    Bytes vorbis = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    put32(vorbis, 0);  // version
    // The channel count. After the 7 bytes of type and name and the 4 of version, it is byte 11,
    // and the rate takes bytes 12 to 15.
    vorbis.push_back(2);
    put32(vorbis, 22050);
    // 30 bytes is the full size of a Vorbis identification header. The fields left at zero do not
    // matter to these checks.
    vorbis.resize(30, 0);
    // After the name come the version and a channel count of 1.
    Bytes opus = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
    put16(opus, 312);    // pre-skip
    put32(opus, 44100);  // the input's rate, not the one it plays at
    // 19 bytes is the full size of the Opus header for mono or stereo.
    opus.resize(19, 0);

    engine::SoundHeader h;
    std::string error;
    ASSERT_TRUE(engine::read_ogg_header(ogg(vorbis, 33075), h, error)) << error;
    EXPECT_EQ(h.codec, engine::SoundCodec::vorbis);
    EXPECT_EQ(h.channels, 2);
    EXPECT_EQ(h.frequency, 22050);
    EXPECT_DOUBLE_EQ(h.seconds, 1.5);

    // Opus granules count samples at 48000 Hz with the pre-skip included, so 48312 - 312 leaves
    // 48000 frames, which is one second.
    ASSERT_TRUE(engine::read_ogg_header(ogg(opus, 48000 + 312), h, error)) << error;
    EXPECT_EQ(h.codec, engine::SoundCodec::opus);
    EXPECT_EQ(h.channels, 1);
    // Opus plays at 48 kHz whatever the input's rate was, so the 44100 in the header must not show
    // up here.
    EXPECT_EQ(h.frequency, 48000);
    EXPECT_EQ(h.frames, 48000) << "the pre-skip is not heard";

    Bytes vorbis_too_fast = vorbis;
    // Byte 15 is the highest byte of the little-endian rate. Setting it to 0x80 adds 2147483648 to
    // 22050, giving the 2147505698 in the expected message, more than a 32-bit int holds.
    vorbis_too_fast[15] = 0x80;  // the rate's top byte
    const Refused refused[] = {
        {"empty file", {}, "not an Ogg file"},
        {"sample rate past what an int holds", ogg(vorbis_too_fast, 10), "sample rate of 2147505698 Hz"},
        {"a WAV file", riff({fmt(1, 1, 8000, 8)}), "not an Ogg file"},
        {"another codec", ogg({0x80, 't', 'h', 'e', 'o', 'r', 'a'}, 10), "neither a Vorbis nor an Opus"},
        {"headers only", ogg_page(0, 0, vorbis), "no audio pages"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(engine::read_ogg_header(c.file, h, error));
        // The error string is reused from row to row, so each refusal has to write its own reason
        // into it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Files as the clip loader and the back ends read them: every refusal names the file.
TEST(SoundFile, ProblemsNameTheFile) {
    // Only a content folder is needed. These functions take an asset and read its file without a
    // world.
    test::ScratchContent content;
    const Bytes good = riff({fmt(1, 1, 8000, 16), chunk("data", pcm16({1, 2, 3}))});
    content.file("sounds/good.wav", std::string(good.begin(), good.end()));
    // Keeps 20 bytes: the 12 of the RIFF header and the fmt chunk's tag and size. The chunk still
    // claims 16 bytes but none follow.
    const Bytes cut_short = cut(good, good.size() - 20);
    content.file("sounds/cut.wav", std::string(cut_short.begin(), cut_short.end()));
    const Bytes float_wav = riff({fmt(3, 1, 8000, 32), chunk("data", Bytes(8))});
    content.file("sounds/float.wav", std::string(float_wav.begin(), float_wav.end()));
    content.file("sounds/text.ogg", "hello");
    // Builds the asset by hand: the name without its extension, the path with it. Nothing checks
    // that the file exists, which the "missing" case relies on.
    auto clip = [&](const char* name, const char* ext) {
        engine::Asset a{};
        a.kind = engine::AssetKind::audio_clip;
        a.name = name;
        a.file = content.root() / "sounds" / (name + std::string(ext));
        return a;
    };

    engine::SoundFile file;
    engine::PcmSamples pcm;
    std::string error;
    ASSERT_TRUE(engine::read_sound_file(clip("good", ".wav"), file, error)) << error;
    // The label joins the clip's name and its path inside the content folder. Errors from reading
    // and from decoding both start with it.
    EXPECT_EQ(file.label, "sound \"good\" (sounds/good.wav)");
    // Reading and decoding are separate steps. The first loads the file and checks its header, the
    // second makes samples from what was loaded.
    ASSERT_TRUE(engine::decode_pcm(file, pcm, error)) << error;
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{1, 2, 3}));

    struct Case {
        const char* name;
        const char* ext;
        const char* reason;
    };
    const Case cases[] = {
        {"cut", ".wav", "the fmt chunk is shorter than 16 bytes"},
        {"text", ".ogg", "not an Ogg file"},
        {"missing", ".wav", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(engine::read_sound_file(clip(c.name, c.ext), file, error));
        // Compares the whole message, so the label, the colon and the reason must all match.
        EXPECT_EQ(error,
                  "sound \"" + std::string(c.name) + "\" (sounds/" + c.name + c.ext + "): " + c.reason);
    }
    // The header of a float file is sound, so reading succeeds and the refusal comes only when
    // samples are asked for.
    ASSERT_TRUE(engine::read_sound_file(clip("float", ".wav"), file, error)) << error;
    EXPECT_FALSE(engine::decode_pcm(file, pcm, error));
    // rfind with position 0 tests whether the message starts with this text. What follows the
    // reason is left open.
    EXPECT_EQ(error.rfind("sound \"float\" (sounds/float.wav): format tag 3 is not PCM", 0), 0u) << error;
}

}  // namespace
