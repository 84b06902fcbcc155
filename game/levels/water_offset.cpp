/*
 * Gives the mesh a private material in start(), then shifts that material's texture offset every
 * frame. The two halves are linked by material_, which stays empty if start() found no renderer or
 * library.
 */
#include "game/levels/water_offset.hpp"

#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void water_offset::start() {
  // Its own copy, so scrolling this water leaves every other user of the material alone.
  auto* renderer = object()->get<bw::MeshRenderer>();
  auto* lib = world()->facility<bw::MaterialLibrary>();
  if (renderer == nullptr || lib == nullptr) return;
  bw::Material copy = lib->get(renderer->material);
  // The object's path in the name keeps two waters that share a material from sharing the copy.
  copy.name = renderer->material + " (" + object()->path() + ")";
  material_ = lib->define(std::move(copy)).name;
  renderer->material = material_;
}

void water_offset::update() {
  // With speed = 2 and a frame of 0.5 s, offset goes from 3.11 to 3.21.
  offset += static_cast<float>(world()->time().delta) * speed / 10.0f;
  if (material_.empty()) return;
  if (auto* lib = world()->facility<bw::MaterialLibrary>())
    if (bw::Material* m = lib->find(material_)) m->main_texture_offset = bw::Vec2(1.98f, offset);
}

void water_offset::describe(bw::TypeBuilder<water_offset>& t) {
  t.field<&water_offset::speed>("speed", "how fast the texture scrolls");
}

BW_REGISTER_TYPE(water_offset);

}  // namespace brightwood
