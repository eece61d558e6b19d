/*
 * Keeps one menu track playing across scenes and runs the sounds of a level. The menu side turns
 * on two static flags: creating variables_reset raises musicPlay, and the music object checks
 * Menu_controls::stopMusic every frame, lowers musicPlay when it is set and then destroys itself.
 * The level side has no shared state: the chatter scripts start a sequence on their first frame
 * that waits out clip lengths, and SoundScript saves and restores a playback position around an
 * application pause.
 */
#include "game/frontend/music.h"

#include "game/aircraft/collective.h"
#include "game/aircraft/views.h"
#include "game/frontend/launcher.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

engine::AudioSource& source_of(const engine::GameObject& object) {
    return component_of<engine::AudioSource>(object, "AudioSource");
}

}  // namespace

// --- variables_reset -------------------------------------------------------------------------------

void variables_reset::on_create() { musicPlay = true; }

void variables_reset::describe(engine::ClassInfo<variables_reset>& c) {
    c.static_field("musicPlay", &variables_reset::musicPlay);
}
ENGINE_REGISTER(variables_reset);

// --- music -----------------------------------------------------------------------------------------

music* music::GetInstance() { return instance.get(); }

void music::on_create() {
    // Cleared before the duplicate check, so even a copy about to be destroyed lifts a leftover
    // stop. Otherwise the next on_frame would lower musicPlay and end the track.
    Menu_controls::stopMusic = false;
    if (music* other = instance.get(); other && other != this) {
        engine::destroy(game_object());
        return;
    }
    instance = this;
    engine::keep_across_scenes(game_object());
}

void music::on_frame() {
    // The stop is applied first, so the object goes in the same frame. musicPlay must already be
    // raised when this first runs, or the new track is destroyed at once.
    if (Menu_controls::stopMusic) variables_reset::musicPlay = false;
    if (!variables_reset::musicPlay)
        engine::destroy(game_object());
    else
        instance = this;
}

void music::describe(engine::ClassInfo<music>& c) { c.static_field("instance", &music::instance); }
ENGINE_REGISTER(music);

// --- chatter_1, chatter_2 --------------------------------------------------------------------------

engine::Sequence chatter_1::Chatter() {
    // With a 20 s clip1, clip2 starts 200 s after the first frame.
    co_await engine::wait_seconds(engine::audio_clip_length(clip1) + 180.0f);
    engine::AudioSource& source = source_of(game_object());
    source.set_clip(clip2);
    source.play();
    co_await engine::next_frame();
    co_await engine::wait_seconds(engine::audio_clip_length(clip2) + 360.0f);
    source.set_clip(clip1);
    source.play();
}

void chatter_1::on_first_frame() { start_sequence(Chatter()); }

void chatter_1::on_frame() {
    // Muting through the volume keeps the clip running, so the chatter is further along when the
    // view changes back.
    source_of(game_object()).set_volume(Flir_script::inThird ? 0.0f : cockpit_volume);
}

void chatter_1::describe(engine::ClassInfo<chatter_1>& c) {
    c.field("clip1", &chatter_1::clip1)
        .field("clip2", &chatter_1::clip2)
        .method("Chatter", &chatter_1::Chatter);
}
ENGINE_REGISTER(chatter_1);

engine::Sequence chatter_2::FollowUp() {
    co_await engine::wait_seconds(engine::audio_clip_length(audio1->clip()));
    source_of(game_object()).play();
}

void chatter_2::on_first_frame() { start_sequence(FollowUp()); }

void chatter_2::describe(engine::ClassInfo<chatter_2>& c) {
    c.field("audio1", &chatter_2::audio1).method("FollowUp", &chatter_2::FollowUp);
}
ENGINE_REGISTER(chatter_2);

// --- war_sound, SoundScript ------------------------------------------------------------------------

void war_sound::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().compare_tag("Friendly")) source_of(game_object()).play();
}

void war_sound::describe(engine::ClassInfo<war_sound>& /*c*/) {}
ENGINE_REGISTER(war_sound);

// The rotor sound only comes back with a running engine: a stopped engine stays silent.
void SoundScript::on_app_pause(bool paused) {
    if (paused) {
        currentSoundTime = helicopterSound->time();
        return;
    }
    if (engine_button::engineOff) return;
    helicopterSound->play();
    // Set after play(), so the sound goes on from the saved second. With no earlier pause the
    // saved time is 0 and it starts from the beginning.
    helicopterSound->set_time(currentSoundTime);
}

void SoundScript::describe(engine::ClassInfo<SoundScript>& c) {
    c.field("helicopterSound", &SoundScript::helicopterSound)
        .field("currentSoundTime", &SoundScript::currentSoundTime);
}
ENGINE_REGISTER(SoundScript);

}  // namespace KORVA
