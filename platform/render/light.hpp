#pragma once
#include "platform/scene/registry.hpp"
#include "platform/scene/tracked.hpp"

namespace bw {

enum class LightType { directional, point, spot };

}  // namespace bw

BW_ENUM_NAMES(bw::LightType, "directional", "point", "spot");

namespace bw {

// A light at its object; directional and spot lights shine along the object's forward (+z).
class Light final : public Behaviour {
 public:
  TrackedSlot tracked;  // its place in the facility's list
  LightType type = LightType::directional;
  Color color;
  float intensity = 1.0f;
  float range = 10.0f;       // point and spot
  float spot_angle = 30.0f;  // degrees
  bool shadows = true;

  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<Light>& t);
};

}  // namespace bw
