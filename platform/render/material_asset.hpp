#pragma once
#include <string>

#include "platform/render/material_library.hpp"
#include "platform/scene/registry.hpp"

namespace bw {

// Declares a material in scene data. On wake it defines the material in the MaterialLibrary;
// a material already there (from an earlier scene, perhaps changed at run time) is kept as it is,
// so run-time texture swaps survive scene loads.
class MaterialAsset final : public Behaviour {
 public:
  std::string name;
  Color color;
  std::string main_texture;
  Vec2 main_texture_offset{0, 0};
  Vec2 main_texture_scale{1, 1};
  std::string shader = "standard";

  void awake() override;

  static void describe(TypeBuilder<MaterialAsset>& t);
};

}  // namespace bw
