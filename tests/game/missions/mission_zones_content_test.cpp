// Every zone of every shipped mission level, loaded in-process: a landing zone's pad is level and
// meets the ground at each corner (no gap to fall through, no step to catch a skid), and its volume
// reaches from just inside the pad up over it, so an aircraft resting on the pad is inside; a hold
// zone's column stands on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/missions/objective.h"
#include "support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> mission_levels() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(fs::path(HELI_CONTENT_DIR) / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (KORVA::mission_of_scene(name)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class MissionZoneContent : public test::WorldTest {};

// The terrain's height under (x, z), or nothing below 1e8 when there is no terrain there.
float terrain_under(float x, float z) {
    for (const engine::RaycastHit& hit :
         engine::Physics::raycast_all(engine::Ray{engine::Vector3(x, 1000, z), engine::Vector3::down()}))
        if (hit.game_object() && hit.game_object()->compare_tag("teren")) return hit.point.y;
    return -1e9f;
}

TEST_F(MissionZoneContent, PadsMeetTheGroundAndVolumesHoldAnAircraftRestingOnThem) {
    int zones_seen = 0;
    for (const std::string& scene : mission_levels()) {
        SCOPED_TRACE(scene);
        make_world({.content_root = HELI_CONTENT_DIR});
        load(scene);
        step();
        engine::GameObject* zones = world().find("Zones");
        if (!zones) continue;
        for (engine::Transform* child : zones->transform().children()) {
            engine::GameObject& zone = child->game_object();
            auto* volume = zone.get_component<engine::BoxCollider>();
            if (!volume || !volume->is_trigger()) continue;
            ++zones_seen;
            const std::string name = zone.name();
            engine::GameObject& mark = object("Zones/" + name + "_pad");
            const engine::Bounds space = volume->bounds();
            engine::GameObject* floor = world().find("Zones/" + name + "_pad/" + name + "_floor");
            if (!floor) {
                // A hold zone: its column rises from the ground under its middle.
                const engine::Vector3 c = mark.transform().position();
                const float ground = terrain_under(c.x, c.z);
                if (ground > -1e8f) {
                    EXPECT_LE(space.min().y, ground + 1) << name;
                }
                continue;
            }
            const engine::Bounds pad = floor->get_component<engine::BoxCollider>()->bounds();
            EXPECT_LT(space.min().y, pad.max().y)
                << name << ": a body resting on the pad is outside the volume";
            EXPECT_GT(space.max().y, pad.max().y + 2) << name << ": the volume ends at the pad";
            // The floor is a unit cube scaled to the pad: its corners, a little inside, at its top.
            for (float u : {-0.45f, 0.45f})
                for (float v : {-0.45f, 0.45f}) {
                    const engine::Vector3 p = floor->transform().transform_point(engine::Vector3(u, 0.5f, v));
                    const float ground = terrain_under(p.x, p.z);
                    if (ground < -1e8f) continue;  // at sea
                    EXPECT_LT(pad.min().y, ground)
                        << name << ": the pad floats at (" << p.x << ", " << p.z << ")";
                    EXPECT_GT(p.y, ground)
                        << name << ": the ground rises through the pad at (" << p.x << ", " << p.z << ")";
                }
        }
    }
    RecordProperty("zones", zones_seen);
}

}  // namespace
