// The scoped rifle around the kit: what shows in which view and while paused, the zoom toggle and
// its crosshair, a shot during the bolt cycle, holding the breath, and one press as one shot and one
// ray whichever of the handler and the rifle updates first.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/screen_texture.h"
#include "engine/render/camera.h"
#include "engine/services/rifle_kit.h"
#include "game/aircraft/views.h"
#include "game/combat/rifle.h"
#include "game/combat/sensor_modes.h"
#include "game/frontend/pause.h"
#include "support/world_fixture.h"

namespace {

using KORVA::Flir_script;
using KORVA::GUI_gun_sniper;
using KORVA::Sniper_gun;

const char* const rifle_object = R"(
    {"name": "Flir_camera", "components": [{"type": "Camera", "field_of_view": 30}], "children": [
        {"name": "M24_Gun", "components": [
            {"type": "ScopedRifle", "scope_camera": "Flir_camera", "zoomed_field_of_view": 8,
             "shots_per_second": 1, "bolt_cycle": 1.2, "bullet": "AS_Bullet", "sway_amplitude": 0.5},
            {"type": "Sniper_gun", "sniper_gun_icon": "Flir_camera/M24_Gun/M24_model"}],
         "children": [{"name": "M24_model"}]}]})";

const char* const handler_objects = R"(
    {"name": "Rifle_controls", "components": [{"type": "Canvas"},
        {"type": "GunHanddle", "Guns": "Flir_camera/M24_Gun", "CrosshairZoom": "Crosshair"},
        {"type": "Gun_disable", "Gun_icon": "Icon"}], "children": [
        {"name": "Fire", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "GUI_gun_sniper"}]}]})";

// The rifle object and the handler in the order given (per-frame calls follow creation order),
// then the crosshair, icons, the normal gun button, the outside-view models and a wall 50 m ahead.
std::string rifle_scene(bool handler_first) {
    const std::string first = handler_first ? handler_objects : rifle_object;
    const std::string second = handler_first ? rifle_object : handler_objects;
    return R"({"objects": [)" + first + "," + second + R"(,
    {"name": "Crosshair", "active": false, "components": [{"type": "ScreenTexture"}]},
    {"name": "Icon"},
    {"name": "BTN_Gun"},
    {"name": "Model_L"}, {"name": "Model_R"}, {"name": "Model"},
    {"name": "Views", "components": [
        {"type": "Gun_orbitView_enable_BOTH", "gunOrbitView_model_L": "Model_L", "gunOrbitView_model_R": "Model_R"},
        {"type": "Gun_orbitView_enable", "gunOrbitView_model": "Model"}]},
    {"name": "Wall", "position": [0, 0, 50], "components": [{"type": "BoxCollider", "size": [20, 20, 1]}]},
    {"name": "Zone", "position": [0, 0, 30], "components": [
        {"type": "SphereCollider", "radius": 2, "is_trigger": true}]}]})";
}

void set_view(bool sensor, bool outside) {
    Flir_script::inFlir = sensor;
    Flir_script::inThird = outside;
    Flir_script::inCockpit = !sensor && !outside;
}

class RifleTest : public test::WorldTest {
  protected:
    // Loads the scene in the sensor view and runs its first frame, and a second with the rifle up.
    void start(bool handler_first = true) {
        content_.tmpl("AS_Bullet", R"({"object": {"name": "AS_Bullet", "tag": "Bullet",
            "components": [{"type": "SphereCollider", "radius": 0.05, "is_trigger": true}]}})");
        content_.scene("rifle", rifle_scene(handler_first));
        make_world();
        set_view(true, false);
        load("rifle");
        step(2);
    }
    engine::ScopedRifle& rifle() { return at<engine::ScopedRifle>("M24_Gun"); }
    float field_of_view() { return at<engine::Camera>("Flir_camera").field_of_view(); }
    bool active(const std::string& name) { return object(name).active_self(); }
    bool fire_shown() { return at<engine::Image>("Fire").enabled(); }
    void press_fire() { at<GUI_gun_sniper>("Fire").Sniper_Gun(); }
    // What a target behaviour does once it has judged the shot.
    void judge() {
        Sniper_gun::shoot = false;
        Sniper_gun::hit.clear();
    }
    bool wall_hit() {
        const engine::Collider* c = Sniper_gun::hit.collider.get();
        return c && c == object("Wall").get_component<engine::Collider>();
    }
};

TEST_F(RifleTest, ButtonIconRifleAndModelsFollowTheViewAndThePause) {
    start();
    struct Case {
        const char* what;
        bool sensor, outside, paused;
        bool fire, icon, m24, normal_gun, outside_models;
    };
    const Case cases[] = {
        {"outside", false, true, false, false, true, false, true, true},
        {"cockpit", false, false, false, false, true, false, true, false},
        {"sensor", true, false, false, true, false, true, false, false},
        {"sensor, paused", true, false, true, false, false, true, false, false},
        {"outside, paused", false, true, true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_view(c.sensor, c.outside);
        KORVA::Pause_script::pauseValue = c.paused;
        step();
        EXPECT_EQ(fire_shown(), c.fire);
        EXPECT_EQ(active("Icon"), c.icon);
        EXPECT_EQ(active("M24_Gun"), c.m24);
        EXPECT_EQ(active("BTN_Gun"), c.normal_gun);
        EXPECT_EQ(active("Model_L"), c.outside_models);
        EXPECT_EQ(active("Model_R"), c.outside_models);
        EXPECT_EQ(active("Model"), c.outside_models);
    }
}

TEST_F(RifleTest, EachZoomRequestTogglesTheScopeAndItsScreenFillingCrosshair) {
    start();
    ASSERT_FLOAT_EQ(field_of_view(), 30);
    ASSERT_FALSE(active("Crosshair"));

    KORVA::Flir_fov_sniper::sniperZoomed = true;
    step();
    EXPECT_FALSE(KORVA::Flir_fov_sniper::sniperZoomed);
    EXPECT_TRUE(rifle().zoomed());
    EXPECT_FLOAT_EQ(field_of_view(), 8);
    ASSERT_TRUE(active("Crosshair"));
    // 1.8 screen heights square, centred on the 1920 x 1080 screen.
    const engine::Rect r = at<engine::ScreenTexture>("Crosshair").screen_rect();
    EXPECT_FLOAT_EQ(r.width, 1944);
    EXPECT_FLOAT_EQ(r.height, 1944);
    EXPECT_FLOAT_EQ(r.x + r.width / 2, 960);
    EXPECT_FLOAT_EQ(r.y + r.height / 2, 540);
    EXPECT_TRUE(at<engine::ScreenTexture>("Crosshair").enabled());

    // Out of the sensor view the scope's picture goes with it; the zoom stays.
    set_view(false, true);
    step();
    EXPECT_FALSE(at<engine::ScreenTexture>("Crosshair").enabled());
    set_view(true, false);
    step();
    EXPECT_TRUE(at<engine::ScreenTexture>("Crosshair").enabled());

    KORVA::Flir_fov_sniper::sniperZoomed = true;
    step();
    EXPECT_FALSE(rifle().zoomed());
    EXPECT_FLOAT_EQ(field_of_view(), 30);
    EXPECT_FALSE(active("Crosshair"));
}

TEST_F(RifleTest, HoldingLeftShiftSteadiesTheAimUntilReleased) {
    start();
    EXPECT_FLOAT_EQ(rifle().breath_factor(), 1);
    world().input().inject_key(engine::Key::LeftShift, true);
    step();
    EXPECT_FLOAT_EQ(rifle().breath_factor(), 0);
    step(10);
    EXPECT_FLOAT_EQ(rifle().breath_factor(), 0) << "held";
    EXPECT_FLOAT_EQ(rifle().sway().x, 0);
    EXPECT_FLOAT_EQ(rifle().sway().y, 0);
    world().input().inject_key(engine::Key::LeftShift, false);
    step();
    EXPECT_FLOAT_EQ(rifle().breath_factor(), 1);
}

// Either update order: the press registers the shot for the ray and fires the kit, each once.
TEST_F(RifleTest, OnePressIsOneShotAndOneRayWhicheverUpdatesFirst) {
    for (const bool handler_first : {true, false}) {
        SCOPED_TRACE(handler_first ? "handler first" : "rifle first");
        start(handler_first);
        ASSERT_FALSE(Sniper_gun::shoot);
        press_fire();
        step();
        EXPECT_FALSE(GUI_gun_sniper::shooting);
        EXPECT_TRUE(Sniper_gun::shoot);
        EXPECT_EQ(rifle().shots_fired(), 1);
        // Past the trigger zone, onto the wall.
        EXPECT_TRUE(wall_hit());
        EXPECT_NEAR(Sniper_gun::hit.distance, 49.5, 0.6);
        ASSERT_NE(rifle().last_bullet(), nullptr);
        EXPECT_EQ(rifle().last_bullet()->name(), "AS_Bullet(Clone)");

        // Unjudged, the ray keeps being cast; no second shot leaves.
        step(40);
        EXPECT_TRUE(Sniper_gun::shoot);
        EXPECT_TRUE(wall_hit());
        EXPECT_EQ(rifle().shots_fired(), 1);
        judge();
        step();
        EXPECT_FALSE(Sniper_gun::shoot) << "a judged shot stays judged";
    }
}

TEST_F(RifleTest, ATapWhileTheBoltCyclesFiresNoBulletButStillCastsTheRay) {
    start();
    press_fire();
    step();
    ASSERT_EQ(rifle().shots_fired(), 1);
    judge();
    step(5);
    ASSERT_TRUE(rifle().bolt_cycling());
    press_fire();
    step();
    EXPECT_EQ(rifle().shots_fired(), 1);
    EXPECT_TRUE(Sniper_gun::shoot);
    EXPECT_TRUE(wall_hit());
    EXPECT_FALSE(GUI_gun_sniper::shooting);
}

TEST_F(RifleTest, ARequestWithTheRifleDownRegistersNoShot) {
    start();
    set_view(false, true);
    step();
    ASSERT_FALSE(active("M24_Gun"));
    press_fire();
    step();
    EXPECT_FALSE(Sniper_gun::shoot);
    EXPECT_EQ(rifle().shots_fired(), 0);
}

}  // namespace
