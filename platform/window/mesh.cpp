#include "platform/window/mesh.hpp"

#include <cmath>
#include <numbers>

namespace bw {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

void add_quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A disc at height y facing up (+1) or down (-1).
void add_disc(MeshData& m, float y, float radius, float facing, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * pi * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::sin(a), z = std::cos(a);
    m.vertices.push_back({{x * radius, y, z * radius}, {0, facing, 0}, {0.5f + 0.5f * x, 0.5f + 0.5f * z}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto p = centre + 1 + static_cast<std::uint32_t>(i);
    if (facing > 0)
      m.indices.insert(m.indices.end(), {centre, p, p + 1});
    else
      m.indices.insert(m.indices.end(), {centre, p + 1, p});
  }
}

// Rings of a surface of revolution around y: profile points (radius, y) with their normals.
void add_lathe(MeshData& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const auto rows = profile.size();
  for (std::size_t r = 0; r < rows; ++r) {
    const float v = rows > 1 ? static_cast<float>(r) / static_cast<float>(rows - 1) : 0;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float a = 2 * pi * u;
      const float s = std::sin(a), c = std::cos(a);
      // u runs against the angle so a picture wrapped round reads left to right from outside.
      m.vertices.push_back({{profile[r].x * s, profile[r].y, profile[r].x * c},
                            glm::normalize(Vec3(normals[r].x * s, normals[r].y, normals[r].x * c)),
                            {1 - u, v}});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < rows; ++r)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      const std::uint32_t a = base + r * stride + i;
      // Profiles run bottom to top and angles turn from +z towards +x, so this order faces out.
      add_quad(m, a, a + 1, a + stride + 1, a + stride);
    }
}

}  // namespace

std::pair<Vec3, Vec3> MeshData::bounds() const {
  Vec3 lo(1e30f), hi(-1e30f);
  for (const auto& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo, hi};
}

MeshData make_box() {
  MeshData m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face so that (u × v) points along n, for the winding.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) * n.y : glm::cross(Vec3(0, 1, 0), n);
    const Vec3 v = glm::cross(n, u);
    // Texture axes as someone facing the side sees it (the world is left-handed): u to their
    // right, v up; on the top and bottom, +z is up. So a sign reads the right way round.
    const bool side = std::abs(n.y) < 0.5f;
    const Vec3 tu = side ? glm::cross(n, Vec3(0, 1, 0)) : Vec3(1, 0, 0);
    const Vec3 tv = side ? Vec3(0, 1, 0) : Vec3(0, 0, n.y);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& c : corners) {
      const Vec3 p = 0.5f * (n + c.x * u + c.y * v);
      m.vertices.push_back({p, n, {glm::dot(p, tu) + 0.5f, glm::dot(p, tv) + 0.5f}});
    }
    add_quad(m, base, base + 1, base + 2, base + 3);
  }
  return m;
}

MeshData make_sphere(int segments, int rings) {
  std::vector<Vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    const float a = -pi / 2 + pi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  MeshData m;
  add_lathe(m, profile, normals, segments);
  return m;
}

MeshData make_cylinder(int segments) {
  MeshData m;
  add_lathe(m, {{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
  add_disc(m, 1, 0.5f, 1, segments);
  add_disc(m, -1, 0.5f, -1, segments);
  return m;
}

MeshData make_capsule(int segments, int cap_rings) {
  std::vector<Vec2> profile, normals;
  for (int r = 0; r <= cap_rings; ++r) {
    const float a = -pi / 2 + (pi / 2) * static_cast<float>(r) / static_cast<float>(cap_rings);
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  for (int r = 0; r <= cap_rings; ++r) {
    const float a = (pi / 2) * static_cast<float>(r) / static_cast<float>(cap_rings);
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  MeshData m;
  add_lathe(m, profile, normals, segments);
  return m;
}

MeshData make_cone(int segments) {
  MeshData m;
  // The side normal leans up by the slope (radius 0.5 over height 1). The tip is a ring of
  // radius 0 so each face keeps its own normal.
  const Vec2 n = glm::normalize(Vec2(1, 0.5f));
  add_lathe(m, {{0.5f, -0.5f}, {0, 0.5f}}, {n, n}, segments);
  add_disc(m, -0.5f, 0.5f, -1, segments);
  return m;
}

MeshData make_plane(int subdivisions) {
  MeshData m;
  const int n = subdivisions;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
      m.vertices.push_back({{(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v}});
    }
  const auto stride = static_cast<std::uint32_t>(n + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
      const std::uint32_t a = j * stride + i;
      add_quad(m, a, a + stride, a + stride + 1, a + 1);
    }
  return m;
}

MeshData make_quad() {
  MeshData m;
  const Vec3 n(0, 0, -1);
  m.vertices = {
      {{-0.5f, -0.5f, 0}, n, {0, 0}}, {{0.5f, -0.5f, 0}, n, {1, 0}}, {{0.5f, 0.5f, 0}, n, {1, 1}}, {{-0.5f, 0.5f, 0}, n, {0, 1}}};
  // Facing -z: seen from a camera at -z the corners run counter-clockwise as 0, 3, 2, 1.
  m.indices = {0, 3, 2, 0, 2, 1};
  return m;
}

}  // namespace bw
