// Landing gear, ramps and wheel brake: the gear moves only above 1 m, the buttons go on aircraft
// without the part, the two ramps keep their own flags on one animator, the wheels' brake band and
// pedal brake, the wheel layers following the gear, a destroyed gear taking the wheels (and the
// struts staying quiet), the touchdown sound's threshold and the wheel-brake toggle's heights.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/controls.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/gear.h"
#include "game/aircraft/views.h"
#include "support/world_fixture.h"

namespace {

using KORVA::gate;
using KORVA::gate_v22;
using KORVA::gear;
using KORVA::Gear_collision;
using KORVA::WheelBrake;

// Writes the shared ground-hit distance directly. No scene built here holds a component that
// measures height, so the value stands through later steps until the next call.
void set_height(float metres) { KORVA::Dashboard_Gauges_Script::groundHit.distance = metres; }

// A button of `cls` bound to `anim` ("" for none), with the two gear-sound objects.
std::string button(const std::string& name, const std::string& cls, const std::string& anim) {
    // The "anim" key is left out altogether when `anim` is empty, so the component has no animator
    // from the content and must look for one by aircraft. The click's AudioSource sits on the
    // button object itself, which is why playing("Gear") means the click and playing("gearUp")
    // means the gear's own sound.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Image"},
        {"type": "AudioSource", "clip": "click", "play_on_start": false},
        {"type": ")" +
           cls + R"(", "gearOn": "gear_on", "gearOff": "gear_off")" +
           (anim.empty() ? "" : R"(, "anim": ")" + anim + R"(")") + "}]}";
}

// Two scene objects without a leading comma, so the caller puts "," in front. play_on_start is
// false in both, so a sound found playing was started by a press and not by the load.
const std::string sounds = R"(
    {"name": "gearUp", "components": [{"type": "AudioSource", "clip": "click", "play_on_start": false}]},
    {"name": "gearDown", "components": [{"type": "AudioSource", "clip": "click", "play_on_start": false}]})";

// Runs the buttons and wheels in small worlds built from JSON text, with height and view flags set
// by hand through the same statics the components read.
class GearTest : public test::WorldTest {
  protected:
    // Builds a fresh world on each call, so a test may call it once per case. The cases count on
    // that: a gear raised in one case must be down again in the next. The vehicle is set before
    // the load, so a component that asks for it as it starts finds the right aircraft.
    void scene(const std::string& objects, const std::string& vehicle = "uh60") {
        make_world();
        engine::Prefs::set_string("vehicle", vehicle);
        content_.scene("s", R"({"objects": [)" + objects + "]}");
        load("s");
    }
    bool playing(const std::string& object_name) { return at<engine::AudioSource>(object_name).is_playing(); }
    engine::Animator& animator(const std::string& name) { return at<engine::Animator>(name); }
};

// The limit is strict: at exactly 1.00 m the press only clicks, at 1.01 m the gear goes up.
TEST_F(GearTest, TheGearMovesOnlyAboveOneMetre) {
    struct Case {
        float height;
        bool raised;
    };
    for (Case c : {Case{1.00f, false}, Case{1.01f, true}}) {
        SCOPED_TRACE(c.height);
        scene(R"({"name": "model", "components": [{"type": "Animator"}]},)" +
              button("Gear", "gear", "model") + "," + sounds);
        set_height(c.height);
        at<gear>("Gear").GearBTN();
        EXPECT_TRUE(playing("Gear"));  // the click, always
        EXPECT_EQ(gear::gearIsOn, !c.raised);
        EXPECT_EQ(animator("model").get_bool("gearUp"), c.raised);
        // False in both cases: a refused press must leave the animator without either flag, not
        // just without "gearUp".
        EXPECT_FALSE(animator("model").get_bool("gearDown"));
        EXPECT_EQ(playing("gearUp"), c.raised);
        // The sprite is read after an update, while the flag, the animator and the sounds are
        // checked straight after the press.
        step();
        EXPECT_EQ(at<engine::Image>("Gear").sprite.name(), c.raised ? "gear_off" : "gear_on");
    }
    // Lowered again in the air.
    at<gear>("Gear").GearBTN();
    // The world of the last case is still loaded, with the gear up at 1.01 m, so this second press
    // lowers it. The animator's two flags must swap, since both left true would ask for opposite
    // movements.
    EXPECT_TRUE(gear::gearIsOn);
    EXPECT_TRUE(animator("model").get_bool("gearDown"));
    EXPECT_FALSE(animator("model").get_bool("gearUp"));
    EXPECT_TRUE(playing("gearDown"));
}

// Without a content animator, the aircraft decides: the named object's animator, or no button.
TEST_F(GearTest, ButtonsFindTheirAnimatorOrGoOnAircraftWithoutThePart) {
    struct Case {
        const char* vehicle;
        const char* cls;
        const char* holder;  // nullptr: the button removes itself
    };
    // An aircraft can have one part and lack the other: the chinook has no gear button but keeps
    // its ramp. The order of the last two rows matters: the v22 press turns gate_v22's flag off,
    // and the chinook row must then find it set again although its button goes, which the check
    // after the loop reads.
    const Case cases[] = {{"v22", "gear", "body"},      {"ka50", "gear", "player_Helicopter"},
                          {"chinook", "gear", nullptr}, {"chinook", "gate", "player_Helicopter"},
                          {"v22", "gate", "Ramp"},      {"mi24", "gate", nullptr},
                          {"v22", "gate_v22", "Ramp"},  {"chinook", "gate_v22", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + " " + c.cls);
        scene(R"({"name": "body", "components": [{"type": "Animator"}]},
                 {"name": "player_Helicopter", "components": [{"type": "Animator"}]},
                 {"name": "Ramp", "components": [{"type": "Animator"}]},)" +
                  button("Button", c.cls, ""),
              c.vehicle);
        // Gives the button an update in which to find its animator or remove itself before either
        // outcome is checked.
        step();
        if (!c.holder) {
            EXPECT_EQ(engine::find("Button"), nullptr);
            continue;
        }
        // Above the 1 m limit, for the gear rows; the ramps would move at any height.
        set_height(3);
        // Called by name through the base class because the component's type changes from row to
        // row. The assert stops the test if the method isn't found, so the flag check below can't
        // be blamed for it.
        ASSERT_TRUE(object("Button").get_component<engine::Behaviour>()->call_method(
            std::string(c.cls) == "gear" ? "GearBTN" : "Ramp_BTN"));
        const std::string up = std::string(c.cls) == "gear" ? "gearUp" : "gateUp";
        EXPECT_TRUE(animator(c.holder).get_bool(up));
    }
    // Each class set its flags before it went.
    EXPECT_TRUE(gate_v22::gearIsOn);
}

// Each class has its own static gearIsOn, but both write gateUp and gateDown on the same animator,
// so the animator shows the last press only. Traced: Gate goes up, Gate_v22 goes up, Gate_v22
// comes down; the animator ends with gateDown while gate's flag still says raised.
TEST_F(GearTest, TheTwoRampsKeepTheirOwnFlagsOnOneAnimator) {
    scene(R"({"name": "Ramp", "components": [{"type": "Animator"}]},)" + button("Gate", "gate", "Ramp") +
              "," + button("Gate_v22", "gate_v22", "Ramp") + "," + sounds,
          "v22");
    set_height(0);  // the ramps move on the ground too
    at<gate>("Gate").Ramp_BTN();
    EXPECT_FALSE(gate::gearIsOn);
    EXPECT_TRUE(gate_v22::gearIsOn);
    EXPECT_TRUE(animator("Ramp").get_bool("gateUp"));
    at<gate_v22>("Gate_v22").Ramp_BTN();
    EXPECT_FALSE(gate_v22::gearIsOn);
    at<gate_v22>("Gate_v22").Ramp_BTN();
    EXPECT_TRUE(gate_v22::gearIsOn);
    EXPECT_FALSE(gate::gearIsOn);
    EXPECT_TRUE(animator("Ramp").get_bool("gateDown"));
    EXPECT_FALSE(animator("Ramp").get_bool("gateUp"));
}

// Only the Image is switched off; the button object stays and can still be found by name.
TEST_F(GearTest, ButtonsHideInTheSensorView) {
    scene(R"({"name": "model", "components": [{"type": "Animator"}]},)" + button("Gear", "gear", "model"));
    step();
    EXPECT_TRUE(at<engine::Image>("Gear").enabled());
    KORVA::Flir_script::inFlir = true;
    step();
    EXPECT_FALSE(at<engine::Image>("Gear").enabled());
}

// A wheel on a body 1 m over the ground, its strut and the brake's inputs.
class WheelTest : public GearTest {
  protected:
    // The ground box is 1 m thick and centred at -0.5, so its top is at y = 0. The wheel's centre
    // starts at 1 - 0.6 = 0.4 and its radius is 0.3, which leaves 0.1 m for the suspension to
    // bridge. The wheel starts on layer 8, the one used while the gear is down.
    void SetUp() override {
        GearTest::SetUp();
        scene(
            R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
            {"name": "player_Helicopter", "position": [0, 1, 0], "components": [{"type": "Rigidbody", "mass": 100}],
             "children": [
                {"name": "wheel", "layer": 8, "position": [0, -0.6, 0], "components": [
                    {"type": "WheelCollider", "radius": 0.3},
                    {"type": "MeshRenderer"},
                    {"type": "Gear_collision", "collid": "player_Helicopter/wheel", "colls": "player_Helicopter/wheel",
                     "wGraphics": "player_Helicopter/wheel/tyre", "brake": 40}],
                 "children": [{"name": "tyre"}]},
                {"name": "strut", "components": [{"type": "Suspension_rotation", "suspension_GO": "player_Helicopter/wheel"}]}]})");
    }
    Gear_collision& wheel() { return at<Gear_collision>("wheel"); }
};

TEST_F(WheelTest, TheBrakeHoldsAtStartThenOnlyAlmostStopped) {
    // 5 rpm lies outside the later braking band, so getting the full 40 here shows the hold
    // ignores wheel speed.
    EXPECT_FLOAT_EQ(wheel().brake_torque(5), 40);  // the start hold
    // The world runs 25 steps a second: 125 steps cover the 5 s hold, and two more carry it past
    // the end.
    step(5 * 25 + 2);
    EXPECT_FALSE(wheel().brakeOnStart);
    struct Case {
        float rpm, torque;
    };
    // The band is open at both ends, above 0 and below 1 rpm. So 0.5 gets the full 40, while 1, a
    // standing wheel at 0 and one turning backwards at -0.5 get nothing.
    for (Case c : {Case{0.5f, 40}, Case{1, 0}, Case{-0.5f, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.rpm);
        EXPECT_FLOAT_EQ(wheel().brake_torque(c.rpm), c.torque);
    }
    // Both pedals: 0.1 on the wheel, and the content's value is gone for good.
    KORVA::GUI_tail_rotor::touched = KORVA::GUI_tail_rotor_negative::touched = true;
    // 30 rpm is far outside the band, so this torque can only come from the pedals. The call also
    // overwrites `brake`, so brake_torque() is not a plain query.
    EXPECT_FLOAT_EQ(wheel().brake_torque(30), 0.1f);
    KORVA::GUI_tail_rotor::touched = false;
    // Back inside the band the wheel gets `brake` as it now stands, 0.1 and no longer 40.
    EXPECT_FLOAT_EQ(wheel().brake_torque(0.5f), 0.1f);
    EXPECT_FLOAT_EQ(wheel().brake, 0.1f);
    step();
    EXPECT_FLOAT_EQ(at<engine::WheelCollider>("wheel").brake_torque(), 0.0f);  // rpm 0 at rest
}

TEST_F(WheelTest, WheelLayersFollowTheGearAndTheStrutFollowsOnlyWhileDown) {
    step();
    EXPECT_EQ(object("player_Helicopter/wheel").layer(), 8);
    EXPECT_TRUE(at<engine::WheelCollider>("wheel").is_grounded());
    // The strut takes the wheel's local height, so it moves from its own 0 to -0.6.
    EXPECT_FLOAT_EQ(object("strut").transform().local_position().y, -0.6f);

    gear::gearIsOn = false;
    step();
    EXPECT_EQ(object("player_Helicopter/wheel").layer(), 9);
    // Moves the wheel by 0.1 m, so a strut that still followed would show -0.5 instead of -0.6.
    object("player_Helicopter/wheel").transform().set_local_position({0, -0.5f, 0});
    step(3);
    EXPECT_FLOAT_EQ(object("strut").transform().local_position().y, -0.6f);  // stays
    EXPECT_FALSE(at<engine::WheelCollider>("wheel").is_grounded());          // layer 9 meets no ground

    gear::gearIsOn = true;
    step();
    EXPECT_EQ(object("player_Helicopter/wheel").layer(), 8);
    EXPECT_FLOAT_EQ(object("strut").transform().local_position().y, -0.5f);
}

TEST_F(WheelTest, ADestroyedGearTakesTheWheelAndTheStrutStaysQuiet) {
    // Lets the wheel and strut start normally first; the log capture opens after this, so only
    // warnings from the loss of the gear are counted.
    step();
    engine::LogCapture log;
    KORVA::helicopter_script::gearDestroyed = true;
    step(3);
    EXPECT_EQ(engine::find("wheel"), nullptr);
    EXPECT_NE(engine::find("strut"), nullptr);
    // Another second with the strut alive and its wheel gone, long enough for a warning repeated
    // at each update to show up.
    step(25);
    EXPECT_EQ(log.warnings(), 0u) << log.text();
}

// Calls the contact handler directly, without physics, so the speed is exact: 2.0 stays silent and
// 2.1 plays.
TEST_F(GearTest, TouchdownSoundAboveTwoMetresASecond) {
    for (float speed : {2.0f, 2.1f}) {
        SCOPED_TRACE(speed);
        scene(R"({"name": "heli", "components": [{"type": "Gear_sound", "gearSoundSrc": "thump"}]},
                 {"name": "thump", "components": [{"type": "AudioSource", "clip": "click", "play_on_start": false}]})");
        engine::Contact contact;
        contact.relative_velocity = {0, speed, 0};
        at<KORVA::Gear_sound>("heli").on_contact_begin(contact);
        EXPECT_EQ(playing("thump"), speed > 2.0f);
    }
}

// The cases run in order in one world and the brake's state carries over. At 0.2 m the control
// hides but stays on, at 5 m it is still on, at 5.01 m it goes off, and back at 0.1 m it shows
// again but remains off: coming down doesn't set the brake again.
TEST_F(GearTest, WheelBrakeShowsOnlyOnTheGroundAndGoesOffInTheClimb) {
    scene(R"({"name": "Brake", "position": [0, 0, 1], "components": [
        {"type": "ScreenTexture", "texture": "brake_on", "pixel_inset": [100, 100, 80, 40]},
        {"type": "AudioSource", "clip": "click", "play_on_start": false},
        {"type": "WheelBrake", "texOn": "brake_on", "texOff": "brake_off"}]})");
    auto shown = [&] { return at<engine::ScreenTexture>("Brake").enabled(); };
    struct Case {
        float height;
        bool shown, on;
    };
    for (Case c : {Case{0, true, true}, Case{0.19f, true, true}, Case{0.2f, false, true},
                   Case{5, false, true}, Case{5.01f, false, false}, Case{0.1f, true, false}}) {
        SCOPED_TRACE(c.height);
        set_height(c.height);
        step();
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(WheelBrake::wheelBrakeIsOn, c.on);
    }
    EXPECT_EQ(at<engine::ScreenTexture>("Brake").texture.name(), "brake_off");
    // A tap inside flips it.
    world().input().inject_touch(0, engine::TouchPhase::began, {140, 120});
    // The height is still 0.1 m from the last case, so the control is visible when the tap is
    // read. The tap at 140, 120 is the middle of an inset 80 wide and 40 high starting at 100,
    // 100.
    step();
    EXPECT_TRUE(WheelBrake::wheelBrakeIsOn);
    EXPECT_TRUE(playing("Brake"));
    world().input().inject_touch(0, engine::TouchPhase::ended, {140, 120});
    KORVA::Flir_script::inFlir = true;
    // Height alone would still show the control, so hiding here comes from the sensor view.
    step();
    EXPECT_FALSE(shown());
}

}  // namespace

// A four-wheeled 1000 kg body parked across a 10 degree slope (its wheels rolling down it): braked
// wheels hold it, free ones roll.
class SlopeTest : public test::WorldTest {
  protected:
    // With `gear_rules` the wheels' brake comes from the aircraft's wheel behaviour (the start hold,
    // then only while almost stopped) instead of a fixed torque.
    float slide_after(float brake_torque, int frames, bool gear_rules = false) {
        std::string wheels;
        int n = 0;
        for (const char* at : {"[-1, -0.5, 1.5]", "[1, -0.5, 1.5]", "[-1, -0.5, -1.5]", "[1, -0.5, -1.5]"}) {
            const std::string torque = std::to_string(brake_torque);
            const std::string name = "wheel" + std::to_string(n++);
            // With `gear_rules` the collider starts with no torque and the value goes to
            // Gear_collision as its `brake`, so whatever holds the body comes from that component.
            wheels +=
                std::string(wheels.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "position": )" + at +
                R"(, "components": [{"type": "WheelCollider", "radius": 0.3, "spring": 30000, "damper": 3000,
                          "brake_torque": )" +
                (gear_rules ? "0" : torque) + "}" +
                (gear_rules ? R"(, {"type": "Gear_collision", "colls": "Car/)" + name + R"(", "brake": )" +
                                  torque + "}"
                            : "") +
                "]}";
        }
        // Ground and car share the 10 degree tilt, so all four wheels meet the surface together.
        // Along the surface normal the car's centre is about 1.43 m up and the wheel bottoms 0.8 m
        // lower, at 0.63, while the surface is at 0.5: a drop of about 0.13 m.
        content_.scene("slope", R"({"objects": [
            {"name": "Ground", "rotation": [10, 0, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
            {"name": "Car", "rotation": [10, 0, 0], "position": [0, 1.45, 0], "components": [
                {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [1.5, 0.4, 3]}],
             "children": [)" + wheels +
                                    "]}]}");
        make_world();
        load("slope");
        // Lets the body drop onto its suspension before the start is recorded, so the settling
        // isn't counted as sliding.
        step(10);
        const engine::Vector3 start = object("Car").transform().position();
        step(frames);
        return (object("Car").transform().position() - start).magnitude();
    }
};

// 100 steps are 4 s. The free run is needed beside the braked one: it shows that the slope really
// moves the body when nothing holds it.
TEST_F(SlopeTest, BrakedWheelsHoldABodyOnASlope) {
    EXPECT_LT(slide_after(1000, 100), 0.01f);
    EXPECT_GT(slide_after(0, 100), 1.0f);
}

// Past the 5 s start hold the wheels brake only while almost stopped: a parked body stays parked.
TEST_F(SlopeTest, TheAircraftsWheelRulesKeepAParkedBodyOnASlopePastTheStartHold) {
    // These statics belong to no world, and other tests in this file set them to true. A destroyed
    // gear would take the wheels away, and both pedals touched would cut the brake to 0.1.
    KORVA::helicopter_script::gearDestroyed = false;
    KORVA::GUI_tail_rotor::touched = KORVA::GUI_tail_rotor_negative::touched = false;
    // 500 steps are 20 s, so most of the run lies past the hold. There the brake works only
    // between 0 and 1 rpm, letting go at a standstill and gripping again as the wheel starts to
    // turn, hence a limit of 5 cm rather than the 1 cm for a fixed torque.
    EXPECT_LT(slide_after(1000, 500, true), 0.05f);
}
