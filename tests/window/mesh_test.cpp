/*
 * Checks the built-in mesh generators as plain geometry, without opening a window. One table of
 * cases at the bottom feeds three parameterised tests, which look at winding, bounding box, and
 * normals with texture coordinates. Each test builds its own mesh through the case's factory, so
 * the tests share no mesh and can run in any order.
 */
#include "platform/window/mesh.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace bw {
namespace {

// The factory is a callable so that calls with different arguments, such as make_sphere() and
// make_sphere(12, 8), fit in one table.
struct ShapeCase {
  const char* name;
  std::function<MeshData()> make;
  // Expected corners of the bounding box. A flat shape has the same value twice on one axis, as
  // the plane does with y = 0.
  Vec3 lo, hi;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Culling throws away every triangle whose winding disagrees with its outward normal, so a
// flipped face would simply vanish from the screen.
TEST_P(Shapes, EveryTriangleFacesTheWayItsNormalsPoint) {
  const MeshData m = GetParam().make();
  ASSERT_FALSE(m.indices.empty());
  // Whole triples keep t + 1 and t + 2 inside the index list in the loop below.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  int checked = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices.at(m.indices[t]);
    const Vertex& b = m.vertices.at(m.indices[t + 1]);
    const Vertex& c = m.vertices.at(m.indices[t + 2]);
    // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping two of them reverses the sign. The
    // length is twice the triangle's area, so it is near zero for a collapsed one.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // the tip of a cone, the poles of a sphere
    const Vec3 n = a.normal + b.normal + c.normal;
    EXPECT_GT(glm::dot(face, n), 0.0f) << GetParam().name << " triangle " << t / 3;
    ++checked;
  }
  // Without this, a mesh made only of collapsed triangles would pass.
  EXPECT_GT(checked, 0);
}

TEST_P(Shapes, SizeFollowsTheUnitConventions) {
  const auto [lo, hi] = GetParam().make().bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], GetParam().lo[i], 1e-4f) << GetParam().name << " axis " << i;
    EXPECT_NEAR(hi[i], GetParam().hi[i], 1e-4f) << GetParam().name << " axis " << i;
  }
}

TEST_P(Shapes, NormalsAreUnitLengthAndUvsInRange) {
  for (const Vertex& v : GetParam().make().vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
}

// The last lambda supplies the test names, so case names must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Primitives, Shapes,
    ::testing::Values(ShapeCase{"box", [] { return make_box(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"sphere", [] { return make_sphere(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"cylinder", [] { return make_cylinder(); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{"capsule", [] { return make_capsule(); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{"cone", [] { return make_cone(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      // The coarser versions drawn small on screen.
                      ShapeCase{"sphere_12", [] { return make_sphere(12, 8); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"sphere_8", [] { return make_sphere(8, 4); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"cylinder_8", [] { return make_cylinder(8); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{"capsule_8", [] { return make_capsule(8, 2); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{"cone_8", [] { return make_cone(8); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"plane", [] { return make_plane(); }, {-5, 0, -5}, {5, 0, 5}},
                      ShapeCase{"quad", [] { return make_quad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw
