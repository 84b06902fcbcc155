/*
 * Lists a light in the world's RenderRegistry from enabling to disabling, and describes its
 * editable fields.
 */
#include "platform/render/light.hpp"

#include "platform/render/render_registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

void Light::on_enable() {
  // Without a registry the light is still enabled but is listed nowhere. The overload of add() for
  // Light puts it in the lights' own list.
  if (auto* r = world()->facility<RenderRegistry>()) r->add(this);
}

void Light::on_disable() {
  if (auto* r = world()->facility<RenderRegistry>()) r->remove(this);
}

void Light::describe(TypeBuilder<Light>& t) {
  t.field<&Light::type>("type", "directional, point or spot")
      .field<&Light::color>("color", "light colour")
      .field<&Light::intensity>("intensity", "brightness factor")
      .field<&Light::range>("range", "reach of point and spot lights")
      .field<&Light::spot_angle>("spot_angle", "cone angle of a spot light, degrees")
      .field<&Light::shadows>("shadows", "casts shadows");
}

}  // namespace bw
