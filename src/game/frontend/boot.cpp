/*
 * Runs the start-up steps and fits the front end to the screen through small behaviours that work
 * independently of each other in the engine callbacks they override. The canvas pickers turn the
 * exact pixel width into a WidthClass, while the text and picture behaviours compare the width
 * with numbers of their own. Two behaviours carry state between calls: the frame-rate label
 * gathers samples until its interval runs out, and the tunnelling guard remembers where the body
 * was after the last physics step. The describe functions give the engine the fields by name.
 */
#include "game/frontend/boot.h"
#include "game/shared/components.h"

#include "engine/prefs/counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace KORVA {

namespace {

// The object's own child of that name first (a menu may hold one pair of texts per canvas), else
// any object of the scene; inactive ones too, since the texts may start switched off.
engine::GameObject& object_named(const engine::GameObject& near, const char* name) {
    if (engine::Transform* t = near.transform().find(name)) return t->game_object();
    if (engine::GameObject* o = engine::World::current().find_any(name)) return *o;
    // Callers use the returned reference without a check, so a name found in neither place has to
    // end here, with that name in the message.
    throw engine::MissingObject(std::string("no object named \"") + name + "\"");
}

}  // namespace

// Matches exact widths, not ranges: 2436 gives wide_phone, while 2435 or 1136 falls through to
// phone. A screen of a new size gets the phone layout until its width is listed here, and both
// canvas pickers follow such a change.
WidthClass width_class(int screen_width) {
    switch (screen_width) {
        case 2048:
        case 1024:
        case 2224:
        case 2732:
        case 2388:
            return WidthClass::tablet;
        case 2436:
        case 1792:
        case 2688:
            return WidthClass::wide_phone;
        case 960:
            return WidthClass::low_res_phone;
        default:
            return WidthClass::phone;
    }
}

// --- Resolution_script -----------------------------------------------------------------------------

void Resolution_script::on_create() {
    lowRes = false;
    // Overwrites whatever an earlier run stored under this key.
    engine::Prefs::set_int("Levels_open", 0);
}

void Resolution_script::on_frame() { engine::Scenes::load("Main_menu"); }

void Resolution_script::describe(engine::ClassInfo<Resolution_script>& c) {
    c.static_field("lowRes", &Resolution_script::lowRes);
}
ENGINE_REGISTER(Resolution_script);

// --- startCount_script -----------------------------------------------------------------------------

void startCount_script::on_create() {
    // The read has to come first, because the value written back is worked out from started.
    started = engine::Prefs::get_int("startCount");
    engine::Prefs::set_int("startCount", engine::count_up(started));
}

void startCount_script::describe(engine::ClassInfo<startCount_script>& c) {
    c.static_field("started", &startCount_script::started);
}
ENGINE_REGISTER(startCount_script);

// --- FpsDisplayScript ------------------------------------------------------------------------------

void FpsDisplayScript::on_create() { engine::Time::set_target_frame_rate(25); }

void FpsDisplayScript::on_first_frame() {
    // Without a Text there is nothing to write to, so the behaviour switches itself off; the
    // frame-rate cap set in on_create is not undone.
    if (!get_component<engine::Text>()) {
        engine::log::info("FpsDisplayScript on ", game_object().describe(), " needs a Text component");
        set_enabled(false);
        return;
    }
    // Starts with a full interval. From the field's initial 0 the label would be written after a
    // single sample.
    timeleft = updateInterval;
}

// Averages the rate over updateInterval, then rewrites the label. With 0.5 s and steady frames of
// 0.04 s at time scale 1, timeleft drops below zero on the 13th frame; accum is then 13 * 25 =
// 325, and 325 / 13 shows as "25.00 FPS" in yellow.
void FpsDisplayScript::on_frame() {
    const float dt = engine::Time::delta_time();
    timeleft -= dt;
    // A paused frame lasts no time: it says nothing about the rate and would divide by zero.
    if (dt > 0) {
        // Dividing the time scale by the scaled frame time gives the real rate: at scale 0.5 a
        // real frame of 0.04 s has dt 0.02, and 0.5 / 0.02 is still 25.
        accum += engine::Time::time_scale() / dt;
        ++frames;
    }
    // The interval can be spent with no sample taken, for example with updateInterval 0 during a
    // pause. The test on frames then keeps the average from dividing by zero.
    if (timeleft <= 0 && frames > 0) {
        const float fps = accum / static_cast<float>(frames);
        engine::Text& label = component_of<engine::Text>(game_object(), "Text");
        char text[48];
        std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(fps));
        label.text = text;
        label.color = fps < 10   ? engine::Color::red()
                      : fps < 30 ? engine::Color::yellow()
                                 : engine::Color::green();
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
}

void FpsDisplayScript::describe(engine::ClassInfo<FpsDisplayScript>& c) {
    c.field("updateInterval", &FpsDisplayScript::updateInterval, {.unit = "s"})
        .field("accum", &FpsDisplayScript::accum)
        .field("frames", &FpsDisplayScript::frames)
        .field("timeleft", &FpsDisplayScript::timeleft, {.unit = "s"});
}
ENGINE_REGISTER(FpsDisplayScript);

// --- DontGoTroughThings ----------------------------------------------------------------------------

void DontGoTroughThings::on_create() {
    myRigidbody = &component_of<engine::Rigidbody>(game_object(), "Rigidbody");
    // Starting from the body's own place keeps the first step from measuring a move from the
    // origin.
    previousPosition = myRigidbody->position();
    const engine::Vector3 extents =
        component_of<engine::Collider>(game_object(), "Collider").bounds().extents;
    // Extents are half sizes: a 2 by 1 by 0.5 box has 1, 0.5 and 0.25, so minimumExtent is 0.25,
    // partialExtent 0.225 with skinWidth 0.1, and sqrMinimumExtent 0.0625. They are worked out
    // once, so later changes to the collider or skinWidth do not reach them.
    minimumExtent = std::min({extents.x, extents.y, extents.z});
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoTroughThings::on_physics_step() {
    const engine::Vector3 movement = myRigidbody->position() - previousPosition;
    const float sqrMovement = movement.sqr_magnitude();
    // Comparing squares spares slow bodies both the root and the ray. It also means
    // movementMagnitude is above zero wherever it is used as a divisor.
    if (sqrMovement > sqrMinimumExtent) {
        const float movementMagnitude = std::sqrt(sqrMovement);
        engine::RaycastHit hit;
        // The ray is as long as the move, so it finds only what was passed in this step. With
        // partialExtent 0.225, a body going from x = 0 to x = 1 past a face at 0.6 is put back at
        // 0.375.
        if (engine::Physics::raycast(previousPosition, movement, hit, movementMagnitude, layerMask))
            myRigidbody->set_position(hit.point - (movement / movementMagnitude) * partialExtent);
    }
    // Needed after short moves too: otherwise several slow steps would add up to one long movement
    // and set off the ray.
    previousPosition = myRigidbody->position();
}

void DontGoTroughThings::describe(engine::ClassInfo<DontGoTroughThings>& c) {
    c.field("layerMask", &DontGoTroughThings::layerMask)
        .field("skinWidth", &DontGoTroughThings::skinWidth)
        .field("minimumExtent", &DontGoTroughThings::minimumExtent, {.unit = "m"})
        .field("partialExtent", &DontGoTroughThings::partialExtent, {.unit = "m"})
        .field("sqrMinimumExtent", &DontGoTroughThings::sqrMinimumExtent, {.unit = "m²"})
        .field("previousPosition", &DontGoTroughThings::previousPosition, {.unit = "m"});
}
ENGINE_REGISTER(DontGoTroughThings);

// --- Canvas_resolution, Canvas_resolution_game -----------------------------------------------------

void Canvas_resolution::on_create() {
    // The four tests name different classes and cover the whole enum, so exactly one canvas ends
    // up active, whatever the scene had switched on. All four references must be set in the level
    // content.
    const WidthClass wc = width_class(engine::Screen::width());
    iphone_canvas->set_active(wc == WidthClass::phone);
    iphoneLO_canvas->set_active(wc == WidthClass::low_res_phone);
    ipad_canvas->set_active(wc == WidthClass::tablet);
    iphoneWide_canvas->set_active(wc == WidthClass::wide_phone);
}

void Canvas_resolution::describe(engine::ClassInfo<Canvas_resolution>& c) {
    c.field("iphone_canvas", &Canvas_resolution::iphone_canvas)
        .field("iphoneLO_canvas", &Canvas_resolution::iphoneLO_canvas)
        .field("ipad_canvas", &Canvas_resolution::ipad_canvas)
        .field("iphoneWide_canvas", &Canvas_resolution::iphoneWide_canvas);
}
ENGINE_REGISTER(Canvas_resolution);

void Canvas_resolution_game::on_create() {
    // Wide and low-resolution phones have no canvas of their own here and share the phone one.
    const bool tablet = width_class(engine::Screen::width()) == WidthClass::tablet;
    ipad_canvas->set_active(tablet);
    iphone_canvas->set_active(!tablet);
}

void Canvas_resolution_game::describe(engine::ClassInfo<Canvas_resolution_game>& c) {
    c.field("iphone_canvas", &Canvas_resolution_game::iphone_canvas)
        .field("ipad_canvas", &Canvas_resolution_game::ipad_canvas);
}
ENGINE_REGISTER(Canvas_resolution_game);

// --- Loading_img, Text_switch, menu_pruh -----------------------------------------------------------

void Loading_img::on_first_frame() {
    engine::ScreenTexture& picture = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // The first two values are minus half of the last two, which centres the picture: 1920 by 1080
    // gives -960, -540, 1920, 1080. Other widths get a fixed rectangle built the same way.
    if (w == 1920)
        picture.pixel_inset = {static_cast<float>(-(w / 2)), static_cast<float>(-(h / 2)),
                               static_cast<float>(w), static_cast<float>(h)};
    else
        picture.pixel_inset = {-1024, -768, 2048, 1536};
}

void Loading_img::describe(engine::ClassInfo<Loading_img>&) {}
ENGINE_REGISTER(Loading_img);

void Text_switch::on_first_frame() {
    const int w = engine::Screen::width();
    // Leaves before the lookups, so on these narrow screens both texts stay as the scene has them
    // and neither needs to exist.
    if (w <= 960) return;
    engine::GameObject& text = object_named(game_object(), "Text");
    engine::GameObject& text_lo = object_named(game_object(), "Text_LO");
    if (w == 1136) {
        text.set_active(false);
        text_lo.set_active(true);
        return;
    }
    text.set_active(true);
    text_lo.set_active(false);
    if (w == 2436) {
        engine::Vector3 p = text.transform().position();
        p.x = 0.2f;
        text.transform().set_position(p);
    }
}

void Text_switch::describe(engine::ClassInfo<Text_switch>&) {}
ENGINE_REGISTER(Text_switch);

// Switches the component, not its object, and sets it both ways, so the state saved in the scene
// does not matter.
void menu_pruh::on_first_frame() {
    component_of<engine::ScreenTexture>(game_object(), "ScreenTexture")
        .set_enabled(engine::Screen::width() == 1136);
}

void menu_pruh::describe(engine::ClassInfo<menu_pruh>&) {}
ENGINE_REGISTER(menu_pruh);

// --- content holders -------------------------------------------------------------------------------

void SplashScript::describe(engine::ClassInfo<SplashScript>& c) { c.field("splash", &SplashScript::splash); }
ENGINE_REGISTER(SplashScript);

void EmitParticles::describe(engine::ClassInfo<EmitParticles>& c) {
    c.field("left", &EmitParticles::left)
        .field("right", &EmitParticles::right)
        .field("up", &EmitParticles::up)
        .field("down", &EmitParticles::down);
}
ENGINE_REGISTER(EmitParticles);

}  // namespace KORVA
