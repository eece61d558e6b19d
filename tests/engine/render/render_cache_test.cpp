// Kept render state: a renderer's world box follows its transform, its parents and its mesh, and
// the null back end builds what it would draw only once someone reads it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "support/world_fixture.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::MeshRenderer;
using engine::Vector3;

// The truck hangs under a moved parent, so its world box depends on two transforms and a mesh. The
// tests change one of these and then read the box or the draw list again.
class RenderCacheTest : public test::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content_.scene("s", R"({"objects": [
            {"name": "cam", "components": [{"type": "Camera", "far_clip_plane": 1000}]},
            {"name": "convoy", "position": [0, 0, 50], "children": [
                {"name": "truck", "position": [2, 0, 0], "components": [
                    {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]}]}]})");
        load("s");
        truck_ = engine::find("truck");
        convoy_ = engine::find("convoy");
    }
    engine::NullRenderBackend& backend() { return *world().service<engine::RenderService>()->null_backend(); }
    // An empty list means either that the camera has no pass or that its pass drew nothing. A null
    // entry is still listed, so it can't slip by unnoticed.
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        if (const auto* pass = backend().last_pass(*engine::find("cam")->get_component<Camera>()))
            for (const auto& r : pass->drawn) names.push_back(r ? r->name() : "(gone)");
        return names;
    }
    // The box from scratch: the mesh's box through the object's matrix.
    Bounds expected() const {
        return engine::transform_bounds(truck_->get_component<engine::MeshFilter>()->shared_mesh()->bounds(),
                                        truck_->transform().local_to_world());
    }
    Bounds kept() const {
        Bounds b;
        EXPECT_TRUE(truck_->get_component<MeshRenderer>()->world_bounds(b));
        return b;
    }
    engine::GameObject* truck_ = nullptr;
    engine::GameObject* convoy_ = nullptr;
};

TEST_F(RenderCacheTest, TheWorldBoxFollowsScaleParentsAndTheMesh) {
    struct Change {
        const char* what;
        std::function<void()> act;
        Vector3 centre, extents;
    };
    // The changes add up, so their order matters. With the parent at x 10 and scaled by 0.5, the
    // truck's local x of 2 gives 10 + 2 x 0.5 = 11, and its half-width is 0.5 x 2 x 0.5 = 0.5. The
    // last change expects the same box as before it: leaving the parent keeps the world pose.
    const Change changes[] = {
        {"as loaded", [] {}, {2, 0, 50}, {0.5f, 0.5f, 0.5f}},
        {"scaled",
         [&] {
             truck_->transform().set_local_scale({2, 4, 6});
         },
         {2, 0, 50},
         {1, 2, 3}},
        {"its parent moved",
         [&] {
             convoy_->transform().set_position({10, 0, 60});
         },
         {12, 0, 60},
         {1, 2, 3}},
        {"its parent scaled",
         [&] {
             convoy_->transform().set_local_scale({0.5f, 0.5f, 0.5f});
         },
         {11, 0, 60},
         {0.5f, 1, 1.5f}},
        {"its own mesh grown",
         [&] {
             engine::Mesh& m = truck_->get_component<engine::MeshFilter>()->mesh();
             // The vertices are edited in place, so the bounds have to be worked out again before
             // the renderer's box can grow.
             for (Vector3& v : m.vertices) v = v * 2.0f;
             m.recalculate_bounds();
         },
         {11, 0, 60},
         {1, 2, 3}},
        {"moved under another parent",
         [&] { truck_->transform().set_parent(nullptr); },
         {11, 0, 60},
         {1, 2, 3}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)kept();
        // The box was read just before this, so a kept value exists that the change has to make
        // stale. Without that read, a renderer that never refreshed its box could still pass.
        c.act();
        const Bounds b = kept(), want = expected();
        // First the kept box against one computed now, then both against numbers worked out by
        // hand, so a mistake shared by the two computations shows too.
        EXPECT_EQ(b.center, want.center);
        EXPECT_EQ(b.extents, want.extents);
        EXPECT_TRUE(Vector3::approximately(b.center, c.centre, 1e-4f));
        EXPECT_TRUE(Vector3::approximately(b.extents, c.extents, 1e-4f));
    }
}

TEST_F(RenderCacheTest, CullingSeesAParentMoveTheRendererOutOfViewAndBack) {
    step();
    EXPECT_EQ(drawn(), std::vector<std::string>{"truck"});
    // Nothing touches the truck's own transform here; the cull has to notice the change through
    // the parent.
    convoy_->transform().set_position({0, 0, -50});
    step();
    EXPECT_TRUE(drawn().empty()) << "behind the camera";
    convoy_->transform().set_position({0, 0, 80});
    step();
    EXPECT_EQ(drawn(), std::vector<std::string>{"truck"});
}

TEST_F(RenderCacheTest, TheNullBackEndBuildsItsRecordsOnceTheyAreRead) {
    step(3);
    EXPECT_EQ(backend().totals().frames, 3u) << "every frame counts";
    EXPECT_EQ(backend().totals().draws, 1u) << "the last frame, built when first read";
    step(2);
    EXPECT_EQ(backend().totals().frames, 5u);
    EXPECT_EQ(backend().totals().draws, 3u) << "from then on every frame";

    make_world();
    // The members found in SetUp belong to the first world, so from here the test goes through
    // backend() alone.
    load("s");
    backend().set_recording(true);
    step(2);
    EXPECT_EQ(backend().totals().draws, 2u) << "recording from the start";
}

}  // namespace
