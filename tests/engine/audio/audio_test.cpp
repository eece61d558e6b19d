// Audio state: clip lengths from WAV and OGG headers, playback time with pitch and looping, the
// end of a clip, one-shots, the listener volume and the global pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/audio.h"
#include "support/world_fixture.h"

namespace {

using engine::AudioListener;
using engine::AudioSource;

// Appends the low 16 bits, low byte first, as RIFF and Ogg store their numbers. Higher bits are
// dropped: 8000 is 0x1F40 and becomes 40 1F.
void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
// Low half first, so the four bytes come out in little-endian order: 44100 is 0xAC44 and becomes
// 44 AC 00 00.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// A PCM WAV file of silence; `extra_chunk` puts an odd-sized chunk before the data, which readers
// must skip with its padding byte.
std::string wav(std::uint32_t rate, std::uint32_t channels, std::uint32_t frames, bool extra_chunk = false) {
    // Two bytes a sample, so align is the size of one frame. Mono with 4000 frames gives 8000 data
    // bytes, and at 8000 Hz that is 0.5 s.
    const std::uint32_t align = channels * 2, data = frames * align;
    std::string chunks;
    chunks += "fmt ";
    // The size of the fmt body that follows: tag 1 for PCM, channels, rate, bytes per second,
    // bytes per frame and bits per sample. The order is fixed by the format.
    put32(chunks, 16);
    put16(chunks, 1);
    put16(chunks, channels);
    put32(chunks, rate);
    put32(chunks, rate * align);
    put16(chunks, align);
    put16(chunks, 16);
    if (extra_chunk) {
        chunks += "LIST";
        // The size says 3 although 4 bytes follow, because the padding byte is not counted. A
        // reader that trusts the 3 alone would look for the next tag one byte too early.
        put32(chunks, 3);
        // The NUL is added as a character, since a string literal converted to std::string ends at
        // its first NUL.
        chunks += std::string("abc") + '\0';
    }
    chunks += "data";
    put32(chunks, data);
    chunks += std::string(data, '\0');
    std::string s = "RIFF";
    // The RIFF size covers the 4 bytes of "WAVE" and the chunks, but not the "RIFF" tag or the
    // size field itself.
    put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// Builds a page holding one packet in one segment. The segment's length is a single byte, and 255
// there would mean that the packet goes on, so the payload must stay below 255 bytes.
std::string ogg_page(std::uint64_t granule, std::uint32_t sequence, const std::string& payload) {
    std::string s = "OggS";
    s += '\0';
    // Flag 2 marks the first page of a stream, and here that is the page with sequence 0.
    s += static_cast<char>(sequence == 0 ? 2 : 0);
    put32(s, static_cast<std::uint32_t>(granule & 0xffffffffu));
    put32(s, static_cast<std::uint32_t>(granule >> 32));
    put32(s, 0x1234);  // serial
    put32(s, sequence);
    put32(s, 0);  // checksum, not checked
    s += static_cast<char>(1);
    s += static_cast<char>(payload.size());
    return s + payload;
}

// An Ogg Vorbis stream's pages as far as a header reader looks: identification, then audio pages.
std::string ogg_vorbis(std::uint32_t rate, std::uint64_t samples) {
    // The hex escape ends at the "v" because that is no hex digit. A letter from a to f in its
    // place would be read as part of the number.
    std::string ident = "\x01vorbis";
    put32(ident, 0);
    // The channel count, which the length test reads back as 2.
    ident += static_cast<char>(2);
    put32(ident, rate);
    // Fills the header up to 30 bytes, the size of a Vorbis identification header: 7 + 4 + 1 + 4
    // are already there.
    ident += std::string(14, '\0');
    // A granule with all bits set means that no packet ends on the page, so it must not be taken
    // for a position. The last page's granule gives the length: 33075 samples at 22050 Hz are 1.5
    // s.
    return ogg_page(0, 0, ident) + ogg_page(~std::uint64_t(0), 1, "comments") +
           ogg_page(samples / 2, 2, "a") + ogg_page(samples, 3, "b");
}

// Puts one half-second sound on disk and offers a scene with a listener and a single source. Tests
// read the sources' state and, from the null back end, what would have been heard.
class AudioTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.file("sounds/beep.wav", wav(8000, 1, 4000));  // 0.5 s
    }
    AudioSource& source(const std::string& name) { return *engine::find(name)->get_component<AudioSource>(); }
    // The null back end keeps the last frame's mix, one entry per sound with its gain. The
    // pointers are not checked, so a world must exist first.
    engine::NullAudioBackend& backend() { return *world().service<engine::AudioService>()->null_backend(); }
    // A scene with one source "src" playing "beep" with the given extra fields.
    void source_scene(const std::string& fields = "", bool play_on_start = false) {
        // The extra fields are pasted after the play_on_start value inside the same object, so
        // they must begin with a comma.
        content_.scene("s", R"({"objects": [{"name": "ears", "components": [{"type": "AudioListener"}]},
            {"name": "src", "components": [{"type": "AudioSource", "clip": "beep", "play_on_start": )" +
                                std::string(play_on_start ? "true" : "false") + fields + "}]}]}");
        load("s");
    }
};

TEST_F(AudioTest, HelloSourcePlaysItsClipToTheEnd) {
    source_scene(R"(, "volume": 0.5)");
    AudioSource& src = source("src");
    EXPECT_EQ(engine::audio_clip_length(src.clip()), 0.5f);
    EXPECT_FALSE(src.is_playing());
    src.play();
    EXPECT_TRUE(src.is_playing());
    EXPECT_EQ(src.time(), 0.0f);
    // 12 frames of 0.04 s reach 0.48 s, just short of the end at 0.5 s. The step further down
    // would reach 0.52 s and so ends the clip.
    step(12);
    EXPECT_NEAR(src.time(), 0.48f, 1e-5f);
    ASSERT_EQ(backend().last_mix().size(), 1u);
    EXPECT_EQ(backend().last_mix()[0].clip, "beep");
    // The gain is the source's volume times the listener's, which is 1 here.
    EXPECT_EQ(backend().last_mix()[0].gain, 0.5f);
    step();
    EXPECT_FALSE(src.is_playing()) << "the end of the clip stops it";
    EXPECT_EQ(src.time(), 0.0f) << "and rewinds it";
    EXPECT_TRUE(backend().last_mix().empty());
}

TEST_F(AudioTest, ClipLengthsFromHeaders) {
    // 88200 frames at 44100 Hz are 2 s. The odd-sized chunk before the data checks that the reader
    // steps over its padding.
    content_.file("sounds/stereo.wav", wav(44100, 2, 88200, true));
    content_.file("sounds/radio.ogg", ogg_vorbis(22050, 33075));
    make_world();
    struct Case {
        const char* name;
        float length;
        int channels;
        int frequency;
    };
    const Case cases[] = {{"beep", 0.5f, 1, 8000}, {"stereo", 2.0f, 2, 44100}, {"radio", 1.5f, 2, 22050}};
    engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioClipRef clip = engine::load_audio_clip(c.name);
        const auto& info = engine::audio_clip_info(clip);
        EXPECT_FLOAT_EQ(info.length, c.length);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frequency, c.frequency);
        EXPECT_FALSE(info.placeholder);
    }
    // Files that exist and parse must be silent in the log, so the warnings counted below come
    // from the missing name only.
    EXPECT_EQ(log.warnings(), 0u) << log.text();

    engine::AudioClipRef missing = engine::load_audio_clip("apache_engine_loop");
    // A missing sound still gives a usable reference with a placeholder length, so code that plays
    // it needs no special case.
    ASSERT_TRUE(missing);
    EXPECT_EQ(engine::audio_clip_length(missing), engine::AudioClipInfo::placeholder_length);
    engine::load_audio_clip("apache_engine_loop");
    EXPECT_EQ(log.count("apache_engine_loop", engine::LogLevel::warning), 1u) << "one warning per name";
}

TEST_F(AudioTest, UnreadableSoundFilesNameTheFileAndPlayAsPlaceholders) {
    std::string truncated = wav(8000, 1, 100);
    // The first 20 bytes are the RIFF header and the fmt chunk's tag and size, so the cut leaves
    // 10 of the 16 bytes of its body.
    truncated.resize(30);
    content_.file("sounds/cut.wav", truncated);
    content_.file("sounds/text.wav", "hello");
    content_.file("sounds/empty.ogg", "");
    make_world();
    for (const char* name : {"cut", "text", "empty"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each file, so the single error counted belongs to that file.
        engine::LogCapture log;
        const auto& info = engine::audio_clip_info(engine::load_audio_clip(name));
        EXPECT_TRUE(info.placeholder);
        EXPECT_EQ(info.length, engine::AudioClipInfo::placeholder_length);
        // A file that is there but unreadable is an error, whereas a name with no file gets a
        // warning.
        EXPECT_EQ(log.errors(), 1u);
        // The match stops after the dot, so one check serves both extensions.
        EXPECT_TRUE(log.contains(std::string("sounds/") + name + ".")) << log.text();
    }
}

TEST_F(AudioTest, PlaybackTimeFollowsRealTimeTimesPitchAndLoops) {
    struct Case {
        float pitch;
        bool loop;
        int frames;
        bool playing;
        // Clip time after the frames: frames * 0.04 * pitch. 13 frames at pitch 1 give 0.52, which
        // is past the end at 0 or wraps to 0.02 when looping. 7 frames at pitch 2 give 0.56,
        // wrapping to 0.06.
        float time;
    };
    const Case cases[] = {
        {1, false, 13, false, 0}, {1, true, 13, true, 0.02f}, {2, false, 6, true, 0.48f},
        {2, false, 7, false, 0},  {2, true, 7, true, 0.06f},  {0.5f, false, 20, true, 0.4f},
    };
    source_scene();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << (c.loop ? " looping" : "") << ", " << c.frames << " frames");
        AudioSource& src = source("src");
        src.set_pitch(c.pitch);
        src.set_loop(c.loop);
        src.play();
        step(c.frames);
        EXPECT_EQ(src.is_playing(), c.playing);
        EXPECT_NEAR(src.time(), c.time, 1e-4f);
        // The next row counts its time from 0 on the same source.
        src.stop();
    }
    AudioSource& src = source("src");
    // The last row left the pitch at 0.5. At pitch 1 the 5 frames below are worth 0.2 s.
    src.set_pitch(1);
    src.play();
    engine::Time::set_time_scale(0);
    step(5);
    EXPECT_NEAR(src.time(), 0.2f, 1e-5f) << "the game's time scale does not hold sounds";
}

TEST_F(AudioTest, GlobalPauseHoldsEverySourceWhereItIs) {
    // Looping keeps the clip from ending, so only the pause can stop its time.
    source_scene(R"(, "loop": true)");
    AudioSource& src = source("src");
    src.play();
    step(5);
    const float at = src.time();
    AudioListener::set_paused(true);
    step(10);
    EXPECT_EQ(src.time(), at) << "nothing advances while paused";
    EXPECT_TRUE(src.is_paused());
    EXPECT_FALSE(src.is_audible());
    EXPECT_TRUE(src.is_playing()) << "a held source still counts as playing, so nothing restarts it";
    EXPECT_TRUE(backend().last_mix().empty()) << "no sound plays";
    src.play_one_shot(src.clip());
    // 30 frames are 1.2 s, more than twice the one-shot's 0.5 s, so it would be gone had it
    // advanced.
    step(30);
    EXPECT_TRUE(src.is_playing());
    EXPECT_EQ(src.one_shots().size(), 1u) << "one-shots are held too";

    AudioListener::set_paused(false);
    step(1);
    EXPECT_NEAR(src.time(), at + 0.04f, 1e-5f) << "it goes on from where it was";
    EXPECT_FALSE(src.is_paused());
    // Both held sounds are back in the mix: the looping clip and the one-shot started during the
    // pause.
    EXPECT_EQ(backend().last_mix().size(), 2u);

    // The source's own pause, with the global one off, holds the time in the same way, and unpause
    // goes on from there.
    src.pause();
    step(3);
    EXPECT_NEAR(src.time(), at + 0.04f, 1e-5f);
    EXPECT_TRUE(src.is_paused());
    src.unpause();
    step(1);
    EXPECT_NEAR(src.time(), at + 0.08f, 1e-5f);
}

TEST_F(AudioTest, ListenerVolumeScalesEverySourceAndOutlivesScenes) {
    source_scene(R"(, "volume": 0.5)", true);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::set_volume(0.4f);
    step();
    ASSERT_EQ(backend().last_mix().size(), 1u);
    // 0.5 from the source times 0.4 from the listener.
    EXPECT_FLOAT_EQ(backend().last_mix()[0].gain, 0.2f);
    AudioListener::set_volume(1.5f);
    // Values above 1 are clamped when they are set, not only when sounds are mixed.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::set_volume(0.8f);
    // The volume is kept outside the scene, so loading one must not put it back to 1.
    load("s");
    EXPECT_EQ(AudioListener::volume(), 0.8f);
    EXPECT_TRUE(source("src").is_playing()) << "play_on_start plays as the scene starts";
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    content_.file("sounds/click.wav", wav(8000, 1, 800));  // 0.1 s
    source_scene();
    AudioSource& src = source("src");
    src.play_one_shot(engine::load_audio_clip("click"), 0.5f);
    // The source's own clip was not started. A running one-shot alone makes the source count as
    // playing.
    EXPECT_TRUE(src.is_playing());
    EXPECT_EQ(src.time(), 0.0f) << "the source's own time is not the one-shot's";
    // 2 frames are 0.08 s, still inside the click. The third reaches 0.12 s and ends it.
    step(2);
    EXPECT_TRUE(src.is_playing());
    step(1);
    EXPECT_FALSE(src.is_playing()) << "0.1 s is over";
    src.play();
    src.play_one_shot(engine::load_audio_clip("click"));
    // One stop ends the source's clip and the one-shots laid over it.
    src.stop();
    EXPECT_FALSE(src.is_playing());
    EXPECT_TRUE(src.one_shots().empty());
}

TEST_F(AudioTest, DeactivatingStopsAndReactivatingPlaysOnStartAgain) {
    source_scene("", true);
    AudioSource& src = source("src");
    step(3);
    src.game_object().set_active(false);
    EXPECT_FALSE(src.is_playing());
    src.play();
    EXPECT_FALSE(src.is_playing()) << "an inactive source does not play";
    src.game_object().set_active(true);
    EXPECT_TRUE(src.is_playing());
    // Reactivating starts the clip afresh and does not resume at the 0.12 s it had reached.
    EXPECT_EQ(src.time(), 0.0f);
    // Disabling the component alone stops the sound too, with its object still active.
    src.set_enabled(false);
    EXPECT_FALSE(src.is_playing());
}

}  // namespace
