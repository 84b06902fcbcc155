#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/material_library.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

enum class MeshShape { box, sphere, cylinder, capsule, cone, plane, quad };

}  // namespace bw

BW_ENUM_NAMES(bw::MeshShape, "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad");

namespace bw {

struct Model;
struct ModelMesh;
struct SkinState;

// Draws a primitive shape of `size` (before the object's scale) with a shared material, or a
// mesh of a model file (`model`, a .glb in the data folder; `mesh` a mesh in it, or none for
// the whole model) at its modelled size times `size`, in the model's own colours and textures.
// With use_color the renderer tints this one object by `color` instead of the material's colour
// (a model's colours are multiplied by it), leaving the shared material alone. A model with a
// skin plays its clips (see SkinAnimation): `clip` names the one it loops when no animator is
// above it (none: "idle"); walk_speed and run_speed are the ground speeds its walk and run
// cycles were made for, in metres a second at its modelled size.
class MeshRenderer final : public Behaviour {
 public:
  MeshRenderer();
  ~MeshRenderer() override;
  TrackedSlot tracked;  // its place in the facility's list
  std::string mesh;     // a built-in shape ("" is a box), or a mesh of the model
  std::string model;    // a .glb file in the data folder
  Vec3 size{1, 1, 1};
  std::string material;
  bool use_color = false;
  Color color;
  bool cast_shadows = true;
  bool receive_shadows = true;
  std::string clip;
  float walk_speed = 1.4f;
  float run_speed = 4.0f;

  // The shared instance from the MaterialLibrary; nullptr without a library or a name.
  Material* shared_material() const;
  void set_shape(MeshShape s) {
    mesh = EnumNames<MeshShape>::names[static_cast<std::size_t>(s)];
    model.clear();
  }
  // The built-in shape it draws; nothing with a model or a name that is no shape.
  std::optional<MeshShape> shape() const;
  // The model's mesh it draws, loaded on first use; nothing without a model or when the file or
  // the mesh is missing (logged once).
  const ModelMesh* model_mesh() const;
  // The model file of model_mesh(), once loaded.
  const Model* loaded_model() const;
  // The colour it is drawn with.
  Color draw_color() const;
  // The skin matrices of its last pose, one a joint; nullptr for a still model or before the
  // first pose (drawn in the bind pose then).
  const std::vector<Mat4>* skin_matrices() const;
  SkinState& skin_state(float offset);

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<MeshRenderer>& t);

 private:
  mutable const ModelMesh* model_mesh_ = nullptr;
  mutable const Model* model_file_ = nullptr;
  std::unique_ptr<SkinState> skin_;
  mutable std::string looked_up_;  // model and mesh model_mesh_ was found for
};

}  // namespace bw
