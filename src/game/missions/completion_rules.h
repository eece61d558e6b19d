// The 42 missions' completion rules as data: what each objective watches, what meeting it does, and
// what completes the mission. The Complete_mission classes (completion.h) run them.
#pragma once

#include <string_view>
#include <vector>

namespace KORVA {

inline constexpr int mission_count = 42;

// The object lists a completion class carries, named as content names them.
enum class MissionList { enemy, terrorist, friendly, Radar1_enemy, Radar2_enemy, Radar3_enemy, Radar4_enemy };
std::string_view list_name(MissionList list);

// Elements `first` to `last` of a list, every one killed (the object exists and carries a rigid body:
// a dead soldier) or destroyed (no live object left: a hidden vehicle still exists and does not count).
struct ListRange {
    enum Kind { killed, destroyed };
    MissionList list;
    int first;
    int last;
    Kind kind;
};

// What a met objective does with the class's own objects.
enum class ObjectiveEffect {
    none,
    stop_war_audio,    // the battle noise stops
    show_radar_panel,  // the radar panel speaks and shows itself for a while
};

// A watch on one of these elements no longer existing: it raises `flag` and performs `step` in every
// frame that sees one gone, and holds the objective back (a lost unit stays lost).
struct LossWatch {
    ListRange watched;
    bool* flag;
    int step;
};

struct ObjectiveRule {
    bool* flag = nullptr;              // the objective flag; evaluated while it is false
    std::vector<ListRange> ranges{};   // all must hold, tested in order
    std::vector<const bool*> needs{};  // flags of others (or of the class) that must all hold
    std::vector<bool*> raises{};       // flags of others set once it is met
    ObjectiveEffect effect = ObjectiveEffect::none;
    int step = 0;                      // objective step performed once it is met; 0 for none
    bool step_unless_reached = false;  // no step when that step is already done
    std::vector<LossWatch> losses{};
};

struct MissionRule {
    std::vector<bool*> cleared_on_create{};   // besides the class's own flags
    std::vector<ObjectiveRule> objectives{};  // evaluated in this order every frame
    std::vector<const bool*> needs{};         // terms of `complete` besides not crashed
    bool pad = true;                          // the aircraft must be on the base pad
    bool not_failed = false;                  // the mission must not have failed
    const bool* hooked = nullptr;             // collisions of layers 2 and 22 only while this holds
};

// The rule of mission 0 to 41.
const MissionRule& mission_rule(int mission);
// The fewest elements `list` must hold for the rule's highest index; 0 when the rule does not read it.
int minimum_length(const MissionRule& rule, MissionList list);

}  // namespace KORVA
