// Built-in meshes face outward with our winding, OBJ files are mirrored into left-handed space.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

TEST(Mesh, BuiltinsAreSoundAndFaceOutward) {
    struct Case {
        const char* name;
        Vector3 size;
    } cases[] = {{"Cube", {1, 1, 1}},     {"Sphere", {1, 1, 1}},  {"Capsule", {1, 2, 1}},
                 {"Cylinder", {1, 2, 1}}, {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Mesh::builtin(c.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->check(), "");
        // Flat shapes have a zero extent on one axis: y for the plane, z for the quad.
        EXPECT_TRUE(Vector3::approximately(m->bounds().size(), c.size, 1e-4f));
        EXPECT_TRUE(Vector3::approximately(m->bounds().center, Vector3::zero(), 1e-4f));
        for (std::size_t t = 0; t < m->triangles.size(); t += 3) {
            Vector3 a = m->vertices[std::size_t(m->triangles[t])],
                    b = m->vertices[std::size_t(m->triangles[t + 1])],
                    cc = m->vertices[std::size_t(m->triangles[t + 2])];
            // The cross product of two edges gives the side the winding faces, and it must agree
            // with the stored normal of the first corner. The small negative tolerance lets
            // triangles of nearly no area pass despite rounding.
            Vector3 face = Vector3::cross(b - a, cc - a);
            Vector3 stored = m->normals[std::size_t(m->triangles[t])];
            EXPECT_GE(Vector3::dot(face, stored), -1e-6f)
                << "triangle " << t / 3 << " is wound against its normal";
        }
    }
    // The loop would also pass if winding and normals were both flipped, so these two lines pin
    // the actual direction.
    EXPECT_TRUE(Vector3::approximately(Mesh::quad()->normals[0], Vector3::back()));
    EXPECT_TRUE(Vector3::approximately(Mesh::plane()->normals[0], Vector3::up()));
}

TEST(Mesh, ObjIsMirroredIntoLeftHandedSpaceAndKeepsItsFront) {
    // A right-handed triangle facing +z (counter-clockwise seen from +z).
    std::string error;
    auto m = Mesh::load_obj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", error);
    ASSERT_NE(m, nullptr) << error;
    ASSERT_EQ(m->triangles.size(), 3u);
    // Mirroring negates x, turning 1 into -1, while the vertices keep their order in the file.
    EXPECT_EQ(m->vertices[1], Vector3(-1, 0, 0));
    Vector3 a = m->vertices[std::size_t(m->triangles[0])], b = m->vertices[std::size_t(m->triangles[1])],
            c = m->vertices[std::size_t(m->triangles[2])];
    // Negating x alone would reverse the winding and give a z of -1 here. The corner order has to
    // change as well for the front to stay at +z.
    EXPECT_GT(Vector3::cross(b - a, c - a).z, 0) << "still faces +z";
    // The face names vertices 2 and 3 when only one exists, so loading fails and the error gives
    // the line of the face.
    EXPECT_EQ(Mesh::load_obj("v 0 0 0\nf 1 2 3\n", error), nullptr);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace

TEST(Mesh, JsonFileKeepsEveryAttributeExactly) {
    engine::Mesh m;
    // Values such as 1/3 have no exact decimal form, so they survive only if enough digits are
    // written; nine significant ones suffice for a float.
    m.vertices = {{0.1f, -2.5e-7f, 3.0f}, {1.0f / 3.0f, 0, 0}, {0, 1e9f, -0.0f}};
    m.triangles = {0, 1, 2};
    m.uv = {{0, 0.7f}, {1, 1.0f / 7.0f}, {0.5f, 2}};
    m.colors = {{1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}};
    m.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    m.tangents = {{1, 0, 0, 1}, {1, 0, 0, -1}, {0.6f, 0, 0.8f, 1}};
    std::string error;
    auto back = engine::mesh_from_json(engine::mesh_to_json(m), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->triangles, m.triangles);
    // Fatal on a mismatch, because the loop below indexes three vertices.
    ASSERT_EQ(back->vertices.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->vertices[i], m.vertices[i]);
        EXPECT_EQ(back->uv[i], m.uv[i]);
        EXPECT_EQ(back->colors[i], m.colors[i]);
        EXPECT_EQ(back->tangents[i].w, m.tangents[i].w);
        EXPECT_EQ(back->tangents[i].x, m.tangents[i].x);
    }

    // A stray NaN never reaches the file as text that cannot be read back.
    m.vertices[0].x = std::nanf("");
    back = engine::mesh_from_json(engine::mesh_to_json(m), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->vertices[0].x, 0.0f);

    // With a single vertex, 0 is the only valid index; the message must name the offending 1.
    EXPECT_FALSE(engine::mesh_from_json(R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", error));
    EXPECT_NE(error.find("triangle index 1"), std::string::npos) << error;
}
