/*
 * Decides each frame which marks and heading displays lie over the sensor picture, and with what
 * texture or colour. The sight marks test the shared static flags for view, lock, crash and day TV
 * directly, while the heading cylinder and the two heading frames ask heading_look(), so those
 * three appear and vanish together. The flags are only read here. What a frame leaves untouched,
 * such as a heading frame's colour when no tint is asked for, carries over from earlier frames.
 */
#include "game/combat/sensor_overlays.h"

#include <cmath>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/views.h"
#include "game/combat/sensor_modes.h"
#include "game/combat/target_lock.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// Looked up anew at each call and returned by reference, so the component has to exist; both
// classes that call this declare the Image as required in describe().
engine::Image& image_of(engine::Behaviour& b) {
    return component_of<engine::Image>(b.game_object(), "Image");
}

engine::ScreenTexture& texture_of(engine::Behaviour& b) {
    return component_of<engine::ScreenTexture>(b.game_object(), "ScreenTexture");
}

// What the heading display does this frame, by the view and the aircraft: the comanche shows it in
// the cockpit view too, in green.
struct HeadingLook {
    bool shown;
    bool tint;  // whether to set the colour at all
    engine::Color colour;
};

HeadingLook heading_look() {
    if (!helicopter_script::comanche) return {Flir_script::inFlir, false, engine::Color::white()};
    // The order of the tests settles overlapping flags: inThird hides the display whatever else is
    // set, and the cockpit's green wins over the sensor view's white.
    if (Flir_script::inThird) return {false, false, engine::Color::white()};
    if (Flir_script::inCockpit) return {true, true, engine::Color::green()};
    // In the sensor view the tint is white, which takes the cockpit's green off the frames again;
    // with no view flag set they keep their last colour.
    return {true, Flir_script::inFlir, engine::Color::white()};
}

}  // namespace

// --- sight marks -----------------------------------------------------------------------------------

void GUI_cross::on_create() { image_of(*this).set_enabled(false); }

void GUI_cross::on_frame() {
    engine::Image& image = image_of(*this);
    const bool shown = Flir_script::inFlir && !helicopter_script::crashedHelicopter;
    image.set_enabled(shown);
    if (shown) image.sprite = DTV_script::dtvOn ? cross_DTV : cross;
}

void GUI_cross::describe(engine::ClassInfo<GUI_cross>& c) {
    c.field("cross", &GUI_cross::cross)
        .field("cross_DTV", &GUI_cross::cross_DTV)
        .requires_component<engine::Image>("GUI_cross needs the sight mark's Image on its object");
}
ENGINE_REGISTER(GUI_cross);

// (The immediate-mode GUI here has no layout pass to opt out of.)
void GUI_cross_TA::on_create() { texture_of(*this).set_enabled(false); }

void GUI_cross_TA::on_frame() {
    engine::ScreenTexture& mark = texture_of(*this);
    // The lock test is the opposite of the one in GUI_cross_center, so the two marks take turns in
    // the sensor view.
    const bool shown = Flir_script::inFlir && target_helfires::locked;
    mark.set_enabled(shown);
    if (shown) mark.texture = cross;
}

void GUI_cross_TA::describe(engine::ClassInfo<GUI_cross_TA>& c) {
    c.field("cross", &GUI_cross_TA::cross)
        .requires_component<engine::ScreenTexture>(
            "GUI_cross_TA needs the mark's ScreenTexture on its object");
}
ENGINE_REGISTER(GUI_cross_TA);

void GUI_cross_center::on_create() { texture_of(*this).set_enabled(false); }

void GUI_cross_center::on_frame() {
    engine::ScreenTexture& mark = texture_of(*this);
    const bool shown = Flir_script::inFlir && !target_helfires::locked;
    mark.set_enabled(shown);
    if (shown && Flir_fov::wide) mark.texture = cross;
}

void GUI_cross_center::describe(engine::ClassInfo<GUI_cross_center>& c) {
    c.field("cross", &GUI_cross_center::cross)
        .requires_component<engine::ScreenTexture>(
            "GUI_cross_center needs the mark's ScreenTexture on its object");
}
ENGINE_REGISTER(GUI_cross_center);

// --- FLIR_cylinder ---------------------------------------------------------------------------------

float FLIR_cylinder::cylinder_yaw(float sensor_yaw, float& norm_rot) {
    // Adding 180 before the wrap moves the jump away from yaw 0. A yaw of 90 gives 270 and then
    // 15; 270 gives 450, wrapped to 90, and then -15; 180 gives 360, which is not wrapped, and
    // then 30; 186 wraps to 6 and gives -29.
    norm_rot = sensor_yaw + 180;
    if (norm_rot > 360) norm_rot = std::fmod(norm_rot, 360.0f);
    return (norm_rot - 180) / 6;
}

void FLIR_cylinder::on_create() {
    flirCamera = engine::find("Flir_camera");
    Camera_FlirHeading = engine::find("Camera_flirHeading");
    component_of<engine::Renderer>(game_object(), "Renderer").set_enabled(false);
}

void FLIR_cylinder::on_frame() {
    const HeadingLook look = heading_look();
    if (!look.shown) {
        hide();
        return;
    }
    // Unlike the heading frames, the cylinder gets a colour on every drawn frame: without a tint
    // it is white, so an earlier green cannot linger.
    draw(look.tint ? look.colour : engine::Color::white());
}

void FLIR_cylinder::hide() {
    // The renderer and the camera go off together, and draw() turns both on again.
    component_of<engine::Renderer>(game_object(), "Renderer").set_enabled(false);
    Camera_FlirHeading->set_active(false);
}

void FLIR_cylinder::draw(engine::Color colour) {
    Camera_FlirHeading->set_active(true);
    engine::Transform& own = transform();
    engine::Vector3 angles = own.local_euler_angles();
    // Only y is replaced, so the cylinder keeps its own x and z angles. The call also stores the
    // shifted yaw in normRot.
    angles.y = cylinder_yaw(flirCamera->transform().local_euler_angles().y, normRot);
    own.set_local_euler_angles(angles);
    engine::Renderer& renderer = component_of<engine::Renderer>(game_object(), "Renderer");
    renderer.set_enabled(true);
    engine::Material& material = renderer.material();
    material.set_main_texture(flirTex);
    material.set_color(colour);
}

void FLIR_cylinder::describe(engine::ClassInfo<FLIR_cylinder>& c) {
    c.field("flirCamera", &FLIR_cylinder::flirCamera)
        .field("normRot", &FLIR_cylinder::normRot)
        .field("flirTex", &FLIR_cylinder::flirTex)
        .field("Camera_FlirHeading", &FLIR_cylinder::Camera_FlirHeading)
        .requires_component<engine::Renderer>(
            "FLIR_cylinder needs the heading cylinder's renderer on its object");
}
ENGINE_REGISTER(FLIR_cylinder);

// --- heading frames --------------------------------------------------------------------------------

void FLIR_heading_frame::on_frame() {
    engine::Image& image = image_of(*this);
    const HeadingLook look = heading_look();
    image.set_enabled(look.shown);
    if (look.shown && look.tint) image.color = look.colour;
}

void FLIR_heading_frame::describe(engine::ClassInfo<FLIR_heading_frame>& c) {
    c.requires_component<engine::Image>("FLIR_heading_frame needs the frame's Image on its object");
}
ENGINE_REGISTER(FLIR_heading_frame);

// In each row x is minus half the width, which centres the frame on its anchor. Exact widths come
// before the split at 2000: 2208 has its own row, 2048 falls through to the 400 wide frame, and
// 2000 itself gets the last one.
engine::Rect GUI_FLIR_heading_frame::frame_rect(int width) {
    switch (width) {
        case 2732:
            return {-266.8f, -893.78f, 533.6f, 186.76f};
        case 2688:
            return {-170, -550, 340, 119};
        case 2436:
            return {-170, -493, 340, 119};
        case 2388:
            return {-170, -730, 340, 119};
        case 2224:
            return {-170, -730, 340, 119};
        case 2208:
            return {-170, -550, 340, 119};
        case 1920:
            return {-100, -465, 200, 70};
        case 1792:
            return {-100, -360, 200, 70};
        case 1136:
            return {-100, -285, 200, 70};
        default:
            break;
    }
    if (width > 2000) return {-200, -670, 400, 140};
    return {-100, -335, 200, 70};
}

void GUI_FLIR_heading_frame::on_create() { texture_of(*this).set_enabled(false); }

void GUI_FLIR_heading_frame::on_first_frame() {
    const engine::Rect r = frame_rect(engine::Screen::width());
    // Bound by reference, so the four assignments write into the texture's own inset and not into
    // a copy.
    engine::Rect& inset = texture_of(*this).pixel_inset;
    inset.x = r.x;
    inset.y = r.y;
    inset.width = r.width;
    inset.height = r.height;
}

void GUI_FLIR_heading_frame::on_frame() {
    engine::ScreenTexture& frame = texture_of(*this);
    const HeadingLook look = heading_look();
    frame.set_enabled(look.shown);
    if (look.shown && look.tint) frame.color = look.colour;
}

void GUI_FLIR_heading_frame::describe(engine::ClassInfo<GUI_FLIR_heading_frame>& c) {
    c.requires_component<engine::ScreenTexture>(
        "GUI_FLIR_heading_frame needs the frame's ScreenTexture on its object");
}
ENGINE_REGISTER(GUI_FLIR_heading_frame);

void crosshair::describe(engine::ClassInfo<crosshair>&) {}
ENGINE_REGISTER(crosshair);

}  // namespace KORVA
