#pragma once
#include <string>

#include "platform/render/material_library.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

enum class MeshShape { box, sphere, cylinder, capsule, cone, plane, quad };

}  // namespace bw

BW_ENUM_NAMES(bw::MeshShape, "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad");

namespace bw {

// Draws a primitive shape of `size` (before the object's scale) with a shared material.
// With use_color the renderer tints this one object by `color` instead of the material's colour,
// leaving the shared material alone.
class MeshRenderer final : public Behaviour {
 public:
  TrackedSlot tracked;  // its place in the facility's list
  MeshShape mesh = MeshShape::box;
  Vec3 size{1, 1, 1};
  std::string material;
  bool use_color = false;
  Color color;
  bool cast_shadows = true;
  bool receive_shadows = true;

  // The shared instance from the MaterialLibrary; nullptr without a library or a name.
  Material* shared_material() const;
  // The colour it is drawn with.
  Color draw_color() const;

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace bw
