/*
 * Turns short button pulses into camera moves and keeps two simple followers and timers running. A
 * press raises a static flag, a sequence clears it 0.05 s later, and in between the cameras poll
 * the flag in on_frame and jump between two marked points. Because the pulse can span several
 * frames, a camera flips its own clicked state later than the pulse ends. The door-gun mount and
 * the delayed image share none of this state.
 */
#include "game/aircraft/seats.h"

#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/gunner_seat.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// Turns an unfilled reference into a MissingObject error that names the owner and the field,
// instead of a null dereference.
engine::GameObject& needed(const engine::Ref<engine::GameObject>& ref, const engine::Behaviour& owner,
                           const char* field) {
    if (engine::GameObject* o = ref.get()) return *o;
    throw engine::MissingObject(owner.game_object().describe() + " has no " + field);
}

}  // namespace

// --- GUI_pilot_change ------------------------------------------------------------------------------

void GUI_pilot_change::on_first_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    image.sprite = pilot_change_tex;
    image.set_enabled(true);
}

void GUI_pilot_change::on_frame() {
    component_of<engine::Image>(game_object(), "Image")
        .set_enabled(!Pause_script::pauseValue && Flir_script::inCockpit &&
                     !helicopter_script::crashedHelicopter);
}

// The flag goes up at once and EndPulse lowers it, so cameras polling it need no link to the
// button.
void GUI_pilot_change::ChangePilot() {
    click = true;
    start_sequence(EndPulse());
}

engine::Sequence GUI_pilot_change::EndPulse() {
    co_await engine::wait_seconds(0.05f);
    click = false;
}

void GUI_pilot_change::describe(engine::ClassInfo<GUI_pilot_change>& c) {
    c.static_field("click", &GUI_pilot_change::click)
        .field("pilot_change_tex", &GUI_pilot_change::pilot_change_tex)
        .method("ChangePilot", &GUI_pilot_change::ChangePilot);
}
ENGINE_REGISTER(GUI_pilot_change);

// --- SeatCamera ------------------------------------------------------------------------------------

void SeatCamera::on_create() {
    // Records the camera's starting place in the marker; this has to happen before the first move,
    // since switch_on returns to the marker and keeps no other copy.
    needed(origPosition, *this, "origPosition").transform().set_position(transform().position());
}

// Picks the destination from clicked: false goes to gun_cam_point, true goes back to origPosition.
// At 50 frames per second a 0.05 s pulse lasts two or three frames; each repeats the same jump and
// starts its own SetClicked with the same value, which is harmless repetition. Both points are
// read at the moment of the move.
void SeatCamera::switch_on(bool view_on, bool pulse) {
    if (!view_on || !pulse) return;
    if (clicked) {
        transform().set_position(needed(origPosition, *this, "origPosition").transform().position());
        start_sequence(SetClicked(false));
    } else {
        transform().set_position(needed(gun_cam_point, *this, "gun_cam_point").transform().position());
        start_sequence(SetClicked(true));
    }
}

// The 0.1 s wait must stay longer than the 0.05 s pulse; if clicked changed during the pulse, the
// next frame would send the camera back.
engine::Sequence SeatCamera::SetClicked(bool value) {
    co_await engine::wait_seconds(0.1f);
    clicked = value;
}

void Apache_cockpitCam::on_frame() { switch_on(Flir_script::inCockpit, GUI_pilot_change::click); }

void Apache_cockpitCam::describe(engine::ClassInfo<Apache_cockpitCam>& c) { describe_fields(c); }
ENGINE_REGISTER(Apache_cockpitCam);

void Chinook_changeCam::on_frame() { switch_on(Flir_script::inFlir, GUI_flir_change::click); }

void Chinook_changeCam::describe(engine::ClassInfo<Chinook_changeCam>& c) { describe_fields(c); }
ENGINE_REGISTER(Chinook_changeCam);

// --- Minigun_camera_script -------------------------------------------------------------------------

void Minigun_camera_script::on_create() {
    uh60 = engine::Prefs::get_string("vehicle") == "uh60";
    follow();
}

void Minigun_camera_script::on_frame() { follow(); }

// Copies position but not rotation, so the rig's aim is left alone. Running it in on_create as
// well puts the rig in place before its first frame.
void Minigun_camera_script::follow() {
    const engine::Vector3 at = needed(helicopter, *this, "helicopter").transform().position();
    needed(origPosition, *this, "origPosition").transform().set_position(at);
    transform().set_position(at);
}

void Minigun_camera_script::describe(engine::ClassInfo<Minigun_camera_script>& c) {
    c.static_field("gunFired", &Minigun_camera_script::gunFired)
        .field("origPosition", &Minigun_camera_script::origPosition)
        .field("helicopter", &Minigun_camera_script::helicopter)
        .field("speed", &Minigun_camera_script::speed)
        .field("end", &Minigun_camera_script::end)
        .field("uh60", &Minigun_camera_script::uh60);
}
ENGINE_REGISTER(Minigun_camera_script);

// --- TimedObjectDestructor_showDelay ---------------------------------------------------------------

void TimedObjectDestructor_showDelay::on_create() {
    // Both delays count from creation, not from each other: timeIn 1 and timeOut 3 leave the image
    // up for 2 s. The strings match the names registered in describe, so rename them together.
    invoke("ShowNow", timeIn);
    invoke("DestroyNow", timeOut);
}

void TimedObjectDestructor_showDelay::ShowNow() {
    // Each half is shown on its own: a missing image or child is a content slip, logged once (this
    // runs once per object), and never stops the other half or the later removal.
    if (engine::Image* image = game_object().get_component<engine::Image>())
        image->set_enabled(true);
    else
        engine::log::warning(game_object().describe(),
                             ": TimedObjectDestructor_showDelay has no Image to show");
    // Child 0 is the one switched on, so the order of the children matters.
    if (transform().child_count() > 0)
        transform().child(0).game_object().set_active(true);
    else
        engine::log::warning(game_object().describe(),
                             ": TimedObjectDestructor_showDelay has no child object to switch on");
}

void TimedObjectDestructor_showDelay::DestroyNow() {
    // Detaching comes first so that the children are no longer under the object when it is
    // destroyed.
    if (detachChildren) transform().detach_children();
    engine::destroy(game_object());
}

void TimedObjectDestructor_showDelay::describe(engine::ClassInfo<TimedObjectDestructor_showDelay>& c) {
    c.field("timeIn", &TimedObjectDestructor_showDelay::timeIn)
        .field("timeOut", &TimedObjectDestructor_showDelay::timeOut)
        .field("detachChildren", &TimedObjectDestructor_showDelay::detachChildren)
        .method("ShowNow", &TimedObjectDestructor_showDelay::ShowNow)
        .method("DestroyNow", &TimedObjectDestructor_showDelay::DestroyNow);
}
ENGINE_REGISTER(TimedObjectDestructor_showDelay);

}  // namespace KORVA
