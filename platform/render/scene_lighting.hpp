#pragma once
#include <string>

#include "platform/scene/registry.hpp"

namespace bw {

// A scene's ambient light, fog and sky, written into the RenderSettings when the scene wakes.
class SceneLighting final : public Behaviour {
 public:
  Color ambient_color{0.35f, 0.35f, 0.4f, 1.0f};
  bool fog = false;
  Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_density = 0.01f;
  std::string sky_material;

  void awake() override;

  static void describe(TypeBuilder<SceneLighting>& t);
};

}  // namespace bw
