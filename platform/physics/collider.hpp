#pragma once
#include "platform/physics/fwd.hpp"
#include "platform/scene/registry.hpp"

namespace bw {

// A collider's shape in its object's space, before the object's scale.
struct ShapeDesc {
  enum class Kind { box, sphere, capsule, cylinder };
  Kind kind = Kind::box;
  Vec3 center{0, 0, 0};
  Vec3 half_extents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                  // sphere, capsule, cylinder
  float height = 2.0f;                  // capsule and cylinder, end to end
  int axis = 1;                         // capsule and cylinder: 0 x, 1 y, 2 z
  bool operator==(const ShapeDesc&) const = default;
};

// Base of every collider. It takes part in physics while it is enabled and its object is active:
// the enabled flag is the behaviour's own, so set_enabled(false) "switches the volume off".
// Solid colliders join the nearest Rigidbody on their object or its parents; triggers report
// overlaps and never push anything. The object's layer is the collider's layer for ray casts.
//
// Physics reads the shape fields and is_trigger when the collider is switched on and when its
// object (or an ancestor) moves; after changing them on a live collider, call changed().
class Collider : public Behaviour {
 public:
  Vec3 center{0, 0, 0};
  bool is_trigger = false;

  virtual ShapeDesc shape() const = 0;
  // The shape fields or is_trigger were changed: physics builds it anew at the next step.
  void changed();
  // The body this collider moves with, if any (nearest Rigidbody on the object or a parent).
  Rigidbody* attached_body() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  template <typename T>
  static void describe_common(TypeBuilder<T>& t) {
    t.template field<&Collider::center>("center", "shape centre in the object's space");
    t.template field<&Collider::is_trigger>("is_trigger", "reports overlaps instead of colliding");
  }
};

class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ShapeDesc shape() const override;
  static void describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  ShapeDesc shape() const override;
  static void describe(TypeBuilder<SphereCollider>& t);
};

enum class Axis { x, y, z };

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  Axis direction = Axis::y;
  ShapeDesc shape() const override;
  static void describe(TypeBuilder<CapsuleCollider>& t);
};

// A flat ground piece in the object's x-z plane, its top face at the object's origin.
class PlaneCollider final : public Collider {
 public:
  Vec2 size{10, 10};
  ShapeDesc shape() const override;
  static void describe(TypeBuilder<PlaneCollider>& t);
};

// Static meshes of the primitive shapes, sized as the primitive meshes are (cube 1, sphere 0.5
// radius, capsule and cylinder 2 high, plane 10 x 10, quad 1 x 1 facing z).
enum class PrimitiveMesh { cube, sphere, capsule, cylinder, plane, quad };

class MeshCollider final : public Collider {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::cube;
  ShapeDesc shape() const override;
  static void describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace bw

BW_ENUM_NAMES(bw::Axis, "x", "y", "z");
BW_ENUM_NAMES(bw::PrimitiveMesh, "cube", "sphere", "capsule", "cylinder", "plane", "quad");
