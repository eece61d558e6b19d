// The water-effects bubble: a copy rises at its updrift to the water level and stops or is removed
// there, facing the camera on the way.
#include <gtest/gtest.h>

#include "engine/services/water_bubbles.h"
#include "support/world_fixture.h"

namespace {

using engine::Vector3;
using engine::WaterBubbles;

class WaterBubblesTest : public test::WorldTest {
  protected:
    // A copy of the bubble template made at (0, -3, 0), water level 2, updrift 2.5 m/s.
    engine::GameObject& spawn(bool remove_at_surface) {
        content_.tmpl("bubble",
                      R"({"object": {"name": "bubble", "components": [{"type": "WaterBubbles"}]}})");
        content_.scene("s", R"({"objects": [{"name": "main_Camera", "position": [0, 0, -10]}]})");
        load("s");
        engine::TemplateRef tmpl = world().get_template("bubble");
        auto* kit = tmpl.root()->get_component<WaterBubbles>();
        kit->set_camera(engine::find("main_Camera"));
        kit->set_water_level(2);
        kit->set_updrift(2.5f);
        kit->set_remove_at_surface(remove_at_surface);
        return engine::instantiate(tmpl, {0, -3, 0}, engine::Quaternion::identity());
    }
};

TEST_F(WaterBubblesTest, BubbleRisesAtItsUpdriftAndStopsAtTheWaterLevel) {
    engine::GameObject& bubble = spawn(false);
    EXPECT_EQ(bubble.name(), "bubble(Clone)");
    step(10);  // 0.4 s at 2.5 m/s
    EXPECT_NEAR(bubble.transform().position().y, -2, 1e-4f);
    EXPECT_FALSE(bubble.get_component<WaterBubbles>()->surfaced());
    const Vector3 to_camera = (Vector3(0, 0, -10) - bubble.transform().position()).normalized();
    EXPECT_LT(Vector3::distance(bubble.transform().forward(), to_camera), 1e-3f) << "faces the camera";

    step(41);  // 1.64 s more would carry it 4.1 m higher; the surface is 4 m above
    EXPECT_NEAR(bubble.transform().position().y, 2, 1e-4f);
    EXPECT_TRUE(bubble.get_component<WaterBubbles>()->surfaced());
    step(10);
    EXPECT_FLOAT_EQ(bubble.transform().position().y, 2) << "held at the surface";
    EXPECT_FLOAT_EQ(bubble.transform().position().x, 0);
}

TEST_F(WaterBubblesTest, BubbleRemovedAtTheSurfaceWhenAsked) {
    spawn(true);
    step(49);  // 1.96 s: still 0.1 m below
    ASSERT_NE(engine::find("bubble(Clone)"), nullptr);
    step(2);
    EXPECT_EQ(engine::find("bubble(Clone)"), nullptr);
}

}  // namespace
