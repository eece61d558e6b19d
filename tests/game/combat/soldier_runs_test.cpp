// The squad at the target range through `heli run`: the apache's cannon kills a soldier crossing its
// line of fire; his root falls as a rigid body and his path mover no longer carries him.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "support/scripted_run.h"
#include "support/text_helpers.h"

namespace {

TEST(SoldierRuns, TheCannonKillsASoldierOfTheSquad) {
    const test::Csv t = test::fly_flight("Level_9_apache", "apache", "soldier_cannon.json", 200,
                                         "GUI_gun.shooting,soldier_1.position,soldier_1.velocity");
    ASSERT_EQ(t.rows.size(), 200u);
    const std::size_t press = test::first_row(t, "GUI_gun.shooting", "1");
    // The velocity column stays empty until the root carries a rigid body.
    std::size_t death = t.rows.size();
    for (std::size_t r = press; r < t.rows.size() && death == t.rows.size(); ++r)
        if (!t.cell(r, "soldier_1.velocity.y").empty()) death = r;
    ASSERT_LT(death + 25, t.rows.size()) << "the soldier dies while the cannon fires";
    EXPECT_GT(t.number(death - 1, "soldier_1.position.x"), t.number(press, "soldier_1.position.x"))
        << "he walked his path until then";
    // Running he covers 5 m a second; stopped, only the bullets shove him.
    const double moved =
        std::abs(t.number(death + 25, "soldier_1.position.x") - t.number(death, "soldier_1.position.x"));
    EXPECT_LT(moved, 2.5);
}

}  // namespace
