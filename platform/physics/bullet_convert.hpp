#pragma once
// Conversions between our glm types and Bullet's; for the physics sources only.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"

namespace bw {

inline btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Bullet shape of `d` with the object's scale baked in; the centre is left to the caller.
std::unique_ptr<btCollisionShape> make_bullet_shape(const ShapeDesc& d, const Vec3& scale);

}  // namespace bw
