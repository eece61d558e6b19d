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
    std::string fields = "GUI_gun.shooting";
    for (int i = 1; i <= 5; ++i)
        fields += ",soldier_" + std::to_string(i) + ".position,soldier_" + std::to_string(i) + ".velocity";
    const test::Csv t = test::fly_flight("Level_9_apache", "apache", "soldier_cannon.json", 300, fields);
    ASSERT_EQ(t.rows.size(), 300u);
    const std::size_t press = test::first_row(t, "GUI_gun.shooting", "1");
    // A soldier's velocity column stays empty until his root carries a rigid body: the first to die.
    std::string dead;
    std::size_t death = t.rows.size();
    for (std::size_t r = press; r < t.rows.size() && dead.empty(); ++r)
        for (int i = 1; i <= 5 && dead.empty(); ++i)
            if (const std::string s = "soldier_" + std::to_string(i); !t.cell(r, s + ".velocity.y").empty()) {
                dead = s;
                death = r;
            }
    ASSERT_FALSE(dead.empty()) << "a soldier dies while the cannon fires";
    ASSERT_LT(death + 25, t.rows.size());
    EXPECT_GT(t.number(death - 1, dead + ".position.x"), t.number(press, dead + ".position.x"))
        << dead << " walked his path until then";
    // Walking he covers 2 m a second and running 5; stopped, only the bullets shove him.
    const double moved =
        std::abs(t.number(death + 25, dead + ".position.x") - t.number(death, dead + ".position.x"));
    EXPECT_LT(moved, 2.0) << dead;
    EXPECT_LT(t.number(death + 25, dead + ".position.y"), 0.01) << "fallen to the ground";
}

}  // namespace
