/*
 * Changes what a camera shows in response to touch or axis input: pinches adjust the field of
 * view, and the free cameras move or turn their transforms. The three pinch variants differ only
 * in when they run, which touches they accept, their step and their limits; all of them go through
 * pinch_step. A pinch is judged from the current touches alone, so nothing has to be carried from
 * one step to the next. The free cameras are independent of the pinch code and of each other.
 */
#include "game/aircraft/zoom.h"

#include <algorithm>

#include "game/aircraft/look.h"

namespace KORVA {

bool pinch_region_accepts(PinchRegion region, engine::Vector2 first, engine::Vector2 second, int width,
                          int height) {
    if (region == PinchRegion::look_band)
        return in_look_band(first, width, height) && in_look_band(second, width, height);
    // The first touch isn't checked at all, so the order in which the fingers land matters. The
    // divisions are on integers and the tests strict: on a 1136 by 640 screen the second touch
    // needs x above 227 and y above 213.
    return second.x > static_cast<float>(width / 5) && second.y > static_cast<float>(height / 3);
}

// --- PinchZoom -------------------------------------------------------------------------------------

engine::Camera& PinchZoom::camera() const {
    // A missing camera is reported with the name of the object that lacks it, instead of being
    // dereferenced.
    if (engine::Camera* c = selectedCamera.get()) return *c;
    throw engine::MissingObject(game_object().describe() + " has no selectedCamera to zoom");
}

void PinchZoom::pinch_step(PinchRegion region, float step, float min_fov, float max_fov) {
    if (engine::Input::touch_count() != 2) return;
    const engine::Touch& first = engine::Input::touch(0);
    const engine::Touch& second = engine::Input::touch(1);
    // Both fingers must be moving; pinching against a resting finger does nothing.
    if (first.phase != engine::TouchPhase::moved || second.phase != engine::TouchPhase::moved) return;

    curDist = first.position - second.position;
    // Subtracting each touch's own movement rebuilds where the fingers were before. With x going
    // from 390 to 400 for the first and from 110 to 100 for the second, the distance grows from
    // 280 to 300 and touchDelta is 20, so a view of 60 degrees with step 1 becomes 59.
    prevDist = (first.position - first.delta_position) - (second.position - second.delta_position);
    touchDelta = curDist.magnitude() - prevDist.magnitude();

    const bool accepted = pinch_region_accepts(region, first.position, second.position,
                                               engine::Screen::width(), engine::Screen::height());
    // The distances above are stored even for a rejected pinch. The camera is fetched only after
    // this test, so a rejected pinch never throws for a missing one.
    if (!accepted) return;
    engine::Camera& cam = camera();
    // A touchDelta of exactly 0, as when both fingers slide in parallel, changes nothing. The
    // clamp also pulls in a view that starts outside the limits: closing at 60 degrees with a
    // maximum of 40 gives 40.
    if (touchDelta < 0) cam.set_field_of_view(std::clamp(cam.field_of_view() + step, min_fov, max_fov));
    if (touchDelta > 0) cam.set_field_of_view(std::clamp(cam.field_of_view() - step, min_fov, max_fov));
}

// --- the three variants ----------------------------------------------------------------------------

void CameraZoomPinch::on_first_frame() { camera().set_field_of_view(60); }

// One step per rendered frame, not scaled by elapsed time, so the zoom rate follows the frame
// rate.
void CameraZoomPinch::on_frame() { pinch_step(PinchRegion::look_band, speed, 15, 90); }

void CameraZoomPinch::describe(engine::ClassInfo<CameraZoomPinch>& c) {
    c.static_field("speed", &CameraZoomPinch::speed);
    describe_fields(c);
}
ENGINE_REGISTER(CameraZoomPinch);

void CameraZoomPinch_FLIR::on_physics_step() {
    pinch_step(PinchRegion::second_touch, static_cast<float>(speed), 1, 40);
}

void CameraZoomPinch_FLIR::describe(engine::ClassInfo<CameraZoomPinch_FLIR>& c) {
    c.static_field("speed", &CameraZoomPinch_FLIR::speed);
    describe_fields(c);
}
ENGINE_REGISTER(CameraZoomPinch_FLIR);

// At the default step of 2, going from 60 to 15 degrees takes 23 steps, the last one cut short by
// the clamp.
void CameraZoomPinch_GUN::on_physics_step() {
    pinch_step(PinchRegion::second_touch, static_cast<float>(speed), 15, 60);
}

void CameraZoomPinch_GUN::describe(engine::ClassInfo<CameraZoomPinch_GUN>& c) {
    c.static_field("speed", &CameraZoomPinch_GUN::speed);
    describe_fields(c);
}
ENGINE_REGISTER(CameraZoomPinch_GUN);

// --- free cameras ----------------------------------------------------------------------------------

void Cam::on_frame() {
    engine::Transform* target = cam.get();
    if (!target) throw engine::MissingObject(game_object().describe() + " has no cam to look at");
    transform().look_at(*target);
}

void Cam::describe(engine::ClassInfo<Cam>& c) { c.field("cam", &Cam::cam); }
ENGINE_REGISTER(Cam);

void Camera_test_move::on_frame() {
    // The count is tested first, so touch 0 is read only when it exists.
    if (engine::Input::touch_count() == 1 && engine::Input::touch(0).phase == engine::TouchPhase::stationary)
        transform().set_position(transform().position() +
                                 transform().forward() * (100 * engine::Time::delta_time()));
}

void Camera_test_move::describe(engine::ClassInfo<Camera_test_move>&) {}
ENGINE_REGISTER(Camera_test_move);

void Camera_zoom::on_gui() {
    if (engine::Input::touch_count() != 2) return;
    const engine::Touch& first = engine::Input::touch(0);
    const engine::Touch& second = engine::Input::touch(1);
    const float d = engine::Vector2::distance(first.position, second.position);
    // Without a main camera the move is skipped, but the distance is still stored below. Spreading
    // the fingers from 300 to 350 pixels moves the camera by 0.5.
    if (engine::Camera* main = engine::Camera::main()) {
        engine::Transform& t = main->transform();
        t.set_position(t.position() + engine::Vector3(0, 0, (d - touchDifference) / 100));
    }
    touchDifference = d;
    for (int n = 1; n <= 2; ++n) {
        const engine::Vector2 at = engine::Input::touch(n - 1).position;
        // Flips y, since touches count from the bottom and labels from the top, against a fixed
        // height of 320: a touch at y 100 is labelled at 220.
        engine::Gui::label({at.x, 320 - at.y, 300, 20}, "Touch#" + std::to_string(n));
    }
}

void Camera_zoom::describe(engine::ClassInfo<Camera_zoom>& c) {
    c.field("touchDifference", &Camera_zoom::touchDifference);
}
ENGINE_REGISTER(Camera_zoom);

void FlyThrough::on_first_frame() {
    newRot = transform().local_rotation();
    // Starts the goal at the object's own position, so that on_frame has nothing to ease toward
    // until there is input.
    newPos = transform().position();
}

void FlyThrough::on_frame() {
    rotationX += engine::Input::axis("Mouse X") * lookSpeed;
    rotationY = std::clamp(rotationY + engine::Input::axis("Mouse Y") * lookSpeed, -90.0f, 90.0f);
    // The yaw stands on the left, so it is applied after the pitch and about the vertical axis.
    // Swapping the factors would tilt the horizon when looking up and turning.
    newRot = engine::Quaternion::angle_axis(rotationX, engine::Vector3::up()) *
             engine::Quaternion::angle_axis(rotationY, engine::Vector3::left());
    transform().set_local_rotation(engine::Quaternion::slerp(transform().local_rotation(), newRot, 0.1f));

    newPos += transform().forward() * (moveSpeed * engine::Input::axis("Vertical")) +
              transform().right() * (moveSpeed * engine::Input::axis("Horizontal"));
    // Covers a tenth of the remaining distance per frame: a goal 10 units away brings 1 unit now,
    // then 0.9. newPos runs ahead, so the camera glides on after the input stops.
    transform().set_position(transform().position() * 0.9f + newPos * 0.1f);
}

void FlyThrough::describe(engine::ClassInfo<FlyThrough>& c) {
    c.field("lookSpeed", &FlyThrough::lookSpeed)
        .field("moveSpeed", &FlyThrough::moveSpeed)
        .field("rotationX", &FlyThrough::rotationX)
        .field("rotationY", &FlyThrough::rotationY)
        .field("newRot", &FlyThrough::newRot)
        .field("newPos", &FlyThrough::newPos);
}
ENGINE_REGISTER(FlyThrough);

}  // namespace KORVA
