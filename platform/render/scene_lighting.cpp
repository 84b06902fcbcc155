/*
 * Copies a scene's lighting values into the world's shared RenderSettings once, on waking. Later
 * edits to this object have no effect there, and if several wake, the last one's values stay.
 */
#include "platform/render/scene_lighting.hpp"

#include "platform/render/render_settings.hpp"
#include "platform/scene/world.hpp"

namespace bw {

void SceneLighting::awake() {
  auto* s = world()->facility<RenderSettings>();
  if (s == nullptr) return;
  // All five values are written, defaults included, so none set by an earlier scene remains.
  s->ambient_color = ambient_color;
  s->fog = fog;
  s->fog_color = fog_color;
  s->fog_density = fog_density;
  s->set_sky_material(sky_material);
}

void SceneLighting::describe(TypeBuilder<SceneLighting>& t) {
  t.field<&SceneLighting::ambient_color>("ambient_color", "light that reaches everything")
      .field<&SceneLighting::fog>("fog", "fades distant things into fog_color")
      .field<&SceneLighting::fog_color>("fog_color", "colour of the fog")
      .field<&SceneLighting::fog_density>("fog_density", "exponential fog density")
      .field<&SceneLighting::sky_material>("sky_material", "material of the sky; empty for the camera's clear colour");
}

}  // namespace bw
