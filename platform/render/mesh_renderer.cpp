/*
 * Lists a mesh renderer in the RenderRegistry while it is enabled, and works out its material and
 * colour when asked. The material is looked up by name on each call, so a new name or a changed
 * material takes effect at once.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/render/render_registry.hpp"
#include "platform/scene/world.hpp"

namespace bw {

Material* MeshRenderer::shared_material() const {
  if (material.empty() || world() == nullptr) return nullptr;
  auto* lib = world()->facility<MaterialLibrary>();
  // get() adds a default material for an unknown name, and define() will not replace it later, so
  // materials should be defined before this is first called.
  return lib != nullptr ? &lib->get(material) : nullptr;
}

Color MeshRenderer::draw_color() const {
  // Tested first, so a tinted object needs no library and causes no lookup.
  if (use_color) return color;
  const Material* m = shared_material();
  return m != nullptr ? m->color : Color{};
}

void MeshRenderer::on_enable() {
  if (auto* r = world()->facility<RenderRegistry>()) r->add(this);
}

void MeshRenderer::on_disable() {
  if (auto* r = world()->facility<RenderRegistry>()) r->remove(this);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field<&MeshRenderer::mesh>("mesh", "primitive shape")
      .field<&MeshRenderer::size>("size", "shape size before the object's scale")
      .field<&MeshRenderer::material>("material", "shared material name")
      .field<&MeshRenderer::use_color>("use_color", "tint this object by color instead of the material's colour")
      .field<&MeshRenderer::color>("color", "tint used with use_color")
      .field<&MeshRenderer::cast_shadows>("cast_shadows", "throws a shadow")
      .field<&MeshRenderer::receive_shadows>("receive_shadows", "shows shadows thrown on it");
}

}  // namespace bw
