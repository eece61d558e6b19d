/*
 * Turns finger drags, device tilt and stick input into the local rotation of the cockpit and
 * sensor views. The cockpit looks and the stick look take a rest rotation on their first frame,
 * add input to clamped angles and rebuild the rotation from both. The sensor look measures its
 * angles from its parent instead, and outside its own view it points at the current target. The
 * static flags vycentrovat, doKokpitu and calibrateFlir carry re-centre requests, which the owning
 * behaviour applies and clears in its frame step. A swipe reader and a pose follower work
 * independently beside them.
 */
#include "game/aircraft/look.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/gunner_seat.h"
#include "game/combat/guns.h"
#include "game/combat/sensor_modes.h"
#include "game/combat/target_lock.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

using engine::Quaternion;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using engine::mathf::clamp_angle;

bool sensor_wide() { return Flir_fov::wide; }
bool gun_firing() { return GUI_gun::shooting; }
bool gunner_seat_taken() { return GUI_gunner_change::click; }

// x about up, then y about left (the negative x axis), in the object's own axes.
Quaternion yaw_pitch(float x, float y) {
    // The order of the factors matters: the tilt is made about the already turned left axis.
    // Swapped, a view that is both turned and tilted would also lean sideways.
    return Quaternion::angle_axis(x, Vector3::up()) * Quaternion::angle_axis(y, Vector3::left());
}

// Adds the flag to the constraints already set, so a position lock survives. An object without a
// Rigidbody is left alone.
void freeze_rotation(engine::GameObject& object) {
    if (auto* body = object.get_component<engine::Rigidbody>())
        body->set_constraints(body->constraints() | engine::RigidbodyConstraints::freeze_rotation);
}

// Right fifth of the screen, above the bottom fifth: where the second finger of a two-finger look
// counts.
bool in_right_fifth(Vector2 at, int width, int height) {
    return at.x > static_cast<float>(width - width / 5) && at.y > static_cast<float>(height / 5);
}

}  // namespace

// The middle three fifths of the width above the bottom fifth, edges excluded. On a 1920 x 1080
// screen that is x between 384 and 1536 and y above 216.
bool in_look_band(Vector2 at, int width, int height) {
    const int fifth_w = width / 5;
    return at.x > static_cast<float>(fifth_w) && at.x < static_cast<float>(width - fifth_w) &&
           at.y > static_cast<float>(height / 5);
}

// The result ends up as a divisor of the tilt in MouseLook, so a larger value turns the sight more
// slowly. While locked, the wide value is twice the narrow one and cancels the 0.5 factor used
// there for the wide view: 20 x 0.5 = 10. Without a lock there is no such balance, so the wide
// view turns twice as fast at the same field of view. The minigun flag counts only without a lock.
float sensor_look_k(bool locked, bool wide, bool minigun) {
    if (locked) return wide ? 20.0f : 10.0f;
    return minigun ? 10.0f : 12.0f;
}

// --- Cockpit_Look ----------------------------------------------------------------------------------

void Cockpit_Look::on_create() {
    // These values divide the angles added to rotationX and rotationY, so 7 makes those two change
    // half as fast as 3.5. The drag angles x and y do not depend on them.
    sensitivityX = sensitivityY = engine::Screen::width() == 1024 ? 7.0f : 3.5f;
    default_sensX = sensitivityX;
    default_sensY = sensitivityY;
    // Static, so the values outlive the object; without the reset a new cockpit would start from
    // the last one's angles.
    rotationX = 0;
    rotationY = 0;
}

void Cockpit_Look::on_first_frame() {
    myCamPos = transform().position();
    // The rest pose that re-centring returns to and every later drag is built on, so it must be
    // taken before the first rotation is written.
    originalRotation = transform().local_rotation();
    freeze_rotation(game_object());
}

void Cockpit_Look::on_frame() {
    // Handled before the touches, so a drag in the same frame starts from the centre. Clearing x
    // and y along with the rotation matters: otherwise the next touch would bring the old view
    // back.
    if (vycentrovat) {
        x = 0;
        y = 0;
        transform().set_local_rotation(originalRotation);
        vycentrovat = false;
    }
    if ((Flir_script::inCockpit || Flir_script::inFlir) && !Pause_script::pauseValue) touch_look();
    // Runs after the re-centre check above, so a double tap takes effect on the next frame.
    double_tap();
}

// Adds the drag to x and y, clamps them and rebuilds the rotation once for each touch. With no
// finger or more than two, the view and the moving flag stay as they are.
void Cockpit_Look::touch_look() {
    const int count = engine::Input::touch_count();
    if (count != 1 && count != 2) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    for (const Touch& touch : engine::Input::touches()) {
        bool counts = false;
        Vector2 movement;
        // With two fingers the second one steers, but only in a frame where it moved, and the
        // position tested must be in the right fifth. In other cases the first finger's movement
        // is used and the position must be in the middle band.
        if (count == 2 && engine::Input::touch(1).phase == TouchPhase::moved) {
            counts = in_right_fifth(touch.position, width, height);
            movement = engine::Input::touch(1).delta_position;
        } else {
            counts = in_look_band(touch.position, width, height);
            movement = engine::Input::touch(0).delta_position;
        }
        if (counts) {
            x += movement.x / 10;  // a tenth of a degree per pixel
            y += movement.y / 10;
            y = clamp_angle(y, minimumY, maximumY);
            x = clamp_angle(x, minimumX, maximumX);
            // Takes the whole angle x, not this frame's change, so rotationX keeps running while a
            // finger is held with the view off centre. With x = 7 and a divisor of 3.5 it drops by
            // 2 for each touch that counts, until a limit stops it.
            rotationX = clamp_angle(rotationX - x / sensitivityY, minimumX, maximumX);
            rotationY = clamp_angle(rotationY - y / sensitivityX, minimumY, maximumY);
            moving = true;
        } else {
            // With two touches the last one tested decides the flag.
            moving = false;
        }
        // Built from the rest rotation and the total angles, not by turning the current rotation
        // further, so rounding errors do not add up and the limits hold.
        transform().set_local_rotation(originalRotation * yaw_pitch(x, y));
    }
}

// Counts in every view and while paused; a third press inside the window re-centres again.
void Cockpit_Look::double_tap() {
    if (engine::Input::pointer_down() &&
        in_look_band(engine::Input::pointer_position(), engine::Screen::width(), engine::Screen::height())) {
        // A second press counts only while the timer of the first still runs: presses 0.3 s apart
        // re-centre, presses 0.7 s apart do not. The timer is not restarted here, so the window is
        // measured from the first press.
        if (ButtonCooler > 0 && ButtonCount == 1) {
            vycentrovat = true;
        } else {
            ButtonCooler = 0.5f;
            ++ButtonCount;
        }
    }
    if (ButtonCooler > 0)
        ButtonCooler -= engine::Time::delta_time();
    else
        ButtonCount = 0;
}

void Cockpit_Look::describe(engine::ClassInfo<Cockpit_Look>& c) {
    c.field("sensitivityX", &Cockpit_Look::sensitivityX)
        .field("sensitivityY", &Cockpit_Look::sensitivityY)
        .field("default_sensX", &Cockpit_Look::default_sensX)
        .field("default_sensY", &Cockpit_Look::default_sensY)
        .field("minimumX", &Cockpit_Look::minimumX, {.unit = "degrees"})
        .field("maximumX", &Cockpit_Look::maximumX, {.unit = "degrees"})
        .field("minimumY", &Cockpit_Look::minimumY, {.unit = "degrees"})
        .field("maximumY", &Cockpit_Look::maximumY, {.unit = "degrees"})
        .static_field("rotationX", &Cockpit_Look::rotationX)
        .static_field("rotationY", &Cockpit_Look::rotationY)
        .field("originalRotation", &Cockpit_Look::originalRotation)
        .field("x", &Cockpit_Look::x, {.unit = "degrees"})
        .field("y", &Cockpit_Look::y, {.unit = "degrees"})
        .field("z", &Cockpit_Look::z)
        .static_field("vycentrovat", &Cockpit_Look::vycentrovat)
        .field("myCamPos", &Cockpit_Look::myCamPos)
        .field("restPosition", &Cockpit_Look::restPosition)
        .field("calibrationRotation", &Cockpit_Look::calibrationRotation)
        .static_field("calibrateFlir", &Cockpit_Look::calibrateFlir)
        .static_field("moving", &Cockpit_Look::moving)
        .field("ButtonCooler", &Cockpit_Look::ButtonCooler, {.unit = "s"})
        .field("ButtonCount", &Cockpit_Look::ButtonCount);
}
ENGINE_REGISTER(Cockpit_Look);

// --- Cockpit_Look_HUD ------------------------------------------------------------------------------

void Cockpit_Look_HUD::on_create() {
    rotationX = 0;
    rotationY = 0;
}

void Cockpit_Look_HUD::on_first_frame() {
    myCamPos = transform().position();
    originalRotation = transform().local_rotation();
    freeze_rotation(game_object());
}

void Cockpit_Look_HUD::on_frame() {
    // Set on every frame, so values given to these two fields elsewhere do not last.
    sensitivityX = sensitivityY = 5.5f;
    if (!Flir_script::inCockpit) return;
    // A request raised outside the cockpit view waits until the view is entered. It is served
    // before the pause test, so it also works while paused.
    if (doKokpitu) {
        x = 0;
        y = 0;
        transform().set_local_rotation(originalRotation);
        doKokpitu = false;
    }
    if (Pause_script::pauseValue) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    for (const Touch& touch : engine::Input::touches()) {
        // Only a single moving finger steers here; a second finger on the screen stops the drag,
        // unlike in Cockpit_Look.
        if (engine::Input::touch_count() != 1 || touch.phase != TouchPhase::moved) continue;
        if (in_look_band(touch.position, width, height)) {
            x = clamp_angle(x + touch.delta_position.x / 10, minimumX, maximumX);
            y = clamp_angle(y + touch.delta_position.y / 10, minimumY, maximumY);
            rotationX = clamp_angle(rotationX - x / sensitivityY, minimumX, maximumX);
            rotationY = clamp_angle(rotationY - y / sensitivityX, minimumY, maximumY);
        }
        transform().set_local_rotation(originalRotation * yaw_pitch(x, y));
    }
}

void Cockpit_Look_HUD::describe(engine::ClassInfo<Cockpit_Look_HUD>& c) {
    c.field("sensitivityX", &Cockpit_Look_HUD::sensitivityX)
        .field("sensitivityY", &Cockpit_Look_HUD::sensitivityY)
        .field("minimumX", &Cockpit_Look_HUD::minimumX, {.unit = "degrees"})
        .field("maximumX", &Cockpit_Look_HUD::maximumX, {.unit = "degrees"})
        .field("minimumY", &Cockpit_Look_HUD::minimumY, {.unit = "degrees"})
        .field("maximumY", &Cockpit_Look_HUD::maximumY, {.unit = "degrees"})
        .static_field("rotationX", &Cockpit_Look_HUD::rotationX)
        .static_field("rotationY", &Cockpit_Look_HUD::rotationY)
        .field("originalRotation", &Cockpit_Look_HUD::originalRotation)
        .field("x", &Cockpit_Look_HUD::x, {.unit = "degrees"})
        .field("y", &Cockpit_Look_HUD::y, {.unit = "degrees"})
        .field("z", &Cockpit_Look_HUD::z)
        .static_field("vycentrovat", &Cockpit_Look_HUD::vycentrovat)
        .field("myCamPos", &Cockpit_Look_HUD::myCamPos)
        .field("restPosition", &Cockpit_Look_HUD::restPosition)
        .field("calibrationRotation", &Cockpit_Look_HUD::calibrationRotation)
        .static_field("calibrateFlir", &Cockpit_Look_HUD::calibrateFlir)
        .static_field("doKokpitu", &Cockpit_Look_HUD::doKokpitu);
}
ENGINE_REGISTER(Cockpit_Look_HUD);

// --- MouseLook -------------------------------------------------------------------------------------

namespace {

// The sensor's gun flag and limits by aircraft; a row without pitch keeps the content's pitch limits.
struct SensorRow {
    bool minigun;
    float min_x, max_x;
    bool pitch;
    float min_y, max_y;
};

// Picks the yaw range, and for some aircraft the pitch range, by the stored vehicle name. An
// unknown name gets the last row. So do "pavehawk" and "chinook", whose limits apply_seat_limits
// then replaces in the sensor view.
SensorRow sensor_row(const std::string& v) {
    if (v == "apache" || v == "cobra" || v == "kiowa" || v == "tiger" || v == "comanche")
        return {false, -140, 140, false, 0, 0};
    if (v == "v22") return {false, -360, 360, true, -80, -10};
    if (v == "mi24" || v == "ka50") return {true, -140, 140, false, 0, 0};
    if (v == "uh60") return {true, -130, -50, false, 0, 0};
    if (v == "oh6") return {false, -130, -50, true, -40, 10};
    if (v == "stealthhawk") return {true, -135, -45, true, -40, 10};
    if (v == "uh1") return {true, -135, -35, false, 0, 0};
    if (v == "ch53") return {true, 30, 120, false, 0, 0};
    return {false, -135, -35, false, 0, 0};
}

}  // namespace

void MouseLook::on_create() {
    Flir_Camera = engine::find("Flir_camera");
    const std::string vehicle = engine::Prefs::get_string("vehicle");
    hh60 = vehicle == "pavehawk";
    chinook = vehicle == "chinook";
    const SensorRow row = sensor_row(vehicle);
    minigun = row.minigun;
    minimumX = row.min_x;
    maximumX = row.max_x;
    if (row.pitch) {
        minimumY = row.min_y;
        maximumY = row.max_y;
    }
    rotationX = 0;
    rotationY = 0;
}

void MouseLook::on_first_frame() {
    // Kept in the parent's axes: the rig rides the aircraft, so a re-centre puts it back on its mount.
    myCamPos = transform().local_position();
    originalRotation = transform().local_rotation();
    freeze_rotation(game_object());
}

void MouseLook::on_frame() {
    // The Animation component is looked up only under this flag, so objects without one work when
    // it is off.
    if (Flir_script::Apache) shake(gun_firing());

    const bool wide = sensor_wide();
    const float fov = component_of<engine::Camera>(*Flir_Camera, "Camera").field_of_view();
    // Recomputed each frame because the field of view can change: a narrower view gives a larger
    // divisor and finer aiming. With k = 12 and a 60 degree view the value is 0.2, so outside the
    // wide view a tilt of 0.1 turns 0.5 degrees a frame. At 15 degrees the value is 0.8 and the
    // same tilt turns 0.125.
    sensitivityX = sensitivityY = sensor_look_k(target_helfires::locked, wide, minigun) / fov;

    // Zero need not lie inside the limits. With a yaw range of -130 to -50, the clamp below moves
    // the sight to the nearer edge, -50, once the sensor view is active.
    if (calibrateFlir) {
        transform().set_local_position(myCamPos);
        rotationX = 0;
        rotationY = 0;
        calibrateFlir = false;
    }

    // A starting rotation that the branches below replace, with the tilt angles in the sensor view
    // or the aim at a target outside it. While paused in the sensor view, or with no target
    // outside it, this one stands.
    transform().set_local_rotation(originalRotation * xQuaternion * yQuaternion);

    if (Flir_script::inFlir) {
        if (Pause_script::pauseValue) return;
        // Must come before the clamps, so that a change of seat takes effect in the same frame.
        apply_seat_limits(gunner_seat_taken());
        const Vector3 a = helicopter_script::accelerator;
        const float f = wide ? 0.5f : 1.0f;
        rotationX += a.x / (sensitivityX * f);
        rotationY -= a.y / (sensitivityY * f);
        rotationX = clamp_angle(rotationX, minimumX, maximumX);
        rotationY = clamp_angle(rotationY, minimumY, maximumY);
        // Leaves out originalRotation on purpose of the limits: the angles, and so the yaw and
        // pitch ranges, count from the parent's axes and not from the mount's rest pose.
        transform().set_local_rotation(yaw_pitch(rotationX, rotationY));
    } else {
        freeze_rotation(game_object());
        // The aim is made toward the target's transform and then read back as a local rotation, so
        // flir_rotation holds the last aim in the parent's axes. Without a target it keeps its old
        // value.
        if (engine::Transform* target = target_helfires::targetPos.get()) {
            transform().look_at(*target);
            flir_rotation = transform().local_rotation();
        }
    }
}

// Gives the two aircraft with a second seat a range on the other side when that seat is taken. A
// pavehawk sight at -85 is outside 0 to 160 and so jumps to 0. The chinook's 110 to 240 runs past
// 180, where 240 is the same heading as -120.
void MouseLook::apply_seat_limits(bool gunner_seat) {
    if (hh60) {
        minimumX = gunner_seat ? 0.0f : -165.0f;
        maximumX = gunner_seat ? 160.0f : -5.0f;
    }
    if (chinook) {
        minimumX = gunner_seat ? 110.0f : -135.0f;
        maximumX = gunner_seat ? 240.0f : -35.0f;
        if (gunner_seat) minimumY = -20;  // not restored when the seat is left
    }
}

// Called each frame, so play is requested only when the clip is not already running; otherwise it
// could restart on each frame of a burst.
void MouseLook::shake(bool firing) {
    auto& animation = component_of<engine::Animation>(game_object(), "Animation");
    if (!firing)
        animation.stop("shake_animation");
    else if (!animation.is_playing("shake_animation"))
        animation.play("shake_animation");
}

void MouseLook::describe(engine::ClassInfo<MouseLook>& c) {
    c.field("sensitivityX", &MouseLook::sensitivityX)
        .field("sensitivityY", &MouseLook::sensitivityY)
        .field("minimumX", &MouseLook::minimumX, {.unit = "degrees"})
        .field("maximumX", &MouseLook::maximumX, {.unit = "degrees"})
        .field("minimumY", &MouseLook::minimumY, {.unit = "degrees"})
        .field("maximumY", &MouseLook::maximumY, {.unit = "degrees"})
        .static_field("rotationX", &MouseLook::rotationX)
        .static_field("rotationY", &MouseLook::rotationY)
        .field("originalRotation", &MouseLook::originalRotation)
        .field("myCamPos", &MouseLook::myCamPos)
        .field("restPosition", &MouseLook::restPosition)
        .field("calibrationRotation", &MouseLook::calibrationRotation)
        .static_field("calibrateFlir", &MouseLook::calibrateFlir)
        .field("xQuaternion", &MouseLook::xQuaternion)
        .field("yQuaternion", &MouseLook::yQuaternion)
        .field("flir_rotation", &MouseLook::flir_rotation)
        .field("player", &MouseLook::player)
        .field("tempPosition", &MouseLook::tempPosition)
        .field("Flir_Camera", &MouseLook::Flir_Camera)
        .field("minigun", &MouseLook::minigun)
        .static_field("hh60", &MouseLook::hh60)
        .static_field("chinook", &MouseLook::chinook);
}
ENGINE_REGISTER(MouseLook);

// --- Cockpit_PAN -----------------------------------------------------------------------------------

void Cockpit_PAN::on_first_frame() {
    swipeText = game_object().get_component<engine::Text>();
    touchInfoArray = {};
}

void Cockpit_PAN::on_frame() {
    const int count = engine::Input::touch_count();
    // With more fingers than slots the whole frame is skipped, not just the extra fingers.
    if (count < 1 || count > slots) return;
    for (const Touch& touch : engine::Input::touches()) {
        // Only five fingers have a slot; a sixth finger, or one the platform numbers higher, is
        // ignored rather than read past the slots.
        if (touch.finger_id < 0 || touch.finger_id >= slots) continue;
        TouchInfo& info = touchInfoArray[static_cast<std::size_t>(touch.finger_id)];
        // The start point must be set before the tests below, or a new finger would be measured
        // from where the slot's last finger was.
        if (touch.phase == TouchPhase::began) {
            info.touchPosition = touch.position;
            info.timeSwipeStarted = engine::Time::time();
        }
        // A swipe has to stay level. Once the finger strays too far up or down, its start point
        // moves to where it is now and the sideways distance counts from zero again; the start
        // time stays.
        if (std::abs(touch.position.y - info.touchPosition.y) > static_cast<float>(swipeVariance))
            info.touchPosition = touch.position;
        const float sideways = touch.position.x - info.touchPosition.x;
        // An activeTouch of -1 means that no finger owns a swipe. One finger at a time can
        // complete one, and it blocks the others until it lifts or is cancelled.
        if (!info.swipeComplete && activeTouch == -1) {
            if (sideways > static_cast<float>(swipeLength))
                complete_swipe(touch.finger_id, info, "swipe right  ");
            else if (-sideways > static_cast<float>(swipeLength))
                complete_swipe(touch.finger_id, info, "swipe left  ");
        }
        if (touch.finger_id == activeTouch &&
            (touch.phase == TouchPhase::ended || touch.phase == TouchPhase::canceled)) {
            for (const Touch& other : engine::Input::touches()) info.touchPosition = other.position;
            info.swipeComplete = false;
            activeTouch = -1;
        }
    }
}

// Claims the finger before checking the time, so a swipe that is too slow is used up without
// writing text. A timeToSwipe of 0 means no time limit; with 0.5, a swipe of 0.4 s writes its text
// and one of 0.6 s does not.
void Cockpit_PAN::complete_swipe(int finger, TouchInfo& info, const char* text) {
    activeTouch = finger;
    info.swipeComplete = true;
    const bool in_time =
        timeToSwipe == 0 || (timeToSwipe > 0 && engine::Time::time() - info.timeSwipeStarted <= timeToSwipe);
    if (in_time) swipeText->text = text;
}

void Cockpit_PAN::describe(engine::ClassInfo<Cockpit_PAN>& c) {
    c.field("swipeLength", &Cockpit_PAN::swipeLength, {.unit = "px"})
        .field("swipeVariance", &Cockpit_PAN::swipeVariance, {.unit = "px"})
        .field("timeToSwipe", &Cockpit_PAN::timeToSwipe, {.unit = "s"})
        .field("activeTouch", &Cockpit_PAN::activeTouch);
}
ENGINE_REGISTER(Cockpit_PAN);

// --- CokcpitCamPoint -------------------------------------------------------------------------------

void CokcpitCamPoint::on_physics_step() {
    // Copies the world pose, so this object can follow the player without being its child. It
    // moves at the physics rate, not once per drawn frame.
    transform().set_position_and_rotation(player->position(), player->rotation());
}

void CokcpitCamPoint::describe(engine::ClassInfo<CokcpitCamPoint>& c) {
    c.field("player", &CokcpitCamPoint::player);
}
ENGINE_REGISTER(CokcpitCamPoint);

// --- MouseLookiPhone -------------------------------------------------------------------------------

void MouseLookiPhone::SetInput(Vector2 stick) {
    inputX = stick.x * 0.1f;
    inputY = stick.y * 0.1f;
}

void MouseLookiPhone::on_first_frame() {
    freeze_rotation(game_object());
    originalRotation = transform().local_rotation();
}

// Adds the stored input to the running angles, in degrees per frame: a stick at 1 with a
// sensitivity of 10 adds 1. The single-axis modes leave the other angle out of the rotation and do
// not change its stored value.
void MouseLookiPhone::on_frame() {
    switch (axes) {
        case RotationAxes::MouseXAndY:
            rotationX = clamp_angle(rotationX + inputX * sensitivityX, minimumX, maximumX);
            rotationY = clamp_angle(rotationY + inputY * sensitivityY, minimumY, maximumY);
            transform().set_local_rotation(originalRotation * yaw_pitch(rotationX, rotationY));
            break;
        case RotationAxes::MouseX:
            rotationX = clamp_angle(rotationX + inputX * sensitivityX, minimumX, maximumX);
            transform().set_local_rotation(originalRotation *
                                           Quaternion::angle_axis(rotationX, Vector3::up()));
            break;
        case RotationAxes::MouseY:
            rotationY = clamp_angle(rotationY + inputY * sensitivityY, minimumY, maximumY);
            transform().set_local_rotation(originalRotation *
                                           Quaternion::angle_axis(rotationY, Vector3::left()));
            break;
    }
}

void MouseLookiPhone::describe(engine::ClassInfo<MouseLookiPhone>& c) {
    c.field("axes", &MouseLookiPhone::axes)
        .field("sensitivityX", &MouseLookiPhone::sensitivityX)
        .field("sensitivityY", &MouseLookiPhone::sensitivityY)
        .field("minimumX", &MouseLookiPhone::minimumX, {.unit = "degrees"})
        .field("maximumX", &MouseLookiPhone::maximumX, {.unit = "degrees"})
        .field("minimumY", &MouseLookiPhone::minimumY, {.unit = "degrees"})
        .field("maximumY", &MouseLookiPhone::maximumY, {.unit = "degrees"})
        .field("rotationX", &MouseLookiPhone::rotationX)
        .field("rotationY", &MouseLookiPhone::rotationY)
        .field("inputX", &MouseLookiPhone::inputX)
        .field("inputY", &MouseLookiPhone::inputY)
        .field("originalRotation", &MouseLookiPhone::originalRotation);
}
ENGINE_REGISTER(MouseLookiPhone);

// --- Orbit_touch -----------------------------------------------------------------------------------

void Orbit_touch::describe(engine::ClassInfo<Orbit_touch>& c) {
    c.field("target", &Orbit_touch::target)
        .field("distance", &Orbit_touch::distance)
        .field("xSpeed", &Orbit_touch::xSpeed)
        .field("ySpeed", &Orbit_touch::ySpeed)
        .field("yMinLimit", &Orbit_touch::yMinLimit)
        .field("yMaxLimit", &Orbit_touch::yMaxLimit)
        .field("x", &Orbit_touch::x)
        .field("y", &Orbit_touch::y);
}
ENGINE_REGISTER(Orbit_touch);

}  // namespace KORVA
