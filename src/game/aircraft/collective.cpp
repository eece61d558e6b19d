/*
 * Decides the rotor speed from the lever and the engine state, and runs the engine button that
 * sets that state. The slider stores its value in Paka_rotor::hodnota and Engine_START flips
 * engineOff and starting. On each frame Paka_rotor::on_frame reads these statics and either holds
 * a hover value, starts one run-down or spool-up step, or copies the lever into
 * helicopter_script::rotor_Velocity. The on_create methods reset the shared statics, so a level
 * begins with the engine running and the lever at 0.33.
 */
#include "game/aircraft/collective.h"

#include <string>

#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/aircraft/rotor_damage.h"
#include "game/aircraft/tiltrotor.h"
#include "game/aircraft/views.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// The lever value of the tilt-rotor's mode 1, the only mode in which its engine may be switched.
constexpr float v22_mode1_value = 0.285f;

// The reference must be set, since it is dereferenced without a test.
engine::Image& image_of(const engine::Ref<engine::GameObject>& object) {
    return component_of<engine::Image>(*object, "Image");
}

}  // namespace

// --- Paka_rotor ------------------------------------------------------------------------------------

void Paka_rotor::Paka_Changed(float newValue) {
    hodnota = newValue;
    touched = true;
}

// There is no wait inside, so one call makes one step and the run-down lasts only because on_frame
// starts a new sequence each frame. From 0.33 it takes about 3300 frames, or 55 seconds at 60
// frames per second.
engine::Sequence Paka_rotor::SlowDown() {
    if (helicopter_script::rotor_Velocity > 0) helicopter_script::rotor_Velocity -= 0.0001f;
    co_return;
}

// Each call adds one frame's share, scaled by the frame time. Below 0.1 the rate is 0.005 per
// second and from there to 0.3 it is 0.01 per second, so a start from rest takes 20 + 20 seconds
// plus the final wait. A rotor still at 0.3 or more goes straight to the wait.
engine::Sequence Paka_rotor::SlowUp() {
    float& rv = helicopter_script::rotor_Velocity;
    if (rv < 0.1f) {
        rv += engine::Time::delta_time() * 50 * 0.0001f;
        co_return;
    }
    if (rv < 0.3f) {
        rv += engine::Time::delta_time() * 50 * 0.0002f;
        co_return;
    }
    // Every frame at 0.3 or more starts another of these waits; only the start they were begun for
    // may end, so a stop (or a stop and a new start) inside the 2 s sticks.
    const std::uint32_t press = engine_button::startPressCount;
    co_await engine::wait_seconds(2);
    if (engine_button::starting && !engine_button::engineOff && engine_button::startPressCount == press) {
        engine_button::engineOff = false;
        engine_button::starting = false;
    }
}

void Paka_rotor::on_create() {
    touched = false;
    helicopter_script::crashedHelicopter = false;
}

void Paka_rotor::on_frame() {
    const bool shown = !Flir_script::inFlir && !Pause_script::pauseValue;
    image_of(pakaImage).set_enabled(shown);
    image_of(podkladImage).set_enabled(shown);
    image_of(podkladVyplnImage).set_enabled(shown);

    float& rv = helicopter_script::rotor_Velocity;
    const float height = Dashboard_Gauges_Script::groundHit.distance;
    if (Flir_script::inFlir && height > 2) {
        // The sensor view hovers: a spinning rotor is held near the hover value, the lever ignored.
        if (rv > 0.5f) rv = height > 15 ? 0.565f : 0.57f;
        // Returning here skips the run-down and spool-up too, so a rotor at 0.5 or less keeps its
        // speed. At a height of 2 or less the sensor view falls through to the normal rules below.
        return;
    }
    // These tests come before the start, so with empty fuel or a crashed rotor a pressed start
    // still leaves the rotor slowing down.
    if (engine_button::engineOff || helicopter_script::crashedHelicopter ||
        Rotor_Destruction_Script::main_Rotor_Crashed || Fuel::emptyFuel) {
        if (rv > 0) start_sequence(SlowDown());
    } else if (engine_button::starting) {
        start_sequence(SlowUp());
    } else {
        rv = hodnota;
    }
}

void Paka_rotor::describe(engine::ClassInfo<Paka_rotor>& c) {
    c.field("pakaImage", &Paka_rotor::pakaImage)
        .field("podkladImage", &Paka_rotor::podkladImage)
        .field("podkladVyplnImage", &Paka_rotor::podkladVyplnImage)
        .field("forwardForce", &Paka_rotor::forwardForce)
        .field("normalizedSpeed", &Paka_rotor::normalizedSpeed)
        .field("rotationTurningOff", &Paka_rotor::rotationTurningOff)
        .method("Paka_Changed", &Paka_rotor::Paka_Changed)
        .method("SlowDown", &Paka_rotor::SlowDown)
        .method("SlowUp", &Paka_rotor::SlowUp)
        .static_field("hodnota", &Paka_rotor::hodnota)
        .static_field("touched", &Paka_rotor::touched);
}
ENGINE_REGISTER(Paka_rotor);

// --- engine_button ---------------------------------------------------------------------------------

void engine_button::Engine_START() {
    if (Flir_script::inFlir) return;
    // The comparison is exact: the lever must hold this very float, and a value merely close to it
    // is refused.
    if (helicopter_script::v22 && v22_paka::hodnota != v22_mode1_value) return;
    // Only a stop needs isClickable; a stopped engine can be started at any lever position or
    // height. A press during the spool-up counts as a stop, because engineOff is already false by
    // then.
    if (!engineOff && !isClickable) return;

    engine::AudioSource& click = component_of<engine::AudioSource>(game_object(), "AudioSource");
    if (engineOff) {
        engineOff = false;
        click.play();
        starting = true;
        ++startPressCount;
        if (startUp_sound) startUp_sound->play();
    } else {
        engineOff = true;
        click.play();
        starting = false;
        rotationTurningOff = true;
        if (startUp_sound) startUp_sound->stop();
    }
}

void engine_button::on_create() {
    engineOff = false;
    starting = false;
    rotationTurningOff = false;
    // With engineOff and starting both false, Paka_rotor copies this value without a spool-up. It
    // lies below the 0.35 limit in on_frame, so the button can stop the engine on the ground.
    Paka_rotor::hodnota = 0.33f;
    helicopter_script::crashedHelicopter = false;
    Flir_script::inFlir = false;

    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.set_enabled(true);
    image.sprite = On_texture;

    if (engine::GameObject* eng_start = engine::find("engStart"))
        startUp_sound = eng_start->get_component<engine::AudioSource>();
}

void engine_button::on_first_frame() {
    if (engine::Prefs::get_string("vehicle") == "comanche" || testComanche) {
        if (engine::GameObject* body = engine::find("body")) anim = body->get_component<engine::Animator>();
    }
}

void engine_button::on_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    if (helicopter_script::crashedHelicopter) {
        image.set_enabled(false);
        return;
    }
    // vyskaInt is compared as a whole number, so 9 still allows a stop and 10 does not. The early
    // return leaves the sprite, doorOpen and the animator flags as they were last set.
    if (Paka_rotor::hodnota >= 0.35f || Dashboard_Gauges_Script::vyskaInt > 9) {
        // A stop is not allowed with the lever up or off the ground: dim the button.
        isClickable = false;
        image.color.a = 0.65f;
        return;
    }
    isClickable = true;
    if (Flir_script::inFlir) {
        image.set_enabled(false);
    } else {
        image.set_enabled(true);
        image.color.a = 1;
    }
    image.sprite = engineOff ? Off_texture : On_texture;
    doorOpen = engineOff;
    if (anim) {
        anim->set_bool("doorsUp", engineOff);
        anim->set_bool("doorsDown", !engineOff);
    }
}

void engine_button::describe(engine::ClassInfo<engine_button>& c) {
    c.field("Off_texture", &engine_button::Off_texture)
        .field("On_texture", &engine_button::On_texture)
        .field("startUp_sound", &engine_button::startUp_sound)
        .field("engineSoundLoop", &engine_button::engineSoundLoop)
        .field("anim", &engine_button::anim)
        .field("testComanche", &engine_button::testComanche)
        .field("isClickable", &engine_button::isClickable)
        .method("Engine_START", &engine_button::Engine_START)
        .static_field("engineOff", &engine_button::engineOff)
        .static_field("starting", &engine_button::starting)
        .static_field("rotationTurningOff", &engine_button::rotationTurningOff)
        .static_field("doorOpen", &engine_button::doorOpen);
}
ENGINE_REGISTER(engine_button);

// --- GUI_rotor, GUI_rotor_bar ----------------------------------------------------------------------

void GUI_rotor::on_create() {
    helicopter_script::rotor_Velocity = 0;
    simLevel = true;
}

void GUI_rotor::describe(engine::ClassInfo<GUI_rotor>& c) {
    c.static_field("simLevel", &GUI_rotor::simLevel);
}
ENGINE_REGISTER(GUI_rotor);

void GUI_rotor_bar::on_create() { component_of<engine::Image>(game_object(), "Image").set_enabled(true); }

void GUI_rotor_bar::on_frame() {
    // Pause is not tested here, so this bar stays visible while paused, unlike the three lever
    // images of Paka_rotor.
    component_of<engine::Image>(game_object(), "Image").set_enabled(!Flir_script::inFlir);
}

void GUI_rotor_bar::describe(engine::ClassInfo<GUI_rotor_bar>&) {}
ENGINE_REGISTER(GUI_rotor_bar);

}  // namespace KORVA
