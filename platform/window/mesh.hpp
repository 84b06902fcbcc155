#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace bw {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Triangles, counter-clockwise seen from outside.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t triangle_count() const { return indices.size() / 3; }
  // Lowest and highest corner of the vertices.
  std::pair<Vec3, Vec3> bounds() const;
};

// Unit primitives centred on the origin, y up. Sizes follow the usual engine conventions so
// scene data reads naturally: a 1-unit box, a sphere of diameter 1, a cylinder and a capsule
// of diameter 1 and height 2, a cone of diameter 1 and height 1, a 10 × 10 plane facing up,
// and a 1 × 1 quad facing -z (towards a camera looking along +z).
MeshData make_box();
MeshData make_sphere(int segments = 24, int rings = 16);
MeshData make_cylinder(int segments = 24);
MeshData make_capsule(int segments = 24, int cap_rings = 8);
MeshData make_cone(int segments = 24);
MeshData make_plane(int subdivisions = 10);
MeshData make_quad();

}  // namespace bw
