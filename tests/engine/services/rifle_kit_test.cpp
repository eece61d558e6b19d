// The scoped-rifle kit: shots held back by the cadence and the bolt cycle, the bullet copy and its
// flight, the scope zoom, and the aim sway under the world's seed and a held breath.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/services/rifle_kit.h"
#include "support/world_fixture.h"

namespace {

using engine::ScopedRifle;
using engine::Vector3;

// scene() makes a new world on each call, so one test can run several set-ups in a row. rifle()
// and fov() look their objects up again each time and so follow the newest world; both need
// scene() to have run.
class RifleKitTest : public test::WorldTest {
  protected:
    // The rifle stands at (0, 1, 0) turned to look along +x; its scope camera has 60 degrees.
    void scene(const std::string& rifle_fields, std::uint64_t seed = 1) {
        // rifle_fields is pasted straight behind the bullet speed, so it is either empty or starts
        // with a comma, as in: , "sway_amplitude": 0
        content_.tmpl("AS_Bullet", R"({"object": {"name": "AS_Bullet"}})");
        content_.scene("s", R"({"objects": [
            {"name": "ScopeCam", "components": [{"type": "Camera", "field_of_view": 60}]},
            {"name": "M24", "position": [0, 1, 0], "rotation": [0, 90, 0],
             "components": [{"type": "ScopedRifle", "scope_camera": "ScopeCam", "bullet": "AS_Bullet",
                             "bullet_speed": 100)" +
                                rifle_fields + "}]}]}");
        // The seed belongs to the world, so it is given before the rifle is loaded into it.
        make_world({.random_seed = seed});
        load("s");
    }
    ScopedRifle& rifle() { return *engine::find("M24")->get_component<ScopedRifle>(); }
    float fov() { return engine::find("ScopeCam")->get_component<engine::Camera>()->field_of_view(); }
    static bool near(Vector3 a, Vector3 b) { return Vector3::distance(a, b) < 1e-3f; }
};

TEST_F(RifleKitTest, AShotSendsATaggedBulletCopyAlongTheRiflesForward) {
    // Without sway the rifle's forward is exactly +x, which the positions below rely on.
    scene(R"(, "sway_amplitude": 0)");
    ASSERT_TRUE(rifle().fire());
    engine::GameObject* bullet = engine::find("AS_Bullet(Clone)");
    ASSERT_NE(bullet, nullptr);
    // The template carries no tag; the shot puts it on the copy.
    EXPECT_EQ(bullet->tag(), "Bullet");
    EXPECT_EQ(engine::find_with_tag("Bullet"), bullet);
    EXPECT_EQ(rifle().last_bullet(), bullet);
    EXPECT_TRUE(near(bullet->transform().position(), {0, 1, 0})) << "leaves from the rifle";
    step(5);  // 0.2 s at 100 m/s along +x
    EXPECT_TRUE(near(bullet->transform().position(), {20, 1, 0}))
        << bullet->transform().position().x << " " << bullet->transform().position().z;
}

TEST_F(RifleKitTest, TheCadenceAndTheBoltCycleHoldTheNextShotBack) {
    struct Case {
        const char* what;
        float shots_per_second;
        float bolt_cycle;
        int frames_after_shot;  // 1/25 s each
        bool fires;
        bool bolt_cycling;
    };
    // Both waits start at the shot and the longer one decides. In the first row the cadence is
    // over after 1/2 = 0.5 s, but the bolt needs 1 s. In the third the bolt is done after 0.2 s,
    // while the cadence needs 1/0.5 = 2 s. The rows that fire wait 26 and 51 frames, one past the
    // limits of 25 and 50, so rounding cannot tip them.
    const Case cases[] = {
        {"bolt still worked after the cadence", 2, 1, 15, false, true},        // 0.6 s
        {"bolt done", 2, 1, 26, true, false},                                  // 1.04 s
        {"cadence longer than the bolt cycle", 0.5f, 0.2f, 25, false, false},  // 1 s of 2 s
        {"both done", 0.5f, 0.2f, 51, true, false},                            // 2.04 s
        {"right after the shot", 10, 0, 1, false, false},                      // 0.04 s of 0.1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene(R"(, "sway_amplitude": 0, "shots_per_second": )" + std::to_string(c.shots_per_second) +
              R"(, "bolt_cycle": )" + std::to_string(c.bolt_cycle));
        // A rifle that has not fired yet is ready and has no wait to sit out.
        step(3);
        EXPECT_TRUE(rifle().ready());
        ASSERT_TRUE(rifle().fire());
        EXPECT_FALSE(rifle().fire()) << "never twice at once";
        step(c.frames_after_shot);
        // Read before the next fire(), since a shot that succeeds would start the bolt cycle anew.
        EXPECT_EQ(rifle().bolt_cycling(), c.bolt_cycling);
        EXPECT_EQ(rifle().fire(), c.fires);
        // A refused shot is neither counted nor given a bullet.
        EXPECT_EQ(rifle().shots_fired(), c.fires ? 2 : 1);
        EXPECT_EQ(world().find_all_with_tag("Bullet").size(), c.fires ? 2u : 1u);
    }
}

TEST_F(RifleKitTest, AnInactiveRifleDoesNotFire) {
    scene("");
    // The reference is taken while the object is still active, so the call below does not depend
    // on looking up an inactive one.
    ScopedRifle& r = rifle();
    engine::find("M24")->set_active(false);
    EXPECT_FALSE(r.fire());
    EXPECT_EQ(world().find_with_tag("Bullet"), nullptr);
}

TEST_F(RifleKitTest, ZoomNarrowsTheScopeAndBack) {
    scene(R"(, "zoomed_field_of_view": 12)");
    EXPECT_FALSE(rifle().zoomed());
    EXPECT_FLOAT_EQ(fov(), 60);
    // The message and toggle_zoom() work the same switch: the message zooms in, the direct call
    // zooms out again.
    EXPECT_TRUE(engine::send_message(*engine::find("M24"), "ToggleZoom", {}, true));
    EXPECT_TRUE(rifle().zoomed());
    EXPECT_FLOAT_EQ(fov(), 12);
    rifle().toggle_zoom();
    EXPECT_FALSE(rifle().zoomed());
    EXPECT_FLOAT_EQ(fov(), 60) << "back to the camera's own";
}

TEST_F(RifleKitTest, SwayRepeatsForASeedAndStopsWhileTheBreathIsHeld) {
    auto sway_after = [&](std::uint64_t seed) {
        // Each call builds a fresh world, so the seed is the one thing that differs between runs
        // of the same 7 frames.
        scene(R"(, "sway_amplitude": 2, "sway_frequency": 0.5)", seed);
        step(7);
        return rifle().sway();
    };
    const Vector3 a = sway_after(7);
    const Vector3 b = sway_after(7);
    const Vector3 other = sway_after(8);
    // Exact equality on purpose: the same seed and the same steps must give the same numbers, not
    // merely close ones.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_GT(Vector3::distance(a, other), 1e-4f) << "another seed, another sway";

    // Within the figure: yaw up to the amplitude, pitch up to half of it; the rifle turns with it.
    for (int i = 0; i < 50; ++i) {
        step();
        const Vector3 s = rifle().sway();
        ASSERT_LE(std::abs(s.y), 2.0f + 1e-4f);
        ASSERT_LE(std::abs(s.x), 1.0f + 1e-4f);
        // The sway is laid over the rest rotation of 90 degrees about y. It does not pile up from
        // frame to frame, or the rifle would drift off its aim.
        ASSERT_TRUE(engine::Quaternion::approximately(
            engine::find("M24")->transform().rotation(),
            engine::Quaternion::euler(0, 90, 0) * engine::Quaternion::euler(s)));
    }
    // The rifle is really swaying here, so the stillness below comes from the held breath.
    EXPECT_GT(rifle().sway().magnitude(), 0);

    EXPECT_TRUE(engine::send_message(*engine::find("M24"), "HoldBreath", true, true));
    // The factor drops to 0 with the message itself, before a frame has passed.
    EXPECT_FLOAT_EQ(rifle().breath_factor(), 0);
    for (int i = 0; i < 10; ++i) {
        step();
        ASSERT_TRUE(near(rifle().sway(), {0, 0, 0}));
        ASSERT_TRUE(near(engine::find("M24")->transform().forward(), {1, 0, 0})) << "steady on the rest aim";
    }
    ASSERT_TRUE(rifle().fire());
    // With the sway held at zero the bullet leaves along the rest aim.
    EXPECT_TRUE(near(rifle().last_bullet()->transform().forward(), {1, 0, 0}));

    rifle().hold_breath(false);
    EXPECT_FLOAT_EQ(rifle().breath_factor(), 1);
    // Releasing the breath restores the factor at once; the sway comes back with the next frame.
    step();
    EXPECT_GT(rifle().sway().magnitude(), 1e-4f);
}

}  // namespace
