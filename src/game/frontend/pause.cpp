/*
 * Freezes a level and shows the pause pictures, all driven by the one static flag
 * Pause_script::pauseValue. Buttons and the application pause only write the flag; each script
 * here polls it in on_frame and shows or hides its own picture or button. Pause_script and
 * PauseMenu_script also carry the flag into the time scale and the global audio pause. Quitting
 * leaves the level through way_back().
 */
#include "game/frontend/pause.h"

#include "game/aircraft/flight_model.h"
#include "game/frontend/loading.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

engine::Image& image_of(const engine::GameObject& object) {
    return component_of<engine::Image>(object, "Image");
}

engine::ScreenTexture& texture_of(const engine::GameObject& object) {
    return component_of<engine::ScreenTexture>(object, "ScreenTexture");
}

// Shown with its picture while paused, hidden otherwise.
void show_while_paused(engine::ScreenTexture& texture, const engine::TextureRef& picture) {
    // The picture is assigned only while paused; on resume the texture is just disabled and keeps
    // the last one.
    if (Pause_script::pauseValue) texture.texture = picture;
    texture.set_enabled(Pause_script::pauseValue);
}

// The time scale and the global audio pause follow the flag.
void hold_time_and_audio(bool paused) {
    // Both are written on every call, not only on a change, so a time scale set elsewhere lasts no
    // longer than the caller's next frame. Resuming depends on on_frame still running at scale 0.
    engine::Time::set_time_scale(paused ? 0.0f : 1.0f);
    engine::AudioListener::set_paused(paused);
}

}  // namespace

// --- Pause_script ----------------------------------------------------------------------------------

void Pause_script::Pause_BTN() { pauseValue = false; }

engine::Sequence Pause_script::Unpause() {
    engine::Time::set_time_scale(1);
    co_await engine::wait_seconds(0.5f);
    pauseValue = false;
    co_await engine::next_frame();
}

void Pause_script::on_create() {
    // The flag is static and outlives the scene, so a level left while paused would otherwise hand
    // its pause to the next one.
    pauseValue = false;
    image_of(game_object()).set_enabled(false);
}

// Cleared a second time, which drops a pause raised between creation and the first frame.
void Pause_script::on_first_frame() { pauseValue = false; }

void Pause_script::on_frame() {
    hold_time_and_audio(pauseValue);
    engine::Image& image = image_of(game_object());
    if (pauseValue) {
        image.set_enabled(true);
        image.sprite = guiResume;
    } else {
        image.set_enabled(false);
    }
}

// Only the flag changes here; time and audio stop at the next on_frame. The argument is ignored,
// so the return sets the flag again even if it was cleared in between.
void Pause_script::on_app_pause(bool /*paused*/) { pauseValue = true; }

void Pause_script::describe(engine::ClassInfo<Pause_script>& c) {
    c.field("guiResume", &Pause_script::guiResume)
        .method("Pause_BTN", &Pause_script::Pause_BTN)
        .method("Unpause", &Pause_script::Unpause)
        .static_field("pauseValue", &Pause_script::pauseValue);
}
ENGINE_REGISTER(Pause_script);

// --- Pause_icon ------------------------------------------------------------------------------------

void Pause_icon::PauseClicked() { Pause_script::pauseValue = true; }

void Pause_icon::on_create() {
    Pause_script::pauseValue = false;
    pauseButton = engine::find("Pause_btn");
    // An object named "pause" is optional; a level without one skips this.
    if (engine::GameObject* old = engine::find("pause")) engine::destroy(*old);
}

void Pause_icon::on_first_frame() { Pause_script::pauseValue = false; }

// Needs "Pause_btn" to have been present and active when on_create looked it up. The button is
// switched from here rather than by its own click, so it also vanishes when the application pause
// sets the flag.
void Pause_icon::on_frame() { pauseButton->set_active(!Pause_script::pauseValue); }

void Pause_icon::describe(engine::ClassInfo<Pause_icon>& c) {
    c.method("PauseClicked", &Pause_icon::PauseClicked);
}
ENGINE_REGISTER(Pause_icon);

// --- GUI_guit --------------------------------------------------------------------------------------

void GUI_guit::Quit_BTN() {
    way_back();
    // The crash flag is static too and would otherwise stay set after the level is gone.
    helicopter_script::crashedHelicopter = false;
}

void GUI_guit::on_create() {
    Pause_script::pauseValue = false;
    // Looked up again for each level, because the static reference would otherwise still stem from
    // the previous one. Not finding the object is a valid result.
    mission_GO = engine::find("mission_GO");
    image_of(game_object()).set_enabled(false);
}

void GUI_guit::on_first_frame() { Pause_script::pauseValue = false; }

void GUI_guit::on_frame() {
    engine::Image& image = image_of(game_object());
    if (Pause_script::pauseValue) {
        image.set_enabled(true);
        image.sprite = guiQuit;
    } else {
        image.set_enabled(false);
    }
}

void GUI_guit::describe(engine::ClassInfo<GUI_guit>& c) {
    c.field("guiQuit", &GUI_guit::guiQuit)
        .method("Quit_BTN", &GUI_guit::Quit_BTN)
        .static_field("mission_GO", &GUI_guit::mission_GO);
}
ENGINE_REGISTER(GUI_guit);

// --- PauseMenu_script, PauseMenu_banner, GUI_objective ---------------------------------------------

void PauseMenu_script::on_create() {
    texture_of(game_object()).set_enabled(false);
    // The audio pause is global and can outlast the scene that set it, so it is lifted at creation
    // instead of waiting for the first on_frame.
    engine::AudioListener::set_paused(false);
}

void PauseMenu_script::on_first_frame() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    engine::ScreenTexture& texture = texture_of(game_object());
    // The usual case centres a screen-sized rectangle on its origin: 1280x720 gives {-640, -360,
    // 1280, 720}. The special case has a fixed left offset and a tenth more width: 2048x1536 gives
    // {-1228, -768, 2252.8, 1536}, so the extra width lies almost wholly on the left.
    if (h == 1536 && (w > 2000 || w == 1920 || w == 1334))
        texture.pixel_inset = {-1228, static_cast<float>(-(h / 2)), fw * 1.1f, fh};
    else
        texture.pixel_inset = {static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)), fw, fh};
}

void PauseMenu_script::on_frame() {
    // Where Pause_script runs as well, both write the same values from the same flag, so their
    // order does not matter.
    hold_time_and_audio(Pause_script::pauseValue);
    show_while_paused(texture_of(game_object()), guiResume);
}

void PauseMenu_script::describe(engine::ClassInfo<PauseMenu_script>& c) {
    c.field("guiResume", &PauseMenu_script::guiResume);
}
ENGINE_REGISTER(PauseMenu_script);

void PauseMenu_banner::on_create() { texture_of(game_object()).set_enabled(false); }

void PauseMenu_banner::on_first_frame() {
    engine::ScreenTexture& texture = texture_of(game_object());
    // Two fixed sizes, with no scaling between them: a width of 2048 takes the 512 picture, while
    // exactly 2000 still takes the 256 one.
    if (engine::Screen::width() > 2000)
        texture.pixel_inset = {480, 0, 512, 512};
    else
        texture.pixel_inset = {240, 0, 256, 256};
}

void PauseMenu_banner::on_frame() { show_while_paused(texture_of(game_object()), guiResume); }

void PauseMenu_banner::describe(engine::ClassInfo<PauseMenu_banner>& c) {
    c.field("guiResume", &PauseMenu_banner::guiResume);
}
ENGINE_REGISTER(PauseMenu_banner);

// Disabled at creation so the picture cannot show before the first on_frame applies the flag.
void GUI_objective::on_create() { texture_of(game_object()).set_enabled(false); }

void GUI_objective::on_frame() { show_while_paused(texture_of(game_object()), objective); }

void GUI_objective::describe(engine::ClassInfo<GUI_objective>& c) {
    c.field("objective", &GUI_objective::objective);
}
ENGINE_REGISTER(GUI_objective);

}  // namespace KORVA
