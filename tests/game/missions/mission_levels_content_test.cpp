// Every shipped mission level, loaded in-process: each element its rule reads is of the kind the rule
// can count (a killed range names soldiers that can die and carry no rigid body yet, a destroyed range
// vehicles or buildings that a kill removes), and every group member stands on the ground the physics
// has, neither buried nor floating.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/combat/destruction.h"
#include "game/combat/soldiers.h"
#include "game/missions/completion.h"
#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;
using KORVA::ListRange;
using KORVA::MissionCompletion;

// Takes each entry of the scenes directory by its stem, so the extension plays no part, and keeps
// those mission_of_scene recognises. Both tests below draw their levels from here, so a new
// mission scene is covered without being listed by hand.
std::vector<std::string> mission_levels() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(fs::path(HELI_CONTENT_DIR) / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (KORVA::mission_of_scene(name)) out.push_back(name);
    }
    // directory_iterator gives no fixed order. Sorting makes each run visit the levels alike,
    // though by text: "mission10" comes before "mission2".
    std::sort(out.begin(), out.end());
    return out;
}

// Looks at the object itself first, then depth-first through its children, and stops at the first
// T. An object without children and without T ends the recursion with false.
template <class T>
bool in_subtree(engine::GameObject& o) {
    if (o.get_component<T>()) return true;
    for (engine::Transform* child : o.transform().children())
        if (in_subtree<T>(child->game_object())) return true;
    return false;
}

class MissionLevelContent : public test::WorldTest {
  protected:
    // Builds a new world for each level, so nothing placed by the level before is left in it. The
    // returned rule lives in that world: use it only until the next call. The scene needs an
    // object named "Mission_rules".
    MissionCompletion& load_level(const std::string& scene) {
        make_world({.content_root = HELI_CONTENT_DIR});
        load(scene);
        step();
        return at<MissionCompletion>("Mission_rules");
    }
};

TEST_F(MissionLevelContent, EveryElementARuleReadsIsOfTheKindTheRuleCounts) {
    const std::vector<std::string> levels = mission_levels();
    // Without a lower bound, an empty or wrong directory would leave the loop with nothing to
    // check and the test would pass.
    ASSERT_GE(levels.size(), 13u);
    for (const std::string& scene : levels) {
        SCOPED_TRACE(scene);
        MissionCompletion& rule = load_level(scene);
        const int mission = rule.mission();
        // Missions 8 and 11 destroy their vehicles whatever they carry.
        const bool any_body_destroyed = mission == 8 || mission == 11;
        for (const KORVA::ObjectiveRule& objective : KORVA::mission_rule(mission).objectives)
            for (const ListRange& range : objective.ranges) {
                // The range names its list by an id, which the level's own rule object turns into
                // the actual list. The asserts below end the whole test, later levels included,
                // because the code after them dereferences what they check.
                const KORVA::ObjectList* list = rule.objects(range.list);
                ASSERT_NE(list, nullptr);
                // Both ends are inclusive: a range with first 0 and last 3 reads four elements and
                // needs a list of at least four.
                for (int i = range.first; i <= range.last; ++i) {
                    const std::string what =
                        std::string(KORVA::list_name(range.list)) + "[" + std::to_string(i) + "]";
                    ASSERT_LT(static_cast<std::size_t>(i), list->size()) << what;
                    engine::GameObject* o = (*list)[static_cast<std::size_t>(i)].get();
                    ASSERT_NE(o, nullptr) << what;
                    // Looks at the listed object alone, while the soldier script below may sit
                    // anywhere beneath it.
                    const bool body = o->get_component<engine::Rigidbody>() != nullptr;
                    if (range.kind == ListRange::killed) {
                        EXPECT_FALSE(body) << what << " counts as killed before anyone fires";
                        EXPECT_TRUE(in_subtree<KORVA::Destruct_soldier>(*o)) << what << " cannot die";
                    } else {
                        // With a body present, this passes in missions 8 and 11 and fails in the
                        // others. Without one it passes everywhere.
                        EXPECT_TRUE(any_body_destroyed || !body)
                            << what << " would be hidden, never destroyed";
                        // Here the script must be on the listed object itself; one on a child does
                        // not satisfy the check.
                        EXPECT_TRUE(o->get_component<KORVA::Destruct>() ||
                                    o->get_component<KORVA::Destruct_building>())
                            << what << " cannot be destroyed";
                    }
                }
            }
    }
}

TEST_F(MissionLevelContent, GroupMembersStandOnTheGround) {
    for (const std::string& scene : mission_levels()) {
        SCOPED_TRACE(scene);
        load_level(scene);
        engine::GameObject* groups = world().find("Groups");
        // A level without a "Groups" object has no members to place and is passed over.
        if (!groups) continue;
        for (engine::Transform* group : groups->transform().children())
            for (engine::Transform* member : group->children()) {
                const engine::GameObject& m = member->game_object();
                // Where the member's feet are: a soldier's root, a vehicle's lower face, a radar's mast foot.
                const engine::Vector3 at = member->position();
                // The offsets below are separate ifs and add up: a "Launcher" with a Destruct at
                // height 10 would have its feet at 10 - 1.5 - 2.5 = 6.
                float feet = at.y;
                if (m.get_component<KORVA::Destruct>()) feet -= 1.5f;
                if (m.get_component<KORVA::Destruct_building>()) feet -= 5;
                if (m.name() == "Launcher") feet -= 2.5f;
                if (m.name() == "Launcher_zone" || m.name().starts_with("target")) continue;
                // Stands for no terrain found. It is left in place when no hit matches, so a
                // member with no ground under it fails the comparison below.
                float ground = -1e9f;
                // Starting 300 above the member finds the ground even when the member is buried in
                // it. The tag filter passes over hits on other objects, the member's own colliders
                // among them.
                for (const engine::RaycastHit& hit : engine::Physics::raycast_all(
                         engine::Ray{at + engine::Vector3(0, 300, 0), engine::Vector3::down()}))
                    if (hit.game_object() && hit.game_object()->compare_tag("teren")) {
                        ground = hit.point.y;
                        break;
                    }
                EXPECT_NEAR(feet, ground, 0.1f) << group->game_object().name() << "/" << m.name();
            }
    }
}

}  // namespace
