// Menu music across menu scenes and a launch, radio chatter timing and views, the follow-up line, the
// battle sound and the rotor sound across application pauses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/aircraft/collective.h"
#include "game/aircraft/views.h"
#include "game/frontend/launcher.h"
#include "game/frontend/music.h"
#include "support/world_fixture.h"

namespace {

using KORVA::chatter_1;
using KORVA::Flir_script;
using KORVA::Menu_controls;
using KORVA::music;
using KORVA::variables_reset;

// Writes the low byte first, the order WAV files use for their numbers: 0x1234 becomes 34 12. Bits
// above the lowest sixteen are dropped.
void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
// The low half goes first so that all four bytes end up in little-endian order.
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// A mono PCM WAV file of silence, `seconds` long at 100 samples per second.
std::string wav(std::uint32_t seconds) {
    // Two bytes per sample at 100 samples a second make 200 bytes a second, so a 20 second clip
    // has 4000 bytes of data and even the 600 second theme stays at 120000.
    const std::uint32_t rate = 100, data = seconds * rate * 2;
    std::string chunks = "fmt ";
    put32(chunks, 16);
    put16(chunks, 1);
    put16(chunks, 1);
    put32(chunks, rate);
    put32(chunks, rate * 2);
    put16(chunks, 2);
    put16(chunks, 16);
    chunks += "data";
    put32(chunks, data);
    chunks += std::string(data, '\0');
    std::string s = "RIFF";
    // The size counts the four letters of WAVE and the chunks but not the RIFF tag or the size
    // field itself. For 20 seconds that is 4 + 24 + 8 + 4000 = 4036.
    put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// A menu scene with the launcher, the navigation buttons and the menu music.
const char* const menu_scene = R"({"objects": [
    {"name": "Menu", "components": [{"type": "ScreenTexture"}, {"type": "Mission1"}, {"type": "Menu_controls"},
                                    {"type": "Fly_control"}, {"type": "variables_reset"}]},
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "theme", "loop": true}, {"type": "music"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fly", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Mission_Start"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "simulation_btn", "simulation": "fly_btn"}]},
        {"name": "Missions", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Campaign"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "missions_btn", "simulation": "missions_btn"}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "on_click": [{"method": "Back_BTN"}]},
            {"type": "AudioSource", "clip": "click", "play_on_start": false},
            {"type": "Back", "backBtn": "back_btn"}]}]}]})";

// Main_menu and missions share one scene text, so each menu load brings a further music object
// that has to give way to a track already playing. The temp_scene here has no loader, so a launch
// stops there instead of going on to a level.
class MusicTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The chatter and follow-up tests compute their expected times from these lengths. The
        // theme is far longer than any test that plays it runs, so its position does not wrap
        // round.
        content_.file("sounds/theme.wav", wav(600));
        content_.file("sounds/line20.wav", wav(20));
        content_.file("sounds/line15.wav", wav(15));
        content_.file("sounds/line40.wav", wav(40));
        content_.file("sounds/line5.wav", wav(5));
        for (const char* name : {"Main_menu", "missions"}) content_.scene(name, menu_scene);
        content_.scene("temp_scene", R"({"objects": []})");
    }
    void press(const std::string& button) { at<engine::Button>("Canvas/" + button).click(); }
    std::string scene() const { return world_->active_scene(); }
    std::vector<music*> music_objects() { return world().find_objects_of_type<music>(); }
};

TEST_F(MusicTest, OneTrackPlaysAcrossMenusAndTheLaunchEndsIt) {
    make_world({.screen_width = 1920});
    load("Main_menu");
    step(10);
    // This raw pointer is used across the scene changes below, which works only because the first
    // music object is the one that is kept.
    music* first = music::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(variables_reset::musicPlay);
    float played = first->game_object().get_component<engine::AudioSource>()->time();
    EXPECT_GT(played, 0.0f);

    const char* moves[] = {"Missions", "Back"};
    const char* expected[] = {"missions", "Main_menu"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(moves[i]);
        press(moves[i]);
        step(10);
        ASSERT_EQ(scene(), expected[i]);
        EXPECT_EQ(music::instance.get(), first) << "the first track survives";
        EXPECT_EQ(music_objects().size(), 1u) << "the new scene's copy removed itself";
        const float now = first->game_object().get_component<engine::AudioSource>()->time();
        // Compared with the position read before the button press, so a track that stopped for the
        // change or began again would fall behind.
        EXPECT_GT(now, played) << "the track goes on without restarting";
        EXPECT_TRUE(first->game_object().get_component<engine::AudioSource>()->is_playing());
        played = now;
    }

    press("Fly");
    step(3);
    // The launch has to lower the flag as well as remove the track: the flag is what lets a music
    // object in the next scene play.
    EXPECT_FALSE(variables_reset::musicPlay);
    EXPECT_EQ(music::instance.get(), nullptr);
    EXPECT_TRUE(music_objects().empty());

    // The next menu after the level starts a fresh track.
    world().load_scene_now("Main_menu");
    step(2);
    ASSERT_NE(music::instance.get(), nullptr);
    EXPECT_TRUE(variables_reset::musicPlay);
    EXPECT_EQ(music_objects().size(), 1u);
}

TEST_F(MusicTest, AMenuWithoutTheResetPlaysOnlyWhileTheFlagIsSet) {
    content_.scene("bare", R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "theme", "loop": true}, {"type": "music"}]}]})");
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        make_world();
        // Set after the world is made and before the scene loads. The scene has no variables_reset
        // to raise the flag, so the music object finds exactly this value and removes itself when
        // it is false.
        variables_reset::musicPlay = flag;
        load("bare");
        step(2);
        EXPECT_EQ(music_objects().size(), flag ? 1u : 0u);
        EXPECT_EQ(music::instance.get() != nullptr, flag);
    }
}

TEST_F(MusicTest, ChatterSwitchesClipsAfterTheirLengthsAndAFixedWait) {
    struct Case {
        const char* clip1;
        const char* clip2;
        float second_at;          // clip1 + 180 s
        float first_again_after;  // clip2 + 360 s after the second, plus one frame
    };
    // In the first case the second clip is due at 20 + 180 = 200 s and the first returns 15 + 360
    // = 375 s later; in the other case the sums are 5 + 180 = 185 and 40 + 360 = 400. Swapping
    // short and long clips shows that each wait follows the length of the clip just played.
    const Case cases[] = {{"line20", "line15", 200, 375}, {"line5", "line40", 185, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip1) + " " + c.clip2);
        content_.scene("level", std::string(R"({"objects": [{"name": "Radio", "components": [
            {"type": "AudioSource", "clip": ")") +
                                    c.clip1 + R"("},
            {"type": "chatter_1", "clip1": ")" +
                                    c.clip1 + R"(", "clip2": ")" + c.clip2 + R"("}]}]})");
        make_world();
        load("level");
        const float start = engine::Time::time();
        engine::AudioSource& source = at<engine::AudioSource>("Radio");
        struct Start {
            float at;
            std::string clip;
        };
        std::vector<Start> starts;
        float last_time = 0;
        bool was_playing = false;
        // 1200 seconds at 25 frames a second. The last expected start is at about 585 s, so enough
        // time is left for an unwanted fourth one to show up in the list.
        for (int frame = 0; frame < 25 * 1200; ++frame) {
            step();
            const bool playing = source.is_playing();
            // A start is either silence turning into sound or a position that jumps back, which
            // catches a clip that follows another without a silent frame between them.
            if (playing && (!was_playing || source.time() < last_time))
                starts.push_back(
                    {static_cast<float>(engine::Time::time() - start), std::string(source.clip().name())});
            was_playing = playing;
            last_time = source.time();
        }
        // An assertion rather than an expectation, because the checks below index the three
        // entries.
        ASSERT_EQ(starts.size(), 3u) << "clip1 at the start, clip2, clip1 once more, then nothing";
        EXPECT_EQ(starts[0].clip, c.clip1);
        EXPECT_LT(starts[0].at, 0.1f);
        EXPECT_EQ(starts[1].clip, c.clip2);
        EXPECT_NEAR(starts[1].at, c.second_at, 0.1f);
        EXPECT_EQ(starts[2].clip, c.clip1);
        EXPECT_NEAR(starts[2].at - starts[1].at, c.first_again_after, 0.1f);
    }
}

TEST_F(MusicTest, ChatterIsSilentInTheOutsideView) {
    content_.scene("level", R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "line20"}, {"type": "chatter_1", "clip1": "line20", "clip2": "line15"}]}]})");
    make_world();
    load("level");
    // Going back outside at the end shows that the volume follows the view in both directions and
    // is not settled once. The clip is muted, not stopped.
    for (bool outside : {true, false, true}) {
        Flir_script::inThird = outside;
        step();
        EXPECT_FLOAT_EQ(at<engine::AudioSource>("Radio").volume(),
                        outside ? 0.0f : chatter_1::cockpit_volume);
    }
}

TEST_F(MusicTest, TheFollowUpLinePlaysOnceTheOtherClipHasHadItsTime) {
    content_.scene("level", R"({"objects": [
        {"name": "Line", "components": [{"type": "AudioSource", "clip": "line20"}]},
        {"name": "Reply", "components": [{"type": "AudioSource", "clip": "line5", "play_on_start": false},
            {"type": "chatter_2", "audio1": "Line"}]}]})");
    make_world();
    load("level");
    const float start = engine::Time::time();
    engine::AudioSource& reply = at<engine::AudioSource>("Reply");
    while (!reply.is_playing() && engine::Time::time() - start < 30) step();
    // The wait above gives up after 30 seconds, so a reply that never comes fails here instead of
    // hanging the test. The 20 seconds are the length of the clip on Line, not that of the reply's
    // own 5 second clip.
    EXPECT_NEAR(engine::Time::time() - start, 20.0f, 0.1f);
}

TEST_F(MusicTest, AMissingReferenceWarnsOnceAndNeverCrashes) {
    content_.scene("level", R"({"objects": [
        {"name": "Reply", "components": [{"type": "AudioSource", "clip": "line5", "play_on_start": false},
            {"type": "chatter_2"}]},
        {"name": "Rotor", "components": [{"type": "SoundScript"}]}]})");
    make_world();
    // The capture starts before the load so that warnings given while the scene starts up are
    // counted too.
    engine::LogCapture log;
    load("level");
    step(5);
    // Three pause changes reach a SoundScript that has no sound to act on, yet only one warning
    // may come from it in the whole test.
    world().app_pause(true);
    world().app_pause(false);
    world().app_pause(true);
    step();
    EXPECT_FALSE(at<engine::AudioSource>("Reply").is_playing());
    EXPECT_EQ(log.count("Reply", engine::LogLevel::warning), 1u) << log.text();
    EXPECT_EQ(log.count("Rotor", engine::LogLevel::warning), 1u) << log.text();
}

TEST_F(MusicTest, TheBattleSoundStartsOverForEachFriendlyArrival) {
    content_.scene("level", R"({"objects": [
        {"name": "Battle", "components": [{"type": "BoxCollider", "is_trigger": true},
            {"type": "AudioSource", "clip": "line40", "play_on_start": false}, {"type": "war_sound"}]},
        {"name": "Tank", "tag": "Friendly", "components": [{"type": "BoxCollider"}]},
        {"name": "Enemy", "components": [{"type": "BoxCollider"}]}]})");
    make_world();
    load("level");
    step();
    engine::AudioSource& sound = at<engine::AudioSource>("Battle");
    engine::Behaviour& zone = at<KORVA::war_sound>("Battle");
    // The collider is handed over directly, so the result does not depend on where the objects
    // stand or on physics. Enemy has no Friendly tag and must leave the sound silent.
    zone.on_trigger_enter(at<engine::BoxCollider>("Enemy"));
    EXPECT_FALSE(sound.is_playing());
    zone.on_trigger_enter(at<engine::BoxCollider>("Tank"));
    EXPECT_TRUE(sound.is_playing());
    // Two seconds into a 40 second clip the sound is still playing, so the second arrival
    // interrupts it; a position near zero then means a restart and not a clip that had run out.
    step(50);
    EXPECT_GT(sound.time(), 1.0f);
    zone.on_trigger_enter(at<engine::BoxCollider>("Tank"));
    EXPECT_LT(sound.time(), 0.1f) << "from the start on every entry";
}

TEST_F(MusicTest, TheRotorSoundResumesWhereItWasOnlyWithARunningEngine) {
    content_.scene("level", R"({"objects": [
        {"name": "Rotor", "components": [{"type": "AudioSource", "clip": "theme", "loop": true}]},
        {"name": "Sound", "components": [{"type": "SoundScript", "helicopterSound": "Rotor"}]}]})");
    for (bool engine_off : {false, true}) {
        SCOPED_TRACE(engine_off);
        make_world();
        load("level");
        step(50);
        engine::AudioSource& rotor = at<engine::AudioSource>("Rotor");
        // The position to return to. Stopping the source below means that the resume cannot simply
        // carry on and has to use what was remembered at the pause.
        const float before = rotor.time();
        ASSERT_GT(before, 1.0f);
        world().app_pause(true);
        rotor.stop();  // the system took the sound away in the background
        // Changed between the pause and the resume, so it is the engine's state on coming back
        // that decides. It is written on both passes, which keeps one pass from inheriting the
        // other's value.
        KORVA::engine_button::engineOff = engine_off;
        world().app_pause(false);
        EXPECT_EQ(rotor.is_playing(), !engine_off);
        if (!engine_off) {
            // The tolerance is little more than one frame of 0.04 s, while a track started from
            // the beginning would be about two seconds off.
            EXPECT_NEAR(rotor.time(), before, 0.05f);
        }
    }
}

}  // namespace
