/*
 * Converts between Euler degrees and quaternions; both directions must keep the same rotation
 * order.
 */
#include "platform/core/math.hpp"

#include <cmath>

namespace bw {

Quat quat_from_euler(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  // The rightmost factor turns first.
  return glm::normalize(qy * qx * qz);
}

Vec3 euler_from_quat(const Quat& qin) {
  const Quat q = glm::normalize(qin);
  const glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold roll into yaw
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so only their combination
    // can be recovered.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0) deg[i] += 360.0f;
    // -30 becomes 330; a tiny negative angle rounds to 360 above and becomes 0 here.
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

}  // namespace bw
