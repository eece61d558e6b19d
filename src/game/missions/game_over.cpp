#include "game/missions/game_over.h"

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_model.h"
#include "game/frontend/loading.h"

namespace KORVA {

namespace {

engine::ScreenTexture& image_of(const engine::GameObject& object) {
    if (auto* t = object.get_component<engine::ScreenTexture>()) return *t;
    throw engine::MissingObject(object.describe() + " has no ScreenTexture");
}

}  // namespace

engine::Rect game_over_rect(engine::Rect r, int screen_width) {
    if (screen_width == 2436) {
        r.width *= 1.7f;
        r.height *= 1.7f;
        r.x *= 1.7f;
        r.y = -510;
    } else if (screen_width > 2000) {
        r.width *= 2;
        r.height *= 2;
        r.x *= 2;
        r.y = -600;
    } else {
        r.y = -300;
    }
    return r;
}

engine::Sequence GUI_GameOver::Delay() {
    co_await engine::wait_seconds(2);
    image_of(game_object()).set_enabled(true);
}

void GUI_GameOver::on_create() {
    gameOver = false;
    engine::ScreenTexture& image = image_of(game_object());
    image.texture = gameOverTexture;
    image.set_enabled(false);
    image.pixel_inset = game_over_rect(image.pixel_inset, engine::Screen::width());
    if (GUI_rotor::simLevel) helicopter_script::crashedHelicopter = false;
}

void GUI_GameOver::on_frame() {
    engine::ScreenTexture& image = image_of(game_object());
    if (!helicopter_script::crashedHelicopter) {
        image.set_enabled(false);
        return;
    }
    // One pending reveal is enough: a new one every frame would pile up while the game is paused.
    if (!image.enabled() && !reveal_.running()) reveal_ = start_sequence(Delay());
    // Only a picture the player can see restarts the level; a touch on the controls right after
    // the crash must not.
    if (image.enabled() && image.tapped_this_frame()) restart_level();
}

void GUI_GameOver::describe(engine::ClassInfo<GUI_GameOver>& c) {
    c.field("gameOverTexture", &GUI_GameOver::gameOverTexture)
        .method("Delay", &GUI_GameOver::Delay)
        .static_field("gameOver", &GUI_GameOver::gameOver);
}
ENGINE_REGISTER(GUI_GameOver);

}  // namespace KORVA
