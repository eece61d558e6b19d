// Every location goes on past its terrain: a ray down beyond the edge meets ground or sea, so an
// aircraft flown out of the map comes down on something instead of falling for ever.
#include <gtest/gtest.h>

#include <string>

#include "support/world_fixture.h"

namespace {

class LocationEdge : public test::WorldTest {};

TEST_F(LocationEdge, GroundOrSeaLiesBeyondTheTerrainOfEveryLocation) {
    for (int location : {9, 10, 11, 12, 13, 14}) {
        const std::string scene = "Level_" + std::to_string(location) + "_uh60";
        SCOPED_TRACE(scene);
        make_world({.content_root = HELI_CONTENT_DIR});
        load(scene);
        step();
        for (const engine::Vector3 at : {engine::Vector3(2500, 0, 0), engine::Vector3(0, 0, -3000),
                                         engine::Vector3(-2600, 0, 2600), engine::Vector3(9000, 0, 0)}) {
            bool below = false;
            for (const engine::RaycastHit& hit : engine::Physics::raycast_all(
                     engine::Ray{at + engine::Vector3(0, 500, 0), engine::Vector3::down()}, 1000))
                if (hit.game_object() &&
                    (hit.game_object()->compare_tag("teren") || hit.game_object()->compare_tag("water")))
                    below = true;
            EXPECT_TRUE(below) << "nothing under (" << at.x << ", " << at.z << ")";
        }
    }
}

}  // namespace
