/*
 * Turns one press of the rifle button into one shot: the press raises GUI_gun_sniper::shooting,
 * Sniper_gun::take_request marks the shot for the hit ray, and GunHanddle::rifle_step fires the
 * kit's rifle and lowers the request. request_registered links the two behaviours, so either may
 * update first without the shot being counted twice. Zoom takes a similar path through
 * Flir_fov_sniper::sniperZoomed. The remaining code switches gun models, icons and the crosshair
 * each frame from the view flags in Flir_script.
 */
#include "game/combat/rifle.h"

#include "engine/gui/screen_texture.h"
#include "game/aircraft/views.h"
#include "game/combat/sensor_modes.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// The raised fire request has been registered for the ray; cleared with the request (and by a new
// level's button and rifle).
bool request_registered = false;

// Callers run this every frame, so set_active is called only on a real change. An empty reference
// is skipped, which lets a level leave optional objects unset.
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->active_self() != shown) object->set_active(shown);
}

}  // namespace

// --- Sniper_gun --------------------------------------------------------------------------------------

void Sniper_gun::on_first_frame() {
    // These are statics and outlive a level, so a shot still waiting from the last one must be
    // dropped here.
    shoot = false;
    reload = false;
    request_registered = false;
}

// Called from this behaviour's own update and from GunHanddle::rifle_step. The first call marks
// the request; later calls return at once until rifle_step lowers it.
void Sniper_gun::take_request() {
    if (!GUI_gun_sniper::shooting || request_registered) return;
    // An icon under a switched-off parent counts as inactive too. The request is then left
    // unregistered, so a later call may still take it while it stays raised.
    if (!sniper_gun_icon || !sniper_gun_icon->active_in_hierarchy()) return;
    request_registered = true;
    shoot = true;
    // Off and at once on again: ready for the next shot.
    sniper_gun_icon->set_active(false);
    sniper_gun_icon->set_active(true);
}

// Takes the first solid entry in the order raycast_all returns them, so the result depends on that
// order running outward from the rifle.
void Sniper_gun::cast() {
    // Reaction zones and the bullets in flight are triggers: the shot's ray passes through them to
    // the first solid collider.
    const engine::Ray ray{transform().position(), transform().forward()};
    for (const engine::RaycastHit& h : engine::Physics::raycast_all(ray)) {
        if (h.collider && !h.collider->is_trigger()) {
            hit = h;
            return;
        }
    }
    // Without this, a shot into the open would leave the previous target's hit in place for
    // whoever judges it.
    hit.clear();
}

void Sniper_gun::on_frame() {
    // Before the cast, so a request taken in this frame also gets its ray in this frame. The ray
    // is then renewed every frame while shoot stays raised, and hit follows the rifle.
    take_request();
    if (shoot) cast();
}

void Sniper_gun::describe(engine::ClassInfo<Sniper_gun>& c) {
    c.field("sniper_gun_icon", &Sniper_gun::sniper_gun_icon,
            {.doc = "a shot is taken only while it is active"})
        .static_field("shoot", &Sniper_gun::shoot)
        .static_field("hit", &Sniper_gun::hit)
        .static_field("reload", &Sniper_gun::reload);
}
ENGINE_REGISTER(Sniper_gun);

// --- GunHanddle ----------------------------------------------------------------------------------------

void GunHanddle::on_first_frame() {
    // The sensor camera may already be switched off for the outside view: look among the inactive too.
    M24_Gun = game_object().world().find_any("M24_Gun");
    if (M24_Gun)
        M24_Gun->set_active(false);
    else
        engine::log::warning(game_object().describe(), ": no object \"M24_Gun\" in the level");
    // No warning when this one is missing, since show() passes over an empty reference.
    normal_Gun = game_object().world().find_any("BTN_Gun");
}

// Flips the crosshair's own active state and does not ask the rifle for its zoom. The two stay in
// step because rifle_step toggles both together.
void GunHanddle::toggle_crosshair() {
    if (!CrosshairZoom) return;
    const bool on = !CrosshairZoom->active_self();
    CrosshairZoom->set_active(on);
    if (!on) return;
    auto& picture = component_of<engine::ScreenTexture>(*CrosshairZoom, "ScreenTexture");
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A centred square 1.8 screen heights wide. At 1920 x 1080, s is 1944 and the corner lies at
    // (-12, -432), so the picture overhangs every edge; at 2400 x 1080 the corner's x is 228 and
    // the sides stay uncovered. The size is worked out at each switch-on, so a changed resolution
    // counts from the next one.
    const float s = 1.8f * h;
    picture.pixel_inset = engine::Rect(w / 2 - s / 2, h / 2 - s / 2, s, s);
}

void GunHanddle::rifle_step() {
    engine::ScopedRifle* rifle = Guns ? Guns->get_component<engine::ScopedRifle>() : nullptr;
    // The kit keeps the breath on its rifle: the sway it steadies is the rifle's own.
    if (rifle && engine::Input::key_down(engine::Key::LeftShift)) rifle->hold_breath(true);
    if (rifle && engine::Input::key_up(engine::Key::LeftShift)) rifle->hold_breath(false);
    // With no rifle, zoom and fire requests stay raised and are served once a rifle can be found.
    if (!rifle) return;

    // A request, not the zoom state: it is lowered after serving so that Sniper_Zoom can raise it
    // again.
    if (Flir_fov_sniper::sniperZoomed) {
        rifle->toggle_zoom();
        toggle_crosshair();
        Flir_fov_sniper::sniperZoomed = false;
    }

    if (GUI_gun_sniper::shooting) {
        // Before the request goes: the ray must see every press, whichever update came first.
        for (Sniper_gun* gun : engine::find_objects_of_type<Sniper_gun>()) gun->take_request();
        // The kit's rifle fires even if take_request refused the shot because the icon was
        // inactive. Both flags must then fall together: shooting left raised would fire again next
        // frame, and request_registered left raised would make take_request ignore the next press.
        rifle->fire();
        GUI_gun_sniper::shooting = false;
        request_registered = false;
    }
}

void GunHanddle::on_frame() {
    rifle_step();
    show(M24_Gun, Flir_script::inFlir);
    show(normal_Gun, !Flir_script::inFlir);
    // The scope's picture belongs to the sensor view; the zoom state outlasts the view.
    if (CrosshairZoom)
        if (auto* picture = CrosshairZoom->get_component<engine::ScreenTexture>())
            picture->set_enabled(Flir_script::inFlir);
}

// The first frame overwrites M24_Gun and normal_Gun, so values set for them in a level do not
// last.
void GunHanddle::describe(engine::ClassInfo<GunHanddle>& c) {
    c.field("Guns", &GunHanddle::Guns, {.doc = "the object that carries the kit's rifle"})
        .field("touchPress", &GunHanddle::touchPress)
        .field("touchPressZoom", &GunHanddle::touchPressZoom)
        .field("ZoomIcon", &GunHanddle::ZoomIcon)
        .field("GunIcon", &GunHanddle::GunIcon)
        .field("CrosshairZoom", &GunHanddle::CrosshairZoom, {.doc = "the scope crosshair, a screen texture"})
        .field("M24_Gun", &GunHanddle::M24_Gun, {.doc = "\"M24_Gun\", found on the first frame"})
        .field("normal_Gun", &GunHanddle::normal_Gun, {.doc = "\"BTN_Gun\", found on the first frame"});
}
ENGINE_REGISTER(GunHanddle);

// --- GUI_gun_sniper --------------------------------------------------------------------------------------

void GUI_gun_sniper::Sniper_Gun() { shooting = true; }

void GUI_gun_sniper::on_create() {
    // A press left over from the previous level would otherwise fire as soon as a rifle is there.
    shooting = false;
    request_registered = false;
    component_of<engine::Image>(game_object(), "Image").sprite = tex;
}

void GUI_gun_sniper::on_frame() {
    component_of<engine::Image>(game_object(), "Image")
        .set_enabled(Flir_script::inFlir && !Pause_script::pauseValue);
}

void GUI_gun_sniper::describe(engine::ClassInfo<GUI_gun_sniper>& c) {
    c.field("tex", &GUI_gun_sniper::tex)
        .static_field("shooting", &GUI_gun_sniper::shooting)
        .method("Sniper_Gun", &GUI_gun_sniper::Sniper_Gun)
        .requires_component<engine::Image>("GUI_gun_sniper needs its button picture, an Image on its object");
}
ENGINE_REGISTER(GUI_gun_sniper);

// --- View-bound gun objects --------------------------------------------------------------------------

void Gun_disable::on_frame() { show(Gun_icon, !Flir_script::inFlir && !Pause_script::pauseValue); }

void Gun_disable::describe(engine::ClassInfo<Gun_disable>& c) { c.field("Gun_icon", &Gun_disable::Gun_icon); }
ENGINE_REGISTER(Gun_disable);

// Only the view decides here; unlike Gun_disable, a pause does not hide the model.
void Gun_orbitView_enable::on_frame() { show(gunOrbitView_model, Flir_script::inThird); }

void Gun_orbitView_enable::describe(engine::ClassInfo<Gun_orbitView_enable>& c) {
    c.field("gunOrbitView_model", &Gun_orbitView_enable::gunOrbitView_model);
}
ENGINE_REGISTER(Gun_orbitView_enable);

// Each side is handled separately, so an aircraft with one model can leave the other reference
// empty.
void Gun_orbitView_enable_BOTH::on_frame() {
    show(gunOrbitView_model_L, Flir_script::inThird);
    show(gunOrbitView_model_R, Flir_script::inThird);
}

void Gun_orbitView_enable_BOTH::describe(engine::ClassInfo<Gun_orbitView_enable_BOTH>& c) {
    c.field("gunOrbitView_model_L", &Gun_orbitView_enable_BOTH::gunOrbitView_model_L)
        .field("gunOrbitView_model_R", &Gun_orbitView_enable_BOTH::gunOrbitView_model_R);
}
ENGINE_REGISTER(Gun_orbitView_enable_BOTH);

}  // namespace KORVA
