/*
 * Turns the aircraft's and cameras' world angles into the movement of attitude and compass
 * displays. Each display looks up the objects it follows by name when it is created or on its
 * first frame, and its later callbacks read their angles and write its own rotation, texture or
 * texture offset. The two drums also obey the shared view and crash flags, hiding themselves and
 * their companion object when their view is not in use. The smaller indicators copy roll or pitch
 * without looking at those flags.
 */
#include "game/aircraft/attitude.h"

#include <cmath>

#include "game/aircraft/flight_model.h"
#include "game/aircraft/hud.h"
#include "game/aircraft/views.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

constexpr engine::Color green{0, 1, 0, 1};
constexpr engine::Color white{1, 1, 1, 1};

// |angle|, brought under a full turn when above one.
float unsigned_angle(float degrees) {
    // The sign is lost: -30 gives 30 and -370 gives 10. Exactly 360 stays 360.
    const float a = std::fabs(degrees);
    return a > 360 ? std::fmod(a, 360.0f) : a;
}

// Pitch as -180..180: nose-up is negative.
float signed_pitch(float x) { return x < 180 ? x : x - 360; }

engine::Renderer& renderer_of(engine::Behaviour& b) {
    return component_of<engine::Renderer>(b.game_object(), "Renderer");
}

// Keeps the object's own x and y (world angles) and sets its roll.
void set_roll(engine::Transform& t, float z) {
    // The angles are read at call time, so a pitch or heading set just before the call is kept.
    const engine::Vector3 own = t.euler_angles();
    t.set_euler_angles({own.x, own.y, z});
}

void set_companion(const engine::Ref<engine::GameObject>& companion, bool active) {
    // An empty reference is skipped, so the drums work without their companion.
    if (companion) companion->set_active(active);
}

void warn_missing(bool& warned, const engine::GameObject& self, const char* name) {
    if (!warned) engine::log::warning(self.describe(), ": no object \"", name, "\"");
    // The flag belongs to the caller, so each display warns at most once.
    warned = true;
}

}  // namespace

// --- horizont_cylinder -------------------------------------------------------------------------------

void horizont_cylinder::on_create() { ka50 = engine::Prefs::get_string("vehicle") == "ka50"; }

void horizont_cylinder::on_first_frame() {
    mainCamera = engine::find("player_Helicopter");
    compassCam = engine::find("Ladder_compass");
    if (!compassCam) warn_missing(warned_, game_object(), "Ladder_compass");
}

void horizont_cylinder::on_frame() {
    engine::Renderer& drum = renderer_of(*this);
    // Checked before any angle is read, so a hidden drum leaves its rotation and the stored angles
    // as they were.
    if (!Flir_script::inCockpit || helicopter_script::crashedHelicopter) {
        set_companion(compassCam, false);
        drum.set_enabled(false);
        return;
    }
    const engine::Vector3 aircraft = mainCamera->transform().euler_angles();
    normRot = unsigned_angle(aircraft.x);
    const engine::Vector3 own = transform().euler_angles();
    // The drum turns against the aircraft: a pitch of 10 sets -10, and 350 sets -350, the same
    // position as 10.
    transform().set_euler_angles({-normRot, own.y, own.z});
    // With ka50 set the drum follows pitch only, and normRotZ keeps its old value.
    if (!ka50) {
        normRotZ = unsigned_angle(aircraft.z);
        // Must come after the pitch is written, because set_roll() reads the current x and y back
        // and writes them again.
        set_roll(transform(), -normRotZ);
    }
    set_companion(compassCam, true);
    drum.set_enabled(true);
    drum.material().set_main_texture(hudTex);
    // The tint is touched only while greenHud is set; otherwise the material keeps the colour it
    // has.
    if (GUI_Hud::greenHud) drum.material().set_color(green);
}

void horizont_cylinder::describe(engine::ClassInfo<horizont_cylinder>& c) {
    // ka50 is one value shared by all instances, read from the "vehicle" preference on creation,
    // hence the static registration.
    c.static_field("ka50", &horizont_cylinder::ka50)
        .field("mainCamera", &horizont_cylinder::mainCamera)
        .field("normRot", &horizont_cylinder::normRot)
        .field("normRotZ", &horizont_cylinder::normRotZ)
        .field("hudTex", &horizont_cylinder::hudTex)
        .field("compassCam", &horizont_cylinder::compassCam);
}
ENGINE_REGISTER(horizont_cylinder);

// --- compass_cylinder --------------------------------------------------------------------------------

void compass_cylinder::on_first_frame() {
    mainCamera = engine::find("Cockpit_camera");
    flirCamera = engine::find("Flir_camera");
    compassCam = engine::find("Camera_compass");
    if (!compassCam) warn_missing(warned_, game_object(), "Camera_compass");
    // The sensor camera starts switched off; this class keeps the reference for reading its
    // heading later.
    if (flirCamera) flirCamera->set_active(false);
}

void compass_cylinder::on_frame() {
    engine::Renderer& drum = renderer_of(*this);
    const bool crashed = helicopter_script::crashedHelicopter;
    const bool cockpit = Flir_script::inCockpit && !crashed;
    // The cockpit wins when both view flags are set, and a crash rules out both, so at most one of
    // the two modes holds.
    const bool sensor = !cockpit && Flir_script::inFlir && !crashed;
    if (!cockpit && !sensor) {
        set_companion(compassCam, false);
        drum.set_enabled(false);
        return;
    }
    // The heading comes from the camera of the view in use, so in the sensor view the drum follows
    // where that camera points, not the cockpit's.
    const engine::Ref<engine::GameObject>& camera = cockpit ? mainCamera : flirCamera;
    normRot = unsigned_angle(camera->transform().euler_angles().y);
    const engine::Vector3 own = transform().euler_angles();
    // The half turn is a fixed offset between heading and drum: heading 270 sets 90, heading 0
    // sets -180. The drum's own x and z are kept.
    transform().set_euler_angles({own.x, normRot - 180, own.z});
    set_companion(compassCam, true);
    drum.set_enabled(true);
    // Texture and colour are both set on every visible frame, so a change between cockpit and
    // sensor view takes effect at once with nothing left over from the other.
    drum.material().set_main_texture(cockpit ? hudTex : flirTex);
    drum.material().set_color(cockpit ? green : white);
}

void compass_cylinder::describe(engine::ClassInfo<compass_cylinder>& c) {
    c.field("mainCamera", &compass_cylinder::mainCamera)
        .field("flirCamera", &compass_cylinder::flirCamera)
        .field("normRot", &compass_cylinder::normRot)
        .field("hudTex", &compass_cylinder::hudTex)
        .field("flirTex", &compass_cylinder::flirTex)
        .field("compassCam", &compass_cylinder::compassCam);
}
ENGINE_REGISTER(compass_cylinder);

// --- Horizont_line -----------------------------------------------------------------------------------

void Horizont_line::on_create() { player = engine::find("_HUD_line"); }

// Without the HUD's horizon line there is nothing to follow, and the line stays hidden.
void Horizont_line::on_frame() {
    engine::Renderer& line = renderer_of(*this);
    if (!player) {
        line.set_enabled(false);
        return;
    }
    const float z = player->transform().euler_angles().z;
    if (z != 0) set_roll(transform(), z * engine::Time::delta_time() / 100);
    // Visibility is copied each frame, so the line also disappears when a parent of the followed
    // object is switched off.
    line.set_enabled(player->active_in_hierarchy());
}

void Horizont_line::describe(engine::ClassInfo<Horizont_line>& c) {
    c.field("player", &Horizont_line::player);
}
ENGINE_REGISTER(Horizont_line);

// --- screen attitude indicator -----------------------------------------------------------------------

void guiFrame::on_first_frame() {
    // Assigned once, so a later change of frameTex does not reach the screen texture through this
    // class.
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").texture = frameTex;
}

void guiFrame::describe(engine::ClassInfo<guiFrame>& c) { c.field("frameTex", &guiFrame::frameTex); }
ENGINE_REGISTER(guiFrame);

void guihorizon::on_create() { player = engine::find("player_Helicopter"); }

void guihorizon::on_gui() {
    engine::Gui::set_skin(mainskin);
    tilt = player->transform().euler_angles().z;
    // Assigned again on each GUI call, unlike the frame's texture, so a new fgImage shows up by
    // itself.
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture").texture = fgImage;
    engine::Gui::rotate_around_pivot(tilt, pivot);
}

void guihorizon::describe(engine::ClassInfo<guihorizon>& c) {
    c.field("mainskin", &guihorizon::mainskin)
        .field("fgImage", &guihorizon::fgImage)
        .field("tilt", &guihorizon::tilt)
        .field("player", &guihorizon::player);
}
ENGINE_REGISTER(guihorizon);

void horizonLine::on_create() { player = engine::find("player_Helicopter"); }

// Opposite sign to the aircraft: a roll of 20 sets this line to -20, which counters the bank.
void horizonLine::on_frame() { set_roll(transform(), -player->transform().euler_angles().z); }

void horizonLine::describe(engine::ClassInfo<horizonLine>& c) { c.field("player", &horizonLine::player); }
ENGINE_REGISTER(horizonLine);

void horizonLine_inverted::on_create() { player = engine::find("player_Helicopter"); }

// Same sign as the aircraft: a roll of 20 sets 20, the mirror image of horizonLine.
void horizonLine_inverted::on_frame() { set_roll(transform(), player->transform().euler_angles().z); }

void horizonLine_inverted::describe(engine::ClassInfo<horizonLine_inverted>& c) {
    c.field("player", &horizonLine_inverted::player);
}
ENGINE_REGISTER(horizonLine_inverted);

void horizonPitch::on_create() { player = engine::find("player_Helicopter"); }

void horizonPitch::on_frame() {
    // Taking the pitch as signed avoids a jump of a full turn at level flight: 350 counts as -10
    // and gives -190, 0 gives -200, and 10 gives -210.
    pitch = -200 - signed_pitch(player->transform().euler_angles().x);
    // Each degree shifts the texture by 0.005 of its height, so level flight gives an offset of -1
    // and 10 degrees either way moves it by 0.05.
    renderer_of(*this).material().set_main_texture_offset({0, pitch * 0.005f});
}

void horizonPitch::describe(engine::ClassInfo<horizonPitch>& c) {
    c.field("player", &horizonPitch::player).field("pitch", &horizonPitch::pitch);
}
ENGINE_REGISTER(horizonPitch);

}  // namespace KORVA
