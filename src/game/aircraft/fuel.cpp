/*
 * Burns fuel while the rotor turns fast, starves the rotor when the tank is dry, and handles
 * refuelling and the low-fuel warning. The fuel update starts a CheckTime sequence on most frames;
 * each one changes the shared counter and publishes it in timerGui. The refuel button doesn't fill
 * the tank itself: it sets two statics that the fuel update acts on. The trigger zone decides
 * through inRefuelCollider whether the button is shown.
 */
#include "game/aircraft/fuel.h"

#include "game/aircraft/collective.h"
#include "game/aircraft/flight_data.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/rotor_damage.h"
#include "game/combat/flares.h"
#include "game/combat/guns.h"
#include "game/combat/missiles.h"
#include "game/combat/rockets.h"
#include "game/frontend/pause.h"
#include "game/shared/components.h"

namespace KORVA {

namespace {

// Above this rotor speed the fuel flows; at or below it the rotor idles.
constexpr float idle_rotor = 0.35f;

}  // namespace

// --- Fuel ------------------------------------------------------------------------------------------

engine::Sequence Fuel::CheckTime() {
    // A new check starts on nearly every frame and waits its own second, so many overlap. At 60
    // frames per second and rotor speed 0.9, about 60 checks end each second and burn 3 each,
    // about 180 units. The reference reads the shared rotor speed afresh after each wait.
    float& rv = helicopter_script::rotor_Velocity;
    // Takes back the top-up made by on_frame: with capacity 1000 and 400 left, rozdil is 600, the
    // counter goes to 1000 there and returns to 400 here.
    timeLeft -= static_cast<float>(rozdil);
    if (timeLeft > 0) {
        // At idle the check adds one unit and ends without waiting.
        if (!fuelFlows) {
            // No upper limit: a long idle takes the counter past the capacity.
            timeLeft = static_cast<float>(static_cast<int>(timeLeft + 1));
        } else if (!Pause_script::pauseValue || engine::Time::time_scale() == 1) {
            // Published before the burn, so the gauge shows the amount from the start of this
            // check.
            timerGui = timeLeft;
            // Rotor speed 0.4 costs 1 unit, 0.6 costs 2 and 0.9 costs 3.
            co_await engine::wait_seconds(1);
            // The rotor speed of this moment decides the burn, not the one that started the check.
            if (rv < 0.5f)
                timeLeft -= 1;
            else if (rv > 0.5f && rv < 0.7f)
                timeLeft -= 2;
            else
                timeLeft -= 3;
        }
    }
    // Tested again because the burn above may have used the last unit.
    if (timeLeft > 0) co_return;

    fuelFlows = false;
    // A burn can overshoot, for example 2 - 3 = -1, so the counter is put back to zero.
    timeLeft = 0;
    // Stops on_frame from starting more checks until a refill clears it.
    emptyFuel = true;
    // A dry aircraft inside the zone is ready whatever its rotor speed, unlike on entry to the
    // zone.
    Refuel_Script::refuelReady = Refuel_Script::inRefuelCollider;
    if (!GUI_rotor::simLevel) co_return;
    // The engine starves: the rotor winds down in steps while the lever's own run-down also acts.
    struct Step {
        float wait;   // s
        float value;  // rotor speed after the wait
    };
    // The table is picked once, by the speed at the moment the fuel runs out. From 0.9 the rotor
    // is at 0.5 after 1 s, 0.25 after 3 s and 0.1 after 4 s; 0.25 is already below the 0.4 that
    // normal lift needs in helicopter_script.
    static constexpr Step from_high[] = {{1, 0.5f}, {2, 0.25f}, {1, 0.1f}};
    static constexpr Step from_low[] = {{1, 0.1f}, {1, 0.05f}, {1, 0}};
    bool first = true;
    for (const Step& step : rv > 0.4f ? from_high : from_low) {
        if (!first) co_await engine::next_frame();
        first = false;
        co_await engine::wait_seconds(step.wait);
        rv = step.value;
    }
}

// The statics keep their values from an earlier flight, so a tank that ended dry must be reset
// here or on_frame would return early.
void Fuel::on_create() {
    Fuel_quantity = static_cast<float>(gameLength);
    fuelFlows = false;
    emptyFuel = false;
    timeLeft = 200000;
    timerGui = 200000;
    start_sequence(CheckTime());
}

void Fuel::on_frame() {
    if (refuel) {
        // Top the counter up to capacity; a check started this frame takes it back again, so only a
        // pending refill with the rotor idling (which starts no check) keeps it.
        rozdil = static_cast<int>(static_cast<float>(gameLength) - timeLeft);
        timeLeft += static_cast<float>(rozdil);
        // Cleared before the test below, so a tank that was dry takes part again in the same
        // frame.
        emptyFuel = false;
        if (Refuel_button_script::refuelBtnPressed) timerGui = timeLeft;
    }
    if (emptyFuel) return;

    // Set before a check is started, because the check reads it to choose between burning and
    // counting up.
    fuelFlows = helicopter_script::rotor_Velocity > idle_rotor;
    // After a press no check starts while the rotor idles, so the refill stays in place. The first
    // frame above idle speed starts a check and ends the press.
    if (!Refuel_button_script::refuelBtnPressed) {
        start_sequence(CheckTime());
    } else if (fuelFlows) {
        start_sequence(CheckTime());
        Refuel_button_script::refuelBtnPressed = false;
    }
}

void Fuel::describe(engine::ClassInfo<Fuel>& c) {
    c.field("timeLeft", &Fuel::timeLeft)
        .field("fuelFlows", &Fuel::fuelFlows)
        .field("rozdil", &Fuel::rozdil)
        .field("StartPos", &Fuel::StartPos)
        .field("timeSinceLastPlay", &Fuel::timeSinceLastPlay)
        .field("fuel_achievement", &Fuel::fuel_achievement)
        .field("fuel_achievement_50", &Fuel::fuel_achievement_50)
        .method("CheckTime", &Fuel::CheckTime)
        .static_field("checkFailed", &Fuel::checkFailed)
        .static_field("Fuel_quantity", &Fuel::Fuel_quantity)
        .static_field("timerGui", &Fuel::timerGui)
        .static_field("gameLength", &Fuel::gameLength)
        .static_field("refuel", &Fuel::refuel)
        .static_field("emptyFuel", &Fuel::emptyFuel)
        .static_field("leaderBoard", &Fuel::leaderBoard);
}
ENGINE_REGISTER(Fuel);

// --- Refuel_Script ---------------------------------------------------------------------------------

void Refuel_Script::on_create() { inRefuelCollider = false; }

// Only the object set as body_Collider counts, and with none set every collider is ignored. The
// rotor speed is sampled at the moment of entry.
void Refuel_Script::on_trigger_enter(engine::Collider& other) {
    if (!body_Collider || &other.game_object() != body_Collider.get()) return;
    inRefuelCollider = true;
    refuelReady = helicopter_script::rotor_Velocity <= idle_rotor && !helicopter_script::crashedHelicopter;
}

// Both flags drop together, and the button hides on its next frame.
void Refuel_Script::on_trigger_exit(engine::Collider& other) {
    if (!body_Collider || &other.game_object() != body_Collider.get()) return;
    inRefuelCollider = false;
    refuelReady = false;
}

void Refuel_Script::describe(engine::ClassInfo<Refuel_Script>& c) {
    c.field("body_Collider", &Refuel_Script::body_Collider)
        .static_field("inRefuelCollider", &Refuel_Script::inRefuelCollider)
        .static_field("refuelReady", &Refuel_Script::refuelReady);
}
ENGINE_REGISTER(Refuel_Script);

// --- Refuel_button_script --------------------------------------------------------------------------

void Refuel_button_script::Refuel_BTN() {
    component_of<engine::AudioSource>(game_object(), "AudioSource").play();
    // Fuel::on_frame needs both flags: refuel makes it top up the counter, and refuelBtnPressed
    // holds back the check that would take the amount away again.
    refuelBtnPressed = true;
    Fuel::refuel = true;

    // The counts are assigned, not added, so repeated presses don't pile up ammunition.
    Flare_script::flare_number = 60;
    oh6_gun::bullet_amount = 2000;
    uh60_gun::bullet_amount = 1500;  // less than the door gun's start load
    apache_gun::bullet_amount = apache_gun::defaultBullet_amount;
    apache_rockets::bullet_amount = apache_rockets::default_amount;
    Create_missile::helfire_number = Create_missile::default_amount;
    refueled = true;
    Rotor_Destruction_Script::repaired = true;
}

// A press left from an earlier flight would hold back the fuel checks.
void Refuel_button_script::on_create() {
    refuelBtnPressed = false;
    Fuel::refuel = false;
}

// Outside the zone the button is hidden and refuelReady is forced to false on each frame,
// whichever code set it.
void Refuel_button_script::on_frame() {
    engine::Image& image = component_of<engine::Image>(game_object(), "Image");
    if (!Refuel_Script::inRefuelCollider) {
        image.set_enabled(false);
        Refuel_Script::refuelReady = false;
        return;
    }
    image.set_enabled(true);
    image.sprite = refuelBtn;
    // Green: a press refills the tank; red: the rotor turns too fast, a press only rearms and repairs.
    image.color =
        helicopter_script::rotor_Velocity <= idle_rotor ? engine::Color::green() : engine::Color::red();
    // Has to follow the colour assignment, which replaces the alpha as well.
    image.color.a = 0.4f;
}

void Refuel_button_script::describe(engine::ClassInfo<Refuel_button_script>& c) {
    c.field("refuelBtn", &Refuel_button_script::refuelBtn)
        .field("audioClick", &Refuel_button_script::audioClick)
        .method("Refuel_BTN", &Refuel_button_script::Refuel_BTN)
        .static_field("refuelBtnPressed", &Refuel_button_script::refuelBtnPressed)
        .static_field("refueled", &Refuel_button_script::refueled)
        .static_field("refuel_achievement", &Refuel_button_script::refuel_achievement)
        .static_field("leaderBoard", &Refuel_button_script::leaderBoard)
        .requires_component<engine::Image>("Refuel_button_script needs the button's Image on its object")
        .requires_component<engine::AudioSource>(
            "Refuel_button_script needs the click, an AudioSource on its object");
}
ENGINE_REGISTER(Refuel_button_script);

// --- Bingo_script, bingo_fuel ----------------------------------------------------------------------

void Bingo_script::on_frame() {
    // Only the exact value sounds: a burn of 2 or 3 a frame can step over it.
    if (Fuel::timerGui == 5000) bingoSound->play();
}

void Bingo_script::describe(engine::ClassInfo<Bingo_script>& c) {
    c.field("bingoSound", &Bingo_script::bingoSound);
}
ENGINE_REGISTER(Bingo_script);

// The bingo flag is released together with the overlay, after 5 seconds.
engine::Sequence bingo_fuel::DestroyBingo() {
    co_await engine::wait_seconds(5);
    engine::destroy(game_object());
    Dashboard_Gauges_Script::bingo = false;
}

// The texture is set before the overlay is enabled, so nothing else shows first, and the 5 seconds
// count from here.
void bingo_fuel::on_first_frame() {
    engine::ScreenTexture& overlay = component_of<engine::ScreenTexture>(game_object(), "ScreenTexture");
    overlay.texture = bingo_note;
    overlay.set_enabled(true);
    start_sequence(DestroyBingo());
}

void bingo_fuel::describe(engine::ClassInfo<bingo_fuel>& c) {
    c.field("bingo_note", &bingo_fuel::bingo_note)
        .method("DestroyBingo", &bingo_fuel::DestroyBingo)
        .requires_component<engine::ScreenTexture>("bingo_fuel needs its ScreenTexture, the overlay");
}
ENGINE_REGISTER(bingo_fuel);

}  // namespace KORVA
