// Built meshes: normals and tangents of flat strips (uv handedness), refused data, and a mesh
// collider made from a built mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/services/mesh_builder.h"
#include "support/world_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// A 1 m wide strip lying flat along z, two vertices per row, faces up; u across, v along.
engine::MeshBuilder strip(bool mirrored_u) {
    // Three rows at z = 0, 1 and 2 give six vertices, and the vertex of row k on a given side has
    // index 2k + side. The builder is returned unbuilt, so a test can replace one part before
    // calling build().
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (int k = 0; k < 3; ++k) {
        for (int side = 0; side < 2; ++side) {
            v.emplace_back(static_cast<float>(side), 0.0f, static_cast<float>(k));
            float u = static_cast<float>(side);
            // Mirroring turns u around and leaves positions and v alone, so the two strips differ
            // in their tangents but not in their normals.
            uv.emplace_back(mirrored_u ? 1 - u : u, 0.5f * static_cast<float>(k));
        }
        // Row 0 has no row behind it to join. For k = 1, a is 0 and the triangles are 0, 2, 1 and
        // 1, 2, 3; this winding makes the faces look up, and swapping two indices would turn a
        // face down.
        if (k > 0) {
            int a = 2 * (k - 1);
            tris.insert(tris.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    engine::MeshBuilder b;
    b.set_vertices(v).set_uv(uv).set_triangles(tris);
    return b;
}

TEST(MeshBuilderTest, FlatStripsGetUpNormalsAndTangentsByUvHandedness) {
    struct Case {
        bool mirrored;
        Vector4 tangent;
    };
    // The tangent follows growing u: +x, or -x when mirrored. The sign in w makes up for the turn:
    // cross(tangent, normal) times w is +z, the direction of growing v, in both cases.
    for (const Case c : {Case{false, {1, 0, 0, 1}}, Case{true, {-1, 0, 0, -1}}}) {
        std::string error;
        auto mesh = strip(c.mirrored).build(error);
        ASSERT_TRUE(mesh) << error;
        ASSERT_EQ(mesh->tangents.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_LT(Vector3::distance(mesh->normals[i], {0, 1, 0}), 1e-5f) << i;
            const Vector4& t = mesh->tangents[i];
            EXPECT_LT(Vector3::distance({t.x, t.y, t.z}, {c.tangent.x, c.tangent.y, c.tangent.z}), 1e-5f)
                << "mirrored " << c.mirrored << " vertex " << i;
            // Compared exactly, because w is a sign and not a measured length.
            EXPECT_EQ(t.w, c.tangent.w) << "mirrored " << c.mirrored << " vertex " << i;
        }
        EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
        EXPECT_EQ(mesh->bounds().max(), Vector3(1, 0, 2));
    }
}

TEST(MeshBuilderTest, SharedVerticesAverageTheirFacesNormals) {
    // A ridge: one triangle on each slope, sharing the ridge edge 1-3.
    engine::MeshBuilder b;
    // The left face has the normal (-s, s, 0) and the right one (s, s, 0), with s = 1/sqrt(2).
    // Vertices 1 and 3 belong to both, so the x parts cancel and (0, 1, 0) remains; vertex 0
    // belongs to the left face alone.
    b.set_vertices({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}}).set_triangles({0, 3, 1, 1, 3, 2});
    std::string error;
    auto mesh = b.build(error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_LT(Vector3::distance(mesh->normals[1], {0, 1, 0}), 1e-5f) << "ridge: the two slopes average";
    const float s = 0.70710678f;
    EXPECT_LT(Vector3::distance(mesh->normals[0], {-s, s, 0}), 1e-5f) << "edge: its own slope";
}

TEST(MeshBuilderTest, MismatchedDataIsRefused) {
    std::string error;
    auto b = strip(false);
    // The strip has vertices 0 to 5, so index 9 points past them. The name passed to build() opens
    // the message, which tells the user which mesh is wrong.
    EXPECT_FALSE(b.set_triangles({0, 1, 9}).build(error, "road"));
    EXPECT_NE(error.find("mesh \"road\": triangle index 9"), std::string::npos) << error;
    // Colours are optional, but once given there must be one for each vertex.
    EXPECT_FALSE(strip(false).set_colors({engine::Color::white()}).build(error));
    EXPECT_NE(error.find("colors has 1 entries for 6 vertices"), std::string::npos) << error;
}

// The tests above need no world; this one does, for the object, its collider and the ray.
class MeshColliderBuildTest : public test::WorldTest {};

TEST_F(MeshColliderBuildTest, ARayHitsAColliderMadeFromABuiltMesh) {
    make_world();
    std::string error;
    auto mesh = strip(false).build(error);
    ASSERT_TRUE(mesh) << error;
    engine::GameObject& road = engine::create_object("road");
    // Moves the strip to x 10 to 11 and z 0 to 2 at height 3, so a ray falling from y = 10 travels
    // 7 m, and one at x = 12.5 passes beside it.
    road.transform().set_position({10, 3, 0});
    auto& collider = engine::add_mesh_collider(road, mesh);
    EXPECT_EQ(collider.mesh(), mesh);

    engine::RaycastHit hit;
    // No step() comes between adding the collider and this ray: the query must see it at once.
    ASSERT_TRUE(engine::Physics::raycast({10.5f, 10, 1.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &collider);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    EXPECT_FALSE(engine::Physics::raycast({12.5f, 10, 1.5f}, {0, -1, 0}, hit)) << "beside the strip";
}

}  // namespace
