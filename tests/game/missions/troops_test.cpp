// The troop chains: soldier k handled 1 + 0.5 (k - 1) s after the start with the done flag in the
// sixth step, chains that run on after their condition ends, the waiting group's arrival, the squad's
// return 150 s after the fast-rope, the seated troops of missions 15 and 21, and missing references.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/aircraft/views.h"
#include "game/missions/completion.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/missions/rescue.h"
#include "game/missions/troops.h"
#include "support/world_fixture.h"

namespace {

using KORVA::marine_triger_out;
using KORVA::Rope_trigger;
using KORVA::SoldierChains;
using KORVA::trigger_landing_vip;

constexpr float frame = 0.04f;

// Cabin soldiers C1..C6 and waiting soldiers W1..W6 (all shown), and a behaviour `type` over them:
// the cabin soldiers, and the waiting ones where it has them.
std::string chain_scene(const std::string& type, const std::string& extra_fields = "") {
    // The extra fields land right behind the quoted type name, so a non-empty string has to begin
    // with a comma, as each field added in the loop does.
    std::string objects, fields = extra_fields;
    // The waiting soldiers W1..W6 are put in the level for marine_triger too; only the references
    // to them are left out.
    const bool waiting = type != "marine_triger";
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        objects += R"({"name": "C)" + n + R"("}, {"name": "W)" + n + R"("}, )";
        fields += R"(, "soldier)" + n + R"(": "C)" + n + R"(")";
        if (waiting) fields += R"(, "wait_soldier)" + n + R"(": "W)" + n + R"(")";
    }
    // The two boxes stand 500 units to either side of the troops, so they do not meet the troops'
    // own trigger by themselves; a test that wants an entry calls on_trigger_enter with one of
    // them.
    return R"({"objects": [)" + objects + R"({"name": "Troops", "components": [
        {"type": "BoxCollider", "is_trigger": true}, {"type": ")" +
           type + "\"" + fields + R"(}]},
        {"name": "trigger", "position": [500, 0, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "trigger2", "position": [-500, 0, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "Group"}]})";
}

class TroopTest : public test::WorldTest {
  protected:
    // Each level under its own name: the world keeps the scenes it has read.
    void start(const std::string& scene_json) {
        const std::string name = "troops" + std::to_string(levels_++);
        content_.scene(name, scene_json);
        load(name);
        // One step runs before the test looks, so what the behaviours switch as the level starts,
        // such as hiding the waiting soldiers, is already done and cannot undo a state the test
        // sets afterwards.
        step();
    }
    int levels_ = 0;
    bool shown(const std::string& name) { return object(name).active_self(); }
    // Covers the six numbered objects of one letter, so "C" switches the cabin and "W" the waiting
    // soldiers.
    void set_shown(const std::string& prefix, bool on) {
        for (int k = 1; k <= 6; ++k) object(prefix + std::to_string(k)).set_active(on);
    }
};

// --- the six-soldier chains ------------------------------------------------------------------------

struct ChainCase {
    const char* what;
    const char* type;
    // Points at a static flag, which outlives the level; the loop therefore resets the statics
    // before each case.
    bool* condition;
    int hold_frames;                           // frames the condition holds; the rest of the run when 0
    const char* soldiers;                      // which soldiers the chain switches
    bool to;                                   // and to which state
    const char* twins;                         // switched the other way in the same step, or ""
    // Takes the world because some of these flags are members of the behaviour on "Troops" and can
    // only be read through the level now loaded.
    std::function<bool(engine::World&)> done;  // the chain's done flag, or null
};

// The pointer to member lets one helper read either flag of the boarding behaviour; "Troops" must
// carry a marine_triger_in, since neither lookup is checked for null.
bool instance_flag(engine::World& w, bool KORVA::marine_triger_in::*flag) {
    return w.find("Troops")->get_component<KORVA::marine_triger_in>()->*flag;
}

TEST_F(TroopTest, EachChainHandlesSoldierKAtItsTimeAndRaisesItsFlagWithTheSixth) {
    auto out_unloaded = [](engine::World& w) {
        return w.find("Troops")->get_component<marine_triger_out>()->vylozeno;
    };
    // Unlike vylozeno beside it, this flag is static, so the world is not needed to read it.
    auto out_loaded = [](engine::World&) { return marine_triger_out::nalozeno; };
    auto in_unloaded = [](engine::World& w) { return instance_flag(w, &KORVA::marine_triger_in::vylozeno); };
    auto in_loaded = [](engine::World& w) { return instance_flag(w, &KORVA::marine_triger_in::nalozeno); };
    // The cases holding for 1 and 3 frames drop the condition long before the first soldier is due
    // at 1 s, about 25 frames in; they pass only if a started chain runs to its end without
    // looking at the condition again.
    const ChainCase cases[] = {
        {"fast-rope empties the cabin", "marine_triger_out", &Rope_trigger::rescuing, 0, "C", false, "",
         out_unloaded},
        {"fast-rope broken off at once", "marine_triger_out", &Rope_trigger::rescuing, 1, "C", false, "",
         out_unloaded},
        {"landing shows the ground soldiers", "marine_triger_out", &trigger_landing_vip::splneno, 0, "W",
         true, "", out_loaded},
        {"boarding fast-rope", "marine_triger_in", &Rope_trigger::rescuing, 3, "C", false, "", in_unloaded},
        {"boarding: each waiting soldier as his twin reappears", "marine_triger_in",
         &trigger_landing_vip::splneno, 0, "W", false, "C", in_loaded},
        {"VIP landing empties the cabin", "marine_triger", &trigger_landing_vip::splneno, 0, "C", false, "",
         nullptr},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the level starts: a condition left true by the previous case would
        // set off a chain in the step that start() runs, ahead of the count.
        engine::ClassRegistry::instance().reset_statics();
        start(chain_scene(c.type));
        // The soldiers begin in the state opposite to the one the chain gives them, otherwise they
        // would count as handled in the first step. The twins are hidden likewise, so their
        // reappearance can be seen.
        set_shown(c.soldiers, !c.to);
        if (*c.twins) set_shown(c.twins, false);
        std::vector<int> at(7, -1), twin_at(7, -1);
        int done_at = -1;
        *c.condition = true;
        // 150 steps are 6 s, well past the sixth soldier, who is due at 3.5 s and may be up to six
        // frames late.
        for (int n = 1; n <= 150; ++n) {
            if (c.hold_frames && n > c.hold_frames) *c.condition = false;
            step();
            for (int k = 1; k <= 6; ++k) {
                // Only the first change is kept. The chain starts within step 1, so n - 1 is the
                // number of frames since its start: a soldier switched in step 26 has waited 25
                // frames, or 1 s.
                if (at[k] < 0 && shown(c.soldiers + std::to_string(k)) == c.to) at[k] = n - 1;
                if (*c.twins && twin_at[k] < 0 && shown(c.twins + std::to_string(k))) twin_at[k] = n - 1;
            }
            if (c.done && done_at < 0 && c.done(world())) done_at = n - 1;
        }
        for (int k = 1; k <= 6; ++k) {
            // Each step waits from the frame it resumed in, so it may end up to a frame late.
            EXPECT_GE(at[k] * frame, SoldierChains::handled_at(k) - 1e-4) << "soldier " << k;
            // The lateness adds up along the chain, one frame for each soldier: the sixth may come
            // from 3.5 s to 3.74 s, that is at frame 88 to 93. One never switched keeps -1 and
            // fails the lower bound above.
            EXPECT_LE(at[k] * frame, SoldierChains::handled_at(k) + k * frame + 1e-4) << "soldier " << k;
            if (*c.twins) {
                EXPECT_EQ(twin_at[k], at[k]) << "twin " << k;
            }
        }
        if (c.done) {
            EXPECT_EQ(done_at, at[6]) << "the flag rises with the sixth soldier";
        }
    }
}

TEST_F(TroopTest, AtTheLandingTheGroundSoldiersAppearAndTheCabinStaysAsTheUnloadLeftIt) {
    start(chain_scene("marine_triger_out"));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(shown("C" + std::to_string(k)));
        EXPECT_FALSE(shown("W" + std::to_string(k)));
    }
    // Hiding one cabin soldier first tells a cabin left alone from one shown or hidden as a whole:
    // afterwards C3 alone must be missing.
    object("C3").set_active(false);
    trigger_landing_vip::splneno = true;
    // 100 steps are 4 s, enough for the sixth soldier even at his latest, 3.74 s.
    step(100);
    EXPECT_TRUE(marine_triger_out::nalozeno);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(shown("W" + std::to_string(k)));
        EXPECT_EQ(shown("C" + std::to_string(k)), k != 3);
    }

    // The boarding behaviour leaves the waiting soldiers and its flags as the level has them.
    content_.scene("in", R"({"objects": [{"name": "C1", "active": false}, {"name": "W1"},
        {"name": "Troops", "components": [{"type": "marine_triger_in", "soldier1": "C1", "wait_soldier1": "W1",
        "nalozeno": true}]}]})");
    load("in");
    // 3.6 s, far beyond the 1 s at which a boarding chain would have taken W1 away. C1 is inactive
    // in the level, so his showing afterwards is the behaviour's doing, without any boarding.
    step(90);
    EXPECT_TRUE(shown("C1"));
    EXPECT_TRUE(shown("W1")) << "loaded already: no boarding chain";
}

TEST_F(TroopTest, OnlyTheObjectNamedTriggerBringsTheGroupAndTheCabinKeepsEmptyingWhileLanded) {
    start(chain_scene("marine_triger", R"(, "marines_waiting": "Group")"));
    auto& troops = at<KORVA::marine_triger>("Troops");
    EXPECT_FALSE(shown("Group"));
    // The entry is reported by hand, without physics. "trigger2" begins with the right name, so a
    // comparison by prefix would let it through and fail here.
    troops.on_trigger_enter(at<engine::BoxCollider>("trigger2"));
    EXPECT_FALSE(shown("Group"));
    troops.on_trigger_enter(at<engine::BoxCollider>("trigger"));
    EXPECT_TRUE(shown("Group"));

    trigger_landing_vip::splneno = true;
    step(250);
    object("C1").set_active(true);  // no done flag: later chains switch him off again
    // 1.2 s, enough for a chain to reach soldier 1, who is due 1 s after its start.
    step(30);
    EXPECT_FALSE(shown("C1"));
}

// --- squad control ---------------------------------------------------------------------------------

enum class Squad { complete, helicopter_gone, nothing_set };

std::string squad_scene(Squad which) {
    // With nothing_set the objects still exist, but the control has no reference to them, so they
    // must stay shown as the level has them.
    const std::string refs = which == Squad::nothing_set
                                 ? ""
                                 : R"(, "marines_forward": "Forward", "marines_rev": "Rev", "smoke": "Smoke",
               "landing_trigger_vip": "Vip", "mh60_ai": "MH60", "mh60_ai_vrak": "Wreck", "explosion": "Blast")";
    return R"({"objects": [{"name": "Forward"}, {"name": "Rev"}, {"name": "Smoke"}, {"name": "Vip"},
        {"name": "MH60"}, {"name": "Wreck"}, {"name": "Blast", "tag": "blast", "position": [3, 4, 5]},
        {"name": "Control", "components": [{"type": "marine_control")" +
           refs + "}]}]}";
}

TEST_F(TroopTest, TheSquadReturnsAndTheHelicopterGoesDown150SecondsAfterTheFastRope) {
    for (Squad which : {Squad::complete, Squad::helicopter_gone, Squad::nothing_set}) {
        SCOPED_TRACE(static_cast<int>(which));
        engine::ClassRegistry::instance().reset_statics();
        // Captured before the level loads, so errors logged during loading count as well.
        engine::LogCapture log;
        start(squad_scene(which));
        const bool set = which != Squad::nothing_set;
        for (const char* name : {"Forward", "Rev", "Smoke", "Vip", "Wreck", "Blast"})
            EXPECT_EQ(shown(name), !set) << name;
        // Leaves the control with a reference to a destroyed object, which it must get past after
        // 150 s without logging an error and with the wreck and the blast still appearing.
        if (which == Squad::helicopter_gone) engine::destroy(object("MH60"));

        Rope_trigger::rescued = true;
        step();
        EXPECT_TRUE(KORVA::Complete_mission_27::splneno);
        if (!set) {
            // 152 s, so the delayed part also comes due with no references set.
            step(3800);
            EXPECT_EQ(log.errors(), 0u) << log.text();
            continue;
        }
        EXPECT_TRUE(shown("Forward"));
        int opened = -1;
        // Stops at the step in which the returning squad shows, expected around 3750 (150 s / 0.04
        // s); the limit of 3760 leaves ten steps to spare. If it never shows, opened stays -1 and
        // the check on the delay fails.
        for (int n = 1; n <= 3760 && opened < 0; ++n) {
            step();
            if (shown("Rev")) opened = n;
        }
        EXPECT_NEAR(opened * frame, KORVA::SquadControl::return_delay, frame + 1e-3);
        EXPECT_TRUE(shown("Smoke"));
        EXPECT_TRUE(shown("Vip"));
        EXPECT_TRUE(shown("Wreck"));
        step();
        EXPECT_EQ(world().find("MH60"), nullptr);
        // The original "Blast" is hidden again by the check below, so the single object found by
        // tag is a copy, standing at the original's position.
        const auto blasts = world().find_all_with_tag("blast");
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_FLOAT_EQ(blasts[0]->transform().position().z, 5);
        EXPECT_FALSE(shown("Blast"));

        // The rescued flag is still set through these further 152 s, so a control that started its
        // delay anew would leave a second blast.
        step(3800);
        EXPECT_EQ(world().find_all_with_tag("blast").size(), 1u) << "once per level";
        EXPECT_EQ(log.errors(), 0u) << log.text();
    }
}

TEST_F(TroopTest, TheMission32SquadLeavesTheRopesHangingAndTheZoneAsTheLevelHasIt) {
    start(R"({"objects": [{"name": "Forward"}, {"name": "Rev"}, {"name": "Smoke"}, {"name": "Vip"},
        {"name": "Heli", "position": [100, 50, 0], "children": [{"name": "Ropes", "position": [5, 0, 0]}]},
        {"name": "Control", "components": [{"type": "marine_control_32", "marines_forward": "Forward",
            "marines_rev": "Rev", "smoke": "Smoke", "landing_trigger_vip": "Vip", "ropes": "Heli/Ropes"}]}]})");
    EXPECT_TRUE(shown("Vip"));
    EXPECT_FALSE(shown("Forward"));
    Rope_trigger::rescued = true;
    step();
    EXPECT_TRUE(shown("Forward"));
    EXPECT_FALSE(KORVA::Complete_mission_27::splneno);
    // Moving the helicopter after the release shows that the ropes no longer follow: they keep
    // their world position, 100 + 5 = 105, where a child would have gone to 5.
    object("Heli").transform().set_position({0, 0, 0});
    EXPECT_EQ(object("Ropes").transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(object("Ropes").transform().position().x, 105);
    // 149.6 s, just short of the delay; the 20 steps that follow bring it to 150.4 s, so the
    // return is pinned between the two.
    step(3740);
    EXPECT_FALSE(shown("Rev"));
    step(20);
    EXPECT_TRUE(shown("Rev"));
    EXPECT_TRUE(shown("Smoke"));
}

// --- seated troops ---------------------------------------------------------------------------------

TEST_F(TroopTest, TheSeatedTroopsShowBetweenPickUpAndDropOffInTheOutsideViewOfMissions15And21) {
    start(R"({"objects": [{"name": "Sit"}, {"name": "Chinook", "components": [
        {"type": "Chinook_marines", "Marines_sit": "Sit"}]}]})");
    struct Case {
        int mission;
        bool outside;
        bool in21, out21, in, out;
        bool before, after;
    };
    // Mission 15 goes by the in and out flags alone. In mission 21 those count too, as the row
    // with only `in` set shows, but where the pairs disagree the 21 pair wins. The inside-view
    // rows and mission 6 expect `before` back unchanged: nothing is switched there.
    const Case cases[] = {
        {15, true, false, false, true, false, false, true},
        {15, true, false, false, true, true, true, false},
        {15, true, false, false, false, false, true, false},
        {21, true, true, false, true, true, false, true},
        {21, true, true, true, true, false, true, false},
        {21, true, false, false, true, false, false, true},
        {15, false, false, false, true, false, false, false},
        {15, false, false, false, false, false, true, true},
        {6, true, false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        KORVA::target_waypoint::missionNr = c.mission;
        KORVA::Flir_script::inThird = c.outside;
        KORVA::trigger_landing_in_21::splneno = c.in21;
        KORVA::trigger_landing_21::splneno = c.out21;
        KORVA::trigger_landing_in::splneno = c.in;
        KORVA::trigger_landing::splneno = c.out;
        // Set anew for each row, so that a row expecting no change does not depend on what the row
        // before left.
        object("Sit").set_active(c.before);
        step();
        EXPECT_EQ(shown("Sit"), c.after) << "mission " << c.mission << (c.outside ? " outside" : " inside")
                                         << " " << c.in21 << c.out21 << c.in << c.out;
    }
}

// --- missing references ----------------------------------------------------------------------------

TEST_F(TroopTest, ChainsWithoutTheirSoldiersStillRaiseTheirFlags) {
    engine::LogCapture log;
    start(R"({"objects": [{"name": "Troops", "components": [{"type": "marine_triger_out"}]},
        {"name": "Seated", "components": [{"type": "Chinook_marines"}]}]})");
    Rope_trigger::rescuing = true;
    trigger_landing_vip::splneno = true;
    // Mission 15 in the outside view is where the seated troops get switched, so the behaviour has
    // to cope here with its Marines_sit not set.
    KORVA::target_waypoint::missionNr = 15;
    KORVA::Flir_script::inThird = true;
    step(100);
    EXPECT_TRUE(marine_triger_out::nalozeno);
    EXPECT_TRUE(at<marine_triger_out>("Troops").vylozeno);
    EXPECT_EQ(log.errors(), 0u) << log.text();
}

}  // namespace
