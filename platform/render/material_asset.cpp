/*
 * Turns the fields of a scene's material entry into a Material in the shared library, once, when
 * the entry wakes. Later changes to these fields don't reach the library.
 */
#include "platform/render/material_asset.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/world.hpp"

namespace bw {

void MaterialAsset::awake() {
  auto* lib = world()->facility<MaterialLibrary>();
  if (lib == nullptr) return;
  // Without this check, all unnamed materials would share the empty key and the first would win.
  if (name.empty()) {
    log_warning("material on '", object()->path(), "' has no name; give it \"name\" so renderers can use it");
    return;
  }
  // Material is filled by position, so this order must match the order of its fields.
  lib->define(Material{name, color, main_texture, main_texture_offset, main_texture_scale, shader});
}

void MaterialAsset::describe(TypeBuilder<MaterialAsset>& t) {
  t.field<&MaterialAsset::name>("name", "the name renderers use")
      .field<&MaterialAsset::color>("color", "base colour")
      .field<&MaterialAsset::main_texture>("main_texture", "texture name; empty for plain colour")
      .field<&MaterialAsset::main_texture_offset>("main_texture_offset", "texture offset in texture units")
      .field<&MaterialAsset::main_texture_scale>("main_texture_scale", "texture repeats")
      .field<&MaterialAsset::shader>("shader", "how the renderer shades it");
}

}  // namespace bw
