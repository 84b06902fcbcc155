/*
 * Turns collider components into Bullet shapes and tells the physics world when they change. Each
 * collider type reduces its fields to a ShapeDesc in object space, and make_bullet_shape() applies
 * the object's scale to that description. The enable, disable, change and destroy hooks only pass
 * notices on to PhysicsWorld. Switching a solid collider without a body is also reported
 * separately, which is how the navigation mesh learns that the static scene changed.
 */
#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace bw {
namespace {

// Thin enough to read as flat, thick enough that a falling body does not pass through in a step.
constexpr float plane_thickness = 0.1f;

// Takes full edge lengths, and negative ones count as positive: (2, -4, 6) gives half extents (1,
// 2, 3).
ShapeDesc box(Vec3 center, Vec3 size) {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::box;
  d.center = center;
  d.half_extents = glm::abs(size) * 0.5f;
  return d;
}

// Sinks the slab by half its thickness, so its top face, not its middle, lies at center.y.
ShapeDesc flat(Vec3 center, Vec2 size) {
  return box(center + Vec3(0, -plane_thickness * 0.5f, 0), Vec3(size.x, plane_thickness, size.y));
}

ShapeDesc round(ShapeDesc::Kind kind, Vec3 center, float radius, float height, int axis) {
  ShapeDesc d;
  d.kind = kind;
  d.center = center;
  d.radius = std::abs(radius);
  d.height = std::abs(height);
  d.axis = axis;
  return d;
}

// Largest absolute scale across the axis: (2, 3, -4) with axis 1 gives 4.
float other_axes_max(const Vec3& s, int axis) {
  float m = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) m = std::max(m, std::abs(s[i]));
  return m;
}

}  // namespace

// A switched-off Rigidbody does not end the search; the walk goes on to the parents.
Rigidbody* Collider::attached_body() const {
  for (const Object* o = object(); o != nullptr; o = o->parent())
    if (Rigidbody* rb = o->get<Rigidbody>(); rb != nullptr && rb->active_and_enabled()) return rb;
  return nullptr;
}

namespace {
// Solid colliders without a body are the static scene (ground and obstacles).
void note_static_switch(const Collider& c) {
  if (c.is_trigger || c.attached_body() != nullptr) return;
  if (PhysicsWorld* p = physics(*c.world())) p->static_collider_switched();
}
}  // namespace

void Collider::on_enable() {
  if (PhysicsWorld* p = physics(*world())) p->add_collider(*this);
  note_static_switch(*this);
}

void Collider::on_disable() {
  if (PhysicsWorld* p = physics(*world())) p->collider_changed(*this);
  note_static_switch(*this);
}

// Does nothing without a world; on_enable() registers the collider later.
void Collider::changed() {
  if (World* w = world())
    if (PhysicsWorld* p = physics(*w)) p->collider_changed(*this);
}

void Collider::on_destroy() {
  if (World* w = world())
    if (PhysicsWorld* p = physics(*w)) p->collider_destroyed(*w, *this);
}

ShapeDesc BoxCollider::shape() const { return box(center, size); }
ShapeDesc SphereCollider::shape() const { return round(ShapeDesc::Kind::sphere, center, radius, 0, 1); }
ShapeDesc CapsuleCollider::shape() const {
  // Relies on Axis listing x, y, z in the order of ShapeDesc::axis, 0 to 2.
  return round(ShapeDesc::Kind::capsule, center, radius, height, static_cast<int>(direction));
}
ShapeDesc PlaneCollider::shape() const { return flat(center, size); }

ShapeDesc MeshCollider::shape() const {
  switch (mesh) {
    case PrimitiveMesh::cube:
      return box(center, Vec3(1));
    case PrimitiveMesh::sphere:
      return round(ShapeDesc::Kind::sphere, center, 0.5f, 0, 1);
    case PrimitiveMesh::capsule:
      return round(ShapeDesc::Kind::capsule, center, 0.5f, 2.0f, 1);
    case PrimitiveMesh::cylinder:
      return round(ShapeDesc::Kind::cylinder, center, 0.5f, 2.0f, 1);
    case PrimitiveMesh::plane:
      return flat(center, Vec2(10, 10));
    case PrimitiveMesh::quad:
      // Centred on the quad, unlike the plane, whose slab lies below its surface.
      return box(center, Vec3(1, 1, 0.01f));
  }
  return box(center, Vec3(1));
}

// The 1e-3 minimums keep a zero size or scale from producing a shape without volume.
std::unique_ptr<btCollisionShape> make_bullet_shape(const ShapeDesc& d, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  switch (d.kind) {
    case ShapeDesc::Kind::box:
      return std::make_unique<btBoxShape>(to_bt(glm::max(d.half_extents * s, Vec3(1e-3f))));
    case ShapeDesc::Kind::sphere:
      // A Bullet sphere has one radius, so the largest scale wins and the sphere covers the
      // stretched shape.
      return std::make_unique<btSphereShape>(std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-3f));
    case ShapeDesc::Kind::capsule: {
      const float r = std::max(d.radius * other_axes_max(s, d.axis), 1e-3f);
      // Bullet wants the length between the cap centres. Radius 0.5 and height 2 along y at scale
      // (1, 3, 2) give r = 1 and 6 - 2 = 4. When the caps alone exceed the height, the length
      // stops at 0 and the result is a ball.
      const float cyl = std::max(d.height * s[d.axis] - 2 * r, 0.0f);
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ShapeDesc::Kind::cylinder: {
      const float r = std::max(d.radius * other_axes_max(s, d.axis), 1e-3f);
      // Bullet's cylinders take half extents, hence the halved height, placed in the component of
      // the chosen axis.
      const float h = std::max(d.height * s[d.axis] * 0.5f, 1e-3f);
      if (d.axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
      if (d.axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
      return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
  }
  return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  describe_common(t);
  t.field<&BoxCollider::size>("size", "edge lengths before the object's scale");
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  describe_common(t);
  t.field<&SphereCollider::radius>("radius", "radius before the object's largest scale");
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  describe_common(t);
  t.field<&CapsuleCollider::radius>("radius", "radius of the round ends");
  t.field<&CapsuleCollider::height>("height", "end-to-end length, ends included");
  t.field<&CapsuleCollider::direction>("direction", "the object axis the capsule lies along");
}

void PlaneCollider::describe(TypeBuilder<PlaneCollider>& t) {
  describe_common(t);
  t.field<&PlaneCollider::size>("size", "extent along the object's x and z axes");
}

// No size field here: shape() fixes the dimensions for each mesh, so only the object's scale
// changes them.
void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  describe_common(t);
  t.field<&MeshCollider::mesh>("mesh", "the primitive mesh whose shape collides");
}

}  // namespace bw
