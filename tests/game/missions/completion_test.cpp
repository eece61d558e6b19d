// The 42 missions' completion classes: one row per mission (and the cases that matter most) over a
// small level of listed objects, then what the table cannot show in one frame: orders, the boat layer
// switch, mission 38's radar panel, mission 39's escort, short lists and their validation.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "game/aircraft/flight_model.h"
#include "game/aircraft/fuel.h"
#include "game/combat/target_lock.h"
#include "game/missions/airstrike.h"
#include "game/missions/banners.h"
#include "game/missions/boats.h"
#include "game/missions/completion.h"
#include "game/missions/deck.h"
#include "game/missions/escorts.h"
#include "game/missions/fire.h"
#include "game/missions/landing_zones.h"
#include "game/missions/objective.h"
#include "game/missions/rescue.h"
#include "game/missions/troops.h"
#include "game/missions/waypoints.h"
#include "support/world_fixture.h"

namespace {

using namespace KORVA;
using engine::GameObject;

// A list as element states: 'a' alive, 'k' killed (carries a rigid body), 'h' a hidden vehicle (its
// rigid body from the start, renderer off), 'd' destroyed before the frame.
struct ListSpec {
    // This name does double duty: it is the JSON field of the mission class that receives the list
    // and the prefix of its objects' names, so it has to match the class's field exactly.
    std::string name;
    // One character per element, so the string's length is the list's length and a position in it
    // is the index in the object names.
    std::string states;
};

// Tests reach single elements through this name, for example enemy_14 for the fifteenth entry of
// "enemy". The list name in front keeps the four radar lists of mission 37 apart.
std::string element_name(const std::string& list, std::size_t i) { return list + "_" + std::to_string(i); }

// Only 'k' and 'h' change the JSON. An 'a' and a 'd' come out identical, with an empty component
// list, because a 'd' has to exist while the level loads and is destroyed by load_mission
// afterwards.
std::string element(const std::string& name, char state) {
    std::string components;
    if (state == 'k') components = R"({"type": "Rigidbody"})";
    if (state == 'h') components = R"({"type": "Rigidbody"}, {"type": "MeshRenderer", "enabled": false})";
    return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

// A level holding the completion class of `mission` on "rules", its listed objects and the objects
// its class points at.
std::string mission_scene(int mission, const std::vector<ListSpec>& lists) {
    // Every entry added here ends in a comma. That is valid JSON only because the "rules" object
    // is always appended last, without one.
    std::string objects;
    std::string fields;
    for (const ListSpec& l : lists) {
        std::string refs;
        for (std::size_t i = 0; i < l.states.size(); ++i) {
            objects += element(element_name(l.name, i), l.states[i]) + ",\n";
            // The first reference opens with a bare quote and later ones with a comma and a quote,
            // so two "enemy" elements give "enemy_0", "enemy_1" and an empty list gives nothing
            // between the brackets.
            refs += (i ? ", \"" : "\"") + element_name(l.name, i) + "\"";
        }
        // The leading comma is needed because the fields are pasted straight after the "type"
        // value of the rules component.
        fields += ", \"" + l.name + "\": [" + refs + "]";
    }
    // Mission 5 refers to a sound source through war_audio. It loops and plays from the start, so
    // a test can tell that the mission stopped it and that it did not simply run out.
    if (mission == 5) {
        objects +=
            R"({"name": "battle", "components": [{"type": "AudioSource", "clip": "battle", "loop": true,
                       "play_on_start": true}]},)";
        fields += R"(, "war_audio": "battle")";
    }
    // Mission 38 points at two children of one canvas by path. The sound source sits on the panel
    // beside the image and must not play on start, otherwise the radar test could not see the
    // mission start it.
    if (mission == 38) {
        objects += R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "panel", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "AudioSource", "clip": "radar", "play_on_start": false}]},
            {"name": "panel_text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "RADAR"}]}]},)";
        fields += R"(, "TextCanvas": "Canvas/panel", "textRadar": "Canvas/panel_text")";
    }
    // No field refers to this object, unlike those of missions 5 and 38, so its name is part of
    // what the test fixes. The child shows that switching off the parent takes its contents along.
    if (mission == 39)
        objects += R"({"name": "VYPNOUT_mission_39", "children": [{"name": "parked_truck"}]},)";
    // The class is named by number here and in completion_class, so the scene and the registry
    // lookup must keep the same "Complete_mission_" prefix.
    return R"({"objects": [)" + objects + R"({"name": "rules", "components": [{"type": "Complete_mission_)" +
           std::to_string(mission) + "\"" + fields + "}]}]}";
}

class CompletionTest : public test::WorldTest {
  protected:
    // Loads the level; the 'd' elements are destroyed before its first frame.
    void load_mission(int mission, const std::vector<ListSpec>& lists) {
        // A new name each time: the world compiles each scene file once.
        const std::string name = "level" + std::to_string(levels_++);
        content_.scene(name, mission_scene(mission, lists));
        load(name);
        // The destruction follows the load so that the lists are first filled with real objects.
        // The class then meets entries whose object has gone, which is a different case from a
        // list that was short to begin with.
        for (const ListSpec& l : lists)
            for (std::size_t i = 0; i < l.states.size(); ++i)
                if (l.states[i] == 'd') engine::destroy(*engine::find(element_name(l.name, i)));
    }

  private:
    // Counts within one test only, since the test framework builds a new fixture object for each
    // test.
    int levels_ = 0;
};

// Throws instead of returning null, so a class that was never registered ends the test with its
// name in the message and callers can use the reference unchecked.
const engine::ClassDesc& completion_class(int mission) {
    const engine::ClassDesc* c =
        engine::ClassRegistry::instance().find("Complete_mission_" + std::to_string(mission));
    if (!c) throw std::runtime_error("Complete_mission_" + std::to_string(mission) + " is not registered");
    return *c;
}

// An unknown name comes back as a readable text instead of a null access. Compared with "1", it
// fails the expectation and prints which static was not found.
std::string static_value(const std::string& qualified) {
    const engine::StaticDesc* s = engine::ClassRegistry::instance().find_static(qualified);
    return s ? s->format_current() : "<no static " + qualified + ">";
}

// Every static of the mission's class is raised exactly when `raised` names it.
void expect_own_statics(int mission, const std::set<std::string>& raised) {
    // The statics come from the registry, not from a list kept here, so a flag newly registered on
    // a mission class is checked at once and must read "0" in rows that do not name it.
    const engine::ClassDesc& cls = completion_class(mission);
    for (const auto& s : cls.statics()) {
        // Drops the class name and the dot: "Complete_mission_5" has 18 characters, so substr(19)
        // of "Complete_mission_5.splneno" leaves "splneno".
        const std::string own = s->qualified_name().substr(cls.name().size() + 1);
        EXPECT_EQ(s->format_current(), raised.count(own) ? "1" : "0") << s->qualified_name();
    }
}

// Collects the numbers of the raised step flags in ascending order, so "24" means steps 2 and 4
// and an empty string means none. The order in which they were raised is not visible here.
std::string steps_done() {
    std::string s;
    for (int k = 1; k <= 5; ++k)
        if (target_waypoint::reached(k)) s += std::to_string(k);
    return s;
}

// These are pointers, not copies: the table stores addresses once, and each row writes through
// them after its level has loaded. Statics keep their address, so resetting their values does not
// invalidate the table.
bool* const pad = &Refuel_Script::inRefuelCollider;
bool* const crashed = &helicopter_script::crashedHelicopter;
bool* const failed = &Mission_failed::missionFailed;
bool* const vip = &trigger_landing_vip::splneno;
bool* const landing = &trigger_landing::splneno;
bool* const boat_down = &Boat_trigger_2::inTrigger;
// The digits do not line up: the second boat reports through Boat_trigger_4, while boat_down above
// uses Boat_trigger_2.
bool* const boat2_down = &Boat_trigger_4::inTrigger;
bool* const rope = &Rope_trigger::rescued;
bool* const final_zone = &trigger_final::splneno;
bool* const fire1 = &Fire_fight_script::fireDone;
bool* const fire2 = &Fire_fight_script_2::fireDone;

std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The lists give the state of the targets, the set pointers give the rest of the world, and the
// last three fields give the result. For mission 8, "ddd" on the pad raises splneno and complete,
// marks step 3 and leaves the cursor at 4. Without the pad the same targets still give splneno and
// step 3, but not complete.
struct Row {
    const char* what;
    int mission;
    std::vector<ListSpec> lists;
    std::vector<bool*> set;  // raised before the first frame, after creation
    // Statics true afterwards: names without a dot are the class's own (every other one of the class
    // must be false), qualified names are other classes'.
    std::set<std::string> raised;
    int cursor;         // target_waypoint.waypoint_nr afterwards
    std::string steps;  // the steps whose flag is raised afterwards
};

// One frame of a level: everything a row sets holds from its first frame on, so each row also shows
// that the frame meeting the last objective completes the mission when the aircraft is on the pad.
TEST_F(CompletionTest, EachMissionsObjectivesCursorAndCompletionInOneFrame) {
    // When a row raises a step flag itself, the cursor need not follow. In mission 41 both fires
    // out mark step 2 and move the cursor to 3, but with waypoint2_reached already set the cursor
    // stays at 1. There the class moves it only when it marks the step itself.
    const std::vector<ListSpec> none;
    // clang-format off
    const std::vector<Row> rows = {
        {"waypoint 2 and pad",            0,  none, {&target_waypoint::waypoint2_reached, pad}, {"complete"}, 1, "2"},
        {"drop-off and pad",              1,  none, {landing, pad}, {"complete"}, 1, ""},
        {"VIP landing and pad",           2,  none, {vip, pad}, {"complete"}, 1, ""},
        {"bridge targets and pad",        3,  none, {&most_vip::splneno, pad}, {"complete"}, 1, ""},
        {"on deck, no pad needed",        4,  none, {&lod_land_trigger::landed, &lod_vip::splneno}, {"complete"}, 1, ""},
        {"on deck, targets alive",        4,  none, {&lod_land_trigger::landed, pad}, {}, 1, ""},
        {"attackers down",                5,  {{"enemy", rep('k', 8) + rep('d', 7)}}, {vip, pad}, {"splneno", "complete"}, 1, ""},
        {"a hidden vehicle is no wreck",  5,  {{"enemy", rep('k', 8) + rep('d', 6) + "h"}}, {vip, pad}, {"complete"}, 1, ""},
        {"attackers alone do not do",     5,  {{"enemy", rep('k', 8) + rep('d', 7)}}, {pad}, {"splneno"}, 1, ""},
        {"drop-off and pad",              6,  none, {landing, pad}, {"complete"}, 1, ""},
        {"sixteen destroyed",             7,  {{"enemy", rep('d', 16)}}, {pad}, {"splneno", "complete"}, 3, "2"},
        {"last one only hidden",          7,  {{"enemy", rep('d', 15) + "h"}}, {pad}, {}, 1, ""},
        {"three destroyed",               8,  {{"enemy", "ddd"}}, {pad}, {"splneno", "complete"}, 4, "3"},
        {"three destroyed, off the pad",  8,  {{"enemy", "ddd"}}, {}, {"splneno"}, 4, "3"},
        {"three destroyed, crashed",      8,  {{"enemy", "ddd"}}, {pad, crashed}, {"splneno"}, 4, "3"},
        {"one still standing",            8,  {{"enemy", "dda"}}, {pad}, {}, 1, ""},
        {"hoist rescue",                  9,  none, {&Rescue_trigger::rescued, pad}, {"splneno", "complete"}, 2, "1"},
        {"two destroyed, VIP landing",    10, {{"enemy", "dd"}}, {vip, pad}, {"splneno", "complete"}, 4, "3"},
        {"two destroyed, no landing",     10, {{"enemy", "dd"}}, {pad}, {"splneno"}, 4, "3"},
        {"six destroyed",                 11, {{"enemy", rep('d', 6)}}, {pad}, {"splneno", "complete", "waypoint1.inWaypoint"}, 2, "1"},
        {"six destroyed, failed",         11, {{"enemy", rep('d', 6)}}, {pad, failed}, {"splneno", "waypoint1.inWaypoint"}, 2, "1"},
        {"nine killed, two destroyed",    12, {{"enemy", rep('k', 9) + "dd"}}, {pad}, {"splneno", "complete", "waypoint1.inWaypoint"}, 2, "1"},
        {"a dead soldier's object gone",  12, {{"enemy", rep('k', 8) + "ddd"}}, {pad}, {}, 1, ""},
        {"both groups killed",            13, {{"enemy", rep('k', 14)}}, {pad}, {"splneno1", "splneno2", "complete", "waypoint1.inWaypoint"}, 4, "23"},
        {"second group only",             13, {{"enemy", rep('a', 6) + rep('k', 8)}}, {pad}, {"splneno2", "waypoint1.inWaypoint"}, 4, "3"},
        {"twelve killed, two destroyed",  14, {{"enemy", rep('k', 12) + "dd"}}, {pad}, {"splneno", "complete"}, 4, "3"},
        {"the same, failed",              14, {{"enemy", rep('k', 12) + "dd"}}, {pad, failed}, {"splneno"}, 4, "3"},
        {"drop-off and pad",              15, none, {landing, pad}, {"complete"}, 1, ""},
        {"failure is not consulted",      16, {{"enemy", rep('k', 17) + rep('d', 7)}}, {pad, failed}, {"splneno", "complete"}, 3, "2"},
        {"boat delivered",                17, none, {boat_down, pad}, {"splneno", "complete"}, 4, "3"},
        {"boat delivered",                18, none, {boat_down, pad}, {"splneno", "complete"}, 4, "3"},
        {"boat delivered",                19, none, {boat_down, pad}, {"splneno", "complete"}, 4, "3"},
        {"both boats delivered",          20, none, {boat_down, boat2_down, pad}, {"splneno1", "splneno2", "complete"}, 5, "24"},
        {"drop-off and pad",              21, none, {&trigger_landing_21::splneno, pad}, {"complete"}, 1, ""},
        {"six destroyed",                 22, {{"enemy", rep('d', 6)}}, {pad}, {"splneno", "complete"}, 3, "2"},
        {"vehicles and terrorists",       23, {{"enemy", rep('d', 6)}, {"terrorist", rep('k', 7)}}, {pad}, {"splneno1", "splneno2", "complete"}, 5, "34"},
        {"one terrorist alive",           23, {{"enemy", rep('d', 6)}, {"terrorist", rep('k', 6) + "a"}}, {pad}, {"splneno1"}, 4, "3"},
        {"three marks",                   24, none, {&GUI_target_switch::target1_marked, &GUI_target_switch::target2_marked,
                                                     &GUI_target_switch::target3_marked, pad}, {"splneno", "complete"}, 4, "3"},
        {"two marks",                     24, none, {&GUI_target_switch::target1_marked, &GUI_target_switch::target3_marked, pad}, {}, 1, ""},
        {"five destroyed",                25, {{"enemy", rep('d', 5)}}, {pad}, {"splneno1", "splneno2", "complete"}, 5, "34"},
        {"friendly at the final zone",    26, none, {final_zone, pad}, {"splneno", "complete"}, 5, "4"},
        {"fast-rope and VIP landing",     27, none, {rope, vip, pad}, {"splneno", "complete"}, 1, ""},
        {"fast-rope only",                27, none, {rope, pad}, {"splneno"}, 1, ""},
        {"soldiers boarded",              28, none, {&marine_triger_out::nalozeno, pad}, {"splneno", "complete"}, 1, ""},
        {"waypoint 3 and pad",            29, none, {&target_waypoint::waypoint3_reached, pad}, {"complete"}, 1, "3"},
        {"drop-off done",                 30, none, {&trigger_landing_30::splneno, pad}, {"splneno", "complete"}, 1, ""},
        {"ramp drop-off, nine and three", 31, {{"enemy", rep('k', 9) + "ddd"}}, {&trigger_landing_in_31::splneno, pad}, {"splneno", "complete"}, 5, "4"},
        {"fast-rope and VIP landing",     32, none, {rope, vip, pad}, {"splneno", "complete"}, 3, "2"},
        {"threat gone, chinook safe",     33, {{"enemy", "dd"}}, {&trigger_land_chinook::safe, pad}, {"splneno", "complete"}, 4, "3"},
        {"threat gone, chinook out",      33, {{"enemy", "dd"}}, {pad}, {"splneno"}, 4, "3"},
        {"boat hooked, drop zone",        34, none, {&Boat_trigger_1::splneno, &Boat_trigger_2::splneno, pad}, {"complete"}, 1, ""},
        {"nine killed, one destroyed",    35, {{"enemy", rep('k', 9) + "d"}}, {pad}, {"splneno", "complete"}, 3, "2"},
        {"silos gone call the strike",    36, {{"enemy", "dddd"}}, {pad}, {"splneno", "complete", "trigger_f16.playAnim"}, 4, "3"},
        {"four radar sites",              37, {{"Radar1_enemy", "kkkkkd"}, {"Radar2_enemy", "kkkk"}, {"Radar3_enemy", "kkkkkd"},
                                               {"Radar4_enemy", "kkkkkd"}}, {pad}, {"splneno1", "splneno2", "splneno3", "splneno4", "splneno", "complete"}, 5, "1234"},
        {"site 2 holds out",              37, {{"Radar1_enemy", "kkkkkd"}, {"Radar2_enemy", "kkka"}, {"Radar3_enemy", "kkkkkd"},
                                               {"Radar4_enemy", "kkkkkd"}}, {pad}, {"splneno1", "splneno3", "splneno4"}, 5, "134"},
        {"two radar sites",               38, {{"Radar1_enemy", "kkkkkd"}, {"Radar2_enemy", rep('k', 15) + "dd"}}, {pad}, {"splneno1", "splneno2", "splneno", "complete"}, 4, "23"},
        {"first site's radar hidden",     38, {{"Radar1_enemy", "kkkkkh"}, {"Radar2_enemy", rep('k', 15) + "dd"}}, {pad}, {"splneno2"}, 4, "3"},
        {"escort through",                39, {{"friendly", "aaaa"}}, {final_zone, pad}, {"splneno", "complete"}, 2, "1"},
        {"a friendly lost",               39, {{"friendly", "aaad"}}, {final_zone, pad}, {"failed"}, 2, "1"},
        {"both boats delivered",          40, none, {boat_down, boat2_down, pad}, {"splneno1", "splneno2", "complete"}, 1, ""},
        {"tank full, fires out",          41, none, {&Skycrane_hadice_konec_collision::waterTankFull, fire1, fire2, pad}, {"splneno1", "splneno2", "complete"}, 3, "12"},
        {"fires out before a full tank",  41, none, {fire1, fire2, pad}, {"splneno2"}, 3, "2"},
        {"step 2 already done",           41, none, {&target_waypoint::waypoint2_reached, fire1, fire2, pad}, {"splneno2"}, 1, "2"},
    };
    // clang-format on
    std::set<int> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE("mission " + std::to_string(row.mission) + ": " + row.what);
        covered.insert(row.mission);
        // Rows share static flags such as the pad or the crash, and loading a level does not clear
        // all of them. Without this reset, a flag from one row could complete or block the next.
        engine::ClassRegistry::instance().reset_statics();
        load_mission(row.mission, row.lists);
        // This must come after the load, because creating a mission class clears some of these
        // inputs. Laser marks set before loading mission 24, for instance, would be gone by the
        // first frame.
        for (bool* flag : row.set) *flag = true;
        step();

        expect_own_statics(row.mission, row.raised);
        const engine::ClassDesc& cls = completion_class(row.mission);
        // expect_own_statics walks the statics the class has, so it would not notice a row naming
        // one that does not exist. The lookup below catches such a misspelling, and names with a
        // dot are checked by value.
        for (const std::string& name : row.raised) {
            if (name.find('.') != std::string::npos)
                EXPECT_EQ(static_value(name), "1") << name;
            else
                EXPECT_NE(engine::ClassRegistry::instance().find_static(cls.name() + "." + name), nullptr)
                    << cls.name() << " has no " << name;
        }
        // complete_flag finds the flag by mission number, so this also ties the numbered lookup to
        // the static of the same mission's class.
        EXPECT_EQ(complete_flag(row.mission), row.raised.count("complete") > 0);
        EXPECT_EQ(target_waypoint::waypoint_nr, row.cursor);
        EXPECT_EQ(steps_done(), row.steps);

        // Loading the level again starts the mission afresh.
        load_mission(row.mission, row.lists);
        // The statics are deliberately not reset before this reload and no frame runs after it.
        // The flags can only be down if creating the class cleared them, which is what a restarted
        // mission relies on.
        SCOPED_TRACE("reloaded");
        expect_own_statics(row.mission, {});
    }
    // The set ignores repeated rows of one mission, so 42 means that each mission number occurs at
    // least once. Adding a mission means adding a row and raising this number.
    EXPECT_EQ(covered.size(), 42u);
}

TEST_F(CompletionTest, CreationAlsoClearsTheRefuelReadinessAndTheLaserMarks) {
    // The flag is raised anew in each pass because the load before it has just cleared it. No
    // frame is stepped, so the clearing has to happen on loading.
    for (int mission : {0, 29}) {
        Refuel_Script::refuelReady = true;
        load_mission(mission, {});
        EXPECT_FALSE(Refuel_Script::refuelReady) << mission;
    }
    GUI_target_switch::target1_marked = GUI_target_switch::target2_marked =
        GUI_target_switch::target3_marked = true;
    load_mission(24, {});
    EXPECT_FALSE(GUI_target_switch::target1_marked || GUI_target_switch::target2_marked ||
                 GUI_target_switch::target3_marked);
    // Other missions leave them alone.
    Refuel_Script::refuelReady = true;
    // Mission 1 stands for the others: the flag was raised just before the load and must survive
    // it, which shows that the clearing belongs to particular missions and is not done by every
    // load.
    load_mission(1, {});
    EXPECT_TRUE(Refuel_Script::refuelReady);
}

TEST_F(CompletionTest, CompleteStaysRaisedAfterACrashAndFlagsStayAfterTheirSourceFalls) {
    load_mission(9, {});
    Rescue_trigger::rescued = true;
    Refuel_Script::inRefuelCollider = true;
    step();
    ASSERT_TRUE(Complete_mission_9::complete);
    // Both the source of the objective and the condition for completing are taken away, and three
    // frames give the class time to drop its flags if it copied its inputs. The order matters: a
    // crash before completion does block it, as mission 8's crashed row shows.
    Rescue_trigger::rescued = false;
    helicopter_script::crashedHelicopter = true;
    step(3);
    EXPECT_TRUE(Complete_mission_9::splneno);
    EXPECT_TRUE(Complete_mission_9::complete);
    EXPECT_TRUE(complete_flag(9));
    // Valid mission numbers run from 0 to 41. The values just outside must give false and not read
    // past the missions.
    EXPECT_FALSE(complete_flag(42));
    EXPECT_FALSE(complete_flag(-1));
}

// The two groups of mission 13 and the sites of mission 37 fall in any order; the cursor shows the step
// after the one that fell last.
TEST_F(CompletionTest, ObjectivesMetInEitherOrderLeaveTheCursorAfterTheLastOne) {
    struct Order {
        int mission;
        std::vector<ListSpec> lists;
        std::vector<std::vector<std::string>> waves;  // objects killed before each frame
        int cursor;
    };
    // Both ends are included, so names("enemy", 0, 5) yields six objects, enemy_0 to enemy_5.
    auto names = [](const std::string& list, int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) out.push_back(element_name(list, static_cast<std::size_t>(i)));
        return out;
    };
    // In mission 13, enemies 0 to 5 belong to step 2 and 6 to 13 to step 3. Felling the second
    // group last leaves the cursor at 4, and felling the first group last leaves it at 3. In
    // mission 37 site n is step n, so ending with site 3 gives 4 and ending with site 1 gives 2.
    const std::vector<Order> orders = {
        {13, {{"enemy", rep('a', 14)}}, {names("enemy", 0, 5), names("enemy", 6, 13)}, 4},
        {13, {{"enemy", rep('a', 14)}}, {names("enemy", 6, 13), names("enemy", 0, 5)}, 3},
        {37,
         {{"Radar1_enemy", "aaaaad"},
          {"Radar2_enemy", "aaaa"},
          {"Radar3_enemy", "aaaaad"},
          {"Radar4_enemy", "aaaaad"}},
         {names("Radar4_enemy", 0, 4), names("Radar2_enemy", 0, 3), names("Radar1_enemy", 0, 4),
          names("Radar3_enemy", 0, 4)},
         4},
        {37,
         {{"Radar1_enemy", "aaaaad"},
          {"Radar2_enemy", "aaaa"},
          {"Radar3_enemy", "aaaaad"},
          {"Radar4_enemy", "aaaaad"}},
         {names("Radar3_enemy", 0, 4), names("Radar4_enemy", 0, 4), names("Radar2_enemy", 0, 3),
          names("Radar1_enemy", 0, 4)},
         2},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE("mission " + std::to_string(o.mission) + ", cursor " + std::to_string(o.cursor));
        engine::ClassRegistry::instance().reset_statics();
        load_mission(o.mission, o.lists);
        // The aircraft is on the pad from the start, so completion waits for the targets alone and
        // must come in the frame of the last wave.
        Refuel_Script::inRefuelCollider = true;
        step();
        // The sixth elements of sites 1, 3 and 4 are destroyed from the start. This frame shows
        // that they do not fulfil a site while its other five stand.
        EXPECT_EQ(steps_done(), "");
        for (std::size_t w = 0; w < o.waves.size(); ++w) {
            // Checked before each wave, including the last, so completing with one group still
            // standing would be caught.
            EXPECT_FALSE(complete_flag(o.mission));
            // Adding a rigid body is what marks a soldier as killed, as with 'k' at loading. The
            // object itself stays in the level.
            for (const std::string& n : o.waves[w]) object(n).add_component<engine::Rigidbody>();
            step();
        }
        EXPECT_EQ(target_waypoint::waypoint_nr, o.cursor);
        EXPECT_TRUE(complete_flag(o.mission));
    }
}

TEST_F(CompletionTest, BoatMissionsLetLayers2And22CollideOnlyWhileABoatIsHooked) {
    for (int mission : {20, 34, 40}) {
        SCOPED_TRACE(mission);
        load_mission(mission, {});
        // Starts from the opposite of the expected state, so the first frame has to switch the
        // collision off itself and cannot pass on a setting left by an earlier pass.
        engine::Physics::ignore_layer_collision(2, 22, false);
        step();
        EXPECT_TRUE(engine::Physics::get_ignore_layer_collision(2, 22));
        // Each class has its own hooked flag. Raising the three together saves choosing one by
        // mission number, since just one of the classes is loaded in each pass.
        Complete_mission_20::hooked = Complete_mission_34::hooked = Complete_mission_40::hooked = true;
        step();
        EXPECT_FALSE(engine::Physics::get_ignore_layer_collision(2, 22));
        Complete_mission_20::hooked = Complete_mission_34::hooked = Complete_mission_40::hooked = false;
        step();
        EXPECT_TRUE(engine::Physics::get_ignore_layer_collision(2, 22));
    }
    // Other missions leave the pair alone.
    load_mission(17, {});
    // No boat is hooked at this point, so a class that managed the pair would set it back to
    // ignored in the next frame.
    engine::Physics::ignore_layer_collision(2, 22, false);
    step();
    EXPECT_FALSE(engine::Physics::get_ignore_layer_collision(2, 22));
}

TEST_F(CompletionTest, Mission5SilencesTheBattleOnceItsAttackersAreDown) {
    // Entries 0 to 7 count once killed, but 8 to 14 have to be gone. Entry 14 is the last one
    // open, which is why it is destroyed below and not given a rigid body.
    load_mission(5, {{"enemy", rep('k', 8) + rep('d', 6) + "a"}});
    step();
    auto& battle = *object("battle").get_component<engine::AudioSource>();
    // Without this check the final one would also pass for a source that had never started.
    EXPECT_TRUE(battle.is_playing());
    engine::destroy(object(element_name("enemy", 14)));
    step();
    EXPECT_TRUE(Complete_mission_5::splneno);
    EXPECT_FALSE(battle.is_playing());
}

TEST_F(CompletionTest, Mission38ShowsItsRadarPanelForFiveSecondsWhenTheFirstSiteFalls) {
    // Stands for what an earlier, failed mission left behind. It is set before the load so that
    // the checks after the first frame can show mission 38 starting clean.
    Mission_failed::missionFailed = true;
    target_waypoint::waypoint_nr = 4;
    // The first site lacks only its sixth element and the second site is untouched, so the panel
    // can be triggered by the first site alone.
    load_mission(38, {{"Radar1_enemy", "kkkkka"}, {"Radar2_enemy", rep('a', 17)}});
    auto& image = *object("panel").get_component<engine::Image>();
    auto& text = *object("panel_text").get_component<engine::Text>();
    auto& voice = *object("panel").get_component<engine::AudioSource>();
    step();
    EXPECT_FALSE(Mission_failed::missionFailed);
    EXPECT_EQ(target_waypoint::waypoint_nr, 1);
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(text.enabled());
    EXPECT_FALSE(voice.is_playing());

    engine::destroy(object(element_name("Radar1_enemy", 5)));
    step();
    EXPECT_TRUE(Complete_mission_38::splneno1);
    // The first site of this mission is step 2, so the cursor moves on to 3. Completing both sites
    // at once, as in the table, leaves it at 4.
    EXPECT_EQ(target_waypoint::waypoint_nr, 3);
    EXPECT_TRUE(image.enabled());
    EXPECT_TRUE(text.enabled());
    EXPECT_TRUE(voice.is_playing());
    step(124);  // 4.96 s
    EXPECT_TRUE(image.enabled());
    // A frame lasts 0.04 s, so the 126 frames since the panel appeared make 5.04 s. The checks on
    // either side of the limit leave a little room and do not depend on the exact frame in which
    // it goes dark.
    step(2);
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(text.enabled());
}

TEST_F(CompletionTest, Mission39SwitchesOffItsVehiclesAndALostFriendlyKeepsSteppingAndNeverCompletes) {
    load_mission(39, {{"friendly", "aaaa"}});
    // The vehicles are still there after loading, so it is the first frame that removes them.
    EXPECT_NE(engine::find("parked_truck"), nullptr);
    step();
    EXPECT_EQ(engine::find("VYPNOUT_mission_39"), nullptr);
    EXPECT_EQ(engine::find("parked_truck"), nullptr);
    EXPECT_FALSE(Complete_mission_39::failed);

    engine::destroy(object(element_name("friendly", 2)));
    Refuel_Script::inRefuelCollider = true;
    step();
    EXPECT_TRUE(Complete_mission_39::failed);
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    // Moves the cursor away by hand to tell a single write from a repeated one. It is back at 2
    // after the next frame, so the class sets it again while the mission is failed.
    target_waypoint::waypoint_nr = 4;
    // The escort now reaches the final zone with the aircraft on the pad, which completes the
    // mission when all four friendlies live. After a loss neither splneno nor complete may follow.
    trigger_final::splneno = true;
    step();
    EXPECT_EQ(target_waypoint::waypoint_nr, 2);
    EXPECT_FALSE(Complete_mission_39::splneno);
    EXPECT_FALSE(Complete_mission_39::complete);
}

// The minimum list lengths of the missions, from the mission briefs.
struct Minimum {
    // A mission with several lists has one row per list, so mission 37 appears four times and
    // lists_at_minimum gathers its rows again by this number.
    int mission;
    const char* list;
    int length;
};
const Minimum minimums[] = {
    {5, "enemy", 15},        {7, "enemy", 16},        {8, "enemy", 3},          {10, "enemy", 2},
    {11, "enemy", 6},        {12, "enemy", 11},       {13, "enemy", 14},        {14, "enemy", 14},
    {16, "enemy", 24},       {22, "enemy", 6},        {23, "enemy", 6},         {23, "terrorist", 7},
    {25, "enemy", 5},        {31, "enemy", 12},       {33, "enemy", 2},         {35, "enemy", 10},
    {36, "enemy", 4},        {37, "Radar1_enemy", 6}, {37, "Radar2_enemy", 4},  {37, "Radar3_enemy", 6},
    {37, "Radar4_enemy", 6}, {38, "Radar1_enemy", 6}, {38, "Radar2_enemy", 17}, {39, "friendly", 4},
};

// Every list of the mission at its minimum, with `shorter` one element short.
std::vector<ListSpec> lists_at_minimum(int mission, const char* shorter, char state) {
    std::vector<ListSpec> lists;
    // Lists other than the shortened one stay at full length, so a scene has a single fault to
    // report. With a null `shorter` nothing is shortened. The names are compared as strings
    // because comparing the two char pointers would compare addresses.
    for (const Minimum& m : minimums)
        if (m.mission == mission)
            lists.push_back(
                {m.list, rep(state, m.length - (shorter && std::string(shorter) == m.list ? 1 : 0))});
    return lists;
}

TEST_F(CompletionTest, ContentValidationReportsAListShorterThanItsMissionNeeds) {
    // Creates the world without loading a level, since the scenes below are only validated and
    // never run.
    make_world();
    for (const Minimum& m : minimums) {
        SCOPED_TRACE(std::to_string(m.mission) + " " + m.list);
        // Mission and list together make the scene name unique, for example short_37_Radar2_enemy.
        // The mission number alone would repeat for missions with several lists.
        const std::string at = std::to_string(m.mission) + "_" + m.list;
        content_.scene("short_" + at, mission_scene(m.mission, lists_at_minimum(m.mission, m.list, 'a')));
        content_.scene("enough_" + at, mission_scene(m.mission, lists_at_minimum(m.mission, nullptr, 'a')));
        std::vector<engine::ContentError> found;
        // Returns the errors gathered since the last call and empties `found`, so the check of the
        // short scene does not see entries from the full one. Warnings are left out and do not
        // fail the test.
        auto errors = [&] {
            std::vector<std::string> out;
            for (const engine::ContentError& e : found)
                if (!e.warning) out.push_back(e.format());
            found.clear();
            return out;
        };
        EXPECT_NE(world().content().scene_content("enough_" + at, found), nullptr);
        EXPECT_EQ(errors(), std::vector<std::string>{});
        // A scene with an error is not handed out at all: the result is null, in addition to the
        // message.
        EXPECT_EQ(world().content().scene_content("short_" + at, found), nullptr);
        const std::vector<std::string> reported = errors();
        // Has to stop the test on failure, because reported[0] is read below.
        ASSERT_EQ(reported.size(), 1u);
        // For mission 5 this reads "enemy holds 14 objects, mission 5 needs at least 15".
        const std::string expected = std::string(m.list) + " holds " + std::to_string(m.length - 1) +
                                     " objects, mission " + std::to_string(m.mission) + " needs at least " +
                                     std::to_string(m.length);
        EXPECT_NE(reported[0].find(expected), std::string::npos) << reported[0];
        // The message must also say where the list is: the mission class is the first and only
        // component of "rules".
        EXPECT_NE(reported[0].find("components[0]"), std::string::npos) << reported[0];
    }
}

// A list cut short after loading, as code could leave it: the objectives that need its missing element
// stay open and nothing else goes wrong.
TEST_F(CompletionTest, ListsTooShortLeaveTheirObjectivesOpen) {
    struct Short {
        int mission;
        std::vector<ListSpec> lists;  // all met as loaded
        std::vector<bool*> set;
        // Each case needs a different component type, so the cut is a function. The lambdas
        // capture nothing and therefore convert to a plain function pointer.
        void (*cut)(GameObject& rules);
        std::set<std::string> raised;
    };
    // clang-format off
    const std::vector<Short> cases = {
        {5,  {{"enemy", rep('k', 8) + rep('d', 7)}}, {pad},
         [](GameObject& r) { r.get_component<Complete_mission_5>()->enemy.pop_back(); }, {}},
        {8,  {{"enemy", "ddd"}}, {pad},
         [](GameObject& r) { r.get_component<Complete_mission_8>()->enemy.pop_back(); }, {}},
        {13, {{"enemy", rep('k', 14)}}, {pad},
         [](GameObject& r) { r.get_component<Complete_mission_13>()->enemy.resize(13); }, {"splneno1"}},
        {23, {{"enemy", rep('d', 6)}, {"terrorist", rep('k', 7)}}, {pad},
         [](GameObject& r) { r.get_component<Complete_mission_23>()->terrorist.clear(); }, {"splneno1"}},
        {37, {{"Radar1_enemy", "kkkkkd"}, {"Radar2_enemy", "kkkk"}, {"Radar3_enemy", "kkkkkd"}, {"Radar4_enemy", "kkkkkd"}}, {pad},
         [](GameObject& r) { r.get_component<Complete_mission_37>()->Radar2_enemy.pop_back(); }, {"splneno1", "splneno3", "splneno4"}},
        {38, {{"Radar1_enemy", "kkkkkd"}, {"Radar2_enemy", rep('k', 15) + "dd"}}, {pad},
         [](GameObject& r) { r.get_component<Complete_mission_38>()->Radar2_enemy.pop_back(); }, {"splneno1"}},
        // Units missing from the list are no losses, but the escort cannot succeed without them.
        {39, {{"friendly", "aaaa"}}, {final_zone, pad},
         [](GameObject& r) { r.get_component<Complete_mission_39>()->friendly.pop_back(); }, {}},
    };
    // clang-format on
    for (const Short& c : cases) {
        SCOPED_TRACE(c.mission);
        engine::ClassRegistry::instance().reset_statics();
        load_mission(c.mission, c.lists);
        // The list can only be shortened now, because a scene that is short from the start is
        // refused by validation. It happens before the first frame, so the class never sees the
        // full list in a frame.
        c.cut(object("rules"));
        for (bool* flag : c.set) *flag = true;
        // Starts after loading, so the count covers just the two frames that run with the short
        // list.
        engine::LogCapture log;
        step(2);
        EXPECT_EQ(log.errors(), 0u) << log.text();
        // Objectives that do not need the missing entry still count. In mission 13, resizing to 13
        // removes enemy_13 from the second group, so splneno1 is raised and splneno2 is not. In
        // mission 39 the empty set also demands that failed stays down.
        expect_own_statics(c.mission, c.raised);
    }
}

}  // namespace
