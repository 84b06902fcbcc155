#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace bw {

// y is up, z is forward, angles in the public API are Euler degrees.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Rotation order: z, then x, then y (roll, pitch, yaw), so yaw turns around the world's up axis.
Quat quat_from_euler(const Vec3& degrees);
Vec3 euler_from_quat(const Quat& q);

inline Vec3 forward(const Quat& q) { return q * Vec3(0, 0, 1); }
inline Vec3 right(const Quat& q) { return q * Vec3(1, 0, 0); }
inline Vec3 up(const Quat& q) { return q * Vec3(0, 1, 0); }

}  // namespace bw
